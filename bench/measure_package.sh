#!/usr/bin/env bash
# What a player downloads: the build's package (`cmake --install --strip`: the game's executable
# and its content with the synthesised sounds, without the editor's files), against the aim of
# 5 MiB.
# Usage: bench/measure_package.sh [BUILD_DIR]   (a Release build)
set -euo pipefail
build="${1:-build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/package" --strip > /dev/null
sum() { find "$@" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}'; }
binary=$(stat -c %s "$work/package/coaster")
content=$(sum "$work/package/content")
music=$(sum "$work/package/content/audio" -name '*.ogg')
effects=$(sum "$work/package/content/audio" -name '*.wav')
fonts=$(sum "$work/package/content/fonts")
aim=$((5 * 1024 * 1024))
total=$((binary + content))
mib() { awk -v b="$1" 'BEGIN {printf "%.2f MiB", b / 1048576}'; }
echo "stripped binary $(mib "$binary"), content $(mib "$content")" \
    "(music $(mib "$music"), effects $(mib "$effects"), fonts $(mib "$fonts"))"
echo "package $(mib "$total") against the aim of $(mib "$aim"):" \
    "$(awk -v t="$total" -v a="$aim" 'BEGIN {printf "%.0f %%", 100 * t / a}') of it"
