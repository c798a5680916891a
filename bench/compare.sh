#!/usr/bin/env bash
# Bulk generation of two builds side by side, and with the limits of this machine, in
# rounds: every command of a round runs once, one after the other, so that the builds
# and the limits meet the same machine at the same moment; ratios are taken round by
# round. COUNT passwords of 16 characters from the default pool of 86 each time.
#
#   bench/compare.sh NEW_BUILD BASE_BUILD [OUT_DIR]
#
# NEW_BUILD and BASE_BUILD are build folders that hold src/quillon-cli and
# bench/quillon-windowbulk (NEW_BUILD also bench/quillon-randomsource); BASE_BUILD is
# typically the main branch before a change. What a round runs:
#   - the random sources alone: the bytes COUNT passwords take (14.22 each: 9 draws from
#     86 a 64-bit word), from the kernel and from OpenSSL, on one thread and on two;
#   - quillon-cli of each build to /dev/null, to a file in memory (/dev/shm), through a
#     pipe (| cat >/dev/null) and to a file on disk (-o, flushed before it takes its
#     name), beside dd of the same bytes from /dev/zero through the same pipe and to the
#     same disk with conv=fdatasync;
#   - the multiple-password window of each build (quillon-windowbulk, offscreen):
#     Generate, then Save... into the same folder on disk as the CLI (its kept list in
#     that folder too, so that saving names it), and once more with the kept list in
#     memory (saving copies it to disk); with the longest time its thread did not answer.
# After the rounds, the peak resident memory of each CLI for 10^6, 10^7 and 10^8
# passwords (/usr/bin/time).
#
# The table goes to OUT_DIR/compare.md (OUT_DIR by default build/bench at the top of the
# source tree), every timing to OUT_DIR/compare.tsv. Environment: ROUNDS (default 5),
# COUNT (default 100000000), DISK_DIR (a folder on the disk to write to, by default
# OUT_DIR; it needs 2 x COUNT x 18 bytes free), MEMORY_DIR (default /dev/shm).
set -euo pipefail

usage() { echo "usage: $0 NEW_BUILD BASE_BUILD [OUT_DIR]" >&2; exit 2; }
die() { echo "compare.sh: $*" >&2; exit 1; }

