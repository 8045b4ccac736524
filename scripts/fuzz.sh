#!/usr/bin/env bash
# Runs one fuzz target for longer than CI does:  scripts/fuzz.sh TARGET [SECONDS]   (default 600 s)
# TARGET is a file name of tests/fuzz/ without .cpp (app_links, news, globals_loader, ...). It starts
# as under ctest: the seeds of megabytes are run once (build-checked/tests/fuzz/fuzz_TARGET.run_once),
# then the fuzzing starts from the seed folders (fuzz_TARGET.seeds: those in tests/fuzz/corpus/ and
# those the build writes at the limits) and tries inputs of every length up to the target's limit
# from the first run. Inputs it finds are kept in build-checked/fuzz-corpus/TARGET, crashes in
# build-checked/fuzz-crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
scripts/setup.sh
scripts/build-checked.sh "fuzz_$target"
mkdir -p "build-checked/fuzz-corpus/$target" build-checked/fuzz-crashes
program=build-checked/tests/fuzz/fuzz_$target
common=(-rss_limit_mb=2048 -artifact_prefix=build-checked/fuzz-crashes/)
if [ -f "$program.run_once" ]; then
  read -r once_len once_folder < "$program.run_once"
  "$program" -runs=0 -max_len="$once_len" "${common[@]}" "$once_folder"
fi
max_len=$(awk -v t="$target" '$1 == t { print $2 }' tests/fuzz/input_limits.txt)
mapfile -t seeds < "$program.seeds"
exec "$program" -max_total_time="$seconds" -max_len="${max_len:?no input limit for $target in tests/fuzz/input_limits.txt}" -len_control=0 \
  "${common[@]}" "build-checked/fuzz-corpus/$target" "${seeds[@]}"
