#!/usr/bin/env bash
# Builds the web build's libraries with Debian's emscripten from Debian's own
# source packages (apt-get source): SDL2, SDL2_image (stb_image for PNG),
# FreeType, SDL2_ttf, SDL2_mixer (WAVE, and Ogg Vorbis with its own
# stb_vorbis), Box2D, SQLite (its amalgamation,
# made from the source tree), zlib and nlohmann-json's headers. Each is built once
# into a prefix under the user's cache directory and rebuilt only when
# Debian's source version or its recipe here changes. Prints the prefix on its
# last line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

cache=${XDG_CACHE_HOME:-$HOME/.cache}/lanecutter-web
src=$cache/src
work=$cache/build
prefix=$cache/prefix
mkdir -p "$src" "$work" "$prefix/stamps"
jobs=${LANECUTTER_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Debian's emscripten finds acorn among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

log() { echo "web-deps: $*" >&2; }

# The .dsc apt-get source would fetch for a source package: names its version.
dsc_of() {
  apt-get source --print-uris "$1" 2>/dev/null | awk '/\.dsc/ {gsub(/\x27/, "", $2); print $2; exit}'
}

# Unpacks the source package into $src once; prints the source folder.
unpack() {
  local pkg=$1 dsc
  dsc=$(dsc_of "$pkg")
  [ -n "$dsc" ] || { log "no source package '$pkg' (is there a deb-src entry? run scripts/setup.sh --web)"; exit 1; }
  local dir=$src/${dsc%.dsc}
  if [ ! -e "$dir/unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    # Unpacked with Debian's patches applied (its security fixes among them).
    (cd "$dir" && apt-get source --download-only "$pkg" >/dev/null 2>&1 &&
       dpkg-source --no-check -x "$dsc" tree >/dev/null 2>&1) \
      || { log "apt-get source $pkg failed"; exit 1; }
    touch "$dir/unpacked"
  fi
  echo "$dir/tree"
}

# The source package specs to try: the candidate version first, then each
# version the archive lists (a mirror may lack the newest one's files).
source_specs() {
  echo "$1"
  apt-cache showsrc "$1" 2>/dev/null | awk -v p="$1" '/^Version:/ {print p "=" $2}'
}

# Runs "build_<name>" unless the stamp for this source version is there.
build() {
  local name=$1 pkg=$2 dsc="" tree="" spec
  # The stamp names the source version and the recipe, so a changed recipe rebuilds.
  local recipe
  recipe=$( { declare -f "build_$name" cmake_lib unpack; } | sha256sum | cut -c1-12)
  for spec in $(source_specs "$pkg"); do
    dsc=$(dsc_of "$spec")
    [ -n "$dsc" ] || continue
    if [ -e "$prefix/stamps/$name-${dsc%.dsc}-$recipe" ]; then return; fi
    if tree=$(unpack "$spec"); then break; fi
    tree=""
  done
  [ -n "$tree" ] || { log "no source of $pkg could be fetched"; exit 1; }
  local stamp=$prefix/stamps/$name-${dsc%.dsc}-$recipe
  log "building $name from ${dsc%.dsc} (cached under $cache)"
  local started=$SECONDS
  rm -rf "${work:?}/$name" && mkdir -p "$work/$name"
  "build_$name" "$tree" "$work/$name" > "$work/$name.log" 2>&1 \
    || { log "$name failed; see $work/$name.log"; tail -n 30 "$work/$name.log" >&2; exit 1; }
  rm -f "$prefix/stamps/$name-"*
  touch "$stamp"
  log "$name done in $((SECONDS - started)) s"
}

cmake_lib() {
  local tree=$1 out=$2
  shift 2
  emcmake cmake -S "$tree" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@"
  cmake --build "$out" -j "$jobs"
  cmake --install "$out"
}

build_sdl2() {
  cmake_lib "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}

build_sdl2_image() {
  local off=()
  for f in AVIF BMP GIF JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV JPG; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_lib "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${off[@]}"
}

# With the zlib built here: its own copy of zlib would clash with it at link time.
build_freetype() {
  cmake_lib "$1" "$2" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_sdl2_ttf() {
  cmake_lib "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_sdl2_mixer() {
  cmake_lib "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}

build_box2d() {
  cmake_lib "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

build_nlohmann_json() {
  cmake_lib "$1" "$2" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# The amalgamation (one sqlite3.c) is made by the source tree's own host
# build; it is then compiled for the web, with no threads and no extensions.
build_sqlite() {
  local tree=$1 out=$2
  (cd "$out" && "$tree/configure" --disable-tcl >/dev/null && make sqlite3.c)
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  mkdir -p "$prefix/include"
  cp "$out/sqlite3.h" "$prefix/include/"
}

# zlib (the replays' compression): its few C files compiled for the web.
build_zlib() {
  local tree=$1 out=$2 objects=()
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -c "$tree/$f.c" -o "$out/$f.o"
    objects+=("$out/$f.o")
  done
  emar rcs "$prefix/lib/libz.a" "${objects[@]}"
  mkdir -p "$prefix/include"
  cp "$tree/zlib.h" "$tree/zconf.h" "$prefix/include/"
}

mkdir -p "$prefix/lib"
build zlib zlib
build sdl2 libsdl2
build sdl2_image libsdl2-image
build freetype freetype
build sdl2_ttf libsdl2-ttf
build sdl2_mixer libsdl2-mixer
build box2d box2d
build nlohmann_json nlohmann-json3
build sqlite sqlite3
echo "$prefix"
