#!/usr/bin/env bash
# The level map as a returning player at level 12 meets it, under SDL's offscreen driver: the
# map opens on level 12 with the levels after it locked; a drag carries the map back down the
# trail; a tap on level 8 selects it and a tap on a locked node changes nothing; play starts
# level 8. tap-map refuses a node off the screen, one under the play button and one the map
# does not have. Screenshots at 540 x 960, 1080 x 1920 and in landscape show the nodes.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export SDL_VIDEODRIVER=offscreen
# The leak check at exit can crash inside Mesa's software GL (tests/support/NoLeakCheckAtExit.cpp).
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"
shots="${COASTER_MAP_SHOTS:-$work}"

# The story itself headless, where frames cost little.
cat > "$work/map.txt" <<SCRIPT
wait 2
expect map.selectedLevel 12
expect map.unlockedCount 12
expect map.blocks 6
expect map.nodes.11.state "Unlocked"
expect map.nodes.12.state "Locked"
expect map.dragDisabled false
tap-map 13
expect map.selectedLevel 12
# the finger goes up the screen: the trail follows it, back towards level 1
drag 270 420 270 780 0.5
wait 0.5
tap-map 8
expect map.selectedLevel 8
expect map.nodes.7.selected true
expect map.nodes.11.selected false
expect prefs.SelectedLevelNumber 8
tap-ui Menu_OnPlayButton
wait 2.1
expect level.index 7
expect map.dragDisabled true
quit
SCRIPT
"$build/coaster" "${consent_answered[@]}" --headless --data-dir "$work/data" --pref LevelIndex=int:11 \
    --pref Level01_TutorialComplete=int:1 --seed 3 --script "$work/map.txt"

# The same steps in a window for the pictures: start, scrolled, level 8 selected.
cat > "$work/shots.txt" <<SCRIPT
wait 1.5
screenshot $shots/map_start_540x960.png
drag 270 420 270 780 0.5
wait 0.3
screenshot $shots/map_scrolled_540x960.png
tap-map 8
wait 0.6
screenshot $shots/map_selected_540x960.png
SCRIPT
"$build/coaster" "${consent_answered[@]}" --data-dir "$work/data-shots" --pref LevelIndex=int:11 --seed 3 \
    --script "$work/shots.txt"

changed="$("$probe" diff "$shots/map_start_540x960.png" "$shots/map_scrolled_540x960.png" 40)"
[ "$changed" -gt 50000 ] || { echo "the drag moved too little of the map: $changed pixels"; exit 1; }
echo "pixels changed by the drag: $changed"

refused() {  # refused LEVEL MESSAGE
    printf 'wait 2\ntap-map %s\n' "$1" > "$work/refuse.txt"
    local status=0
    "$build/coaster" "${consent_answered[@]}" --headless --data-dir "$work/data-refuse" --pref LevelIndex=int:11 \
        --script "$work/refuse.txt" > "$work/refuse.out" 2>&1 || status=$?
    [ "$status" -eq 1 ] || { echo "tap-map $1 was not refused (exit $status)"; exit 1; }
    grep -q "$2" "$work/refuse.out" || { cat "$work/refuse.out"; exit 1; }
    echo "tap-map $1 refused: $2"
}
refused 40 "level 40 is off the screen"
refused 61 "the map shows no level 61"
refused 10 "level 10 is under the interface"

for size in 1080x1920 960x540; do
    cat > "$work/size.txt" <<SCRIPT
wait 1.5
screenshot $shots/map_start_$size.png
tap-map 11
expect map.selectedLevel 11
wait 0.6
screenshot $shots/map_selected_$size.png
SCRIPT
    "$build/coaster" "${consent_answered[@]}" --data-dir "$work/data-$size" --size "$size" --pref LevelIndex=int:11 \
        --script "$work/size.txt"
done
echo "map story passed"
