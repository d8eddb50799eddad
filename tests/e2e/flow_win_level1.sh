#!/usr/bin/env bash
# On a fresh data folder the first shipped level is won with tap-cell alone: after the reload the
# store holds LevelIndex 1 and LevelNumber 1, the events show each car's arrival and fill and one
# win, and a second run with the same seed writes the same events and snapshot.
set -euo pipefail
# No chest drops here, so the win panel comes at once (the chest prompt has tests of its own).
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

cat > "$work/win1.txt" <<'SCRIPT'
# the first car drives in while the board takes no taps
wait 3
# the tutorial's three passengers of the first car's colour
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
# they free their slots as they board, then the second car's passengers wait for it in the line
wait 1
tap-cell 1 0
tap-cell 1 1
tap-cell 1 2
# the second car fills and the level is won: the win panel offers the plain reward
wait 4
expect ui.winPanel true
tap-ui normalRewardButton
# ten coins fly to the counter, the reward is credited, the scene fades out and reloads to the menu
wait 8
expect prefs.LevelIndex 1
expect prefs.LevelNumber 1
expect economy.levelNumber 1
expect economy.coins 1300
expect board.cells []
SCRIPT

play() {
    local run="$1"
    "$build/coaster" "${consent_answered[@]}" --headless --seed 3 --chest-drop Empty --data-dir "$work/data$run" --events "$work/events$run.jsonl" \
        --script "$work/win1.txt" > "$work/out$run.txt" 2> "$work/err$run.txt" || {
        echo "run $run failed: $(cat "$work/out$run.txt" "$work/err$run.txt")"
        exit 1
    }
}
play 1
grep -qx "qa: script finished after 967 frames" "$work/out1.txt" || { cat "$work/out1.txt"; exit 1; }

events="$work/events1.jsonl"
count() { grep -c "\"event\":\"$1\"" "$events" || true; }
[ "$(count VehicleQueue.OnVehicleArrival)" -eq 2 ] || { echo "expected 2 arrivals"; exit 1; }
[ "$(count Vehicle.OnVehicleFull)" -eq 2 ] || { echo "expected 2 full cars"; exit 1; }
[ "$(count VehicleQueue.OnLevelWon)" -eq 1 ] || { echo "expected one win"; exit 1; }
[ "$(count WaitingLine.OnLevelLost)" -eq 0 ] || { echo "expected no loss"; exit 1; }
grep -q '"args":\["PastelRed"\],"event":"VehicleQueue.OnVehicleArrival"' "$events" ||
    { echo "the first car is not PastelRed"; exit 1; }

play 2
cmp -s "$work/events1.jsonl" "$work/events2.jsonl" || { echo "two runs wrote different events"; exit 1; }
echo "ok"
