# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the portable zip of the Windows program: one folder named after the archive, holding
the program exactly as built and the licence with Windows line ends, nothing else.

Usage: check_zip.py PACKAGES_DIR BASENAME PROGRAM LICENSE
"""

import sys
import zipfile
from pathlib import Path


def main(argv):
    packages, basename, program, licence = argv[1], argv[2], Path(argv[3]), Path(argv[4])
    archive = Path(packages) / f"{basename}.zip"
    if not archive.is_file():
        print(f"FAIL: no portable archive {archive}")
        return 1
    failures = []
    with zipfile.ZipFile(archive) as z:
        names = sorted(i.filename for i in z.infolist() if not i.is_dir())
        wanted = sorted(f"{basename}/{n}" for n in ("inverse-involute.exe", "LICENSE.txt"))
        if names != wanted:
            failures.append(f"{archive.name} holds {names}, expected {wanted}")
        else:
            if z.read(f"{basename}/inverse-involute.exe") != program.read_bytes():
                failures.append(f"the archived program differs from {program}")
            text = licence.read_text(encoding="utf-8").replace("\n", "\r\n").encode("utf-8")
            if z.read(f"{basename}/LICENSE.txt") != text:
                failures.append("LICENSE.txt is not the licence with Windows line ends")
    for f in failures:
        print("FAIL:", f)
    if not failures:
        print(f"{archive.name}: {', '.join(names)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
