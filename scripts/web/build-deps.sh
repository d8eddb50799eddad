#!/usr/bin/env bash
# Builds, once, the libraries the browser build of the game links, as static WebAssembly
# libraries, from Debian's own source packages: SDL2, FreeType + SDL2_ttf, libogg + libvorbis +
# SDL2_mixer (Ogg music and WAV effects only), SQLite (no threads) and OpenSSL's libcrypto.
# Run as root (or with sudo): it installs Debian packages and adds a deb-src entry if missing.
# Idempotent: a library already in the cache is not built again (delete its stamp to rebuild).
set -Eeuo pipefail

cache=${COASTER_WEB_DEPS:-$HOME/.cache/coaster-queue/web-deps}
prefix=$cache/prefix
jobs=${COASTER_WEB_JOBS:-3}
started=$SECONDS

step=""
trap '((BASH_SUBSHELL)) || echo "build-deps.sh: the step \"$step\" failed (see the output above)" >&2; exit 1' ERR

run_step() {
  step=$1
  echo "== $step"
}

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

run_step "install Debian's build tools and emscripten"
packages=(emscripten dpkg-dev build-essential cmake ninja-build pkg-config perl tcl
  libglm-dev libstb-dev nlohmann-json3-dev libcli11-dev node-acorn)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

run_step "add the deb-src entry for bookworm"
src_list=/etc/apt/sources.list.d/coaster-queue-src.sources
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  as_root tee "$src_list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  as_root apt-get update
fi

# emcc runs on the machine's node; Debian's acorn lives in Debian's Node module folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The CMake packages of the libraries built here are found in the prefix, and only there.
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS=-O2)

mkdir -p "$cache/src" "$cache/build" "$prefix/include" "$prefix/lib"

# Unpacks Debian's source package $1 into src/ and prints its folder. The newest version comes
# first; when a mirror lacks part of it (a security update's files, say), bookworm's own release.
source_of() {
  local package=$1 folder
  mkdir -p "$cache/src/$package"
  folder=$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)
  if [[ -z $folder ]]; then
    if ! (cd "$cache/src/$package" && apt-get source --only-source "$package" >&2); then
      echo "build-deps.sh: trying $package of bookworm's release instead" >&2
      rm -rf "${cache:?}/src/$package"
      mkdir -p "$cache/src/$package"
      (cd "$cache/src/$package" && apt-get source --only-source "$package/bookworm" >&2)
    fi
    folder=$(find "$cache/src/$package" -mindepth 1 -maxdepth 1 -type d | head -n1)
  fi
  [[ -n $folder ]]
  echo "$folder"
}

built() { [[ -f $cache/stamps/$1 ]]; }
mark_built() {
  mkdir -p "$cache/stamps"
  touch "$cache/stamps/$1"
}

cmake_library() {
  local name=$1 source=$2
  shift 2
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$source" -B "$cache/build/$name" "${cmake_common[@]}" "$@"
  cmake --build "$cache/build/$name" -j "$jobs"
  cmake --install "$cache/build/$name"
}

configure_library() {
  local name=$1 source=$2
  shift 2
  rm -rf "$cache/build/$name"
  mkdir -p "$cache/build/$name"
  (cd "$cache/build/$name" &&
    PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emconfigure "$source/configure" --host=i686-pc-linux-gnu --prefix="$prefix" \
      --disable-shared --enable-static CFLAGS=-O2 "$@" &&
    emmake make -j "$jobs" &&
    emmake make install)
}

if ! built sdl2; then
  run_step "SDL2"
  src=$(source_of libsdl2)
  cmake_library sdl2 "$src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  mark_built sdl2
fi

if ! built freetype; then
  run_step "FreeType"
  src=$(source_of freetype)
  cmake_library freetype "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  mark_built freetype
fi

if ! built sdl2_ttf; then
  run_step "SDL2_ttf"
  src=$(source_of libsdl2-ttf)
  cmake_library sdl2_ttf "$src" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_INSTALL=ON
  mark_built sdl2_ttf
fi

# libogg's CMake checks of type sizes fail under Emscripten; its configure script does not.
# (Its config.sub predates the name wasm32, so configure is told of a 32-bit host, as wasm32 is.)
if ! built ogg; then
  run_step "libogg"
  src=$(source_of libogg)
  configure_library ogg "$src"
  mark_built ogg
fi

if ! built vorbis; then
  run_step "libvorbis"
  src=$(source_of libvorbis)
  # (Its configure script passes x86-only flags to a 32-bit host; its CMake build is clean.)
  cmake_library vorbis "$src" -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
  mark_built vorbis
fi

if ! built sdl2_mixer; then
  run_step "SDL2_mixer"
  src=$(source_of libsdl2-mixer)
  # Ogg music through libvorbisfile and WAV effects; every other decoder is left out.
  cmake_library sdl2_mixer "$src" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_INSTALL=ON -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_CMD=OFF
  mark_built sdl2_mixer
fi

if ! built sqlite; then
  run_step "SQLite"
  src=$(source_of sqlite3)
  # The amalgamation is made by the source tree's own native tools, then compiled once by emcc.
  rm -rf "$cache/build/sqlite"
  mkdir -p "$cache/build/sqlite"
  (cd "$cache/build/sqlite" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_DEPRECATED \
    -c "$cache/build/sqlite/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o"
  cp "$cache/build/sqlite/sqlite3.h" "$src/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
    cp "$cache/build/sqlite/sqlite3.h" "$prefix/include/"
  mark_built sqlite
fi

if ! built crypto; then
  run_step "OpenSSL (libcrypto)"
  src=$(source_of openssl)
  # Only the library the game's crypto layer uses (AES-128-CBC through EVP), in portable C.
  rm -rf "$cache/build/openssl"
  cp -a "$src" "$cache/build/openssl"
  (cd "$cache/build/openssl" &&
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
      no-async no-sock no-ui-console no-tests no-afalgeng no-secure-memory \
      --prefix="$prefix" --libdir=lib CC=emcc CXX=em++ AR=emar RANLIB=emranlib \
      CROSS_COMPILE= -O2 &&
    emmake make -j "$jobs" build_generated &&
    emmake make -j "$jobs" libcrypto.a &&
    cp libcrypto.a "$prefix/lib/" &&
    mkdir -p "$prefix/include/openssl" &&
    cp include/openssl/*.h "$prefix/include/openssl/")
  mark_built crypto
fi

run_step "header-only libraries"
# Copies, so the browser build never searches the machine's own /usr/include.
for folder in glm nlohmann CLI; do
  rm -rf "${prefix:?}/include/$folder"
  cp -a "/usr/include/$folder" "$prefix/include/$folder"
done

step=""
echo "Web dependencies ready in $prefix ($((SECONDS - started)) s)"
