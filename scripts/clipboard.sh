#!/usr/bin/env bash
# Copies a password from Quillon's real main window and watches the desktop's clipboard
# from outside, as another program sees it: the copy arrives with its secret hint, is
# cleared when its time is up (on Wayland, where the window has no focus then, the
# window says that the clear waits for it), another program's later copy is kept, and a
# copy stays when clearing is off (those two on X11 only, see below). Under Xvfb,
# natively on X11 or on Wayland (weston's X11 back end inside Xvfb, which has a seat and
# a clipboard). Generate and Copy are pressed through
# the accessibility bus, as a screen reader presses them. With "managers", on X11 with
# each of the clipboard managers that keep a history (parcellite, ClipIt, Diodon, CopyQ)
# in turn: the window names the manager, and neither the clear nor quitting (before the
# clear or after it) leaves the manager anything of ours to put back. Exits with 77 when
# a tool it needs is missing (with "managers": when none of the managers can start).
#   scripts/clipboard.sh [BUILD_FOLDER [x11|wayland|managers]]   (build/release and x11 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
platform=${2:-x11}
exe="$build/src/quillon"

skip() { echo "skipped: $1" >&2; exit 77; }

if [ -z "${QUILLON_CLIPBOARD_SESSION:-}" ]; then
    [ -x "$exe" ] || { echo "missing $exe: build first (make build)" >&2; exit 1; }
    for tool in Xvfb dbus-run-session /usr/bin/python3 timeout; do
        command -v "$tool" >/dev/null || skip "$tool is missing"
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is missing"
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
    case "$platform" in
    x11) command -v xclip >/dev/null || skip "xclip is missing" ;;
    managers)
        command -v xclip >/dev/null || skip "xclip is missing"
        found=
        for tool in parcellite clipit.real diodon copyq; do command -v "$tool" >/dev/null && found=yes; done
        [ -n "$found" ] || skip "none of parcellite, clipit, diodon, copyq is installed"
        ;;
    wayland)
        for tool in weston wl-copy wl-paste; do command -v "$tool" >/dev/null || skip "$tool is missing"; done
        ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 || skip "qt6-wayland is missing"
        ;;
    *) echo "unknown platform $platform: x11 or wayland" >&2; exit 2 ;;
    esac

    # Nothing touches the user's own folders: home, configuration and runtime folders
    # are temporary, and the copy keeps its settings beside itself.
    . "$(dirname "$0")/portable-copy.sh"
    portable_copy "$exe"
    export QUILLON_CLIPBOARD_SESSION="$work"
    unset WAYLAND_DISPLAY DISPLAY
    status=0
    seconds=150
    [ "$platform" = managers ] && seconds=300
    timeout -k 5 "$seconds" dbus-run-session -- "$0" "$build" "$platform" || status=$?
    [ "$status" -eq 124 ] && echo "timed out" >&2
    exit "$status"
fi

work=$QUILLON_CLIPBOARD_SESSION
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap 'status=$?; if [ "$status" -ne 0 ]; then for log in "$work"/*.log; do sed "s|^|$(basename "$log" .log): |" "$log" >&2; done; fi; cleanup' EXIT

# An X server of its own, on the first free display.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$work/display")"

if [ "$platform" = wayland ]; then
    # weston in a window of that X server, with a socket of its own in the temporary
    # runtime folder.
    export WAYLAND_DISPLAY=quillon-test
    weston --backend=x11-backend.so --socket="$WAYLAND_DISPLAY" --width=1000 --height=700 --idle-time=0 \
        --no-config >"$work/weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { echo "weston did not start" >&2; exit 1; }
    qpa=wayland
else
    qpa=xcb
fi
[ "$platform" = managers ] && platform=x11 && export MANAGERS=yes

# Under AddressSanitizer (the sanitizers build) with strict string checks, the X keyboard
# library's strndup of names that end without a NUL would stop Quillon before its window
# opens: findings from within that library are set aside.
printf 'interceptor_via_lib:libxkbcommon-x11.so\ninterceptor_via_lib:libxkbcommon.so\n' >"$work/asan.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}suppressions=$work/asan.supp"

# Starts Quillon with these seconds of clearing in its settings.ini; prints its process id.
start_quillon() {
    printf '[Settings]\nClipboardSeconds=%s\n' "$1" >"$work/app/settings.ini"
    QT_QPA_PLATFORM=$qpa QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/app/quillon" >>"$work/quillon.log" 2>&1 &
    echo $!
}

