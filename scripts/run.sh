#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what building and running need and is missing, builds in Release and starts the
# calculator.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run
# Only the program: the tests and benchmarks need the test set (scripts/test.sh). A build folder
# the tests configured keeps its tests.
if grep -qs '^INVCALC_BUILD_TESTS:BOOL=ON' build-release/CMakeCache.txt; then
  cmake --preset release >/dev/null
else
  cmake --preset release -DINVCALC_BUILD_TESTS=OFF -DINVCALC_BUILD_BENCH=OFF >/dev/null
fi
cmake --build --preset release --target inverse-involute

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it from a desktop session, or under a virtual one: xvfb-run -a build-release/src/app/inverse-involute"
  exit 1
fi
exec build-release/src/app/inverse-involute
