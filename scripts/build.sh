#!/usr/bin/env bash
# Configures and builds into build/: the targets named (for example lintrel lintrel-pro), or
# everything (both editions, the tests and the benchmarks) when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
# Several developers may build one tree at once; ninja must not run twice in one folder.
exec 9>build/.build-lock
flock 9
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
targets=()
[ $# -eq 0 ] || targets=(--target "$@")
cmake --build build --parallel "$(nproc)" "${targets[@]}"
