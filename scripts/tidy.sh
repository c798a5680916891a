#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source of src/, with the
# compile commands of the release build (made first when missing). Fails on any warning.
# Usage: scripts/tidy.sh [jobs]   (4 jobs unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-4}
[[ -f build/release/compile_commands.json ]] || cmake --preset release >/dev/null
# The sources include headers that the build generates (moc, version block).
cmake --build --preset release -j"$jobs" >/dev/null
run-clang-tidy -p build/release -j "$jobs" -quiet "$PWD/src/.*\.cpp$"
