# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Starts the built program on a private Xvfb display and checks that the window's WM_CLASS is
the class the desktop entry's StartupWMClass names, so that docks and task switchers match the
running window to its launcher and icon. The class must not follow the name the program was
started under (a symlink, another path), and a Qt option must not stop it from starting.

Usage: check_window_identity.py PROGRAM DESKTOP_ENTRY WORK_DIR
"""

import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402
from private_display import start_display, stop_program  # noqa: E402
from x_windows import SHOWN_WITHIN, wait_for_windows  # noqa: E402



def window_class(command, env):
    """Starts COMMAND, finds its visible window and returns WM_CLASS as (instance, class)."""
    program = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        found = wait_for_windows(env["DISPLAY"], pid=program.pid,
                                 alive=lambda: program.poll() is None)
        if not found:
            ended = program.poll()
            return (f"no window within {SHOWN_WITHIN} s",) if ended is None else \
                ("no window", f"the program ended with {ended}")
        prop = subprocess.run(["xprop", "-id", found[0], "WM_CLASS"], env=env,
                              capture_output=True, text=True, check=True).stdout
        values = re.findall(r'"((?:[^"\\]|\\.)*)"', prop)
        return tuple(values) if len(values) == 2 else (prop.strip(),)
    finally:
        stop_program(program)


def main(argv):
    program, entry_path, work_dir = Path(argv[1]), Path(argv[2]), Path(argv[3])
    shutil.rmtree(work_dir, ignore_errors=True)
    work_dir.mkdir(parents=True)

    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(entry_path, encoding="utf-8")
    wanted = entry["Desktop Entry"].get("StartupWMClass")
    c = Checker()
    if not wanted:
        return c.fail(f"{entry_path.name} has no StartupWMClass")

    renamed = work_dir / "started-under-another-name"
    renamed.symlink_to(program.resolve())
    launches = [
        ("the program as built", [str(program)]),
        ("a symlink with another name, with a Qt option", [str(renamed), "-reverse"]),
    ]

    xvfb, display = start_display(work_dir)
    runtime = tempfile.mkdtemp(dir=work_dir)
    env = {k: v for k, v in os.environ.items() if not k.startswith(("QT_", "WAYLAND_"))}
    # A home of its own: what the program's libraries keep for a session (D-Bus autolaunch
    # files among them) stays in the build folder.
    home = tempfile.mkdtemp(dir=work_dir)
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
               LANG="C.UTF-8", HOME=home)
    try:
        for what, command in launches:
            seen = window_class(command, env)
            if c.check(len(seen) == 2 and seen[1] == wanted,
                       f"{what}: WM_CLASS {seen}, StartupWMClass={wanted}"):
                print(f"{what}: WM_CLASS {seen}")
    finally:
        xvfb.terminate()
        xvfb.wait()
    return c.report()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
