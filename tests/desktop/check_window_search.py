#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window search the display checks use (tests/x_windows.py), on a private Xvfb where another
client creates and destroys windows without pause: every search must end normally and find the
one window that stands, by its process and by its title; a wait must end at once for a program
that has ended, and give up at its bound with nothing found.

Usage: check_window_search.py WORK_DIR
"""

import ctypes
import os
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402
from private_display import die_with_parent, start_display  # noqa: E402
import x_windows  # noqa: E402

SEARCHES = 200
TITLE = "Orvenda search check"
# A wait for a window that never comes: long beside a walk, short beside the test.
BOUND = 1.0

# Run as a child: windows created, mapped and destroyed in batches until it is killed.
CHURN = """
import ctypes
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \\
    [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
x.XCreateSimpleWindow.restype = ctypes.c_ulong
for name in ("XMapWindow", "XDestroyWindow"):
    getattr(x, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
print("churning", flush=True)
while True:
    windows = [x.XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0) for _ in range(50)]
    for window in windows:
        x.XMapWindow(display, window)
    x.XFlush(display)
    for window in windows:
        x.XDestroyWindow(display, window)
    x.XFlush(display)
"""


class StandingWindow:
    """A mapped window with this process's _NET_WM_PID and a title, as a toolkit's would be."""

    def __init__(self, display):
        self.x = x = ctypes.CDLL("libX11.so.6")
        p, ul = ctypes.c_void_p, ctypes.c_ulong
        x.XOpenDisplay.restype, x.XOpenDisplay.argtypes = p, [ctypes.c_char_p]
        x.XDefaultRootWindow.restype, x.XDefaultRootWindow.argtypes = ul, [p]
        x.XCreateSimpleWindow.restype = ul
        x.XCreateSimpleWindow.argtypes = [p, ul] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + \
            [ul] * 2
        x.XInternAtom.restype, x.XInternAtom.argtypes = ul, [p, ctypes.c_char_p, ctypes.c_int]
        x.XChangeProperty.argtypes = [p, ul, ul, ul, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_void_p, ctypes.c_int]
        x.XMapWindow.argtypes = [p, ul]
        x.XSync.argtypes = [p, ctypes.c_int]
        self.display = x.XOpenDisplay(display.encode())
        self.id = x.XCreateSimpleWindow(self.display, x.XDefaultRootWindow(self.display),
                                        0, 0, 100, 100, 0, 0, 0)
        pid = ctypes.c_long(os.getpid())
        x.XChangeProperty(self.display, self.id, x.XInternAtom(self.display, b"_NET_WM_PID", 0),
                          x.XInternAtom(self.display, b"CARDINAL", 0), 32, 0,
                          ctypes.byref(pid), 1)
        title = TITLE.encode()
        x.XChangeProperty(self.display, self.id, x.XInternAtom(self.display, b"_NET_WM_NAME", 0),
                          x.XInternAtom(self.display, b"UTF8_STRING", 0), 8, 0, title,
                          len(title))
        x.XMapWindow(self.display, self.id)
        x.XSync(self.display, 0)


def main(argv):
    work = Path(argv[1])
    work.mkdir(parents=True, exist_ok=True)
    c = Checker()
    xvfb, display = start_display(work)
    churn = None
    try:
        standing = StandingWindow(display)
        churn = subprocess.Popen([sys.executable, "-c", CHURN], env={**os.environ,
                                                                     "DISPLAY": display},
                                 stdout=subprocess.PIPE, preexec_fn=die_with_parent)
        c.check(churn.stdout.readline() == b"churning\n", "the churning client did not start")
        wrong = []
        for _ in range(SEARCHES):
            for what, found in (("by process", x_windows.shown_windows(display,
                                                                       pid=os.getpid())),
                                ("by title", x_windows.shown_windows(display, name="^Orvenda"))):
                if found != [str(standing.id)]:
                    wrong.append((what, found))
        c.check(not wrong, f"{len(wrong)} of {2 * SEARCHES} searches found other than the "
                f"standing window {standing.id}, such as {wrong[:3]}")

        began = time.monotonic()
        found = x_windows.wait_for_windows(display, pid=os.getpid() + 1, alive=lambda: False)
        c.check(found == [] and time.monotonic() - began < x_windows.SHOWN_WITHIN,
                f"a wait for an ended program: {found}")
        began = time.monotonic()
        found = x_windows.wait_for_windows(display, name="^no such title$", timeout=BOUND)
        c.check(found == [] and time.monotonic() - began >= BOUND,
                f"a wait for a window that never comes: {found}")
    finally:
        if churn is not None:
            churn.kill()
            churn.wait()
        xvfb.terminate()
        xvfb.wait()
    return c.report(f"{2 * SEARCHES} searches among windows coming and going found the one "
                    "standing window")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
