#!/usr/bin/env bash
# Builds the programs and tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (the `sanitizers` preset) and runs the whole suite under them: any finding of
# undefined behaviour, a memory error or a leak fails the test that met it.
# Arguments go to ctest (for instance -R Cli).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset sanitizers -DQUILLON_BUILD_BENCH=OFF >/dev/null
cmake --build --preset sanitizers

# Every finding halts the program with a stack; leaks of the toolkit's own caches
# that live as long as the process are in tests/lsan.supp.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --preset sanitizers "$@"
