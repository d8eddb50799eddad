#!/usr/bin/env bash
# The render scale is the player's stored setting: a scale in the store draws the scene at that
# share of the screen on this start and every later one; --render-scale overrides it for one run;
# a stored value that is no scale draws at full resolution.
set -euo pipefail
build="$1"
source="$2"
source "$source/tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export COASTER_CONTENT_DIR="$source/content"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
probe="$build/png_probe"

shoot() {  # shoot DATA_DIR FILE [ARGS...]
    local data="$1" file="$2"
    shift 2
    printf 'wait 3\nscreenshot %s\nquit\n' "$file" > "$work/script.txt"
    "$build/coaster" "${consent_answered[@]}" --seed 3 --data-dir "$data" "$@" \
        --script "$work/script.txt" > "$work/out.txt" 2>&1 || { cat "$work/out.txt"; exit 1; }
}

shoot "$work/full" "$work/full.png"
shoot "$work/kept" "$work/half.png" --pref RenderScale=float:0.5
shoot "$work/kept" "$work/half_again.png"
shoot "$work/kept" "$work/overridden.png" --render-scale 1
shoot "$work/bad" "$work/bad.png" --pref RenderScale=float:7

same() {  # same WHAT A B
    local differ
    differ="$("$probe" diff "$2" "$3" 0)"
    [ "$differ" -eq 0 ] || { echo "$1: $differ pixels differ"; exit 1; }
    echo "$1: the same picture"
}
same "the stored scale on a later start" "$work/half.png" "$work/half_again.png"
same "the launch option over the stored scale" "$work/full.png" "$work/overridden.png"
same "a stored value that is no scale" "$work/full.png" "$work/bad.png"
blurred="$("$probe" diff "$work/full.png" "$work/half.png" 16)"
[ "$blurred" -ge 2000 ] || { echo "half scale changed only $blurred pixels"; exit 1; }
echo "pixels half scale changed: $blurred"
