# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

# Stands in for a resource test whose tool is not installed: such a test fails, never skips.
message(FATAL_ERROR "Tool missing: install the Debian package ${PACKAGE} (scripts/deps.sh does).")
