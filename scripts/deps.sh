#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs from Debian's packages whatever building, running and testing needs and is missing.
# Works as root, or through sudo otherwise.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

packages=(
  # build
  cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev clang-format
  # fonts that show the Chinese texts
  fonts-arphic-uming fonts-arphic-ukai fonts-wqy-microhei
  # headless display for the window tests and screenshots
  xvfb xauth openbox x11-utils xdotool imagemagick
  # the desktop stage: X resources, clipboard, session and accessibility buses, AT-SPI from
  # Python (dbus-x11: the launcher a program without a session bus must not use), a Wayland compositor with XWayland, and Qt's Wayland platform
  x11-xserver-utils xclip dbus dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0 weston xwayland
  qt6-wayland
  # tests, benchmarks, fuzzing and sanitizers
  libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev python3 desktop-file-utils appstream
  # readers of the Windows executable and its icons
  python3-pefile icoutils
  # reference values for tan and cos (MPFR, and GMP beneath it)
  libmpfr-dev libgmp-dev
  # the Debian package: CPack's dependency scan and the package check; git lists the files whose
  # licence lines are checked
  dpkg-dev file lintian git
  # locale sources, for the decimal-comma locale the numeric tests compile
  locales
  # the Windows program: cross compiler and Wine (googletest above: its sources, cross-built)
  g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386
  # the Windows installer
  nsis
)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${SUDO[@]}" dpkg --add-architecture i386
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ] || [ -n "${need_update:-}" ]; then
  "${SUDO[@]}" apt-get update -q
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
