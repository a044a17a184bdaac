#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the system packages a step needs, only those that are missing:
#   scripts/setup.sh [game]   building and playing the game (`make run`)
#   scripts/setup.sh test     also the test tools: compilers and sanitizer runtimes, fuzzing,
#                             formatting, benchmarks, the sound server, the metadata checkers,
#                             debhelper (the packaging's build dependencies are checked) and
#                             devscripts (hardening-check)
#   scripts/setup.sh package  also what `make package` builds and checks the package with
set -eu
game=(
  build-essential cmake pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools
  libqt6opengl6-dev libgl1-mesa-dev libfluidsynth-dev libcadical-dev
  fluid-soundfont-gm qt6-translations-l10n fonts-dejavu-core fonts-liberation2
)
test=(
  libgtest-dev libbenchmark-dev
  pulseaudio pulseaudio-utils appstream desktop-file-utils
  clang libclang-rt-14-dev clang-format
  debhelper devscripts
  xvfb xdotool dbus at-spi2-core python3-pyatspi
)
package=(debhelper lintian devscripts)
case ${1:-game} in
  game) pkgs=("${game[@]}") ;;
  test) pkgs=("${game[@]}" "${test[@]}") ;;
  package) pkgs=("${game[@]}" "${package[@]}") ;;
  *) echo "usage: scripts/setup.sh [game|test|package]" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
