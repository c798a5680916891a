#!/usr/bin/env bash
# The multiple-password window's large-count path beside quillon-cli, in one run:
#   - hyperfine: quillon-cli writing 10,000,000 passwords of 16 characters to a list (-o),
#     and the real window (offscreen) generating the same count into its temporary list
#     and saving it through Save..., both from start to the saved file;
#   - the window's peak resident memory for 100,000,000 passwords (/usr/bin/time);
#   - one run of SAVE_COUNT passwords (default 10,000,000) saved twice on the kept list's
#     own file system: the first save names the kept file, the second copies it; with the
#     longest time the window's thread did not answer during each step.
# Prints the medians, the rates, the window's share of the CLI's rate and the peak memory.
#
#   bench/window.sh BUILD_DIR [OUT_DIR]
set -euo pipefail

die() { echo "window.sh: $*" >&2; exit 1; }
[[ $# -ge 1 && $# -le 2 ]] || { echo "usage: $0 BUILD_DIR [OUT_DIR]" >&2; exit 2; }
build=$(cd "$1" 2>/dev/null && pwd) || die "no build folder '$1'"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${2:-$here/../build/bench}
cli=$build/src/quillon-cli
window=$build/bench/quillon-windowbulk
for program in "$cli" "$window"; do [[ -x $program ]] || die "missing $program; build it first"; done
for tool in hyperfine jq; do command -v "$tool" >/dev/null || die "missing '$tool'"; done
mkdir -p "$out"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen HOME=$work XDG_CONFIG_HOME=$work/config TMPDIR=$work
count=10000000
big=100000000

hyperfine --warmup 1 --runs "${RUNS:-5}" --export-json "$out/window.json" --export-markdown "$out/window.md" \
    -n cli "$cli generate -n $count -l 16 -o $work/cli.txt" \
    -n window "$window $count $work/window.txt 16"

median() { jq -r --arg n "$1" '.results[] | select(.command == $n) | .median' "$out/window.json"; }
cliMedian=$(median cli)
windowMedian=$(median window)
/usr/bin/time -f '%M' -o "$work/rss" "$window" "$big" "$work/big.txt" 16 >/dev/null
rm -f "$work"/*.txt
echo "== Generate, Save..., Save... again and close, ${SAVE_COUNT:-$count} passwords =="
"$window" "${SAVE_COUNT:-$count}" "$work/saved.txt" 8 --again 2>/dev/null
rm -f "$work"/*.txt
awk -v c="$cliMedian" -v w="$windowMedian" -v n="$count" -v rss="$(cat "$work/rss")" -v big="$big" 'BEGIN {
    printf "quillon-cli -o:          median %.3f s, %.2f M passwords/s\n", c, n / c / 1e6
    printf "window Generate + Save:  median %.3f s, %.2f M passwords/s\n", w, n / w / 1e6
    printf "window / cli rate:       %.2f\n", c / w
    printf "window peak memory for %d passwords: %.0f MB\n", big, rss / 1024
}'
