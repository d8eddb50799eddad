#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer build and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/setup.sh

jobs="$(nproc)"
build="${COASTER_TEST_BUILD:-build/sanitize}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOASTER_SANITIZE=ON -DCOASTER_WERROR=ON \
  -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa draws on the calling thread, so LeakSanitizer never has to stop its worker threads.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1500

# The browser build in headless chromium, when there is one (scripts/web/build.sh).
tests/web/run.sh

if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh
fi
