#!/usr/bin/env bash
# Checks Quillon as installed from a build folder: installs it under a temporary
# prefix, validates the desktop entry and the metainfo, checks that every file is
# where the install rules put it, loads the shell completions, starts the installed
# quillon-cli and quillon, then builds the Debian package and runs lintian on it.
#   scripts/check-install.sh <build folder> <cpack> <version, like 2.2.0.0>
# Exits 77 (skipped) when a tool it needs is missing: scripts/install-deps.sh installs them.
set -euo pipefail

build=$(realpath "$1")
cpack=$2
version=$3
short=$(echo "$version" | cut -d. -f1,2)
id=example.quillon.quillon

missing=()
for tool in desktop-file-validate appstreamcli lintian dpkg-deb dpkg-shlibdeps help2man zsh fish "$cpack"; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
bash_completion=/usr/share/bash-completion/bash_completion
[ -f "$bash_completion" ] || missing+=("bash-completion")
if [ ${#missing[@]} -ne 0 ]; then
    echo "skipped: missing ${missing[*]}"
    exit 77
fi

work=$(mktemp -d)
quillon=
cleanup() {
    [ -z "$quillon" ] || kill "$quillon" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Nothing of the real home, configuration or runtime folders is touched.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_CACHE_HOME=$work/home/cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Every file of an installation under /usr: the rules put them here and nowhere else.
expected_files() {
    cat <<EOF | sort
usr/bin/quillon
usr/bin/quillon-cli
usr/lib/quillon/license.txt
usr/lib/quillon/quillon
usr/lib/quillon/translations/quillon_de.qm
usr/lib/quillon/translations/quillon_es.qm
usr/lib/quillon/translations/quillon_fr.qm
usr/lib/quillon/translations/quillon_pt_BR.qm
usr/share/applications/$id.desktop
usr/share/bash-completion/completions/quillon-cli
usr/share/doc/quillon/changelog.gz
usr/share/fish/vendor_completions.d/quillon-cli.fish
usr/share/doc/quillon/copyright
usr/share/icons/hicolor/128x128/apps/$id.png
usr/share/icons/hicolor/16x16/apps/$id.png
usr/share/icons/hicolor/24x24/apps/$id.png
usr/share/icons/hicolor/256x256/apps/$id.png
usr/share/icons/hicolor/32x32/apps/$id.png
usr/share/icons/hicolor/48x48/apps/$id.png
usr/share/icons/hicolor/64x64/apps/$id.png
usr/share/icons/hicolor/scalable/apps/$id.svg
usr/share/man/man1/quillon-cli.1.gz
usr/share/man/man1/quillon.1.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/zsh/vendor-completions/_quillon-cli
EOF
}

echo "== install under a temporary prefix"
root=$work/root
DESTDIR=$root "$(dirname "$cpack")/cmake" --install "$build" --prefix /usr >/dev/null
diff -u <(expected_files) <(cd "$root" && find . -mindepth 1 ! -type d | sed 's|^\./||' | sort) ||
    fail "the installed files differ from the list above (- expected, + installed)"
[ "$(readlink "$root/usr/bin/quillon")" = ../lib/quillon/quillon ] ||
    fail "usr/bin/quillon is not a relative link to ../lib/quillon/quillon"
for program in usr/bin/quillon-cli usr/lib/quillon/quillon; do
    [ -x "$root/$program" ] || fail "$program is not executable"
done
cmp -s "$root/usr/lib/quillon/license.txt" "$root/usr/share/doc/quillon/copyright" ||
    fail "the licence beside the program differs from the copyright file"

echo "== desktop entry and metainfo"
report=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) ||
    fail "desktop-file-validate failed"
[ -z "$report" ] || fail "desktop-file-validate: $report"
# validate-tree reads the metainfo together with the desktop entry it names. The one
# remark allowed: the validator does not know .example, the domain reserved for
# examples, which the build's default service host uses and the id reverses.
report=$(appstreamcli validate-tree --no-net --pedantic "$root" 2>&1) || fail "appstreamcli validate-tree failed"
echo "$report"
if echo "$report" | grep -E '^ *[EWIP]:' | grep -v ' cid-maybe-not-rdns '; then
    fail "appstreamcli validate has remarks"
fi

echo "== icons"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    width=$((((w1 * 256 + w2) * 256 + w3) * 256 + w4))
    height=$((((h1 * 256 + h2) * 256 + h3) * 256 + h4))
    [ "${width}x$height" = "${size}x$size" ] || fail "$png is ${width}x$height"
done

echo "== manual pages"
cli=$root/usr/bin/quillon-cli
page=$(gzip -dc "$root/usr/share/man/man1/quillon-cli.1.gz")
commands=$("$cli" --help | sed -n '/^Commands:$/,/^$/s/^  \([a-z][a-z-]*\)  .*/\1/p')
[ -n "$commands" ] || fail "quillon-cli --help lists no command"
for command in "" $commands; do
    # shellcheck disable=SC2086 # no command: the options of quillon-cli itself
    for option in $("$cli" $command --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
        grep -qF -- "${option//-/\\-}" <<<"$page" || fail "quillon-cli's manual page lacks $command $option"
    done
done
for section in 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
    grep -q "^\.SH \"\?$section\"\?\$" <<<"$page" || fail "quillon-cli's manual page has no $section"
done

echo "== shell completions"
# The long options of the help's option list: those a completion must offer, no more.
help_options() {
    # shellcheck disable=SC2086 # no command: the options of quillon-cli itself
    "$cli" $1 --help | sed -n '/^Options:$/,/^$/p' | grep -oE -- '^  (-[a-zA-Z], )?--[a-z][a-z-]*' |
        grep -oE -- '--[a-z][a-z-]*' | sort -u
}
# What bash completes for "quillon-cli WORDS...", the last word the one being typed, with
# bash-completion loaded as an interactive shell loads it, then the installed file.
bash_completes() {
    bash -c 'source "$1" && source "$2" || exit 1
        shift 2
        COMP_WORDS=(quillon-cli "$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_LINE="${COMP_LINE// = /=}" # bash breaks --option=VALUE into three words
        COMP_POINT=${#COMP_LINE}
        _quillon_cli quillon-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' bash "$bash_completion" \
        "$root/usr/share/bash-completion/completions/quillon-cli" "$@" | sort -u
}
fish_offers() {
    fish -c 'source $argv[1]; complete -C "quillon-cli $argv[2..] --"' \
        "$root/usr/share/fish/vendor_completions.d/quillon-cli.fish" "$@" | cut -f1 | sort -u
}
bash -c 'source "$1" && source "$2" && complete -p quillon-cli' bash "$bash_completion" \
    "$root/usr/share/bash-completion/completions/quillon-cli" || fail "bash: no completion for quillon-cli"
for command in "" $commands; do
    # shellcheck disable=SC2086 # no command: the options of quillon-cli itself
    diff -u <(help_options "$command") <(bash_completes $command --) ||
        fail "bash completes other options than quillon-cli $command --help lists (- help, + bash)"
    # shellcheck disable=SC2086
    diff -u <(help_options "$command") <(fish_offers $command) ||
        fail "fish completes other options than quillon-cli $command --help lists (- help, + fish)"
done
# shellcheck disable=SC2086 # one command a line
[ "$(bash_completes "")" = "$(printf '%s\n' $commands | sort)" ] || fail "bash does not complete the commands"
zsh_file=$root/usr/share/zsh/vendor-completions/_quillon-cli
for option in --output --wordlist; do
    [ "$(bash_completes passphrase "$option" "${zsh_file%cli}")" = "$zsh_file" ] ||
        fail "bash does not complete a file name after $option"
    [ "$(bash_completes passphrase "$option" = "${zsh_file%cli}")" = "$zsh_file" ] ||
        fail "bash does not complete a file name after $option="
done
zsh -n "$zsh_file" || fail "zsh cannot read _quillon-cli"
# compinit registers the function for the command that its #compdef line names.
[ "$(zsh -fc 'fpath=("$1" $fpath); autoload -U compinit; compinit -u -d "$2"; print -r -- ${_comps[quillon-cli]}' \
    zsh "$root/usr/share/zsh/vendor-completions" "$work/zcompdump")" = _quillon-cli ] ||
    fail "zsh does not take _quillon-cli for quillon-cli"

echo "== the installed quillon-cli"
[ "$("$cli" --version)" = "quillon-cli $short" ] || fail "quillon-cli --version: $("$cli" --version)"
passwords=$("$cli" generate -l 12 -n 3)
[ "$(grep -cxE '.{12}' <<<"$passwords")" = 3 ] || fail "quillon-cli generate -l 12 -n 3 gave: $passwords"
# A word list is read from a regular file only: a pipe such as <(...) is refused.
printf '11111\tone\n11112\ttwo\n' >"$work/words.txt"
phrases=$("$cli" passphrase -w 4 -s . -n 3 --wordlist "$work/words.txt")
"$cli" passphrase --wordlist <(printf 'one\ntwo\n') 2>/dev/null && fail "quillon-cli took a pipe as the word list"
[ "$(grep -cxE '(one|two)(\.(one|two)){3}' <<<"$phrases")" = 3 ] ||
    fail "quillon-cli passphrase -w 4 -s . -n 3 of a list of two gave: $phrases"
if [ -f /usr/lib/python3/dist-packages/diceware/wordlists/wordlist_en_eff.txt ]; then
    bits=$("$cli" passphrase --entropy 2>&1 >/dev/null)
    [ "$bits" = "77.55 bits" ] || fail "quillon-cli passphrase --entropy with the system's list: $bits"
fi

echo "== the installed quillon"
# A file chk.tmp makes the program's own folder not portable, so the program makes its
# data folder under the configuration folder, named from its version block's company and
# product: that folder appearing shows that quillon, started through the link in bin/,
# found its real folder (where its licence is) and its identity.
touch "$root/usr/lib/quillon/chk.tmp"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/quillon" >"$work/quillon.log" 2>&1 &
quillon=$!
for _ in $(seq 100); do
    [ -d "$XDG_CONFIG_HOME/BRANTEL/Quillon" ] || ! kill -0 "$quillon" 2>/dev/null && break
    sleep 0.1
done
[ -d "$XDG_CONFIG_HOME/BRANTEL/Quillon" ] || fail "quillon made no data folder in $XDG_CONFIG_HOME"
sleep 1 # time to show the window
kill -0 "$quillon" 2>/dev/null || fail "quillon ended by itself: $(cat "$work/quillon.log")"
kill "$quillon" 2>/dev/null || true
wait "$quillon" 2>/dev/null || true
quillon=
rm "$root/usr/lib/quillon/chk.tmp"

echo "== Debian package"
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$work/package/quillon_${version}_$(dpkg --print-architecture).deb
if [ -f "$deb" ]; then
    dpkg-deb -I "$deb"
    diff -u <(expected_files) <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort) ||
        fail "the package's files differ from the list above"
    dpkg-deb -x "$deb" "$work/unpacked"
    [ "$("$work/unpacked/usr/bin/quillon-cli" --version)" = "quillon-cli $short" ] ||
        fail "the packaged (stripped) quillon-cli lost its version block"
    dpkg-deb -f "$deb" Depends | grep -q libqt6widgets6 || fail "the package depends on no Qt library"
    dpkg-deb -f "$deb" Depends | grep -q 'libcurl4 (>= 7.87.0)' ||
        fail "the package does not depend on the libcurl that the web posts load"
    dpkg-deb -f "$deb" Depends | grep -q 'libssl3 (>= 3.0.0)' ||
        fail "the package does not depend on the libcrypto that passwords are drawn from"
    dpkg-deb -f "$deb" Recommends | grep -qw diceware ||
        fail "the package does not recommend diceware, whose word list passphrases are drawn from"
    dpkg-deb -f "$deb" Recommends | grep -qw xkcdpass ||
        fail "the package does not recommend xkcdpass, whose word lists passphrases may be drawn from"
    dpkg-deb -f "$deb" Recommends | grep -qw qt6-wayland ||
        fail "the package does not recommend qt6-wayland, which runs the windows natively on Wayland"
    lintian --fail-on error,warning "$deb" || fail "lintian has errors or warnings"
else
    ls "$work/package"
    fail "cpack made no $(basename "$deb")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
