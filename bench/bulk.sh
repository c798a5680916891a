#!/usr/bin/env bash
# Bulk generation side by side, in one hyperfine run on this machine:
#   - the kernel random source: 1 GiB read from /dev/urandom by dd in 1 MiB reads, the
#     most it gives one reader;
#   - quillon-cli writing 10,000,000 passwords of 16 characters from the default pool
#     of 86 to a saved list (-o), each run to a new file;
#   - quillon-cli writing 10,000,000 passphrases of 6 words of the system's list (the
#     EFF's 7,776) to a saved list the same way;
#   - pwgen -s -y -1 16 100000, the peer.
# Prints the medians, the rates (passwords and bytes a second) and the peak resident
# memory of each quillon-cli, and two ratios: Quillon against the rate the kernel source
# allows (its bytes per second over 16 * log2(86) / 8 = 12.85 bytes a password) and
# Quillon against pwgen, in passwords per second.
#
#   bench/bulk.sh BUILD_DIR [OUT_DIR]
#
# The table goes to OUT_DIR/bulk.md (OUT_DIR by default build/bench at the top of the
# source tree), the raw hyperfine results to OUT_DIR/bulk.json. Environment: RUNS
# (timed runs of each command, default 10), WARMUP (default 2).
set -euo pipefail

usage() { echo "usage: $0 BUILD_DIR [OUT_DIR]" >&2; exit 2; }
die() { echo "bulk.sh: $*" >&2; exit 1; }

[[ $# -ge 1 && $# -le 2 ]] || usage
build=$(cd "$1" 2>/dev/null && pwd) || die "no build folder '$1'"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${2:-$here/../build/bench}
cli=$build/src/quillon-cli
[[ -x $cli ]] || die "missing $cli; build it with: cmake --build $build --target quillon-cli"
for tool in hyperfine pwgen jq awk /usr/bin/time; do
    command -v "$tool" >/dev/null || die "missing '$tool' (apt-get install $tool)"
done
mkdir -p "$out"
out=$(cd "$out" && pwd)

runs=${RUNS:-10}
warmup=${WARMUP:-2}
count=10000000
length=16
pwgenCount=100000
kernelBytes=$((1 << 30))

# The saved lists are big; they live in a folder of their own that goes at the end. It is
# in memory (/dev/shm) unless LIST_DIR names another, so that the disk's write speed, which
# the flush before the rename waits for, does not stand in for the generator's.
listDir=${LIST_DIR:-/dev/shm}
[[ -d $listDir && -w $listDir ]] || listDir=$out
work=$(mktemp -d "$listDir/quillon-bulk.XXXXXX")
trap 'rm -rf "$work"' EXIT
list=$work/passwords.txt
phrases=$work/passphrases.txt

hyperfine --warmup "$warmup" --runs "$runs" --export-json "$out/bulk.json" \
    --prepare true --prepare "rm -f '$list'" --prepare "rm -f '$phrases'" --prepare true \
    -n kernel "dd if=/dev/urandom of=/dev/null bs=1M count=$((kernelBytes >> 20)) iflag=fullblock status=none" \
    -n quillon "'$cli' generate -n $count -l $length -o '$list'" \
    -n passphrase "'$cli' passphrase -w 6 -n $count -o '$phrases'" \
    -n pwgen "pwgen -s -y -1 $length $pwgenCount"

# The lists of the last runs must be whole: the mark, then 16 characters and CR LF a
# password; a line a passphrase.
size=$(stat -c %s "$list")
[[ $size -eq $((3 + count * (length + 2))) ]] || die "the saved list has $size bytes"
phraseSize=$(stat -c %s "$phrases")
[[ $(wc -l <"$phrases") -eq $count ]] || die "the saved passphrases have $(wc -l <"$phrases") lines"
# Peak resident memory (KiB) of one more run of each.
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
quillonPeak=$(peak "$cli" generate -n "$count" -l "$length" -o "$list")
phrasePeak=$(peak "$cli" passphrase -w 6 -n "$count" -o "$phrases")

median() { jq -r --arg name "$1" '.results[] | select(.command == $name) | .median' "$out/bulk.json"; }
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
awk -v kernel="$(median kernel)" -v quillon="$(median quillon)" -v phrase="$(median passphrase)" \
    -v pwgen="$(median pwgen)" -v listBytes="$size" -v phraseBytes="$phraseSize" \
    -v quillonPeak="$quillonPeak" -v phrasePeak="$phrasePeak" \
    -v bytes="$kernelBytes" -v count="$count" -v len="$length" -v pwgenCount="$pwgenCount" \
    -v runs="$runs" -v warmup="$warmup" -v cores="$(nproc)" -v cpu="$cpu" -v date="$(date -u +%F)" '
    BEGIN {
        perPassword = len * log(86) / log(2) / 8 # bytes of randomness a password needs
        kernelMBs = bytes / kernel / 1e6
        allowed = kernelMBs * 1e6 / perPassword
        quillonRate = count / quillon
        pwgenRate = pwgenCount / pwgen
        printf "| Command | Median | Rate | Bytes | Peak memory |\n|---|---:|---:|---:|---:|\n"
        printf "| `dd if=/dev/urandom bs=1M count=1024` (kernel source, 1 MiB reads) | %.3f s | %.0f MB/s | | |\n", kernel, kernelMBs
        printf "| `quillon-cli generate -n %d -l %d -o FILE` | %.3f s | %.2f M passwords/s | %.0f MB/s | %.0f MB |\n", count, len, quillon, quillonRate / 1e6, listBytes / quillon / 1e6, quillonPeak / 1024
        printf "| `quillon-cli passphrase -w 6 -n %d -o FILE` | %.3f s | %.2f M passphrases/s | %.0f MB/s | %.0f MB |\n", count, phrase, count / phrase / 1e6, phraseBytes / phrase / 1e6, phrasePeak / 1024
        printf "| `pwgen -s -y -1 %d %d` | %.3f s | %.1f k passwords/s | | |\n", len, pwgenCount, pwgen, pwgenRate / 1e3
        printf "\n| Ratio | Value | Target |\n|---|---:|---:|\n"
        printf "| Quillon / rate the kernel source allows (%.2f M passwords/s at %.2f bytes each) | %.2f | at least 0.50 |\n", allowed / 1e6, perPassword, quillonRate / allowed
        printf "| Quillon / pwgen, passwords per second | %.0f | at least 500 |\n", quillonRate / pwgenRate
        printf "\n%s runs after %s warm-up runs each, medians; %s cores (%s); %s.\n", runs, warmup, cores, cpu, date
    }' | tee "$out/bulk.md"
