#!/usr/bin/env bash
# A new player is guided through level 1 by tapping, in a window under SDL's offscreen driver:
# the hand points at the first passenger, a blocked passenger is answered in red and changes no
# progress, the three marked passengers complete the tutorial, whose flag is stored before the
# closing words show (the fade-out is the scenario tests' subject); the next run shows no
# overlay, and --pref Level01_TutorialComplete=int:0 brings it back.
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

cat > "$work/guided.txt" <<SCRIPT
# the first car drives in while the overlay fades in and the hand lands on the last marked one
wait 3
expect tutorial.mode "Level01"
expect tutorial.stage "Pointing"
expect tutorial.handShown true
expect tutorial.overlayShown true
expect tutorial.message "Tap a passenger that matches the coaster!"
expect tutorial.remaining [{"row":0,"col":2},{"row":0,"col":1},{"row":0,"col":0}]
screenshot $shots/tutorial-hand.png
# the green passenger behind the first red one cannot walk: code 3, nothing sent, nothing stored
tap-cell 1 0
frames 6
expect tutorial.feedbackCode 3
expect waitingLine.currentUsedNodeCount 0
expect prefs.Level01_TutorialComplete 0
expect tutorial.remaining [{"row":0,"col":2},{"row":0,"col":1},{"row":0,"col":0}]
screenshot $shots/tutorial-wrong.png
wait 1
expect tutorial.message "Tap a passenger that matches the coaster!"
tap-cell 0 2
wait 1
expect tutorial.message "Now select the second one!"
tap-cell 0 1
wait 1
expect tutorial.message "Select the last one!"
tap-cell 0 0
# stored in the frame of the last tap, while the closing words are still to come
expect prefs.Level01_TutorialComplete 1
expect tutorial.stage "Closing"
expect level.interactionState "Gameplay"
dump $work/at-completion.json
wait 1.1
expect tutorial.message "Your aim is to fill up all the coasters!"
screenshot $shots/tutorial-closing.png
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data" --seed 3 --script "$work/guided.txt" > "$work/out1.txt" 2>&1 ||
    { cat "$work/out1.txt"; exit 1; }
if grep -q '"message": "Your aim' "$work/at-completion.json"; then
    echo "the closing words showed before the flag was stored"
    exit 1
fi

at_least() {  # at_least WHAT MINIMUM VALUE
    if [ "$3" -lt "$2" ]; then
        echo "too few $1: $3 (want $2 or more)"
        exit 1
    fi
    echo "$1: $3"
}
# the hand's skin over the upper board, just above the first row of passengers
at_least "hand pixels" 1500 "$("$probe" count "$shots/tutorial-hand.png" 255 219 184 12 0.4 0.3 0.8 0.5)"
# the message box's dark fill at the bottom, with white words on it
at_least "message box pixels" 30000 "$("$probe" dark "$shots/tutorial-hand.png" 50 0 0.84 1 0.96)"
at_least "white words" 2000 "$("$probe" count "$shots/tutorial-hand.png" 255 255 255 30 0 0.84 1 0.96)"
# the wrong-tap answer flashes towards red
at_least "reddened words" 1000 "$("$probe" count "$shots/tutorial-wrong.png" 255 90 90 90 0 0.84 1 0.96)"

at_least "pixels changed by the closing words" 1000 \
    "$("$probe" diff "$shots/tutorial-hand.png" "$shots/tutorial-closing.png" 40)"

cat > "$work/again.txt" <<'SCRIPT'
wait 3
expect tutorial.stage "Idle"
expect tutorial.overlayShown false
expect level.interactionState "Gameplay"
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --headless --data-dir "$work/data" --seed 3 --script "$work/again.txt" > "$work/out2.txt" 2>&1 ||
    { cat "$work/out2.txt"; exit 1; }

cat > "$work/replay.txt" <<'SCRIPT'
wait 3
expect tutorial.mode "Level01"
expect tutorial.stage "Pointing"
expect level.interactionState "Tutorial"
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --headless --data-dir "$work/data" --seed 3 --pref Level01_TutorialComplete=int:0 \
    --script "$work/replay.txt" > "$work/out3.txt" 2>&1 || { cat "$work/out3.txt"; exit 1; }
echo "ok"
