#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless:
#   1. Release: solver, numeric text, resources, the window on Qt's offscreen platform (one suite
#      at a time), and the Windows program cross-built and tested under Wine;
#   2. the same suites (but Wine's) under AddressSanitizer and UndefinedBehaviorSanitizer;
#   3. each libFuzzer target for FUZZ_SECONDS (default 60) on a scratch copy of its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
export CTEST_PARALLEL_LEVEL=$jobs

bash scripts/deps.sh

echo "== Release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release --timeout 900

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan --timeout 900

echo "== Fuzzing"
bash scripts/fuzz.sh
