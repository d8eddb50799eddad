#!/usr/bin/env bash
# coaster-editor through its script mode on level 9 of the shipped list: a key on the script's
# first line reaches the board, the phone preview frames the level as a phone shows it and says
# it fits between the bars, and the shortest win steps forward and back on the board.
set -euo pipefail
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shots="${EDITOR_SHOTS:-$work}"
mkdir -p "$shots"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
fail() { echo "editor_preview_walk: $*"; exit 1; }

cp "$source_dir/content/levels.json" "$work/levels.json"
cat > "$work/story.qa" <<STORY
key space
expect message New spawner at (0, 0)
key ctrl+z
expect undo 0
expect verdict winnable
expect people 20
key c
expect message Phone preview (9:16): the whole board lies between the top bar and the powerup bar
screenshot $shots/editor-phone.png
key n n
expect step 2
expect people 18
key b
expect step 1
expect people 19
screenshot $shots/editor-walk.png
key c
expect message Looking through the editor's camera
quit
STORY
"$build/coaster-editor" --levels "$work/levels.json" --level 9 --script "$work/story.qa" \
    > "$work/out.txt" 2>&1 || fail "the story failed: $(grep -v '^\[info\] Screenshot' "$work/out.txt" | tail -n 5)"
for shot in editor-phone editor-walk; do
    [ -s "$shots/$shot.png" ] || fail "no screenshot $shot.png"
done
echo "editor_preview_walk: ok"
