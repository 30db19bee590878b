#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs check_installer.py in a Wine session of its own (tests/win32/wine_session.sh): a fresh
# prefix and a private display, stopped and removed again at the end.
#
#   windows_installer.sh SESSION_DIR WORK_DIR PROGRAM PACKAGES_DIR BASENAME LICENSE PROBE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine_session=$here/../win32/wine_session.sh
session=$1
shift

bash "$wine_session" stop "$session"
eval "$(bash "$wine_session" env "$session")"
trap 'bash "$wine_session" stop "$session"' EXIT
# Wine would copy the installer's shortcut into this user's own desktop menus.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d" LANG=C.UTF-8 LC_ALL=C.UTF-8
# Debian's interpreter, which sees Debian's python3-pefile.
PYTHONDONTWRITEBYTECODE=1 timeout 600 /usr/bin/python3 "$here/check_installer.py" "$@"
