#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the Linux library's answers and has the Windows test program call the DLL as the VBA
# module declares it, under Wine, against them.
#   compare_vba.sh LIBRARY_ANSWERS SESSION_DIR win32|win64 VBA_CALLS_EXE BAS_FILE DLL_FILE
# win32 runs in the Windows tests' session, SESSION_DIR; win64 in a 64-bit session of its own
# there, started for this test and stopped after it. Scratch files go in the working folder.
set -euo pipefail
answers=$1 session=$2 arch=$3 program=$4 module=$5 dll=$6
wine_session=$(dirname "$0")/../win32/wine_session.sh
work=$(mktemp -d "$PWD/vba-calls.XXXXXX")
trap 'rm -rf "$work"' EXIT
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

"$answers" >"$work/answers.txt"
export INVCALC_WINE_ARCH=$arch
if [ "$arch" = win64 ]; then
  trap 'bash "$wine_session" stop "$session"; rm -rf "$work"' EXIT
fi
bash "$wine_session" run "$session" "$program" "$(windows_path "$module")" \
  "$(windows_path "$dll")" "$(windows_path "$work/answers.txt")"
