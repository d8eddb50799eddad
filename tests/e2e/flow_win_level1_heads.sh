#!/usr/bin/env bash
# The first shipped level is won by pressing where the figures' heads are drawn, as a player
# taps them: tap-world on each head's centre (the head of a standing figure sits at the cell's
# centre, 0.79 above the floor). figure-head first proves those points are the heads the game
# draws, so the taps go through the heads' boxes and not past them to the floor.
set -euo pipefail
# No chest drops here, so the win panel comes at once (the chest prompt has tests of its own).
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

heads=("0 0:0.5 0.79 -0.5" "0 1:1.5 0.79 -0.5" "0 2:2.5 0.79 -0.5"
       "1 0:0.5 0.79 -1.5" "1 1:1.5 0.79 -1.5" "1 2:2.5 0.79 -1.5")

{
    echo "wait 3"
    for head in "${heads[@]}"; do echo "figure-head ${head%%:*}"; done
} > "$work/heads.txt"
"$build/coaster" "${consent_answered[@]}" --headless --seed 3 --chest-drop Empty --data-dir "$work/probe" --script "$work/heads.txt" \
    > "$work/probe.txt" 2>&1 || { cat "$work/probe.txt"; exit 1; }
for head in "${heads[@]}"; do
    cell="${head%%:*}"
    read -r x y z <<< "${head#*:}"
    line="$(grep "^figure-head $cell: " "$work/probe.txt")" || { cat "$work/probe.txt"; exit 1; }
    read -r gx gy gz <<< "${line#*: }"
    awk -v a="$x $y $z" -v b="$gx $gy $gz" 'BEGIN {
        split(a, p, " "); split(b, q, " ");
        d = (p[1]-q[1])^2 + (p[2]-q[2])^2 + (p[3]-q[3])^2;
        exit d > 0.06^2 }' || { echo "the head of $cell is drawn at $gx $gy $gz, not $x $y $z"; exit 1; }
done

cat > "$work/win1.txt" <<'SCRIPT'
# the first car drives in while the board takes no taps
wait 3
# the heads of the tutorial's three passengers of the first car's colour, in the exit row
tap-world 0.5 0.79 -0.5
tap-world 1.5 0.79 -0.5
tap-world 2.5 0.79 -0.5
wait 1
# the heads of the second row, each drawn over the floor of the cell in front of it
tap-world 0.5 0.79 -1.5
tap-world 1.5 0.79 -1.5
tap-world 2.5 0.79 -1.5
# the level is won; the win panel's reward is collected and the scene reloads to the menu
wait 4
tap-ui normalRewardButton
wait 8
expect prefs.LevelIndex 1
expect prefs.LevelNumber 1
expect economy.coins 1300
expect board.cells []
SCRIPT

"$build/coaster" "${consent_answered[@]}" --headless --seed 3 --chest-drop Empty --data-dir "$work/data" --events "$work/events.jsonl" \
    --script "$work/win1.txt" > "$work/out.txt" 2>&1 || { cat "$work/out.txt"; exit 1; }
grep -q '"event":"VehicleQueue.OnLevelWon"' "$work/events.jsonl" || { echo "no win"; exit 1; }
[ "$(grep -c '"event":"Vehicle.OnVehicleFull"' "$work/events.jsonl")" -eq 2 ] ||
    { echo "expected 2 full cars"; exit 1; }
echo "ok"
