#!/usr/bin/env bash
# The real game in a window under SDL's offscreen driver: level 1 draws its board, passengers
# (dark outlines on the movable ones) and the car at the platform; a tap on a movable passenger
# makes it walk, so the pictures before and after differ; with the disk audio driver the run
# produces sound that is not silence.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"

cat > "$work/look.txt" <<SCRIPT
# the first car drives up to the platform before taps are taken
wait 3
expect input.processInput true
expect vehicleQueue.activeVehicleColor "PastelRed"
expect board.cells.1.color "PastelRed"
expect board.cells.1.canMove true
screenshot $work/before.png
tap-cell 0 1
frames 20
screenshot $work/after.png
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data" --seed 3 --script "$work/look.txt"

read -r width height < <("$probe" size "$work/before.png")
[ "$width" -eq 540 ] && [ "$height" -eq 960 ] || { echo "screenshot is ${width}x${height}"; exit 1; }

at_least() {  # at_least WHAT MINIMUM VALUE
    if [ "$3" -lt "$2" ]; then
        echo "too few $1: $3 (want $2 or more)"
        exit 1
    fi
    echo "$1: $3"
}
# PastelRed passengers on the lower half (the board), the same red on the car in the upper half
at_least "pixels of red passengers on the board" 800 "$("$probe" count "$work/before.png" 245 115 115 45 0 0.45 1 1)"
at_least "pixels of the red car at the platform" 800 "$("$probe" count "$work/before.png" 245 115 115 45 0 0 1 0.4)"
at_least "dark outline pixels" 300 "$("$probe" dark "$work/before.png" 70 0 0.45 1 1)"
at_least "light floor pixels" 5000 "$("$probe" count "$work/before.png" 245 245 245 20 0 0.45 1 1)"
at_least "pixels changed by the walk" 500 "$("$probe" diff "$work/before.png" "$work/after.png" 40)"

# 16-bit samples: any byte pair far from zero means something was heard
loud="$(od -An -v -t d2 -w2 "$work/audio.raw" | awk '$1 > 300 || $1 < -300 {n++} END {print n+0}')"
at_least "loud audio samples" 100 "$loud"
