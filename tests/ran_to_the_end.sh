#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a GoogleTest program and fails where it exits with code 0 before its tests have ended:
# the program under test ends its process with code 0 when the window is closed, and a test that
# ended the program on the way must not pass for one that kept every promise.
#
#   ran_to_the_end.sh PROGRAM [ARGS...]
set -uo pipefail

output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -eq 0 ] && ! printf '%s\n' "$output" | grep -q '^\[==========\] .* ran\.'; then
  echo "$1 ended with code 0 before its tests did" >&2
  exit 1
fi
exit "$status"
