#!/usr/bin/env bash
# A small level whose waiting line fills with passengers the car at the platform cannot take ends
# lost half a second after the last slot filled; leaving from the lose panel starts the first
# level again at once.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"

cat > "$work/loss.txt" <<'SCRIPT'
wait 3
# five passengers who are not PastelRed fill the five waiting slots
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
tap-cell 0 3
tap-cell 0 4
expect waitingLine.currentUsedNodeCount 5
expect waitingLine.activeNodeCount 5
wait 1.5
expect waitingLine.slots ["SkyBlue","SkyBlue","SkyBlue","Yellow","Yellow"]
# the lose panel offers leaving the level
expect ui.losePanel true
tap-ui normalContinueLevelButton
wait 6
expect prefs.LevelIndex 0
expect prefs.LevelNumber 0
expect level.index 0
SCRIPT

"$build/coaster" "${consent_answered[@]}" --headless --data-dir "$work/data" --levels "$source/tests/e2e/levels/loss.json" \
    --pref Level01_TutorialComplete=int:1 --events "$work/events.jsonl" --script "$work/loss.txt" \
    > "$work/out.txt" 2> "$work/err.txt" || { cat "$work/out.txt" "$work/err.txt"; exit 1; }

frame_of() { grep "\"event\":\"$1\"" "$work/events.jsonl" | sed -n "${2}p" | sed 's/.*"frame":\([0-9]*\).*/\1/'; }
last_tap="$(frame_of PlayerInputHandler.OnTouchPerformed 5)"
lost="$(frame_of WaitingLine.OnLevelLost 1)"
[ -n "$lost" ] || { echo "the level was not lost"; exit 1; }
# The last passenger walks 0.5 s to its slot (its first step in the tap's own frame), and the
# loss is declared 0.5 s after it arrives.
[ $((lost - last_tap)) -eq 59 ] || { echo "lost $((lost - last_tap)) frames after the last tap"; exit 1; }
[ "$(grep -c '"event":"GameUIManager.OnPlayLevel"' "$work/events.jsonl")" -eq 2 ] ||
    { echo "the first level did not start again"; exit 1; }
echo "ok"
