#!/usr/bin/env bash
# --size WxH, read the same way by coaster and coaster-editor: a window of that size (the
# screenshot has it), and any other text refused before anything starts, with the reason.
set -euo pipefail
build="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

printf 'wait 1\nscreenshot %s\nquit\n' "$work/shot.png" > "$work/shot.txt"
"$build/coaster" --size 360x640 --data-dir "$work/data" --script "$work/shot.txt" > /dev/null
read -r width height < <("$build/png_probe" size "$work/shot.png")
[ "$width" -eq 360 ] && [ "$height" -eq 640 ] || { echo "a 360x640 window drew ${width}x${height}"; exit 1; }

for program in coaster coaster-editor; do
  for size in 0x640 360x 360 abcxdef 16385x100 -5x5 360x640x2; do
    status=0
    "$build/$program" --size "$size" > "$work/out.txt" 2> "$work/err.txt" || status=$?
    [ "$status" -eq 2 ] || { echo "$program --size $size: exit $status, not 2"; exit 1; }
    grep -qF -- "--size: needs WxH with both sides from 1 to 16384, not $size" "$work/err.txt" ||
      { echo "$program --size $size said: $(cat "$work/err.txt")"; exit 1; }
  done
done
echo "ok"
