#!/usr/bin/env bash
# The 32-bit Windows program: cross-builds it with MinGW-w64 into build-win32 and tests it under
# Wine on a private Xvfb display, in a fresh Wine prefix inside the build folder.
#
#   scripts/test-windows.sh [all]      build, check the executable, run the tests under Wine
#   scripts/test-windows.sh build      configure (once) and build build-win32
#   scripts/test-windows.sh check      check the built executable's headers and resources
#   scripts/test-windows.sh wine       run the Windows test program under Wine
#   scripts/test-windows.sh screenshot docs/screenshot-wine.png of the program under Wine
#   scripts/test-windows.sh session CMD...  runs CMD in that display and prefix (desktop tests)
#
# The program lands in build-win32/src/app/inverse-involute.exe. INVCALC_WIN32_BUILD_DIR moves
# the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build_dir=${INVCALC_WIN32_BUILD_DIR:-$source_dir/build-win32}
program=$build_dir/src/app/inverse-involute.exe
tests=$build_dir/tests/win32/win32_tests.exe
mode=${1:-all}

build() {
  if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchain-i686-w64-mingw32.cmake"
  fi
  cmake --build "$build_dir"
}

check() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
  PYTHONDONTWRITEBYTECODE=1 python3 tests/win32/check_executable.py "$program" \
    resources/inverse-involute.ico "$version.0"
}

# A Windows path for Wine, through its Z: drive (the Unix root).
windows_path() {
  local path=$1
  printf 'Z:%s' "${path//\//\\}"
}

# Starts Xvfb on a display it picks itself, a window manager, and a fresh Wine prefix whose
# Chinese face names map to installed fonts. Everything is stopped again on exit.
start_session() {
  session=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 640x400x24 -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
  xvfb_pid=$!
  trap stop_session EXIT
  for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    sleep 0.1
  done
  export DISPLAY=:$(head -n1 "$session/display")
  openbox >"$session/openbox.log" 2>&1 &
  openbox_pid=$!

  export WINEPREFIX=$build_dir/wineprefix WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
  # Neither the Mono nor the Gecko installer is wanted (nor downloaded).
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=C.UTF-8
  rm -rf "$WINEPREFIX"
  wineboot -i >"$session/wineboot.log" 2>&1
  wineserver -w
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    local key
    for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
               'HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements'; do
      printf '[%s]\r\n' "$key"
      printf '"宋体"="AR PL UMing CN"\r\n"SimSun"="AR PL UMing CN"\r\n'
      printf '"幼圆"="WenQuanYi Micro Hei"\r\n"YouYuan"="WenQuanYi Micro Hei"\r\n\r\n'
    done
  } | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$session/fonts.reg"
  wine regedit /S "$(windows_path "$session/fonts.reg")"
  wineserver -w
}

stop_session() {
  wineserver -k 2>/dev/null || true
  kill "$openbox_pid" "$xvfb_pid" 2>/dev/null || true
  rm -rf "$session"
}

run_tests() {
  start_session
  local status=0
  timeout 600 wine "$tests" --program="$(windows_path "$program")" || status=$?
  [ "$status" -eq 0 ] || echo "win32_tests under Wine exited with $status"
  # The layout again at 150 % (144 dots per inch): twips, fonts and frame all scale.
  echo "== layout at 144 dpi"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
  wineserver -w
  local scaled=0
  timeout 300 wine "$tests" --only=layout || scaled=$?
  [ "$scaled" -eq 0 ] || echo "win32_tests --only=layout at 144 dpi exited with $scaled"
  [ "$status" -eq 0 ] && status=$scaled
  return "$status"
}

screenshot() {
  local out=$source_dir/docs/screenshot-wine.png window
  start_session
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
  check) check ;;
  wine) run_tests ;;
  screenshot) screenshot ;;
  session)
    start_session
    "${@:2}"
    ;;
  all)
    build
    check
    run_tests
    ;;
  *)
    echo "usage: $0 [all|build|check|wine|screenshot|session CMD...]" >&2
    exit 2
    ;;
esac
