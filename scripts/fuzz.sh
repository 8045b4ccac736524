#!/usr/bin/env bash
# Runs one fuzz target for longer than CI does:  scripts/fuzz.sh TARGET [SECONDS]   (default 600 s)
# TARGET is a file name of tests/fuzz/ without .cpp (app_links, news, ...). Inputs it finds are kept in
# build-checked/fuzz-corpus/TARGET, crashes in build-checked/fuzz-crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
scripts/setup.sh
scripts/build-checked.sh "fuzz_$target"
mkdir -p "build-checked/fuzz-corpus/$target" build-checked/fuzz-crashes
max_len=$(awk -v t="$target" '$1 == t { print $2 }' tests/fuzz/input_limits.txt)
exec "build-checked/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="${max_len:?no input limit for $target in tests/fuzz/input_limits.txt}" -rss_limit_mb=2048 \
  -artifact_prefix=build-checked/fuzz-crashes/ "build-checked/fuzz-corpus/$target" "tests/fuzz/corpus/$target"
