# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""How the desktop driver waits and fails: every wait polls with a generous timeout and fails
with what it saw last; nothing sleeps for a fixed time except the hold of a slow click and the
short quiet spell at the end of a case.
"""

import os
import time

# Seconds for any one wait; a healthy run needs a small fraction of it.
TIMEOUT = float(os.environ.get("INVCALC_DESKTOP_TIMEOUT", "20"))
POLL = 0.01
QUIET = 0.2  # after the last expected change: nothing more may happen in this spell


class Failure(AssertionError):
    pass


def log(*parts):
    print(*parts, flush=True)


def wait_until(what, read, check, timeout=TIMEOUT):
    """Polls read() until check(value) holds; returns that value or fails with the last one."""
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if check(value):
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}; last seen: {value}")
        time.sleep(POLL)
