#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of the real program under Xvfb with a small window manager:
#   docs/screenshot.png        the window after Enter solved the default value
#   docs/screenshot-about.png  the About box
# Usage: scripts/screenshot.sh [path/to/inverse-involute]   (needs imagemagick's import)
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build-release/src/app/inverse-involute}
display=:$((90 + RANDOM % 9))

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
sleep 1

LANG=zh_CN.UTF-8 "$program" >/dev/null 2>&1 &
app=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
window=$(xdotool search --sync --name 'Orvenda')
xdotool windowactivate --sync "$window"
sleep 0.5
xdotool key Return
sleep 0.5
import -window "$window" -frame docs/screenshot.png
xdotool mousemove --window "$window" 255 145 click 1
sleep 1
about=$(xdotool getactivewindow)
import -window "$about" -frame docs/screenshot-about.png
echo "wrote docs/screenshot.png and docs/screenshot-about.png"
