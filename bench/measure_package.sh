#!/usr/bin/env bash
# What a player downloads: the game's executable, stripped, and its content folder (the build's,
# with the synthesised sounds), against the aim of 5 MiB. The editor's own files are left out.
# Usage: bench/measure_package.sh [BUILD_DIR]   (a Release build)
set -euo pipefail
build="${1:-build/release}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
strip -o "$work/coaster" "$build/coaster"
binary=$(stat -c %s "$work/coaster")
content=$(find "$build/content" -type f ! -name '*.part' -printf '%s\n' | awk '{s += $1} END {print s + 0}')
music=$(find "$build/content/audio" -type f -name '*.ogg' -printf '%s\n' | awk '{s += $1} END {print s + 0}')
effects=$(find "$build/content/audio" -type f -name '*.wav' -printf '%s\n' | awk '{s += $1} END {print s + 0}')
fonts=$(find "$build/content/fonts" -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
aim=$((5 * 1024 * 1024))
total=$((binary + content))
mib() { awk -v b="$1" 'BEGIN {printf "%.2f MiB", b / 1048576}'; }
echo "stripped binary $(mib "$binary"), content $(mib "$content")" \
    "(music $(mib "$music"), effects $(mib "$effects"), fonts $(mib "$fonts"))"
echo "package $(mib "$total") against the aim of $(mib "$aim"):" \
    "$(awk -v t="$total" -v a="$aim" 'BEGIN {printf "%.0f %%", 100 * t / a}') of it"
