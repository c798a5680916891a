#!/usr/bin/env bash
# Saves the pictures of the windows in docs/, on the colours of a dark desktop in
# docs/dark/, and in German in docs/de/, under a real X server.
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."
tool="$build/tools/quillon-screenshot"
[ -x "$tool" ] || { echo "missing $tool: build first (make build)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p docs/dark docs/de
for args in "docs" "--dark docs/dark" "--language de docs/de"; do
  # shellcheck disable=SC2086 # several words for the dark and the German pictures
  HOME="$home" XDG_CONFIG_HOME="$home/.config" xvfb-run -a -s "-screen 0 1024x768x24" "$tool" $args
done
echo "wrote the pictures in docs/, docs/dark/ and docs/de/"
