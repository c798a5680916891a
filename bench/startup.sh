#!/usr/bin/env bash
# Times Quillon's start to the first paint of its main window beside the smallest
# Qt window that shows text, with hyperfine, under the offscreen platform and under a
# real X server.
#
#   bench/startup.sh BUILD_DIR [OUT_DIR]
#
# BUILD_DIR holds bench/quillon-startprobe and bench/minimal-window. Results (markdown
# and JSON per platform) go to OUT_DIR, by default build/bench in the source tree.
# Then, offscreen, the libraries each program loads up to its first paint and (with
# valgrind) the instructions it executes, which a busy machine does not move.
# Environment: RUNS (default 30, at least 20), WARMUP (default 5); WITHOUT_CHECK, a build
# folder configured with -DQUILLON_UPDATE_CHECK=OFF, whose start is timed beside as
# quillon-no-check (the check starts a second after start, so the two should not differ).
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR [OUT_DIR]" >&2; exit 2; }
die() { echo "startup.sh: $*" >&2; exit 1; }

[[ $# -ge 1 && $# -le 2 ]] || usage
build=$(cd "$1" 2>/dev/null && pwd) || die "no build folder '$1'"
out=${2:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/bench}
runs=${RUNS:-30}
warmup=${WARMUP:-5}
[[ $runs =~ ^[0-9]+$ && $runs -ge 20 ]] || die "RUNS must be a number of at least 20"
[[ $warmup =~ ^[0-9]+$ ]] || die "WARMUP must be a number"
probe=$build/bench/quillon-startprobe
minimal=$build/bench/minimal-window
nocheck=
if [[ -n ${WITHOUT_CHECK:-} ]]; then
    nocheck=$(cd "$WITHOUT_CHECK" 2>/dev/null && pwd)/bench/quillon-startprobe || die "no build folder '$WITHOUT_CHECK'"
fi
binaries=("$probe" "$minimal" ${nocheck:+"$nocheck"})

# One timed comparison on the platform given.
compare() {
    local platform=$1 binary status
    for binary in "${binaries[@]}"; do
        status=0
        QT_QPA_PLATFORM=$platform timeout 30 "$binary" >/dev/null 2>&1 || status=$?
        [[ $status -eq 0 ]] || die "${binary##*/} did not reach its first paint on '$platform' (exit $status)"
    done
    local commands=(--command-name quillon "$(printf %q "$probe")"
                    --command-name minimal-window "$(printf %q "$minimal")")
    [[ -z $nocheck ]] || commands+=(--command-name quillon-no-check "$(printf %q "$nocheck")")
    QT_QPA_PLATFORM=$platform hyperfine --shell=none --style basic \
        --warmup "$warmup" --runs "$runs" \
        --export-markdown "$out/startup-$platform.md" --export-json "$out/startup-$platform.json" \
        "${commands[@]}"
}

# The X server run: this script again, started by xvfb-run with the home already set.
if [[ ${QUILLON_STARTUP_INSIDE_X:-} == 1 ]]; then
    compare xcb
    exit
fi

for binary in "${binaries[@]}"; do
    [[ -x $binary ]] || die "missing $binary; build it with: cmake --build ${binary%/bench/*} --target ${binary##*/}"
done
for tool in hyperfine xvfb-run jq; do
    command -v "$tool" >/dev/null || die "missing '$tool' (apt-get install ${tool/xvfb-run/xvfb})"
done
mkdir -p "$out"

# A throw-away home so that the start reads and writes none of the user's settings, and
# its own temporary folder so that a running Quillon's instance marker is not seen.
home=$(mktemp -d "${TMPDIR:-/tmp}/quillon-startup.XXXXXX")
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/cache" "$home/data" "$home/runtime" "$home/tmp"
chmod 700 "$home/runtime"
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache \
       XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/runtime TMPDIR=$home/tmp
# Update notices off, so that no run asks the web service even on a start slower than a second.
mkdir -p "$home/config/BRANTEL"
printf '[Settings]\r\nShowUpdate=0\r\n' >"$home/config/BRANTEL/Quillon.conf"

echo "== offscreen platform =="
compare offscreen
echo "== X server (Xvfb) =="
QUILLON_STARTUP_INSIDE_X=1 RUNS=$runs WARMUP=$warmup WITHOUT_CHECK=${WITHOUT_CHECK:-} \
    xvfb-run -a -s "-screen 0 1920x1080x24" bash "${BASH_SOURCE[0]}" "$build" "$out"

# Medians in milliseconds of Quillon's start and another command's, and their ratio.
table() {
    local other=$1 heading=$2
    echo
    printf '%-10s %12s %16s %7s\n' platform "quillon ms" "$heading ms" ratio
    for platform in offscreen xcb; do
        jq -r --arg p "$platform" --arg other "$other" '
            def median(name): .results[] | select(.command == name) | .median;
            median("quillon") as $q | median($other) as $m
            | [$p, ($q * 1e5 | round / 100), ($m * 1e5 | round / 100), ($q / $m * 100 | round / 100)]
            | @tsv' "$out/startup-$platform.json" |
            while IFS=$'\t' read -r p q m r; do printf '%-10s %12s %16s %6sx\n' "$p" "$q" "$m" "$r"; done
    done
}
table minimal-window minimal
[[ -z $nocheck ]] || table quillon-no-check "no check"

# Two measures that a busy machine does not move, offscreen: the libraries loaded up to
# the first paint, and (when valgrind is there) the instructions executed.
echo
printf '%-20s %10s %14s\n' program libraries instructions
names=(quillon minimal-window quillon-no-check)
for i in "${!binaries[@]}"; do
    binary=${binaries[$i]}
    libraries=$(QT_QPA_PLATFORM=offscreen LD_DEBUG=libs "$binary" 2>&1 >/dev/null |
                awk '/calling init:/ {print $NF}' | sort -u | wc -l)
    instructions=-
    if command -v valgrind >/dev/null; then
        instructions=$(QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file=/dev/null \
                       "$binary" 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
    fi
    printf '%-20s %10s %14s\n' "${names[$i]}" "$libraries" "$instructions"
done
echo "results in $out/startup-{offscreen,xcb}.{md,json}"
