#!/usr/bin/env bash
# Installs the Debian packages the program needs, only those that are missing.
# Usage: scripts/setup.sh [run|test|package|screen]
#   run: what building and running the program needs; test adds what the test
#   suite needs; package adds what making and checking the Debian package
#   needs; screen is only the virtual screen run.sh starts without a display.
set -euo pipefail

purpose=${1:-run}
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins qt6-svg-dev
          qt6-multimedia-dev fonts-liberation fonts-liberation2 libbenchmark-dev)
[ "$purpose" = screen ] && packages=(xvfb xauth)
if [ "$purpose" = test ] || [ "$purpose" = package ]; then
  packages+=(dpkg-dev file lintian)
fi
if [ "$purpose" = test ]; then
  packages+=(desktop-file-utils appstream man-db librsvg2-bin debootstrap imagemagick locales)
  packages+=(libmuparser-dev)
  packages+=(shared-mime-info xdg-utils libglib2.0-bin)
  packages+=(xvfb xauth dbus-x11 cups cups-client cups-bsd printer-driver-cups-pdf clang-14 libclang-rt-14-dev lld
             poppler-utils librsvg2-bin xclip python3-xlib python3-pyatspi at-spi2-core dbus-daemon orca openbox xdotool x11-utils)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
# A CI machine is set up from nothing each time: dpkg need not wait for each
# unpacked file to reach the disk (a broken run is simply run again).
apt_options=()
[ "${CI:-}" = true ] && apt_options=(-o DPkg::Options::=--force-unsafe-io)
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${apt_options[@]}" "${missing[@]}"
