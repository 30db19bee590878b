# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the uninstaller's version block call it an uninstaller.

NSIS gives the uninstaller the installer's version block, whose FileDescription ends in
安装程序 (installer). makensis runs this on the uninstaller it has just written (!uninstfinalize),
before it packs it into the installer: the description becomes 卸载程序 (uninstaller), of the same
length, so nothing else in the file moves. The file's integrity check (a CRC-32 of all but its
first 512 bytes, in its last four) is then written anew.

Usage: uninstaller_description.py UNINSTALLER_EXE
"""
import struct
import sys
import zlib

INSTALLER = "安装程序".encode("utf-16-le")
UNINSTALLER = "卸载程序".encode("utf-16-le")
UNCHECKED = 512  # the headers ahead of what the integrity check covers


def checksum(data):
    return zlib.crc32(data[UNCHECKED:-4])


def main(path):
    with open(path, "rb") as f:
        data = f.read()
    found = data.count(INSTALLER)
    if found != 1:
        print(f"uninstaller_description: {found} descriptions in {path}, expected 1",
              file=sys.stderr)
        return 1
    if struct.unpack("<I", data[-4:])[0] != checksum(data):
        print(f"uninstaller_description: {path} does not end in its integrity check",
              file=sys.stderr)
        return 1
    patched = data.replace(INSTALLER, UNINSTALLER)[:-4]
    with open(path, "wb") as f:
        f.write(patched + struct.pack("<I", checksum(patched + b"\0\0\0\0")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
