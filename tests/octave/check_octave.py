# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Octave's functions invinvolute and involute, run by Debian's octave-cli.

  check_octave.py functions OCTAVE LIBRARY FUNCTIONS_DIR WORK
      the functions as built (FUNCTIONS_DIR, their MEX files linked to LIBRARY), on Octave's
      path by addpath; and their .m files alone, which hold only the help;
  check_octave.py package OCTAVE LIBRARY TARBALL WORK
      the package for pkg install: installed into a prefix of its own under WORK (the user's
      own packages are left alone), loaded with pkg load, and uninstalled again. Its MEX files
      hold the core: they link no libinverse-involute.

Either way the suites of harness.py run against them, LIBRARY the oracle.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from checker import Checker  # noqa: E402
from harness import OCTAVE_TIMEOUT, check_functions  # noqa: E402

NAME = "inverse-involute"
FUNCTIONS = ["invinvolute", "involute"]


def package_setup(work):
    """Octave statements that keep pkg to folders and lists of WORK's own."""
    return (f"pkg prefix {work}/share {work}/arch; pkg local_list {work}/octave_packages;"
            f" pkg global_list {work}/global_packages")


def octave(binary, statements, work):
    return subprocess.run([binary, "--norc", "--no-history", "--no-window-system", "--quiet",
                           "--eval", statements], capture_output=True, text=True,
                          env=dict(os.environ, HOME=str(work)), timeout=OCTAVE_TIMEOUT)


def check_package(c, binary, library, tarball, work):
    setup = package_setup(work)
    version = re.search(rf"{NAME}-(.+)\.tar\.gz$", tarball.name).group(1)
    installed = octave(binary, f"{setup}; pkg install -local {tarball}; pkg list", work)
    print(installed.stdout, end="")
    if not c.check(installed.returncode == 0 and re.search(
            rf"^\s*{NAME}\s*\|\s*{re.escape(version)}\s*\|", installed.stdout, re.M),
            f"pkg install failed (exit {installed.returncode}):\n{installed.stderr[-3000:]}"):
        return
    # The compiled functions and their help, side by side in the package's folder for them.
    files = sorted(str(p.relative_to(work / "arch")) for p in (work / "arch").rglob("*")
                   if p.is_file())
    folders = {pathlib.Path(f).parent for f in files}
    names = sorted(pathlib.Path(f).name for f in files)
    wanted = sorted(f"{name}{suffix}" for name in FUNCTIONS for suffix in (".m", ".mex"))
    c.check(len(folders) == 1 and names == wanted, f"compiled files {files}")
    for mex in (work / "arch").rglob("*.mex"):
        dynamic = subprocess.run(["readelf", "-d", str(mex)], capture_output=True,
                                 text=True).stdout
        c.check("libinverse-involute" not in dynamic and "RPATH" not in dynamic
                and "RUNPATH" not in dynamic, f"{mex.name} links the C library or has a run path")
    check_functions(c, binary, f"{setup}; pkg load {NAME}", work / "suites", os.environ, library)
    removed = octave(binary, f"{setup}; pkg uninstall {NAME}; disp(exist('invinvolute'))", work)
    c.check(removed.returncode == 0 and removed.stdout.split()[-1:] == ["0"],
            f"after pkg uninstall: exit {removed.returncode}, {removed.stdout!r} "
            f"{removed.stderr[-2000:]!r}")


def check_help_alone(c, binary, functions, work):
    """Each .m file without its MEX file: help is all it holds, so a call says the MEX file is
    missing, with an identifier, rather than answering."""
    alone = work / "help_alone"
    alone.mkdir()
    for name in FUNCTIONS:
        shutil.copy(functions / f"{name}.m", alone)
    calls = " ".join(f"try, {name}(1), catch err, disp(err.identifier), end;" for name in FUNCTIONS)
    ran = octave(binary, f"addpath('{alone}'); {calls}", work)
    c.check(ran.stdout.split() == [f"{name}:missing" for name in FUNCTIONS],
            f"the .m files alone: {ran.stdout!r} {ran.stderr[-2000:]!r}")


def main(argv):
    mode, binary, library, target, work = argv[1:6]
    library, target, work = pathlib.Path(library), pathlib.Path(target), pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    c = Checker()
    if mode == "functions":
        env = dict(os.environ, LD_LIBRARY_PATH=str(library.parent))
        count = check_functions(c, binary, f"addpath('{target}')", work, env, library)
        check_help_alone(c, binary, target, work)
        return c.report(f"{count} values answered as the C library answers them")
    # pkg runs make in the package's src/ with mkoctfile: two compilers at a time.
    os.environ["MAKEFLAGS"] = "-j2"
    check_package(c, binary, library, target, work)
    return c.report(f"{target.name}: installed by pkg, its suites passed, uninstalled")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
