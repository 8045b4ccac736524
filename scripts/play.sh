#!/usr/bin/env bash
# Sets the machine up for playing (not for the tests: scripts/test.sh adds those), builds the two
# editions and their assets (not the tests or benchmarks) and starts the free edition in a window.
# Under a display-less session it starts inside Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --play

# CPU time of a game-only build from clean with g++ (1,440 to 1,680 s measured on a busy machine, see
# README; less on an idle one), over the cores.
build_cpu_seconds=1440
if [ ! -f build/CMakeCache.txt ]; then
  # A first build leaves the tests out; scripts/test.sh turns them on in the same folder.
  mkdir -p build
  (flock 9 && cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DBUILD_TESTING=OFF >/dev/null) 9>build/.build-lock
fi
if [ -x build/lintrel ] && [ -x build/lintrel-pro ]; then
  echo "building the game (what changed since the last build)"
else
  minutes=$(( (build_cpu_seconds / $(nproc) + 59) / 60 ))
  echo "building the game, about $minutes minute$([ "$minutes" -eq 1 ] || echo s) on $(nproc) cores"
fi
scripts/build.sh lintrel lintrel-pro

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/lintrel "$@"
else
  echo "no display (DISPLAY and WAYLAND_DISPLAY are unset): the game runs inside Xvfb, where no one can see its window; play from a desktop session, or take screenshots with the headless driver (README)"
  exec xvfb-run -a ./build/lintrel "$@"
fi
