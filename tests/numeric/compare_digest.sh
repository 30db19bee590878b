#!/usr/bin/env bash
# Runs the digest program of the Linux build and that of the Windows build (under Wine) on the
# same arguments and fails unless they print exactly the same bytes.
#   compare_digest.sh NATIVE WINDOWS_EXE BLOCKS ARGUMENT_FILE...
# Wine runs in a fresh prefix of its own inside INVCALC_WIN32_BUILD_DIR (or a temporary folder);
# a console program needs no display.
set -euo pipefail
native=$1 windows=$2 blocks=$3
shift 3
work=$(mktemp -d "${INVCALC_WIN32_BUILD_DIR:-${TMPDIR:-/tmp}}/math-digest.XXXXXX")
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT

# The one Wine-specific piece: runs a Windows console program with the given arguments.
run_windows() {
  env WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    DISPLAY= wine "$@"
}

cat "$@" >"$work/arguments"
"$native" "$blocks" <"$work/arguments" >"$work/linux.txt"
run_windows "$windows" "$blocks" <"$work/arguments" >"$work/windows.txt" 2>"$work/wine.log" ||
  { cat "$work/wine.log"; echo "the Windows build's digest program failed"; exit 1; }
if cmp -s "$work/linux.txt" "$work/windows.txt"; then
  echo "identical: $(wc -l <"$work/linux.txt") lines ($(grep -c '^edge' "$work/linux.txt") edge" \
    "arguments, $(grep -c '^input' "$work/linux.txt") blocks of listed ones, $blocks random blocks)"
  exit 0
fi
echo "the Windows build's digest differs from the Linux build's; first differences:"
diff "$work/linux.txt" "$work/windows.txt" | head -n 20 || true
exit 1
