#!/usr/bin/env bash
# Builds the programs and tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (the `sanitizers` preset) and runs the whole suite under them: any finding of
# undefined behaviour, a memory error or a leak fails the test that met it.
# Arguments go to ctest (for instance -R Cli).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset sanitizers -DQUILLON_BUILD_BENCH=OFF >/dev/null
cmake --build --preset sanitizers

# Every finding halts the program that made it, with its stack, and fails its test.
# Programs that the tests start (quillon, quillon-cli) inherit the same options.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
ctest --preset sanitizers "$@"
