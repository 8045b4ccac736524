#!/usr/bin/env bash
# Sets the machine up, builds the two editions and their assets (not the tests or benchmarks:
# scripts/test.sh builds those) and starts the free edition in a window.
# Under a display-less session it starts inside Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh lintrel lintrel-pro
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/lintrel "$@"
else
  exec xvfb-run -a ./build/lintrel "$@"
fi
