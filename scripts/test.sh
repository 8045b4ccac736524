#!/usr/bin/env bash
# Sets the machine up, builds everything and runs the whole test suite headlessly.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The tests are on in build/, also where scripts/play.sh configured a game-only build first.
mkdir -p build
(flock 9 && cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DBUILD_TESTING=ON >/dev/null) 9>build/.build-lock
scripts/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TZ=UTC
log=build/ctest.log
set +e
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || exit "$status"
# A skipped test passes ctest silently; only tests that declare why they skip may do so.
if grep -E "\*\*\*Skipped|Not Run" "$log" | grep -v "declared-skip" >/dev/null; then
  echo "Some tests were skipped without a declared reason:" >&2
  grep -E "\*\*\*Skipped|Not Run" "$log" >&2
  exit 1
fi

# The checked build: the same game and engine tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and every fuzz target under libFuzzer for a few seconds.
scripts/build-checked.sh
checked_log=build-checked/ctest.log
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
set +e
ctest --test-dir build-checked --output-on-failure --parallel "$(nproc)" --timeout 600 -E '^match_server' 2>&1 | tee "$checked_log"
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || exit "$status"
if grep -E "\*\*\*Skipped|Not Run" "$checked_log" | grep -v "declared-skip" >/dev/null; then
  echo "Some checked tests were skipped without a declared reason:" >&2
  exit 1
fi
