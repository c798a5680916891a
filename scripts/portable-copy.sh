# Sourced by the scripts that run the real program under a display of their own
# (screenreader.sh, clipboard.sh): makes a portable copy of the program EXE in a
# temporary folder "$work", with temporary home, configuration and runtime folders, so
# that nothing touches the user's own, and the update notices off, so that the program
# asks the web service nothing. The folder goes when the script ends.
portable_copy() {
    local exe=$1
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/app" "$work/home/.config/BRANTEL" "$work/runtime"
    chmod 700 "$work/runtime"
    cp "$exe" "$work/app/quillon"
    printf '[Settings]\nShowUpdate=0\n' >"$work/home/.config/BRANTEL/Quillon.conf"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
    export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
}
