#!/usr/bin/env bash
# The device clock moved between two runs, with no time service answering: the chest clock is
# the device clock read at start, so a rare chest (three hours) placed at midnight is as far
# along as the device clock says when the game starts again, except that a clock set back never
# makes it wait longer than its whole three hours.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

cat > "$work/place.txt" <<'SCRIPT'
wait 3
tap-ui Menu_OnChestButton
wait 1
tap-ui ChestButton_Rare
frames 1
expect chests.slots.0.state Unlocking
SCRIPT

# row name, device clock at the restart, state then, seconds left then (to within 2 s); the
# chest went in 4 s after the first start
rows="later_same_clock 2030-01-01T00:10:00Z Unlocking 10204
clock_a_day_forward 2030-01-02T00:00:00Z Unlocked 0
clock_a_day_back 2029-12-31T00:00:00Z Unlocking 10800
clock_an_hour_back 2029-12-31T23:00:00Z Unlocking 10800"

while read -r name clock state left; do
    data="$work/$name"
    "$build/coaster" "${consent_answered[@]}" --headless --data-dir "$data" --device-utc 2030-01-01T00:00:00Z \
        --pref LevelIndex=int:1 --pref Rare=int:1 --script "$work/place.txt" > "$work/$name.place" 2>&1 ||
        { echo "$name: placing failed: $(cat "$work/$name.place")"; exit 1; }
    printf 'frames 2\nexpect chests.slots.0.state %s\ndump %s\n' "$state" "$work/$name.json" \
        > "$work/$name.txt"
    "$build/coaster" "${consent_answered[@]}" --headless --data-dir "$data" --device-utc "$clock" \
        --script "$work/$name.txt" > "$work/$name.out" 2>&1 ||
        { echo "$name: $(cat "$work/$name.out")"; exit 1; }
    seen=$(jq '.chests.slots[0].remainingSeconds' "$work/$name.json")
    awk -v s="$seen" -v e="$left" 'BEGIN { d = s - e; exit !(d < 2 && d > -2) }' ||
        { echo "$name: $seen seconds left, expected about $left"; exit 1; }
    echo "$name: $state, $seen s left"
done <<< "$rows"
