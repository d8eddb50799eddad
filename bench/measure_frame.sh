#!/usr/bin/env bash
# Times frames of the real game in a window under SDL's offscreen driver at 1080x1920 on a
# 16x16 level with every cell taken, and the start-up to the first frame.
# Usage: bench/measure_frame.sh BUILD_DIR (a Release build of coaster)
set -euo pipefail
build="${1:-build/release}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
source "$here/../tests/e2e/lib/consent_answered.sh"

printf 'frames 1\nquit\n' > "$work/first.txt"
start=$(date +%s%N)
"$build/coaster" --size 1080x1920 --data-dir "$work/first" --script "$work/first.txt" > /dev/null
echo "start to first frame (and exit): $(( ($(date +%s%N) - start) / 1000000 )) ms"

cat > "$work/measure.txt" <<'SCRIPT'
wait 3
measure 600
quit
SCRIPT
"$build/coaster" --size 1080x1920 --data-dir "$work/data" "${consent_answered[@]}" --levels "$here/levels/full16x16.json" \
  --script "$work/measure.txt" | grep measure
