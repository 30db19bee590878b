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

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402
from pe_resources import check_icon_group, check_version  # noqa: E402


def run(c, command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stdout + done.stderr)
    return c.check(done.returncode == 0, f"{command[0]} exited with {done.returncode}")


def main(argv):
    windres, ld, rc_file, ico_file, version, out_dir = argv[1:7]
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    obj = out / "inverse-involute-res.o"
    dll = out / "inverse-involute-res.dll"
    for f in (obj, dll):
        f.unlink(missing_ok=True)
    c = Checker()
    if not (run(c, [windres, "--input", rc_file, "--input-format", "rc", "--output", str(obj),
                    "--output-format", "coff"])
            and run(c, [ld, "--dll", "-e", "0", "-o", str(dll), str(obj)])):
        return c.report()
    pe = pefile.PE(str(dll))
    check_version(c, pe, version)
    check_icon_group(c, dll, ico_file, out / "icons")
    return c.report(f"{rc_file}: version block and icon group OK")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
