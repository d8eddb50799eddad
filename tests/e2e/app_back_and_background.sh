#!/usr/bin/env bash
# Back and background as a phone player meets them on the first level. An hour in the background
# while the first car drives up changes nothing but the real clock: the run writes the same events
# at the same frames as one that never left. The back key opens the quit prompt over a dimmed
# board; back or No closes it and play goes on; Yes ends the game.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

play() {  # play NAME SCRIPT [OPTIONS...]: runs the game, output in $work/NAME.out
    local name="$1" script="$2"
    shift 2
    "$build/coaster" "${consent_answered[@]}" --seed 3 --data-dir "$work/data-$name" --script "$script" "$@" \
        > "$work/$name.out" 2> "$work/$name.err" || {
        echo "run $name failed: $(cat "$work/$name.out" "$work/$name.err")"
        exit 1
    }
}

away() {  # away LINE: the first level's opening with LINE while the first car drives in
    cat <<SCRIPT
wait 1
$1
wait 2.5
tap-cell 0 0
tap-cell 0 1
tap-cell 0 2
wait 3
SCRIPT
}
away "frames 0" > "$work/stay.txt"
away "background 3600" > "$work/away.txt"
play stay "$work/stay.txt" --headless --events "$work/stay.jsonl"
play away "$work/away.txt" --headless --events "$work/away.jsonl"
# The ad manager's own notes of the pause (its video timer, an app-open ad held back over the
# level) are the only events a pause adds.
without_time() {
    grep -v -e '"Ad_VideoTimerPause"' -e '"Ad_VideoTimerResume"' -e '"AppOpen held back' "$1" |
        sed -E 's/"time":[-0-9.e+]+//'
}
if ! cmp -s <(without_time "$work/stay.jsonl") <(without_time "$work/away.jsonl"); then
    echo "an hour in the background changed the run:"
    diff <(without_time "$work/stay.jsonl") <(without_time "$work/away.jsonl") | head -20
    exit 1
fi
grep -q '"event":"Vehicle.OnVehicleFull"' "$work/away.jsonl" || { echo "the first car never filled"; exit 1; }
last_time="$(tail -n 1 "$work/away.jsonl" | sed -E 's/.*"time":([-0-9.e+]+).*/\1/')"
awk -v t="$last_time" 'BEGIN { exit !(t > 3600) }' ||
    { echo "the real clock did not count the hour away (last event at $last_time s)"; exit 1; }

cat > "$work/back.txt" <<SCRIPT
wait 3
key escape
screenshot $work/prompt.png
tap-ui GameUI/QuitPrompt/Box/No
key back
key escape
tap-cell 0 0
wait 1
expect board.cells.0.hasPerson false
key back
tap-ui GameUI/QuitPrompt/Box/Yes
log the game went on after Yes
SCRIPT
play back "$work/back.txt" --size 540x960
grep -qx "qa: the game quit after [0-9]* frames" "$work/back.out" || { cat "$work/back.out"; exit 1; }
if grep -q "went on after Yes" "$work/back.out"; then
    echo "Yes did not end the game"
    exit 1
fi

# The prompt's light box in the middle of a dimmed screen.
probe="$build/png_probe"
box="$("$probe" count "$work/prompt.png" 252 245 230 14 0.3 0.42 0.7 0.5)"
[ "$box" -ge 2000 ] || { echo "no prompt box in the middle of the screen ($box pixels)"; exit 1; }
# the light floor of the board's last rows, under the box
bright="$("$probe" count "$work/prompt.png" 245 245 245 20 0.3 0.66 0.7 0.72)"
[ "$bright" -lt 200 ] || { echo "the board under the prompt is not dimmed ($bright light pixels)"; exit 1; }
echo "ok: prompt box $box pixels"
