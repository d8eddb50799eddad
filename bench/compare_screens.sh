#!/usr/bin/env bash
# Screenshots of level 1 and of the full 16x16 level at 540x960 and 1080x1920 from two builds
# of coaster, compared pixel by pixel: the mean absolute difference over every channel (0-255)
# and the count of pixels where a channel differs by more than 16 levels. Both builds draw the
# same moment (same seed, same frames), so what differs is how they draw it. The pictures stay
# in OUT_DIR to be looked at.
# Usage: bench/compare_screens.sh BEFORE_BUILD AFTER_BUILD OUT_DIR [RENDER_SCALE]
#   (each build folder holds coaster and png_probe; RENDER_SCALE is the after build's, default 1;
#   BEFORE_CONTENT names the content folder of the before build when it differs from this one's)
set -euo pipefail
before="$1"
after="$2"
out="$3"
scale="${4:-1}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../tests/e2e/lib/consent_answered.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
content="$here/../content"
before_content="${BEFORE_CONTENT:-$content}"

shoot() {  # shoot BUILD CONTENT LEVELS_ARGS SIZE SCALE FILE
    printf 'wait 3\nscreenshot %s\nquit\n' "$6" > "$work/script.txt"
    rm -rf "$work/data"
    # shellcheck disable=SC2086
    COASTER_CONTENT_DIR="$2" "$1/coaster" "${consent_answered[@]}" --seed 3 --size "$4" \
        --render-scale "$5" --data-dir "$work/data" $3 --script "$work/script.txt" > /dev/null 2>&1
}

printf '%-10s %-10s %10s %16s\n' level size "mean diff" "pixels over 16"
for level in level1 full16x16; do
    levels=""
    if [ "$level" = full16x16 ]; then
        levels="--levels $here/levels/full16x16.json"
    fi
    for size in 540x960 1080x1920; do
        shoot "$before" "$before_content" "$levels" "$size" 1 "$out/${level}_${size}_before.png"
        shoot "$after" "$content" "$levels" "$size" "$scale" "$out/${level}_${size}_after.png"
        mean="$("$after/png_probe" meandiff "$out/${level}_${size}_before.png" "$out/${level}_${size}_after.png")"
        over="$("$after/png_probe" diff "$out/${level}_${size}_before.png" "$out/${level}_${size}_after.png" 16)"
        printf '%-10s %-10s %10s %16s\n' "$level" "$size" "$mean" "$over"
    done
done
