#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for a while from its seeds in
# tests/data/fuzz/TARGET/. Inputs that the fuzzer finds go to build/fuzz/corpus/,
# inputs that break a target to build/fuzz/findings/TARGET/.
#
#   scripts/fuzz.sh [SECONDS [TARGET...]]   SECONDS for each target (default 30),
#                                            every target when none is named
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD # paths below are absolute: a target may run in a folder of its own
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bin=build/fuzz/tests/fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in tests/data/fuzz/*/; do targets+=("$(basename "$seeds")"); done
fi

# Each target runs in a scratch folder, so that nothing it may write lands in the tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Allocation stacks are kept two frames deep: the fast unwinder that records them
# reads junk past the first frame in the toolkit's libraries (built without frame
# pointers), and every junk stack is kept, so that a long run slows down and grows
# until it hits the memory limit. A report's own stack is unwound fully; for full
# allocation stacks, run the target on the finding with
# ASAN_OPTIONS=fast_unwind_on_malloc=0.
export ASAN_OPTIONS="detect_leaks=1:malloc_context_size=2"
status=0
for target in "${targets[@]}"; do
  corpus=$root/build/fuzz/corpus/$target
  findings=$root/build/fuzz/findings/$target
  log=$root/build/fuzz/$target.log
  mkdir -p "$corpus" "$findings"
  if (cd "$scratch" && "$root/$bin/${target}_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$findings/" "$corpus" "$root/tests/data/fuzz/$target" >"$log" 2>&1); then
    result=ok
  else
    result="FAILED (see $log and $findings/)"
    status=1
    tail -n 40 "$log" >&2
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  printf '%-14s %12s execs %8s exec/s  %s\n' "$target" "${runs:-?}" "${rate:-?}" "$result"
done
exit $status
