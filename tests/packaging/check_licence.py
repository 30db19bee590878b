# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks that every place which states the program's licence or its owner says the same: the
LICENSE file, the AppStream metainfo, the default ownership line of the About box, the version
block's copyright and, when given, the Debian copyright file (which also states the metainfo's
own licence).

Usage: check_licence.py SOURCE_DIR RC_FILE [DEBIAN_COPYRIGHT]
RC_FILE is the configured resource script with the version block.
"""

import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402

SPDX = "GPL-3.0-or-later"
# The same licence as Debian's copyright format names it, and in the About box's words.
DEBIAN_NAMES = {"GPL-3.0-or-later", "GPL-3+"}
ABOUT_WORDS = "GNU 通用公共许可证第 3 版或更新版本"
DEBIAN_TEXT = Path("/usr/share/common-licenses/GPL-3")
OWNER = "Orvenda"


def main(argv):
    source = Path(argv[1])
    rc_file = Path(argv[2])
    copyright_file = Path(argv[3]) if len(argv) > 3 else None
    c = Checker()
    check = c.check
    licence = (source / "LICENSE").read_text(encoding="utf-8")
    head = [line.strip() for line in licence.splitlines()[:2]]
    check(head == ["GNU GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007"],
          f"LICENSE starts with {head}, not the GPL version 3")
    if DEBIAN_TEXT.is_file():
        check(licence == DEBIAN_TEXT.read_text(encoding="utf-8"),
              f"LICENSE differs from {DEBIAN_TEXT}")

    metainfo = ET.parse(source / "resources" / "org.orvenda.InverseInvolute.metainfo.xml")
    project = metainfo.getroot().findtext("project_license")
    check(project == SPDX, f"metainfo project_license {project!r}, expected {SPDX}")

    years = {}
    settings = (source / "src" / "window" / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r'set\(INVCALC_OWNER_LINE "([^"]*)"', settings)
    if check(found, "no default INVCALC_OWNER_LINE in src/window/CMakeLists.txt"):
        line = found.group(1)
        check(ABOUT_WORDS in line, f"ownership line {line!r} does not name {ABOUT_WORDS}")
        check("保留所有权利" not in line, f"ownership line {line!r} reserves all rights")
        years["ownership line"] = re.findall(rf"© ([0-9–-]+) {OWNER}", line)

    script = rc_file.read_text(encoding="utf-8")
    years["version block"] = re.findall(rf'"LegalCopyright", "版权所有 © ([0-9–-]+) {OWNER}"',
                                        script)

    if copyright_file is not None:
        text = copyright_file.read_text(encoding="utf-8")
        stanzas = [s for s in re.split(r"\n\s*\n", text) if s.strip()]
        files = [s for s in stanzas if re.search(r"^Files: \*$", s, re.M)]
        if check(len(files) == 1, f"{copyright_file.name}: {len(files)} 'Files: *' stanzas"):
            names = re.findall(r"^License: (\S+)", files[0], re.M)
            check(names and names[0] in DEBIAN_NAMES,
                  f"{copyright_file.name}: Files: * under {names}, expected one of {DEBIAN_NAMES}")
            years["Debian copyright"] = re.findall(rf"^Copyright: ([0-9–-]+) {OWNER}", files[0],
                                                   re.M)
        # The metainfo's own licence, which AppStream wants permissive, is stated for it alone.
        metadata = metainfo.getroot().findtext("metadata_license")
        own = [s for s in stanzas if re.search(r"^Files: .*\.metainfo\.xml$", s, re.M)]
        names = re.findall(r"^License: (\S+)", own[0], re.M) if len(own) == 1 else []
        check(names == [metadata],
              f"{copyright_file.name}: metainfo under {names}, its metadata_license {metadata}")

    for where, found_years in years.items():
        check(len(found_years) == 1, f"{where}: {len(found_years)} '© YEARS {OWNER}' found")
    distinct = {y[0] for y in years.values() if len(y) == 1}
    check(len(distinct) <= 1, f"the years differ: {years}")

    return c.report(lambda: f"{SPDX} and {OWNER} {distinct.pop() if distinct else ''} "
                    f"everywhere: {', '.join(['LICENSE', 'metainfo'] + list(years))}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
