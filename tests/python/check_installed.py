# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Python module as its users get it: installed by component (python, and the C library's
library component it needs) into a staging folder, it holds just the package's files and its metadata, in
the folder where Debian's python3 finds Debian's packages, and importlib.metadata finds the
version there; its native half links the C library and
no Qt, carries no run path into the build, and calls the library's functions rather than holding
the core; and the module's tests pass against it, with PYTHONPATH and LD_LIBRARY_PATH set to the
staging folder as a user would set them.

Usage: check_installed.py BUILD_DIR WORK_DIR
"""

import importlib.machinery
import os
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from checker import Checker  # noqa: E402
from staging import check_metadata, install_components, run  # noqa: E402

SUITES = ["test_values", "test_arrays", "test_conventions", "test_package"]
# The functions the module calls; the warnings' texts it takes from the header, not by a call.
LIBRARY_FUNCTIONS = {"inverse_involute_solve", "inverse_involute_involute",
                     "inverse_involute_solve_text", "inverse_involute_text_value",
                     "inverse_involute_precise", "inverse_involute_precise_array"}


def main():
    build, work = (pathlib.Path(a) for a in sys.argv[1:3])
    c = Checker()
    staged = install_components(c, build, work, ("library", "python"))
    if staged is None:
        return c.report()
    stage, prefix = staged
    site = prefix / "lib/python3/dist-packages"
    package = site / "inverse_involute"
    native_name = "_inverse_involute" + importlib.machinery.EXTENSION_SUFFIXES[0]
    expected = sorted(["__init__.py", "_inverse_involute.pyi", "py.typed", native_name])
    python_files = sorted(str(p.relative_to(package)) for p in package.rglob("*")) \
        if package.is_dir() else []
    c.check(python_files == expected,
            f"{package.relative_to(stage)} holds {python_files}, expected {expected}")
    # Beside the package, only its metadata (check_metadata), the library and each Debian
    # package's copyright and changelog.
    docs = prefix / "share/doc"
    outside = [str(p.relative_to(stage)) for p in stage.rglob("*")
               if p.is_file() and package not in p.parents and "libinverse-involute" not in p.name
               and not (p.parent.parent == site and p.parent.name.endswith(".dist-info")
                        and p.name == "METADATA")
               and not (p.parent.parent == docs and p.name in ("copyright", "changelog.gz"))]
    c.check(not outside, f"the python component installed {outside} outside its package")
    native = package / native_name
    if not native.is_file():
        return c.report()

    dynamic = run(["readelf", "-d", str(native)]).stdout
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.*)\]", dynamic)
    c.check("libinverse-involute.so.1" in needed, f"{native_name} needs {needed}")
    c.check(not [n for n in needed if n.startswith(("libQt", "libpython"))],
            f"{native_name} links {needed}")
    c.check("RPATH" not in dynamic and "RUNPATH" not in dynamic,
            f"{native_name} carries a run path: {dynamic}")
    undefined = {word.split("@")[0] for word in
                 run(["nm", "-D", "--undefined-only", str(native)]).stdout.split()}
    c.check(LIBRARY_FUNCTIONS <= undefined,
            f"{native_name} does not call {sorted(LIBRARY_FUNCTIONS - undefined)} from the library")
    core = [line for line in run(["nm", "-C", str(native)]).stdout.splitlines()
            if re.search(r"\b(calculator|solver|numeric)::", line)]
    c.check(not core, f"{native_name} holds the core itself: {core[:5]}")

    library = next(stage.rglob("libinverse-involute.so.1"))
    version = check_metadata(c, sys.executable, site, library.parent)
    suite_env = dict(os.environ, PYTHONPATH=str(site), LD_LIBRARY_PATH=str(library.parent),
                     INVCALC_C_LIBRARY=str(library), INVCALC_PYTHON_PACKAGE=str(package),
                     PYTHONDONTWRITEBYTECODE="1")
    suites = run([sys.executable, "-m", "unittest", *SUITES], cwd=HERE, env=suite_env)
    print(suites.stderr.strip().splitlines()[-3:] if suites.returncode == 0 else suites.stderr)
    c.check(suites.returncode == 0, f"the module's tests failed against {package}")
    return c.report(f"{len(python_files)} files in {package.relative_to(stage)}, "
                    f"importlib.metadata.version() {version}; "
                    f"links {', '.join(needed)}; the module's tests pass there")


if __name__ == "__main__":
    sys.exit(main())
