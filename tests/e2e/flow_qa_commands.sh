#!/usr/bin/env bash
# The game's QA commands: bad lines stop the run before it starts (exit 2); a failed expect stops
# it with exit 1 and both values; select-level, play, powerup, restart and dump drive a player
# set up with --pref at level 10.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

run() {
    local script="$1"
    shift
    status=0
    "$build/coaster" --headless --data-dir "$work/data" --script "$script" "$@" \
        > "$work/out.txt" 2> "$work/err.txt" || status=$?
}

cat > "$work/bad.txt" <<'SCRIPT'
tap-cell 16 0
tap-world 1 2
tap-screen 10 x
select-level 0
play now
powerup Shield
restart 1
dump
expect level.index
SCRIPT
run "$work/bad.txt"
[ "$status" -eq 2 ] || { echo "bad lines: expected exit 2, got $status"; exit 1; }
for line in 1 2 3 4 5 6 7 8 9; do
    grep -q "bad.txt:$line: " "$work/err.txt" || { echo "line $line not reported: $(cat "$work/err.txt")"; exit 1; }
done
grep -qF "(usage: powerup Pass|Slots|Swap)" "$work/err.txt" || { echo "no usage: $(cat "$work/err.txt")"; exit 1; }

printf 'wait 3\nexpect waitingLine.activeNodeCount 7\nlog not reached\n' > "$work/mismatch.txt"
run "$work/mismatch.txt"
[ "$status" -eq 1 ] || { echo "a failed expect: expected exit 1, got $status"; exit 1; }
grep -qF "expect waitingLine.activeNodeCount: is 5, expected 7" "$work/out.txt" ||
    { echo "values not printed: $(cat "$work/out.txt")"; exit 1; }
! grep -q "not reached" "$work/out.txt" || { echo "the run went on after the failure"; exit 1; }

rm -rf "$work/data"
cat > "$work/level10.txt" <<SCRIPT
wait 3
# a player at level 10 sees the menu, with the map on level 10
expect board.rows 0
select-level 4
select-level 10
play
wait 4
expect level.index 9
expect economy.powerups.Pass.unlocked true
expect economy.powerups.Pass.count 2
powerup Pass
expect level.interactionState "Powerup"
expect level.powerupInUse Pass
restart
expect prefs.ReloadFlag 1
expect prefs.ReloadLevelIndex 9
wait 5
expect level.index 9
expect prefs.ReloadFlag 0
expect input.processInput true
dump $work/level10.json
SCRIPT
run "$work/level10.txt" --pref LevelIndex=int:9 --pref Level01_TutorialComplete=int:1
[ "$status" -eq 0 ] || { echo "level 10 run failed ($status): $(cat "$work/out.txt" "$work/err.txt")"; exit 1; }
grep -q '"SelectedLevelNumber": 10' "$work/level10.json" || { echo "no selection in the dump"; exit 1; }

printf 'wait 3\nselect-level 12\n' > "$work/locked.txt"
run "$work/locked.txt" --pref LevelIndex=int:9
[ "$status" -eq 1 ] || { echo "a locked level: expected exit 1, got $status"; exit 1; }
grep -qF "level 12 is locked" "$work/out.txt" || { echo "no refusal: $(cat "$work/out.txt")"; exit 1; }
echo "ok"