[[ $# -ge 2 && $# -le 3 ]] || usage
new=$(cd "$1" 2>/dev/null && pwd) || die "no build folder '$1'"
base=$(cd "$2" 2>/dev/null && pwd) || die "no build folder '$2'"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${3:-$here/../build/bench}
for program in "$new/src/quillon-cli" "$base/src/quillon-cli" "$new/bench/quillon-windowbulk" \
    "$base/bench/quillon-windowbulk" "$new/bench/quillon-randomsource"; do
    [[ -x $program ]] || die "missing $program; build it first"
done
for tool in dd awk /usr/bin/time; do command -v "$tool" >/dev/null || die "missing '$tool'"; done
rounds=${ROUNDS:-5}
count=${COUNT:-100000000}
[[ $rounds =~ ^[0-9]+$ && $rounds -ge 1 && $count =~ ^[0-9]+$ && $count -ge 1 ]] || die "bad ROUNDS or COUNT"
mkdir -p "$out"
out=$(cd "$out" && pwd)

length=16
bytes=$((3 + count * (length + 2)))    # a saved list: the mark, then each password and CR LF
randomBytes=$(((count * 128 + 8) / 9)) # 16 draws a password, 9 from each word of 8 bytes
disk=$(mktemp -d "${DISK_DIR:-$out}/quillon-compare.XXXXXX")
memory=$(mktemp -d "${MEMORY_DIR:-/dev/shm}/quillon-compare.XXXXXX")
trap 'rm -rf "$disk" "$memory"' EXIT
results=$out/compare.tsv
: >"$results"

# The window runs offscreen with its own folders: its kept list goes to the runtime
# folder when it has the room, else to TMPDIR.
export QT_QPA_PLATFORM=offscreen HOME=$disk XDG_CONFIG_HOME=$disk/config
mkdir -m 700 "$memory/runtime"

# Runs a command (a string for bash) and records its wall time as case, round, seconds.
timed() {
    local name=$1 round=$2 command=$3 start end
    start=$EPOCHREALTIME
    bash -c "$command" >"$disk/last.log" 2>&1 || die "$name failed: $(tail -n 3 "$disk/last.log")"
    end=$EPOCHREALTIME
    printf '%s\t%s\t%s\n' "$name" "$round" "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }')" \
        >>"$results"
    rm -f "$disk"/*.txt "$memory"/*.txt
}

# The window's longest stall of the last run, in ms, recorded as case-stall.
stall() {
    awk -v name="$1-stall" -v round="$2" '/longest stall/ { v = $(NF - 1) + 0; if (v > m) m = v }
        END { printf "%s\t%s\t%.1f\n", name, round, m }' "$disk/last.log" >>"$results"
}

cli() { printf '%q generate -n %s -l %s' "$1/src/quillon-cli" "$count" "$length"; }
window() { printf '%q %s %s %s' "$1/bench/quillon-windowbulk" "$count" "$2" "$length"; }

for ((round = 1; round <= rounds; round++)); do
    echo "round $round of $rounds" >&2
    # The builds take turns at going first.
    builds=(new base)
    ((round % 2)) || builds=(base new)
    for source in kernel openssl; do
        for threads in 1 2; do
            timed "$source-$threads" "$round" \
                "$(printf '%q' "$new/bench/quillon-randomsource") $source $threads $randomBytes"
        done
    done
    for build in "${builds[@]}"; do
        dir=${!build}
        timed "null-$build" "$round" "$(cli "$dir") >/dev/null"
        timed "memory-$build" "$round" "$(cli "$dir") -o $memory/list.txt"
        timed "pipe-$build" "$round" "$(cli "$dir") | cat >/dev/null"
    done
    timed pipe-dd "$round" "dd if=/dev/zero bs=1M count=$bytes iflag=count_bytes status=none | cat >/dev/null"
    for build in "${builds[@]}"; do
        timed "disk-$build" "$round" "$(cli "${!build}") -o $disk/list.txt"
    done
    timed disk-dd "$round" "dd if=/dev/zero of=$disk/zero.txt bs=1M count=$bytes iflag=count_bytes conv=fdatasync status=none"
    for build in "${builds[@]}"; do
        # Kept in the folder it is saved to, then kept in memory.
        timed "window-$build" "$round" "XDG_RUNTIME_DIR= TMPDIR=$disk $(window "${!build}" "$disk/list.txt")"
        stall "window-$build" "$round"
        timed "window-memory-$build" "$round" \
            "XDG_RUNTIME_DIR=$memory/runtime TMPDIR=$disk $(window "${!build}" "$disk/list.txt")"
        stall "window-memory-$build" "$round"
    done
done

# Peak resident memory in MB: the CLI for growing counts, the window for COUNT.
peaks=()
for build in new base; do
    for n in 1000000 10000000 100000000; do
        /usr/bin/time -f %M -o "$disk/rss" "${!build}/src/quillon-cli" generate -n "$n" -l "$length" >/dev/null
        peaks+=("$build $n $(($(cat "$disk/rss") / 1024))")
    done
    XDG_RUNTIME_DIR= TMPDIR=$disk /usr/bin/time -f %M -o "$disk/rss" \
        "${!build}/bench/quillon-windowbulk" "$count" "$disk/list.txt" "$length" >/dev/null 2>&1
    peaks+=("$build window $(($(cat "$disk/rss") / 1024))")
    rm -f "$disk"/*.txt
done

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
awk -F'\t' -v count="$count" -v bytes="$bytes" -v randomBytes="$randomBytes" -v rounds="$rounds" \
    -v peaks="$(printf '%s\n' "${peaks[@]}")" -v cores="$(nproc)" -v cpu="$cpu" -v date="$(date -u +%F)" '
    { t[$1, $2] = $3; names[$1] = 1 }
    function sorted(values, n,   i, j, x) { # insertion sort of values[1..n]
        for (i = 2; i <= n; i++) { x = values[i]; for (j = i - 1; j >= 1 && values[j] > x; j--) values[j + 1] = values[j]; values[j + 1] = x }
    }
    function median(values, n) { sorted(values, n); return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2 }
    # Median and range of a case over the rounds: "median|min|max".
    function stats(name,   v, r) { for (r = 1; r <= rounds; r++) v[r] = t[name, r]; return median(v, rounds) "|" v[1] "|" v[rounds] }
    # The same of the ratio faster/slower of two cases, round by round: slower time over faster time.
    function ratio(fast, slow,   v, r) { for (r = 1; r <= rounds; r++) v[r] = t[slow, r] / t[fast, r]; return median(v, rounds) "|" v[1] "|" v[rounds] }
    function row(label, s, unit,   p) { split(s, p, "|"); printf "| %s | %.3f %s | %.3f to %.3f |", label, p[1], unit, p[2], p[3] }
    function timeRow(label, name,   p) { row(label, stats(name), "s"); split(stats(name), p, "|"); printf " %.1f M/s |\n", count / p[1] / 1e6 }
    function ratioRow(label, s, goal,   p) { split(s, p, "|"); printf "| %s | %.2f | %.2f to %.2f | %s |\n", label, p[1], p[2], p[3], goal }
    END {
        printf "%d passwords of 16 characters (%d bytes as a saved list), %d rounds; %s cores (%s); %s.\n\n", count, bytes, rounds, cores, cpu, date
        printf "| Case | Median | Range | Passwords/s |\n|---|---:|---:|---:|\n"
        timeRow("quillon-cli (new) > /dev/null", "null-new")
        timeRow("quillon-cli (base) > /dev/null", "null-base")
        timeRow("quillon-cli (new) -o file in memory", "memory-new")
        timeRow("quillon-cli (base) -o file in memory", "memory-base")
        timeRow("quillon-cli (new) \\| cat", "pipe-new")
        timeRow("quillon-cli (base) \\| cat", "pipe-base")
        timeRow("dd if=/dev/zero (same bytes) \\| cat", "pipe-dd")
        timeRow("quillon-cli (new) -o file on disk", "disk-new")
        timeRow("quillon-cli (base) -o file on disk", "disk-base")
        timeRow("dd if=/dev/zero of=file on disk conv=fdatasync (same bytes)", "disk-dd")
        timeRow("window (new), kept and saved on disk", "window-new")
        timeRow("window (base), kept and saved on disk", "window-base")
        timeRow("window (new), kept in memory, saved on disk", "window-memory-new")
        timeRow("window (base), kept in memory, saved on disk", "window-memory-base")
        for (s = 0; s < 2; s++) for (th = 1; th <= 2; th++) {
            src = (s ? "openssl" : "kernel") "-" th
            split(stats(src), p, "|")
            printf "| %s random source alone, %d thread%s, %d bytes | %.3f s | %.3f to %.3f | %.1f M/s allowed (%.0f MB/s) |\n", (s ? "OpenSSL" : "kernel"), th, (th > 1 ? "s" : ""), randomBytes, p[1], p[2], p[3], count / p[1] / 1e6, randomBytes / p[1] / 1e6
        }
        printf "\n| Ratio (round by round) | Median | Range | Aim |\n|---|---:|---:|---:|\n"
        ratioRow("new / base, to /dev/null", ratio("null-new", "null-base"), "at least 2")
        ratioRow("new / base, to a file in memory", ratio("memory-new", "memory-base"), "")
        ratioRow("new / base, through a pipe", ratio("pipe-new", "pipe-base"), "")
        ratioRow("new / dd, through a pipe", ratio("pipe-new", "pipe-dd"), "")
        ratioRow("new / base, to a file on disk", ratio("disk-new", "disk-base"), "")
        ratioRow("new / dd conv=fdatasync, to a file on disk", ratio("disk-new", "disk-dd"), "at least 1.0")
        ratioRow("base / dd conv=fdatasync, to a file on disk", ratio("disk-base", "disk-dd"), "")
        for (s = 0; s < 2; s++) for (th = 1; th <= 2; th++) {
            src = (s ? "openssl" : "kernel") "-" th
            ratioRow(sprintf("new to /dev/null / rate the %s source allows on %d thread%s", s ? "OpenSSL" : "kernel", th, (th > 1 ? "s" : "")), ratio("null-new", src), "")
        }
        ratioRow("base to /dev/null / rate the kernel source allows on 1 thread", ratio("null-base", "kernel-1"), "")
        ratioRow("window (new) / quillon-cli (new), same folder on disk", ratio("window-new", "disk-new"), "at least 0.9")
        ratioRow("window (base) / quillon-cli (base), same folder on disk", ratio("window-base", "disk-base"), "")
        ratioRow("window (new) kept in memory / quillon-cli (new) on disk", ratio("window-memory-new", "disk-new"), "")
        printf "\n| Window: longest stall | Median | Range | Aim |\n|---|---:|---:|---:|\n"
        for (b = 0; b < 2; b++) for (m = 0; m < 2; m++) {
            name = "window-" (m ? "memory-" : "") (b ? "base" : "new")
            split(stats(name "-stall"), p, "|")
            printf "| %s (%s) | %.0f ms | %.0f to %.0f ms | %s |\n", m ? "kept in memory" : "kept on disk", b ? "base" : "new", p[1], p[2], p[3], b ? "" : "under 50 ms"
        }
        printf "\n| Peak resident memory | quillon-cli, 10^6 | 10^7 | 10^8 | window, %d |\n|---|---:|---:|---:|---:|\n", count
        n = split(peaks, lines, "\n")
        for (i = 1; i <= n; i++) { split(lines[i], f, " "); mb[f[1], f[2]] = f[3] }
        for (b = 0; b < 2; b++) { k = b ? "base" : "new"; printf "| %s | %d MB | %d MB | %d MB | %d MB |\n", k, mb[k, 1000000], mb[k, 10000000], mb[k, 100000000], mb[k, "window"] }
    }' "$results" | tee "$out/compare.md"
