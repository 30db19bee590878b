# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Calc add-in as users get it from the packages: the components library, python and calc
installed into a staging folder; the calc component holds the unpacked extension alone, in the
folder Debian's LibreOffice takes bundled extensions from (BUNDLED_EXTENSIONS of its lounorc),
with the same files as the .oxt; the .oxt's bytes depend on the files' contents alone; and
LibreOffice, told that the staged folder is its bundled extensions' folder and with the staged
module on PYTHONPATH, loads the add-in from there and recalculates the sheet of check_sheet.py.

Usage: check_installed.py BUILD_DIR WORK_DIR OXT PACK_OXT C_LIBRARY_NAME
"""

import configparser
import os
import pathlib
import shutil
import sys
import time
import zipfile

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
from c_library import CLibrary  # noqa: E402
from check_sheet import check_sheet  # noqa: E402
from checker import Checker  # noqa: E402
from office import PrivateOffice  # noqa: E402
from staging import install_components, run  # noqa: E402

LIBREOFFICE = pathlib.Path("/usr/lib/libreoffice")
EXTENSION = "inverse-involute"
FILES = sorted(["META-INF/manifest.xml", "description.xml", "inverse-involute.rdb",
                "inverse_involute_calc.components", "inverse_involute_calc.py",
                "CalcFunctions.xcu"])


def bootstrap(path, key):
    """A value of a LibreOffice bootstrap (.rc) file."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path)
    return parser["Bootstrap"][key]


def debian_bundled_extensions():
    """Where Debian's LibreOffice takes bundled extensions from, as its own files say."""
    base = bootstrap(LIBREOFFICE / "program/fundamentalrc", "BRAND_BASE_DIR")
    bundled = bootstrap(LIBREOFFICE / "program/lounorc", "BUNDLED_EXTENSIONS")
    return pathlib.Path(bundled.replace("$BRAND_BASE_DIR", base).removeprefix("file://"))


def main():
    build, work, oxt, pack_oxt = (pathlib.Path(a) for a in sys.argv[1:5])
    library_name = sys.argv[5]
    c = Checker()
    staged = install_components(c, build, work, ("library", "python", "calc"))
    if staged is None:
        return c.report()
    stage, prefix = staged

    # The packages install below /usr: the add-in then lands in LibreOffice's own folder.
    wanted = debian_bundled_extensions().relative_to("/usr") / EXTENSION
    calc_files = sorted(str(p.relative_to(prefix / wanted)) for p in (prefix / wanted).rglob("*")
                        if p.is_file()) if (prefix / wanted).is_dir() else []
    c.check(calc_files == FILES, f"{wanted} holds {calc_files}, expected {FILES}")
    extension = prefix / wanted
    with zipfile.ZipFile(oxt) as packed:
        order = packed.namelist()
        c.check(sorted(order) == FILES, f"the .oxt holds {order}")
        for name in FILES:
            if (extension / name).is_file():
                c.check(packed.read(name) == (extension / name).read_bytes(),
                        f"{name} differs between the .oxt and the installed folder")

    # The same files with other time stamps pack into the same bytes.
    copy = work / "repacked"
    shutil.copytree(extension, copy)
    later = time.time() + 86400
    for path in copy.rglob("*"):
        os.utime(path, (later, later))
    repacked = work / "repacked.oxt"
    packed = run([sys.executable, str(pack_oxt), str(repacked), str(copy), *order])
    c.check(packed.returncode == 0 and repacked.read_bytes() == oxt.read_bytes(),
            f"packing the files again gave other bytes {packed.stderr}")

    site = prefix / "lib/python3/dist-packages"
    library = next(stage.rglob(library_name))
    office = PrivateOffice(work / "office", bundled=extension.parent, python_path=[site],
                           library_path=[library.parent])
    summary = check_sheet(c, office, CLibrary(str(library)), work)
    return c.report(f"{len(calc_files)} files in {wanted}; loaded from there: {summary}")


if __name__ == "__main__":
    sys.exit(main())
