#!/usr/bin/env bash
# Saves the pictures of the windows in docs/, and on the colours of a dark desktop in
# docs/dark/, under a real X server.
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."
tool="$build/tools/quillon-screenshot"
[ -x "$tool" ] || { echo "missing $tool: build first (make build)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p docs/dark
for args in "docs" "--dark docs/dark"; do
  # shellcheck disable=SC2086 # two words for the dark pictures
  HOME="$home" XDG_CONFIG_HOME="$home/.config" xvfb-run -a -s "-screen 0 1024x768x24" "$tool" $args
done
echo "wrote the pictures in docs/ and docs/dark/"
