#!/usr/bin/env bash
# Configures and builds the project into a build folder (default: build,
# build-sanitize with --sanitize, or build-tsan with --tsan: ThreadSanitizer,
# building only the test of the verify threads and what it needs). Prints the
# build folder on its last line.
# Warnings are errors here as in CI, so that a developer's build and CI's
# compile the same commands and share their objects through ccache.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
targets=()
cmake_args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLANECUTTER_WERROR=ON)
for arg in "$@"; do
  case "$arg" in
    # The benchmarks measure the plain build: the sanitizer build leaves them out.
    --sanitize) build_dir=build-sanitize; cmake_args+=(-DLANECUTTER_SANITIZE=ON -DLANECUTTER_BENCH=OFF) ;;
    --tsan) build_dir=build-tsan; cmake_args+=(-DLANECUTTER_TSAN=ON -DLANECUTTER_BENCH=OFF); targets=(--target lanecutter_tsan_tests) ;;
    *) echo "build: unknown option '$arg'" >&2; exit 2 ;;
  esac
done

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build_dir" "${cmake_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs" "${targets[@]}" -- --no-print-directory >/dev/null
echo "$build_dir"
