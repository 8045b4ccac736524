#!/usr/bin/env bash
# Configures and builds the checked build in build-checked/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, libFuzzer for the fuzz targets. Builds only what the tests run (the
# test programs, both editions, the fuzz targets), or the targets named.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build-checked
exec 9>build-checked/.build-lock
flock 9
CC=clang-16 CXX=clang++-16 cmake -S . -B build-checked -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINTREL_SANITIZE=ON >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(engine_tests game_tests scenario_tests lintrel lintrel-pro fuzz)
cmake --build build-checked --parallel "$(nproc)" --target "${targets[@]}"
