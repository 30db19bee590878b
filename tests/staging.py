# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Components of the build installed as their packages install them, into a staging folder:
`cmake --install --component` with DESTDIR, below the build's own install prefix."""

import os
import re
import shutil
import subprocess


def run(command, **kwargs):
    """A command's run, its output captured as text."""
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def install_components(checker, build, work, components):
    """Empties WORK and installs COMPONENTS of the build in BUILD into WORK/stage. Returns
    (the staging folder, the install prefix's folder in it); None once CHECKER has been told
    which component failed (the caller then returns checker.report())."""
    shutil.rmtree(work, ignore_errors=True)
    stage = work / "stage"
    env = dict(os.environ, DESTDIR=str(stage))
    for component in components:
        done = run(["cmake", "--install", str(build), "--component", component], env=env)
        if done.returncode != 0:
            print(done.stderr)
            checker.check(False, f"installing the {component} component failed")
            return None
    cache = (build / "CMakeCache.txt").read_text(encoding="utf-8")
    prefix = re.search(r"^CMAKE_INSTALL_PREFIX:PATH=(.*)$", cache, re.M).group(1)
    return stage, stage / prefix.lstrip("/")
