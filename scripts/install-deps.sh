#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running Quillon need.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev libxcb1-dev
  qt6-wayland qt6-l10n-tools qt6-tools-dev qt6-translations-l10n weston wl-clipboard
  libcurl4-openssl-dev libpcre2-dev libgmp-dev libsystemd-dev libssl-dev openssl
  libzxcvbn-dev libqrencode-dev zbar-tools po4a gettext clang-tidy
  parcellite clipit diodon copyq
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth xclip fonts-dejavu-core xdg-utils iproute2
  at-spi2-core python3-pyatspi dbus-daemon
  hyperfine pwgen jq time clang-format valgrind
  diceware xkcdpass bash-completion zsh fish
  help2man desktop-file-utils appstream dpkg-dev lintian
  clang libclang-rt-dev llvm
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
