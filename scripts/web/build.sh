#!/usr/bin/env bash
# Builds the game for the browser into build/web/: coaster.html, coaster.js, coaster.wasm and
# coaster.data (the content folder with the synthesised sounds). Needs the libraries of
# scripts/web/build-deps.sh. The sounds come from coaster-soundgen built for this machine in
# build/web-host/; the WebAssembly build tree is build/web-wasm/.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
deps=${COASTER_WEB_DEPS:-$HOME/.cache/coaster-queue/web-deps}
jobs=${COASTER_WEB_JOBS:-3}
host_tree=$root/build/web-host
wasm_tree=$root/build/web-wasm
out=$root/build/web
# Emscripten runs on the machine's node; Debian's acorn lives in Debian's Node module folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

fail() {
  echo "build.sh: $*" >&2
  exit 1
}

command -v emcmake >/dev/null || fail "emcmake is missing: run scripts/web/build-deps.sh (as root) first"
[[ -f $deps/prefix/lib/libSDL2.a ]] ||
  fail "no browser libraries in $deps/prefix: run scripts/web/build-deps.sh (as root) first"

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

echo "== coaster-soundgen for this machine"
cmake -S "$root" -B "$host_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOASTER_TESTS=OFF \
  -DCOASTER_BENCH=OFF "${launcher[@]}" >/dev/null || fail "the host build did not configure"
cmake --build "$host_tree" -j "$jobs" --target coaster-soundgen || fail "coaster-soundgen did not build"

echo "== coaster for the browser"
# -O2: the size -Os saves is small beside the content, and the frame time on software WebGL is
# what the player feels.
emcmake cmake -S "$root" -B "$wasm_tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCOASTER_TESTS=OFF -DCOASTER_BENCH=OFF -DCOASTER_WEB_DEPS="$deps" \
  -DCOASTER_HOST_SOUNDGEN="$host_tree/coaster-soundgen" "${launcher[@]}" >/dev/null ||
  fail "the browser build did not configure"
cmake --build "$wasm_tree" -j "$jobs" --target coaster || fail "coaster did not build for the browser"

rm -rf "$out"
mkdir -p "$out"
for file in coaster.html coaster.js coaster.wasm coaster.data; do
  cp "$wasm_tree/$file" "$out/$file"
done
echo "Built $out:"
for file in coaster.html coaster.js coaster.wasm coaster.data; do
  printf '  %-13s %9d bytes, %9d gzip\n' "$file" "$(stat -c %s "$out/$file")" \
    "$(gzip -9 -c "$out/$file" | wc -c)"
done
echo "Serve it with scripts/web/serve.sh"
