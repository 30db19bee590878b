# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Installs the build into a scratch prefix and checks the desktop integration there: every file
in its freedesktop place, the desktop entry and metainfo pointing at the installed program and
icon, and appstreamcli's check of the installed tree as a whole.

Usage: check_install_tree.py CMAKE BUILD_DIR WORK_DIR APP_ID EXECUTABLE APPSTREAMCLI
"""

import configparser
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402


def main(argv):
    cmake, build_dir, work_dir, app_id, executable, appstreamcli = argv[1:7]
    root = Path(work_dir)
    shutil.rmtree(root, ignore_errors=True)
    prefix = root / "usr"
    c = Checker()
    check = c.check
    run = subprocess.run([cmake, "--install", build_dir, "--prefix", str(prefix)],
                         capture_output=True, text=True)
    if run.returncode != 0:
        return c.fail("cmake --install failed", run.stdout + run.stderr)

    share = prefix / "share"
    desktop = share / "applications" / f"{app_id}.desktop"
    metainfo = share / "metainfo" / f"{app_id}.metainfo.xml"
    wanted = [prefix / "bin" / executable, desktop, metainfo,
              share / "icons" / "hicolor" / "scalable" / "apps" / f"{app_id}.svg"]
    wanted += [share / "icons" / "hicolor" / f"{s}x{s}" / "apps" / f"{app_id}.png"
               for s in (16, 32, 48)]
    for path in wanted:
        check(path.is_file(), f"not installed: {path.relative_to(root)}")

    if desktop.is_file():
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop, encoding="utf-8")
        group = entry["Desktop Entry"]
        command = group.get("Exec", "").split()
        check(command and (prefix / "bin" / command[0]).is_file(),
              f"Exec={group.get('Exec')} does not name the installed program")
        check(group.get("Icon") == app_id, f"Icon={group.get('Icon')}, expected {app_id}")

    if metainfo.is_file():
        component = ET.parse(metainfo).getroot()
        check(component.findtext("id") == app_id, f"metainfo id {component.findtext('id')}")
        check(component.findtext("launchable") == desktop.name,
              f"metainfo launchable {component.findtext('launchable')}, expected {desktop.name}")
        check(component.findtext("provides/binary") == executable,
              f"metainfo binary {component.findtext('provides/binary')}")

    tree = subprocess.run([appstreamcli, "validate-tree", "--no-net", str(root)],
                          capture_output=True, text=True)
    if not check(tree.returncode == 0, f"appstreamcli validate-tree exited {tree.returncode}"):
        print(tree.stdout + tree.stderr)

    return c.report(f"installed tree under {root} OK")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
