#!/usr/bin/env bash
# The designer's story in coaster-editor, headless on SDL's offscreen driver: open level 7 of
# the shipped list, close a passenger's cell and see the verdict turn, undo and see it turn back,
# change it again and save, find exactly that change in the file, open it again, and play the
# level in the game's window, which must start on level 7 with the cell closed.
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

cp "$source_dir/content/levels.json" "$work/original.json"
cp "$work/original.json" "$work/levels.json"
editor() { "$build/coaster-editor" --levels "$work/levels.json" --level 7 --game "$build/coaster" "$@"; }
fail() { echo "editor_level7_story: $*"; exit 1; }

# Which passenger to take away: the first of level 7 (its line goes without touching others).
printf 'dump\nquit\n' > "$work/dump.qa"
editor --script "$work/dump.qa" > "$work/dump.txt" 2> "$work/dump.err" || fail "dump failed: $(cat "$work/dump.err")"
read -r color row col < <(sed -n 's/.*"personColorName": "\([A-Za-z]*\)", "row": \([0-9]*\), "column": \([0-9]*\).*/\1 \2 \3/p' "$work/dump.txt" | head -n 1)
cols="$(sed -n 's/.*"colCount": \([0-9]*\).*/\1/p' "$work/dump.txt" | head -n 1)"
[ -n "${color:-}" ] && [ -n "${cols:-}" ] || fail "level 7 has no passenger to work with"
cell_index=$((row * cols + col))

cat > "$work/game.qa" <<GAME
wait 3
expect level.index 6
expect board.cells.$cell_index.type Closed
screenshot $shots/game-level7.png
frames 1
quit
GAME

cat > "$work/story.qa" <<STORY
expect level 7
expect verdict winnable
expect passenger $row $col $color
screenshot $shots/editor-1-opened.png
click-cell $row $col right ctrl
expect cell $row $col Closed
expect passenger $row $col none
expect dirty yes
expect verdict unwinnable
screenshot $shots/editor-2-changed.png
key ctrl+z
expect passenger $row $col $color
expect verdict winnable
expect dirty no
click-cell $row $col right ctrl
save
expect dirty no
expect message Saved
screenshot $shots/editor-3-saved.png
key f1
expect help on
screenshot $shots/editor-4-help.png
key escape
play --script $work/game.qa
wait-play 120
expect play-exit 0
expect message The game ended
quit
STORY
editor --script "$work/story.qa" > "$work/story.txt" 2> "$work/story.err" || fail "story failed: $(grep -h 'editor:' "$work/story.txt" "$work/story.err" | head -n 5)"

# The file changed in exactly two places: the cell's character and the passenger's line.
changes="$(diff "$work/original.json" "$work/levels.json" || true)"
[ "$(grep -c '^[<>]' <<<"$changes")" -eq 3 ] || fail "expected the gridValues line and one passenger line to change, got: $changes"
grep -q "^< .*\"personColorName\": \"$color\", \"row\": $row, \"column\": $col }" <<<"$changes" \
  || fail "the passenger's line is not the one removed: $changes"
grep -q '^> .*"gridValues"' <<<"$changes" || fail "the cell's character did not change: $changes"

cat > "$work/reopen.qa" <<REOPEN
expect cell $row $col Closed
expect verdict unwinnable
expect dirty no
quit
REOPEN
editor --script "$work/reopen.qa" > "$work/reopen.txt" 2>&1 || fail "the saved file does not read back: $(grep 'editor:' "$work/reopen.txt" | head -n 3)"

for shot in editor-1-opened editor-2-changed editor-3-saved editor-4-help game-level7; do
  file="$shots/$shot.png"
  [ "$(stat -c %s "$file")" -gt 20000 ] || fail "$file is missing or blank"
done
echo "ok"
