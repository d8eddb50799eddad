#!/usr/bin/env bash
# A won level's chest is kept with the win: a game killed while the chest prompt shows keeps
# neither the win nor the chest, and a win that is collected keeps both.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
levels="$source/tests/e2e/levels/one_car_twice.json"

taps='wait-idle
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
wait 5
expect chests.prompt.shown true
expect chests.inventory.Common 1'
printf '%s\nkill-self\n' "$taps" > "$work/kill.txt"
printf '%s\ntap-ui ChestPromptClaimButton\ntap-ui normalRewardButton\nwait 8\n' "$taps" \
    > "$work/keep.txt"

stored() {
    sqlite3 "$1/prefs.sqlite3" "SELECT (SELECT int_value FROM prefs WHERE key = 'LevelIndex'),
        (SELECT int_value FROM prefs WHERE key = 'Common')"
}

status=0
"$build/coaster" "${consent_answered[@]}" --headless --levels "$levels" --data-dir "$work/killed" --chest-drop Common \
    --script "$work/kill.txt" > "$work/kill.out" 2>&1 || status=$?
[ "$status" -eq 137 ] || { echo "not killed ($status): $(cat "$work/kill.out")"; exit 1; }
[ "$(stored "$work/killed")" = "0|0" ] || { echo "killed: $(stored "$work/killed")"; exit 1; }

"$build/coaster" "${consent_answered[@]}" --headless --levels "$levels" --data-dir "$work/kept" --chest-drop Common \
    --script "$work/keep.txt" > "$work/keep.out" 2>&1 || { cat "$work/keep.out"; exit 1; }
[ "$(stored "$work/kept")" = "1|1" ] || { echo "kept: $(stored "$work/kept")"; exit 1; }
echo "ok"
