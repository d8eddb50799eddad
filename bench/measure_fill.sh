#!/usr/bin/env bash
# What a frame of the 16x16 level with every cell taken costs to draw in a window under SDL's
# offscreen driver (Mesa's llvmpipe when there is no GPU), at 540x960 and 1080x1920: the whole
# frame against a cleared frame and the 16.7 ms of 60 frames a second, what each pass adds
# (the frame with it switched off, subtracted from the whole), and the whole frame at lower
# render scales. Medians over FRAMES frames; pass costs overlap a little (without the solid
# scene, outlines and the sky shade more), so they are a guide, not a sum. On a loaded machine
# wall times swing widely; the CPU time a frame takes on one core (llvmpipe on the calling
# thread, from two runs of different lengths) is printed too, as the steadier figure.
# Usage: bench/measure_fill.sh BUILD_DIR [FRAMES]   (a Release build of coaster)
# LP_NUM_THREADS picks llvmpipe's rasteriser threads (default here 2, like a small phone GPU).
set -euo pipefail
build="${1:-build/release}"
frames="${2:-150}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
passes=(background opaque outlines shadows blended interface)
aim=16.7
# A returning player: the new player's consent form would cover the board and be measured too.
source "$here/../tests/e2e/lib/consent_answered.sh"

median() {  # median SIZE SCALE SCRIPT_BODY: one "measure" line per measure in the script
    printf 'wait 3\n%s\nquit\n' "$3" > "$work/script.txt"
    rm -rf "$work/data"
    "$build/coaster" --size "$1" --render-scale "$2" --data-dir "$work/data" "${consent_answered[@]}" \
        --levels "$here/levels/full16x16.json" --script "$work/script.txt" 2>/dev/null |
        sed -n 's/^measure: .*median \([0-9.]*\) ms.*/\1/p'
}

cpu_per_frame() {  # cpu_per_frame SIZE SCALE: CPU milliseconds a frame, llvmpipe on one core
    local seconds=()
    for count in 20 $((frames + 20)); do
        printf 'wait 3\nframes %s\nquit\n' "$count" > "$work/cpu.txt"
        rm -rf "$work/data"
        seconds+=("$( (TIMEFORMAT='%U %S'
            time LP_NUM_THREADS=0 "$build/coaster" --size "$1" --render-scale "$2" \
                --data-dir "$work/data" "${consent_answered[@]}" --levels "$here/levels/full16x16.json" \
                --script "$work/cpu.txt" > /dev/null 2>&1) 2>&1 | awk '{print $1 + $2}')")
    done
    awk -v a="${seconds[0]}" -v b="${seconds[1]}" -v n="$frames" 'BEGIN {
        printf "%.2f", (b - a) * 1000 / n }'
}

echo "llvmpipe threads: $LP_NUM_THREADS, $frames frames a figure, aim $aim ms"
for size in 540x960 1080x1920; do
    script="measure $frames"
    for pass in "${passes[@]}"; do
        script+=$'\n'"pass $pass off"$'\n'"measure $frames"$'\n'"pass $pass on"
    done
    for pass in "${passes[@]}"; do
        script+=$'\n'"pass $pass off"
    done
    script+=$'\n'"measure $frames"
    mapfile -t ms < <(median "$size" 1 "$script")
    if [ "${#ms[@]}" -ne $((${#passes[@]} + 2)) ]; then
        echo "$size: the game did not print every measure" >&2
        exit 1
    fi
    whole="${ms[0]}"
    cleared="${ms[${#passes[@]} + 1]}"
    awk -v s="$size" -v w="$whole" -v c="$cleared" -v a="$aim" 'BEGIN {
        printf "%s: frame %.2f ms, cleared frame %.2f ms (%.1fx), aim %.1f ms (%.2fx)\n",
               s, w, c, w / c, a, w / a }'
    for i in "${!passes[@]}"; do
        awk -v p="${passes[$i]}" -v w="$whole" -v o="${ms[$((i + 1))]}" 'BEGIN {
            printf "  %-10s %6.2f ms\n", p, w - o }'
    done
    for scale in 0.75 0.5; do
        scaled="$(median "$size" "$scale" "measure $frames")"
        awk -v s="$scale" -v f="$scaled" -v a="$aim" 'BEGIN {
            printf "  render scale %-4s frame %.2f ms (%.2fx the aim)\n", s, f, f / a }'
    done
    for scale in 1 0.75 0.5; do
        echo "  one core, render scale $scale: $(cpu_per_frame "$size" "$scale") ms CPU a frame"
    done
done
