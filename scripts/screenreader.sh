#!/usr/bin/env bash
# Lists what a screen reader is told about Quillon's main window: starts a portable copy
# of Quillon in a temporary folder under Xvfb, with a D-Bus session and the desktop's
# accessibility bus, presses Generate through the accessibility bus and prints the role
# and name of every accessible of the window as a screen reader reads them (AT-SPI,
# through pyatspi), with the value of each spin box. Fails when an interactive control
# has no name or a spin box reports no value (every one starts at 1 or more); exits
# with 77 when a tool it needs is missing.
#   scripts/screenreader.sh [BUILD_FOLDER]   (build/release by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
exe="$build/src/quillon"

if [ -z "${QUILLON_SCREENREADER_SESSION:-}" ]; then
    [ -x "$exe" ] || { echo "missing $exe: build first (make build)" >&2; exit 1; }
    for tool in Xvfb dbus-run-session /usr/bin/python3 timeout; do
        command -v "$tool" >/dev/null || { echo "skipped: $tool is missing" >&2; exit 77; }
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is missing" >&2; exit 77; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is missing" >&2; exit 77; }

    # Nothing touches the user's own folders: home, configuration and runtime folders
    # are temporary, and the copy keeps its settings beside itself.
    . "$(dirname "$0")/portable-copy.sh"
    portable_copy "$exe"
    export QUILLON_SCREENREADER_SESSION="$work"
    # A new session bus, on which the accessibility bus starts when it is first asked for.
    status=0
    timeout -k 5 120 dbus-run-session -- "$0" "$build" || status=$?
    [ "$status" -eq 124 ] && echo "timed out" >&2
    exit "$status"
fi

work=$QUILLON_SCREENREADER_SESSION
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true' EXIT

# An X server of its own, on the first free display.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# Under AddressSanitizer (the sanitizers build) with strict string checks, the X keyboard
# library's strndup of names that end without a NUL, as it is allowed to, would stop
# Quillon before its window opens: findings from within that library are set aside.
printf 'interceptor_via_lib:libxkbcommon-x11.so\n' >"$work/asan.supp"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$work/asan.supp" \
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/app/quillon" 2>"$work/quillon.log" &
quillon=$!
pids+=("$quillon")

# What Quillon said goes with a failure.
trap 'status=$?; [ "$status" -eq 0 ] || sed "s/^/quillon: /" "$work/quillon.log" >&2
      for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true' EXIT

# Debian's own Python, which python3-pyatspi extends.
/usr/bin/python3 - "$quillon" <<'EOF'
import sys
import time

import pyatspi

pid = int(sys.argv[1])
TITLE = "BRANTEL - Quillon"
# Roles that a user acts on: each needs a name that a screen reader can speak.
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_LIST, pyatspi.ROLE_SLIDER,
}


def main_window():
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.get_process_id() != pid:
                continue
            for window in app:
                if window is not None and window.name == TITLE:
                    return window
        time.sleep(0.25)
    sys.exit("the main window did not reach the accessibility bus within 30 seconds")


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def press(window, name):
    for node, _ in walk(window):
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            actions = node.queryAction()
            for i in range(actions.nActions):
                if actions.getName(i) in ("Press", "press"):
                    actions.doAction(i)
                    return
    sys.exit(f"no button {name} that can be pressed")


window = main_window()
press(window, "Generate")  # the strength bar shows once there is a password
time.sleep(1)

unnamed = []
valueless = []
count = 0
for node, depth in walk(window):
    count += 1
    role = node.getRoleName()
    name = node.name
    description = node.description
    line = "  " * depth + f"{role}: {name!r}" + (f" ({description})" if description else "")
    if node.getRole() == pyatspi.ROLE_SPIN_BUTTON:
        reading = node.queryValue()
        value = reading.currentValue
        line += f" = {value:g}"
        # A field that reports no value reads 0, below the least that it shows.
        if value < reading.minimumValue or value > reading.maximumValue or reading.maximumValue <= 0:
            valueless.append(line.strip())
    print(line)
    focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
    if (node.getRole() in INTERACTIVE or focusable) and not name.strip():
        unnamed.append(line.strip())

print(f"{count} accessibles in the main window")
if unnamed:
    print("interactive controls without a name:", *unnamed, sep="\n  ")
    sys.exit(1)
print("every interactive control has a name")
if valueless:
    print("spin boxes that report no value:", *valueless, sep="\n  ")
    sys.exit(1)
print("every spin box reports its value")
EOF
