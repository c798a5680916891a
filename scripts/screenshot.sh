#!/usr/bin/env bash
# Saves the pictures of the windows in docs/, under a real X server.
set -euo pipefail
build=${1:-build/release}
cd "$(dirname "$0")/.."
tool="$build/quillon-screenshot"
[ -x "$tool" ] || { echo "missing $tool: build first (make build)" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" xvfb-run -a -s "-screen 0 1024x768x24" "$tool" docs
echo "wrote the pictures in docs/"
