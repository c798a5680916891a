#!/usr/bin/env bash
# Runs a test program on the X11 platform of the display that xvfb-run gives it.
# Under AddressSanitizer (the sanitizers build) with strict string checks, the X keyboard
# library's strndup of names that end without a NUL, as it is allowed to, would stop the
# program before its first window: findings from within that library are set aside; and
# so is the buffer that the D-Bus library keeps for the session's accessibility bus.
set -euo pipefail
supp=$(mktemp -d)
trap 'rm -rf "$supp"' EXIT
printf 'interceptor_via_lib:libxkbcommon-x11.so\n' >"$supp/asan"
printf 'leak:libdbus-1.so\n' >"$supp/lsan"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$supp/asan" \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$supp/lsan" QT_QPA_PLATFORM=xcb "$@"
