#!/usr/bin/env bash
# The player's package (`cmake --install`) holds the game and its content without the editor's
# font, and the game started from it finds its content beside itself, draws level 1 and takes a
# tap, without loading libcurl when it goes on no network.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset COASTER_CONTENT_DIR
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"
package="$work/package"

cmake --install "$build" --prefix "$package" > /dev/null
[ -x "$package/coaster" ] || { echo "the package has no coaster executable"; exit 1; }
for file in fonts/DejaVuSans-Bold.ttf levels.json audio/BgmTrack.ogg audio/UiGenericButtonClick.wav; do
  [ -f "$package/content/$file" ] || { echo "the package lacks content/$file"; exit 1; }
done
[ ! -e "$package/content/fonts/DejaVuSans.ttf" ] || { echo "the editor's font is in the package"; exit 1; }
[ -f "$build/content/fonts/DejaVuSans.ttf" ] || { echo "the build folder lost the editor's font"; exit 1; }
[ -z "$(find "$package" -name '*.part')" ] || { echo "the package holds unfinished .part files"; exit 1; }

cat > "$work/play.txt" <<SCRIPT
wait 3
expect input.processInput true
expect board.cells.1.canMove true
screenshot $work/before.png
tap-cell 0 1
frames 20
screenshot $work/after.png
quit
SCRIPT
LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/loader" "$package/coaster" "${consent_answered[@]}" \
  --network off --data-dir "$work/data" --seed 3 --script "$work/play.txt" 2> "$work/err.txt"
if grep -qi "font\|error" "$work/err.txt"; then
  echo "the packaged game complained: $(cat "$work/err.txt")"
  exit 1
fi
if grep -q "libcurl" "$work"/loader.*; then
  echo "the game loaded libcurl without sending a request"
  exit 1
fi
red="$("$probe" count "$work/before.png" 245 115 115 45 0 0 1 0.4)"
[ "$red" -ge 800 ] || { echo "too few pixels of the red car at the platform: $red"; exit 1; }
changed="$("$probe" diff "$work/before.png" "$work/after.png" 40)"
[ "$changed" -ge 500 ] || { echo "the tap changed only $changed pixels"; exit 1; }
echo "ok"
