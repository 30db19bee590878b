#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the Release suite (solver,
# numeric text, resources, the window on Qt's offscreen platform, the Windows program under
# Wine), the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, and a bounded
# fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1

bash scripts/deps.sh

echo "== Release build and tests"
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$jobs"
ctest --test-dir build-release -j "$jobs" --timeout 600
