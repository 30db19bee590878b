#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# The 32-bit Windows program, cross-built with MinGW-w64 by the release build (into
# build-release/win32) and tested under Wine on a private Xvfb display, in a Wine session of
# that build folder (tests/win32/wine_session.sh).
#
#   scripts/test-windows.sh [all]      build, then run the Windows tests (ctest label win32)
#   scripts/test-windows.sh build      configure the release build and cross-build the program
#   scripts/test-windows.sh screenshot docs/screenshot-wine.png of the program under Wine
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
win32_build=$source_dir/build-release/win32
program=$win32_build/src/app/inverse-involute.exe
mode=${1:-all}

build() {
  cmake --preset release >/dev/null
  cmake --build --preset release --target win32_program
}

screenshot() {
  local out=$source_dir/docs/screenshot-wine.png session=$win32_build/screenshot window
  eval "$(bash tests/win32/wine_session.sh env "$session")"
  trap 'bash tests/win32/wine_session.sh stop "$session"' EXIT
  wine "$program" &
  window=$(xdotool search --sync --name 'Orvenda')
  sleep 1
  # The default value solved, as after pressing Enter.
  xdotool windowactivate --sync "$window" key Return
  sleep 1
  mkdir -p "$(dirname "$out")"
  import -window root "$out"
  echo "wrote $out"
}

case $mode in
  build) build ;;
  screenshot) screenshot ;;
  all)
    build
    ctest --preset release -L win32
    ;;
  *)
    echo "usage: $0 [all|build|screenshot]" >&2
    exit 2
    ;;
esac
