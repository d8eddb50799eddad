#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Arguments go to the game.
# COASTER_JOBS sets how many compiler jobs the build runs (every core by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh

build=build/release
jobs="${COASTER_JOBS:-$(nproc)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOASTER_TESTS=OFF -DCOASTER_BENCH=OFF
# The coaster target brings the content and the synthesised sounds along.
cmake --build "$build" -j "$jobs" --target coaster
exec "$build/coaster" "$@"
