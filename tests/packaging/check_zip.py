# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the portable zip of the Windows program: one folder named after the archive, holding
the program exactly as built and the licence with Windows line ends, nothing else.

Usage: check_zip.py PACKAGES_DIR BASENAME PROGRAM LICENSE
"""

import sys
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402


def main(argv):
    packages, basename, program, licence = argv[1], argv[2], Path(argv[3]), Path(argv[4])
    archive = Path(packages) / f"{basename}.zip"
    c = Checker()
    if not archive.is_file():
        return c.fail(f"no portable archive {archive}")
    with zipfile.ZipFile(archive) as z:
        names = sorted(i.filename for i in z.infolist() if not i.is_dir())
        wanted = sorted(f"{basename}/{n}" for n in ("inverse-involute.exe", "LICENSE.txt"))
        if c.check(names == wanted, f"{archive.name} holds {names}, expected {wanted}"):
            c.check(z.read(f"{basename}/inverse-involute.exe") == program.read_bytes(),
                    f"the archived program differs from {program}")
            text = licence.read_text(encoding="utf-8").replace("\n", "\r\n").encode("utf-8")
            c.check(z.read(f"{basename}/LICENSE.txt") == text,
                    "LICENSE.txt is not the licence with Windows line ends")
    return c.report(f"{archive.name}: {', '.join(names)}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
