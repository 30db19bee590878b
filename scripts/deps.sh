#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs from Debian's packages whatever is missing, in one of two sets:
#   deps.sh run    building and running the calculator (scripts/run.sh)
#   deps.sh test   that, and everything the tests, benchmarks and the Windows build need
#                  (scripts/test.sh; the default)
#   deps.sh load   that, and the load generator of scripts/load-run.sh
#   deps.sh SET --list   prints the set's packages, one a line, and installs nothing
# Works as root, or through sudo otherwise.
set -euo pipefail

if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi

set_name="${1:-test}"
case "$set_name" in
  run | test | load) ;;
  *) echo "usage: deps.sh [run|test|load] [--list]" >&2; exit 2 ;;
esac

run_packages=(
  # build: compiler, CMake, Qt 6 Widgets (its CMake files want OpenGL's headers)
  cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
  # fonts that show the Chinese texts, and Qt's own texts in Chinese
  fonts-arphic-uming fonts-arphic-ukai fonts-wqy-microhei qt6-translations-l10n
)

test_packages=(
  # the format and lint tests
  clang-format clang-tidy
  # headless display for the window tests and screenshots; dark schemes the title is drawn on
  xvfb xauth openbox x11-utils xdotool imagemagick qt6ct adwaita-qt6
  # the desktop stage: X resources, clipboard, session and accessibility buses (dbus-x11: the
  # launcher a program without a session bus must not use), AT-SPI from Python, a Wayland
  # compositor with XWayland, and Qt's Wayland platform (which a session without XWayland needs)
  x11-xserver-utils xclip dbus dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0 weston xwayland
  qt6-wayland
  # tests, benchmarks, fuzzing and sanitizers
  libgtest-dev googletest libbenchmark-dev clang libclang-rt-14-dev python3 desktop-file-utils appstream
  # readers of the Windows executable and its icons
  python3-pefile icoutils
  # reference values for tan and cos (MPFR, and GMP beneath it); Arb's ball arithmetic for the
  # precise inverse involute's tables and the rigorous bounds of its error
  libmpfr-dev libgmp-dev libflint-arb-dev
  # the Debian package: CPack's dependency scan and the package check; git lists the files whose
  # licence lines are checked
  dpkg-dev file lintian git
  # locale sources, for the decimal-comma locale the numeric tests compile
  locales
  # the Windows program: cross compiler and Wine (googletest above: its sources, cross-built)
  g++-mingw-w64-i686 binutils-mingw-w64-i686 wine wine32:i386
  # the 64-bit DLL for 64-bit Office: its cross compiler, and Wine's 64-bit half to test it
  g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine64
  # the Windows installer
  nsis
  # the Python module: pybind11 and Debian's python3 headers to build it, numpy for its arrays
  # and tests, mypy for the type-hint test, pandas for the Series and DataFrame tests; Node.js
  # and npm for the type-hint test's second checker, pyright, which npm installs (below)
  pybind11-dev python3-dev python3-numpy python3-mypy python3-pandas nodejs npm
  # the Calc add-in: unoidl-write (libreoffice-dev) compiles its interface; its tests run Calc
  # headless with its Python bridge, in Chinese too (the Function Wizard shows Chinese only in an
  # office whose language is installed), and read Calc's doubles back from .xls with xlrd
  libreoffice-dev libreoffice-calc-nogui python3-uno libreoffice-l10n-zh-cn python3-xlrd
  # Octave's functions: mkoctfile (liboctave-dev) builds the MEX files and the package for pkg
  # install; octave-cli runs their tests
  octave liboctave-dev
  # the web page: emscripten compiles it to WebAssembly (with its prebuilt system libraries); its
  # tests drive headless chromium through chromium-driver with python3-selenium, and firefox-esr
  # through Marionette, built into it
  emscripten chromium chromium-driver python3-selenium firefox-esr
)

load_packages=(
  # a CPU worker a core beside the suites that drive real processes
  stress-ng
)

packages=("${run_packages[@]}")
if [ "$set_name" != run ]; then
  packages+=("${test_packages[@]}")
fi
if [ "$set_name" = load ]; then
  packages+=("${load_packages[@]}")
fi

if [ "${2:-}" = --list ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# Wine's 32-bit half comes from the i386 architecture; the run set needs none of it.
if [ "$set_name" != run ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${SUDO[@]}" dpkg --add-architecture i386
  need_update=1
fi

# What an installed package provides is there too (a nodejs that brings its own npm, and
# conflicts with Debian's).
provided=" $(dpkg-query -W -f='${db:Status-Abbrev}${Provides}\n' | sed -n 's/^ii *//p' |
  tr ',' '\n' | sed 's/ *(.*//; s/^ *//' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
    [[ "$provided" == *" $p "* ]] || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ] || [ -n "${need_update:-}" ]; then
  "${SUDO[@]}" apt-get update -q
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# pyright, the type-hint test's second checker (python.types), is no Debian package: npm installs
# the version the test's expectations were made with into the user's cache, where
# tests/python/CMakeLists.txt looks for it. Nothing is fetched once that version is there.
if [ "$set_name" != run ]; then
  pyright_version=1.1.414
  pyright_prefix="${XDG_CACHE_HOME:-$HOME/.cache}/inverse-involute/pyright"
  if ! "$pyright_prefix/node_modules/.bin/pyright" --version 2>/dev/null |
      grep -qx "pyright $pyright_version"; then
    echo "Installing pyright $pyright_version with npm into $pyright_prefix"
    npm install --prefix "$pyright_prefix" --no-audit --no-fund --loglevel=error \
      "pyright@$pyright_version"
  fi
fi
