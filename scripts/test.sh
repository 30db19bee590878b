#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and runs every test headless:
#   1. Release: solver, numeric text, resources, the window on Qt's offscreen platform (one suite
#      at a time), and the Windows program cross-built and tested under Wine;
#   2. each libFuzzer target for FUZZ_SECONDS (default 60) on a scratch copy of its corpus;
#   3. the same suites (but Wine's) under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export CTEST_PARALLEL_LEVEL=$jobs
log=$(mktemp)
trap 'rm -f "$log"' EXIT

bash scripts/deps.sh test

echo "== Release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release --timeout 900 | tee -a "$log"

echo "== Fuzzing"
bash scripts/fuzz.sh

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan --timeout 900 | tee -a "$log"

# ctest stops the script on a failure above, so every suite counted here passed.
total=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log" |
  awk '{ n += $1 } END { print n + 0 }')
echo "all suites: $total passed, 0 failed"
