# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X server for a Python check that must see a real window, and the end of the
programs it starts there."""

import ctypes
import os
import signal
import subprocess

PR_SET_PDEATHSIG = 1


def die_with_parent():
    """In a child before exec: the kernel ends it when this run ends, however that happens (an
    X error that ends the check, a timeout's kill), so that nothing is left running."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start_display(work):
    """Xvfb on a display number it picks itself, logging into WORK; returns (process, ':N').

    With -noreset: by default the server resets when its last client leaves, and refuses
    connections while it does, so a program started just after the one before ended would be
    told "could not connect to display" now and then, more often the busier the machine."""
    read_end, write_end = os.pipe()
    log = open(work / "xvfb.log", "w")
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x400x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=log,
                            stderr=log, preexec_fn=die_with_parent)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError(f"Xvfb gave no display number; see {work / 'xvfb.log'}")
    return xvfb, f":{number}"


def stop_program(process):
    """Ends a started program the way a desktop does, by SIGTERM, and kills it if it lingers."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
