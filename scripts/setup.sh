#!/usr/bin/env bash
# Installs the Debian packages the game builds and tests with. Does nothing when they are all present.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libasio-dev libcurl4-openssl-dev libcpp-httplib-dev
  fonts-dejavu-core fonts-rufscript fonts-droid-fallback
  xvfb xauth
  libboost-dev redis-server
  clang-16 libclang-rt-16-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null || missing+=(nodejs npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The match server's packages (its own Node among them), exactly as the lockfile pins them.
server_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/server"
if [ ! -x "$server_dir/node_modules/.bin/node" ] || [ "$server_dir/package-lock.json" -nt "$server_dir/node_modules/.package-lock.json" ]; then
  (cd "$server_dir" && npm ci --no-audit --no-fund)
fi
