# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Packs the extension's files into an .oxt (a zip) that depends on their contents alone: fixed
order, fixed time stamps, no owners or access times.

Usage: pack_oxt.py OXT FOLDER FILE...
"""

import sys
import zipfile
from pathlib import Path

STAMP = (2026, 1, 1, 0, 0, 0)


def main(argv):
    oxt, folder, files = Path(argv[1]), Path(argv[2]), argv[3:]
    partial = oxt.with_suffix(".partial")
    with zipfile.ZipFile(partial, "w") as archive:
        for name in files:
            entry = zipfile.ZipInfo(name, STAMP)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            archive.writestr(entry, (folder / name).read_bytes())
    partial.replace(oxt)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
