#!/usr/bin/env bash
# Installs the system packages the build needs, only those that are missing.
set -eu
pkgs=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools
  libqt6opengl6-dev libgl1-mesa-dev
  libfluidsynth-dev fluid-soundfont-gm
  libgtest-dev libbenchmark-dev libcadical-dev
  fonts-dejavu-core fonts-liberation2
  python3
  pulseaudio pulseaudio-utils appstream desktop-file-utils
  clang libclang-rt-14-dev clang-format
  xvfb xdotool dbus at-spi2-core python3-pyatspi
)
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
