#!/usr/bin/env bash
# Runs the engine benchmarks and the start-up timing, then prints a short summary.
#
#   bench/run.sh BUILD_DIR [OUT_DIR]
#
# Results go to OUT_DIR, by default build/bench in the source tree: engine_bench.json,
# startup.log and the start-up files of startup.sh. Environment: MIN_TIME (seconds per
# benchmark and repetition, default 0.3), REPETITIONS (default 3); RUNS and WARMUP for
# startup.sh.
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR [OUT_DIR]" >&2; exit 2; }
die() { echo "run.sh: $*" >&2; exit 1; }

[[ $# -ge 1 && $# -le 2 ]] || usage
build=$(cd "$1" 2>/dev/null && pwd) || die "no build folder '$1'"
out=${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/bench}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
engine=$build/bench/engine_bench
[[ -x $engine ]] || die "missing $engine; build it with: cmake --build $build --target engine_bench"
command -v jq >/dev/null || die "missing 'jq' (apt-get install jq)"
mkdir -p "$out"

echo "== engine =="
"$engine" --benchmark_min_time="${MIN_TIME:-0.3}" --benchmark_repetitions="${REPETITIONS:-3}" \
    --benchmark_display_aggregates_only=true \
    --benchmark_out="$out/engine_bench.json" --benchmark_out_format=json

echo
startupLog=$out/startup.log
"$here/startup.sh" "$build" "$out" | tee "$startupLog"

echo
echo "== summary (medians; $(nproc) cores) =="
jq -r '
    def si: if . >= 1e9 then [. / 1e7, "G"] elif . >= 1e6 then [. / 1e4, "M"] else [. / 10, "k"] end
            | "\(.[0] | round / 100)\t\(.[1])";
    .benchmarks[] | select(.aggregate_name == "median")
    | if .items_per_second then "\(.run_name)\t\(.items_per_second | si)items/s"
      else "\(.run_name)\t\(.bytes_per_second | si)B/s" end' "$out/engine_bench.json" |
    while IFS=$'\t' read -r name value unit; do printf '%-26s %8s %s\n' "$name" "$value" "$unit"; done
echo
sed -n '/^platform /,/^xcb /p' "$startupLog"
