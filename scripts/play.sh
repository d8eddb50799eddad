#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOASTER_TESTS=OFF -DCOASTER_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target coaster
exec "$build/coaster" "$@"
