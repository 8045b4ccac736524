#!/usr/bin/env bash
# Sets the machine up, builds the game and starts the free edition in a window.
# Under a display-less session it starts inside Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/lintrel "$@"
else
  exec xvfb-run -a ./build/lintrel "$@"
fi
