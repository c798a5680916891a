#!/usr/bin/env bash
# Bulk generation on fewer processors than the machine has: quillon-cli writing N
# passwords of 16 characters to /dev/null under taskset -c 0, 0,1 and 0-3, beside a
# second quillon-cli (an older build, say) under the same affinity when one is given.
# quillon-cli starts a generating thread for each processor it may use; more threads
# than that only take turns, which shows as more processor time for the same work.
#
#   bench/threads.sh BUILD_DIR [OTHER_QUILLON_CLI]
#
# Environment: COUNT (passwords a run, default 30000000), RUNS (default 10), WARMUP
# (default 2), CPUS (the affinities, default "0 0,1 0-3"). On a busy machine quote the
# processor time beside the wall time: other processes on the same processors favour
# whichever program has more threads.
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR [OTHER_QUILLON_CLI]" >&2; exit 2; }
die() { echo "threads.sh: $*" >&2; exit 1; }

[[ $# -ge 1 && $# -le 2 ]] || usage
cli=$(cd "$1" 2>/dev/null && pwd)/src/quillon-cli || die "no build folder '$1'"
[[ -x $cli ]] || die "missing $cli; build it with: cmake --build $1 --target quillon-cli"
other=${2:-}
[[ -z $other || -x $other ]] || die "cannot run '$other'"
for tool in hyperfine taskset; do
    command -v "$tool" >/dev/null || die "missing '$tool'"
done

count=${COUNT:-30000000}
for cpus in ${CPUS:-0 0,1 0-3}; do
    commands=("taskset -c $cpus $cli generate -n $count -o /dev/null")
    [[ -n $other ]] && commands+=("taskset -c $cpus $other generate -n $count -o /dev/null")
    echo "== taskset -c $cpus"
    hyperfine -N --runs "${RUNS:-10}" --warmup "${WARMUP:-2}" --style basic "${commands[@]}"
done