# Debian's own Python, which python3-pyatspi extends. It runs each case against a
# Quillon of its own, which it starts through start_quillon.
export -f start_quillon
export work qpa platform MANAGERS
/usr/bin/python3 - <<'EOF_PYTHON'
import os
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PLATFORM = os.environ["platform"]
TITLE = "BRANTEL - Quillon"
started = []


def start(seconds):
    pid = int(subprocess.check_output(["bash", "-c", f"start_quillon {seconds}"], text=True))
    started.append(pid)
    return pid


def main_window(pid):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                # An earlier case's Quillon may still be listed while it goes away.
                if app is None or app.get_process_id() != pid:
                    continue
            except GLib.GError:
                continue
            for window in app:
                if window is not None and window.name == TITLE:
                    # On Wayland a copy counts only from a window that the compositor
                    # has given the keyboard focus: wait for it, as a user would.
                    if PLATFORM == "wayland":
                        wait_for(lambda: window.getState().contains(pyatspi.STATE_ACTIVE), 10)
                    return window
        time.sleep(0.25)
    sys.exit("the main window did not reach the accessibility bus within 30 seconds")


def stop(pid):
    """Ends a Quillon and waits until it is gone."""
    os.kill(pid, signal.SIGTERM)
    def gone():
        try:
            with open(f"/proc/{pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
        except FileNotFoundError:
            return True
    wait_for(gone, 10)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(window, role, name):
    for node in walk(window):
        if node.getRole() == role and node.name == name:
            return node
    sys.exit(f"no {name} in the main window")


def press(window, name):
    actions = find(window, pyatspi.ROLE_PUSH_BUTTON, name).queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press"):
            actions.doAction(i)
            return
    sys.exit(f"{name} cannot be pressed")


def note(window):
    """What the window says of the clipboard: the note under Copy."""
    for node in walk(window):
        if node.getRole() == pyatspi.ROLE_LABEL and (node.name.startswith("Clipboard") or " keeps copies" in node.name):
            return node.name
    return ""


def copy_a_password(window):
    """Generate, then Copy; the password that the field shows."""
    press(window, "Generate")
    field = find(window, pyatspi.ROLE_TEXT, "Password").queryText()
    deadline = time.monotonic() + 5
    while not field.getText(0, -1) and time.monotonic() < deadline:
        time.sleep(0.1)
    password = field.getText(0, -1)
    if not password:
        sys.exit("Generate gave no password")
    press(window, "Copy")
    return password


# The clipboard as another program reads it, and another program's copy.
if PLATFORM == "wayland":
    def paste():
        r = subprocess.run(["wl-paste", "--no-newline"], capture_output=True, text=True, timeout=10)
        return r.stdout if r.returncode == 0 else None

    def types():
        r = subprocess.run(["wl-paste", "--list-types"], capture_output=True, text=True, timeout=10)
        return r.stdout.split() if r.returncode == 0 else []

    def copy_as_another(text):
        # wl-copy stays to serve its copy until another takes the clipboard.
        subprocess.run(["wl-copy", "--", text], check=True, timeout=10)
else:
    def xclip(*args):
        return subprocess.run(["xclip", "-selection", "clipboard", "-out", *args], capture_output=True,
                              text=True, timeout=10)

    def paste():
        r = xclip()
        return r.stdout if r.returncode == 0 else None

    def types():
        r = xclip("-target", "TARGETS")
        return r.stdout.split() if r.returncode == 0 else []

    def copy_as_another(text):
        # xclip stays to serve its copy until another takes the clipboard.
        subprocess.run(["xclip", "-selection", "clipboard", "-in"], input=text, text=True, check=True,
                       timeout=10)


def wait_for(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


failures = []


def check(ok, what):
    print(("ok: " if ok else "FAILED: ") + what)
    if not ok:
        failures.append(what)


# The clipboard managers that keep a history: the program, its name in the window, and
# how it starts without a tray to show in.
MANAGERS = [
    ("parcellite", "Parcellite", ["parcellite", "-n"]),
    ("clipit.real", "ClipIt", ["clipit.real", "-n"]),
    ("diodon", "Diodon", ["diodon"]),
    ("copyq", "CopyQ", ["copyq"]),
]


def with_managers():
    skipped = []
    for program, name, command in MANAGERS:
        if subprocess.run(["bash", "-c", f"command -v {program}"], capture_output=True).returncode != 0:
            skipped.append(f"{name}: {program} is not installed")
            continue
        log = open(f"{os.environ['work']}/{program}.log", "w")
        manager = subprocess.Popen(command, stdout=log, stderr=log)
        time.sleep(3)  # it reads the clipboard and sets itself up
        if manager.poll() is not None:
            skipped.append(f"{name}: {program} ended at start with {manager.returncode}")
            continue
        try:
            copy_as_another("someone else's")
            time.sleep(1)

            # The clear: cleared 3 seconds after the copy; then quitting.
            pid = start(3)
            window = main_window(pid)
            check(wait_for(lambda: f"{name} keeps copies" in note(window), 5), f"{name}: the window names it")
            password = copy_a_password(window)
            copied = time.monotonic()
            check(wait_for(lambda: paste() == password, 2), f"{name}: Copy puts the password on the clipboard")
            time.sleep(max(0.0, copied + 6 - time.monotonic()))
            after_clear = paste()
            check(after_clear != password, f"{name}: gone after the clear (the clipboard holds {after_clear!r})")
            stop(pid)
            time.sleep(3)
            after_exit = paste()
            check(after_exit != password, f"{name}: not back after quitting (the clipboard holds {after_exit!r})")

            # Quitting before the clear.
            pid = start(30)
            window = main_window(pid)
            password = copy_a_password(window)
            check(wait_for(lambda: paste() == password, 2), f"{name}: Copy puts the second password there")
            time.sleep(1)
            stop(pid)
            time.sleep(3)
            after_exit = paste()
            check(after_exit != password,
                  f"{name}: not back after quitting before the clear (the clipboard holds {after_exit!r})")
        finally:
            manager.terminate()
            try:
                manager.wait(5)
            except subprocess.TimeoutExpired:
                manager.kill()
    for reason in skipped:
        print(f"skipped: {reason}")
    if len(skipped) == len(MANAGERS):
        sys.exit(77)


def ordinary():
    # Cleared 3 seconds after the copy: gone 5 seconds after it.
    pid = start(3)
    window = main_window(pid)
    password = copy_a_password(window)
    copied = time.monotonic()
    check(wait_for(lambda: paste() == password, 2), "Copy puts the password on the clipboard")
    check("x-kde-passwordManagerHint" in types(), "with the secret hint for clipboard managers")
    gone = wait_for(lambda: paste() != password, copied + 5 - time.monotonic())
    if gone:
        # and stays gone: where the compositor refused the clear, its keeper of the
        # clipboard's last contents offers the text again a moment later.
        time.sleep(1)
        gone = paste() != password
    if PLATFORM == "wayland" and not gone:
        # A compositor takes a change of the clipboard only from the program with the
        # focus (weston: with an input event newer than the copy's), and this harness
        # gives the window no input after Copy: the window must say that the clear
        # waits for one (the window tests press the key that makes it).
        check(note(window).startswith("Clipboard clears at your next click or key in this window"),
              "not yet gone without input since the copy, and the window says so")
    else:
        check(gone, "gone 5 seconds after the copy")
    print(f"after {time.monotonic() - copied:.1f} s the clipboard holds {paste()!r}; the window says "
          f"{note(window)!r}")

    # A compositor takes a program's new selection only with an input event newer than the
    # one of the selection it replaces (weston: its serial), and this harness presses the
    # buttons over the accessibility bus, which makes none: on Wayland no copy after the
    # first would arrive, so what follows is checked on X11 (and by the window tests).
    if PLATFORM == "wayland":
        return

    # Another program's later copy, the same text too, is kept.
    for later in ("someone else's", None):
        password = copy_a_password(window)
        copied = time.monotonic()
        wait_for(lambda: paste() == password, 2)
        text = later or password
        copy_as_another(text)
        time.sleep(max(0.0, copied + 5 - time.monotonic()))
        check(paste() == text, f"another program's later copy ({'another text' if later else 'the same text'}) is kept")
    stop(pid)

    # Told to quit (as a session that ends tells it) before the clear: cleared.
    pid = start(30)
    window = main_window(pid)
    password = copy_a_password(window)
    wait_for(lambda: paste() == password, 2)
    stop(pid)
    check(paste() != password, "a copy still ours is cleared when Quillon is told to quit")

    # Never: the copy stays.
    pid = start(0)
    window = main_window(pid)
    password = copy_a_password(window)
    copied = time.monotonic()
    time.sleep(5)
    check(paste() == password, "with ClipboardSeconds=0 the copy stays")


try:
    if os.environ.get("MANAGERS"):
        with_managers()
    else:
        ordinary()
finally:
    for p in started:
        try:
            os.kill(p, signal.SIGTERM)
        except ProcessLookupError:
            pass

if failures:
    sys.exit(f"{len(failures)} failed on {PLATFORM}")
print(f"the clipboard behaves on {PLATFORM}")
EOF_PYTHON
