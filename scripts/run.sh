#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds in Release and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target inverse-involute

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: run it from a desktop session, or under a virtual one: xvfb-run -a build-release/src/app/inverse-involute"
  exit 1
fi
exec build-release/src/app/inverse-involute
