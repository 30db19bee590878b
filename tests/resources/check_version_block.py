# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Compiles the configured resource script with windres, links it into a resource-only DLL and
checks what Windows reads from it: the version block's numbers and strings, its translation,
and the six-image icon group. Reads it with Debian's pefile and icoutils (run with Debian's
python3).

Usage: check_version_block.py WINDRES LD RC_FILE ICO_FILE VERSION OUT_DIR
VERSION has four dot-separated numbers, for example 1.0.0.0.
"""

import subprocess
import sys
from pathlib import Path

import pefile

from pe_resources import Checker, check_icon_group, check_version


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
        print(f"FAIL: {command[0]} exited with {done.returncode}")
    return done.returncode == 0


def main(argv):
    windres, ld, rc_file, ico_file, version, out_dir = argv[1:7]
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    obj = out / "inverse-involute-res.o"
    dll = out / "inverse-involute-res.dll"
    for f in (obj, dll):
        f.unlink(missing_ok=True)
    if not (run([windres, "--input", rc_file, "--input-format", "rc", "--output", str(obj),
                 "--output-format", "coff"])
            and run([ld, "--dll", "-e", "0", "-o", str(dll), str(obj)])):
        return 1
    c = Checker()
    pe = pefile.PE(str(dll))
    check_version(c, pe, version)
    check_icon_group(c, dll, ico_file, out / "icons")
    for f in c.failures:
        print("FAIL:", f)
    if not c.failures:
        print(f"{rc_file}: version block and icon group OK")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
