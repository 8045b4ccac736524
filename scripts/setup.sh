#!/usr/bin/env bash
# Installs the Debian packages the game needs. Does nothing when they are all present.
#   scripts/setup.sh --play   what building and playing the game needs (scripts/play.sh)
#   scripts/setup.sh          that and everything the tests and benchmarks need: their libraries,
#                             clang for the checked build, Redis and the match server's Node packages
set -euo pipefail

play_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev libcurl4-openssl-dev libboost-dev libutf8proc-dev
  fonts-dejavu-core fonts-rufscript fonts-droid-fallback fonts-nanum
  xvfb xauth
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  redis-server
  clang-16 libclang-rt-16-dev
)

case "${1:-}" in
  --play) packages=("${play_packages[@]}"); with_tests=false ;;
  "") packages=("${play_packages[@]}" "${test_packages[@]}"); with_tests=true ;;
  *) echo "usage: $0 [--play]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if $with_tests; then
  command -v npm >/dev/null || missing+=(nodejs npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

$with_tests || exit 0

# The match server's packages, exactly as the lockfile pins them. The server needs a newer Node than
# Debian's, so Node itself is one of those packages; npm runs on that Node, so that no package's
# engine requirement is checked against the system's older one. The pinned Node package is first
# fetched alone into a scratch folder, and npm ci runs with it.
server_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/server"
lock="$server_dir/package-lock.json"
if [ ! -x "$server_dir/node_modules/.bin/node" ] || [ "$lock" -nt "$server_dir/node_modules/.package-lock.json" ]; then
  node_version="$(sed -n '/"node_modules\/node": {/,/"version"/ s/.*"version": "\([0-9.]*\)".*/\1/p' "$lock")"
  [ -n "$node_version" ] || { echo "$lock pins no Node package" >&2; exit 1; }
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  npm install --prefix "$scratch" --no-save --no-package-lock --no-audit --no-fund --loglevel=error "node@$node_version"
  (cd "$server_dir" && PATH="$scratch/node_modules/.bin:$PATH" npm ci --no-audit --no-fund)
fi
