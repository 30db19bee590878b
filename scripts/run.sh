#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release --target inverse-involute

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it from a desktop session, or under a virtual one: xvfb-run -a build-release/src/app/inverse-involute"
  exit 1
fi
exec build-release/src/app/inverse-involute
