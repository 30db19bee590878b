#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the digest program of the Linux build and that of the Windows build (under Wine) on the
# same arguments and fails unless they print exactly the same bytes.
#   compare_digest.sh NATIVE WINDOWS_EXE BLOCKS ARGUMENT_FILE...
# Wine runs in the Windows tests' session, INVCALC_WINE_SESSION; scratch files go in the
# working folder, which ctest makes this test's build folder.
set -euo pipefail
native=$1 windows=$2 blocks=$3
shift 3
work=$(mktemp -d "$PWD/math-digest.XXXXXX")
trap 'rm -rf "$work"' EXIT

run_windows() {
  bash "$(dirname "$0")/../win32/wine_session.sh" run "${INVCALC_WINE_SESSION:?}" "$@"
}

cat "$@" >"$work/arguments"
"$native" "$blocks" <"$work/arguments" >"$work/linux.txt"
run_windows "$windows" "$blocks" <"$work/arguments" >"$work/windows.txt" 2>"$work/wine.log" ||
  { cat "$work/wine.log"; echo "the Windows build's digest program failed"; exit 1; }
if cmp -s "$work/linux.txt" "$work/windows.txt"; then
  echo "identical: $(wc -l <"$work/linux.txt") lines ($(grep -c '^edge' "$work/linux.txt") edge" \
    "arguments, $(grep -c '^input' "$work/linux.txt") blocks of listed ones, $blocks random blocks;" \
    "the precise inverse: $(grep -c '^precise-edge' "$work/linux.txt") edge values and" \
    "$(grep -c '^precise-\(whole\|gear\)' "$work/linux.txt") random blocks)"
  exit 0
fi
echo "the Windows build's digest differs from the Linux build's; first differences:"
diff "$work/linux.txt" "$work/windows.txt" | head -n 20 || true
exit 1
