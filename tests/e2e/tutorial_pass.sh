#!/usr/bin/env bash
# A player reaching level 10 is taught Pass in a window under SDL's offscreen driver: the dark
# overlay's hole sits on the Pass button and nothing else reacts (a tap on the board, a tap on
# the Slots button); after the press a passenger of the wrong colour is answered in red, the
# right one boards the car and stores the flag in the same frame; the closing words follow and
# a second visit of level 10 shows no tutorial (the fade-out is the scenario tests' subject).
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"
shots="${COASTER_SHOTS_DIR:-$work}"

cat > "$work/pass.txt" <<SCRIPT
wait 2
play
# the car drives in, the overlay darkens the screen and the hole shrinks onto the Pass button
wait 6
expect tutorial.mode "Pass"
expect tutorial.stage "WaitingForButton"
expect tutorial.holeShown true
expect tutorial.tapTarget "Unmask0"
expect economy.powerups.Pass.count 2
screenshot $shots/pass-button.png
# neither the board nor the Slots button takes a tap
tap-cell 1 2
frames 30
expect waitingLine.currentUsedNodeCount 0
expect board.cells.8.hasPerson true
tap-ui slotsButton
frames 30
expect tutorial.stage "WaitingForButton"
expect level.interactionState "Gameplay"
tap-ui passButton
expect level.interactionState "Powerup"
expect level.powerupInUse "Pass"
# the hole travels over the board, then the car, and a second hole opens over the board
wait 9
expect tutorial.stage "WaitingForBoard"
expect tutorial.step 13
expect tutorial.tapTarget "Unmask1"
# a violet passenger while the orange car waits: the error in red, nothing used
tap-cell 0 0
frames 6
expect tutorial.message "That colour does not match the coaster!"
expect economy.powerups.Pass.count 2
expect prefs.Pass_TutorialComplete 0
screenshot $shots/pass-wrong.png
wait 1
expect tutorial.message "Tap a passenger of the coaster's colour!"
tap-cell 1 2
expect prefs.Pass_TutorialComplete 1
expect economy.powerups.Pass.count 1
expect tutorial.stage "Closing"
wait 1.5
expect tutorial.message "Well done!"
screenshot $shots/pass-closing.png
expect waitingLine.passengerCount 1
quit

SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data" --seed 3 --pref LevelIndex=int:9 \
    --pref Level01_TutorialComplete=int:1 --script "$work/pass.txt" > "$work/out1.txt" 2>&1 ||
    { cat "$work/out1.txt"; exit 1; }

at_least() {  # at_least WHAT MINIMUM VALUE
    if [ "$3" -lt "$2" ]; then
        echo "too few $1: $3 (want $2 or more)"
        exit 1
    fi
    echo "$1: $3"
}
at_most() {  # at_most WHAT MAXIMUM VALUE
    if [ "$3" -gt "$2" ]; then
        echo "too many $1: $3 (want $2 or fewer)"
        exit 1
    fi
    echo "$1: $3"
}
# dark over the board while the hole is on the button, which keeps its bright green disc
at_least "darkened board pixels" 100000 "$("$probe" dark "$shots/pass-button.png" 60 0.05 0.4 0.95 0.8)"
at_least "Pass button's green" 1500 "$("$probe" count "$shots/pass-button.png" 76 187 84 40 0.15 0.85 0.35 0.95)"
# the wrong colour's answer in red under the board; the board itself seen through its hole
at_least "reddened words" 1000 "$("$probe" count "$shots/pass-wrong.png" 255 90 90 90 0 0.83 1 0.98)"
at_most "darkened board pixels" 40000 "$("$probe" dark "$shots/pass-wrong.png" 60 0.05 0.45 0.95 0.8)"
at_least "pixels changed by the closing words" 1000 \
    "$("$probe" diff "$shots/pass-wrong.png" "$shots/pass-closing.png" 40)"

cat > "$work/again.txt" <<'SCRIPT'
wait 2
play
wait 6
expect tutorial.stage "Idle"
expect tutorial.overlayShown false
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --headless --data-dir "$work/data" --seed 3 --script "$work/again.txt" \
    > "$work/out2.txt" 2>&1 || { cat "$work/out2.txt"; exit 1; }
echo "ok"
