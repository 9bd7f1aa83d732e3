#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking (the
# window benchmark's virtual display too) and the build-time art and sound
# generators need (PostgreSQL for the tests of the
# backend's shared store; HAProxy for the test of the server behind its
# reverse-proxy configuration; ccache, through which repeated builds on one
# machine reuse each other's objects; lintian, which the package test runs). Idempotent: installs only what is missing and says
# so in one line when nothing is. --fuzz adds clang and its libFuzzer runtime
# (for scripts/fuzz). --web adds what the web build and its browser test
# need: Debian's emscripten and chromium, Tcl (SQLite's source makes its
# one-file form with it), oggenc (the page's sounds are Ogg Vorbis, a tenth
# of the WAV download), pngquant, Brotli (the precompressed site), Python
# (the --serve server), and a deb-src entry for
# the archive the system already uses, so that the libraries' source packages
# can be fetched with apt-get source.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libcairo2-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libpqxx-dev postgresql haproxy
  zlib1g-dev
  dpkg-dev file appstream desktop-file-utils lintian
  time xvfb xdotool
)
web=false
for arg in "$@"; do
  case "$arg" in
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --web) web=true ;;
    *) echo "setup: unknown option '$arg'" >&2; exit 2 ;;
  esac
done
if $web; then
  packages+=(emscripten node-acorn chromium python3 tcl vorbis-tools pngquant brotli)
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

# apt-get source needs deb-src lines for the same archive and suites as the
# binary packages; they are derived from the system's own entries.
src_list=/etc/apt/sources.list.d/lanecutter-deb-src.sources
need_update=false
if $web && [ ! -e "$src_list" ]; then
  entries=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk -v RS= -v ORS='\n\n' '/Types:[^\n]*deb/ && /debian/') || true
  if [ -z "$entries" ] && [ -f /etc/apt/sources.list ]; then
    entries=$(awk '$1 == "deb" && /debian/' /etc/apt/sources.list)
  fi
  if [ -z "$entries" ]; then
    echo "setup: no Debian archive entry found to add a deb-src entry for" >&2
    exit 1
  fi
  if printf '%s' "$entries" | grep -q '^Types:'; then
    entries=$(printf '%s\n' "$entries" | sed 's/^Types:.*/Types: deb-src/')
  else
    entries=$(printf '%s\n' "$entries" | sed 's/^deb /deb-src /')
    src_list=/etc/apt/sources.list.d/lanecutter-deb-src.list
  fi
  echo "setup: adding deb-src entries ($src_list)"
  printf '%s\n' "$entries" | "${as_root[@]}" tee "$src_list" >/dev/null
  need_update=true
fi

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  $need_update && "${as_root[@]}" apt-get update -qq
  echo "setup: all ${#packages[@]} packages are already installed"
  exit 0
fi

if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
