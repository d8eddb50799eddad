#!/usr/bin/env bash
# The colour-blind markers through the real game: --pref turns them on in the progress store,
# the game reads the setting at start, and level 1 then draws a print on every passenger and on
# the car; the same run without the setting draws none.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"

shoot() {  # shoot NAME EXPECTED-PREF [--pref ...]
    local name="$1" expected="$2"
    shift 2
    cat > "$work/$name.txt" <<SCRIPT
wait 3
expect vehicleQueue.activeVehicleColor "PastelRed"
$expected
screenshot $work/$name.png
quit
SCRIPT
    "$build/coaster" "${consent_answered[@]}" --data-dir "$work/data-$name" --seed 3 --script "$work/$name.txt" "$@"
}
shoot plain ""
shoot marked "expect prefs.ColorBlindMarkers 1" --pref ColorBlindMarkers=int:1

at_least() {  # at_least WHAT MINIMUM VALUE
    if [ "$3" -lt "$2" ]; then
        echo "too few $1: $3 (want $2 or more)"
        exit 1
    fi
    echo "$1: $3"
}
# Dark ink on the light passengers of level 1 and on the red car's plaque
dark_plain="$("$probe" dark "$work/plain.png" 60 0 0.4 1 1)"
dark_marked="$("$probe" dark "$work/marked.png" 60 0 0.4 1 1)"
at_least "dark pixels the prints add on the board" 150 "$((dark_marked - dark_plain))"
car_plain="$("$probe" dark "$work/plain.png" 60 0 0 1 0.3)"
car_marked="$("$probe" dark "$work/marked.png" 60 0 0 1 0.3)"
at_least "dark pixels the plaque adds on the car" 40 "$((car_marked - car_plain))"
