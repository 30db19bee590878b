# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""XTest input through xdotool, to whatever has the X focus or lies under the pointer, and the X
clipboard through xclip.
"""

import subprocess

from polling import TIMEOUT


class Input:
    """XTest input through xdotool: what a mouse and a keyboard send."""

    def __init__(self, session):
        self.session = session

    def xdotool(self, *args):
        self.session.run(["xdotool", *map(str, args)])

    # xdotool's mousemove --sync waits for a motion, and so forever when the pointer is there
    # already; the server handles the motion before the button that follows it anyway.
    def click(self, point):
        """A quick click: press and release sent together (xdotool's click)."""
        self.xdotool("mousemove", *point, "click", "--delay", 0, 1)

    def held_click(self, point, hold_ms):
        """Press, hold, release: a click as a deliberate hand makes it."""
        self.xdotool("mousemove", *point, "mousedown", 1, "sleep", hold_ms / 1000, "mouseup", 1)

    def key(self, *keys):
        self.xdotool("key", "--delay", 0, *keys)

    def type(self, text, delay_ms=12):
        self.xdotool("type", "--delay", delay_ms, text)

    def clipboard(self, data, selection="clipboard"):
        """Puts data on the clipboard (or the primary selection) as another program does; xclip
        serves it until another program takes the selection over."""
        subprocess.run(["xclip", "-selection", selection, "-i"], env=self.session.env,
                       input=data.encode(), check=True, timeout=TIMEOUT,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def read_clipboard(self):
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.session.env,
                                capture_output=True, timeout=TIMEOUT)
        return result.stdout.decode() if result.returncode == 0 else None
