#!/usr/bin/env bash
# Processor time of Quillon with its About window open (the rain running) beside the
# main window alone, under an X server of its own (Xvfb): the program's user and system
# time, and the X server's, over ten seconds, read from /proc/<pid>/stat once the
# window is up. Prints each run and the mean, in per cent of one core.
#
#   bench/about-cpu.sh BUILD_DIR
#
# BUILD_DIR holds bench/quillon-aboutprobe. Environment: RUNS (default 3), SECONDS_MEASURED
# (default 10).
set -euo pipefail

die() { echo "about-cpu.sh: $*" >&2; exit 1; }
[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(cd "$1" 2>/dev/null && pwd) || die "no build folder '$1'"
probe=$build/bench/quillon-aboutprobe
[[ -x $probe ]] || die "missing $probe; build it with: cmake --build $build --target quillon-aboutprobe"
command -v Xvfb >/dev/null || die "missing 'Xvfb' (apt-get install xvfb)"
runs=${RUNS:-3}
span=${SECONDS_MEASURED:-10}
ticks=$(getconf CLK_TCK)

# A throw-away home, so that the program reads and writes none of the user's files.
work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-aboutcpu.XXXXXX")
xpid=
probePid=
cleanup() {
    [[ -n $probePid ]] && kill "$probePid" 2>/dev/null || true
    [[ -n $xpid ]] && kill "$xpid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/runtime" "$work/tmp"
chmod 700 "$work/runtime"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp
export QT_QPA_PLATFORM=xcb

# The X server picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || die "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n1 "$work/display")

# User plus system time of a process, in clock ticks.
cpuTicks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
now() { date +%s.%N; }

# One run: the probe with the given arguments, measured once it has settled.
measure() {
    "$probe" "$@" >/dev/null 2>"$work/probe.log" &
    probePid=$!
    sleep 3
    kill -0 "$probePid" 2>/dev/null || die "the probe ended early: $(cat "$work/probe.log")"
    local p0 x0 t0 p1 x1 t1
    p0=$(cpuTicks "$probePid"); x0=$(cpuTicks "$xpid"); t0=$(now)
    sleep "$span"
    p1=$(cpuTicks "$probePid"); x1=$(cpuTicks "$xpid"); t1=$(now)
    kill "$probePid"
    wait "$probePid" 2>/dev/null || true
    probePid=
    awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v t0="$t0" -v t1="$t1" -v hz="$ticks" \
        'BEGIN { s = t1 - t0; printf "%.2f %.2f\n", p / hz / s * 100, x / hz / s * 100 }'
}

printf '%-14s %4s %12s %12s\n' window run "program %" "X server %"
for mode in main about; do
    args=()
    [[ $mode == about ]] && args=(--about)
    for run in $(seq "$runs"); do
        read -r program xserver < <(measure "${args[@]}")
        printf '%-14s %4d %12s %12s\n' "$mode" "$run" "$program" "$xserver"
        echo "$mode $program $xserver" >>"$work/results"
    done
done
echo
awk '{ p[$1] += $2; x[$1] += $3; n[$1]++ }
     END {
         printf "mean over %d runs of %s s (per cent of one core; %d cores here):\n", n["main"], "'"$span"'", '"$(nproc)"'
         split("main about", order, " ")
         for (i = 1; i <= 2; i++) { m = order[i]; printf "  %-6s program %6.2f  X server %6.2f\n", m, p[m] / n[m], x[m] / n[m] }
         printf "  About window adds: program %.2f, X server %.2f\n", p["about"] / n["about"] - p["main"] / n["main"], x["about"] / n["about"] - x["main"] / n["main"]
     }' "$work/results"
