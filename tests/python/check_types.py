# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The package's type hints, read by mypy --strict: the package itself (its hints agree with its
code and with the native half's stub), and a client whose every call must have the type its
assert_type states.

Usage: check_types.py PACKAGE_DIR
"""

import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent


def mypy(*arguments, cwd):
    return subprocess.run([sys.executable, "-m", "mypy", "--strict", "--no-incremental",
                           "--cache-dir", "/dev/null", *arguments],
                          cwd=cwd, capture_output=True, text=True)


def main():
    package = pathlib.Path(sys.argv[1]).resolve()
    c = Checker()
    itself = mypy("-p", package.name, cwd=package.parent)
    c.check(itself.returncode == 0, f"mypy on the package:\n{itself.stdout}{itself.stderr}")
    client = mypy(str(HERE / "typed_client.py"), cwd=package.parent)
    c.check(client.returncode == 0, f"mypy on typed_client.py:\n{client.stdout}{client.stderr}")
    return c.report("mypy --strict: the package and its typed client check")


if __name__ == "__main__":
    sys.exit(main())
