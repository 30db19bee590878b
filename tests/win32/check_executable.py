# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads the built Windows program and checks what Windows will see in it: a 32-bit GUI
executable for i386 that needs no DLL beyond Windows' own, its application manifest, and the
same version block and six-image icon group that the resource tests expect of the compiled
resource script. Reads it with Debian's pefile and icoutils (run with Debian's python3).
With --console, the console companion instead: the same, but for the console subsystem and
with no manifest (it makes no window).

Usage: check_executable.py EXE ICO_FILE VERSION WORK_DIR [--console]
VERSION has four dot-separated numbers, for example 1.0.0.0.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import pefile

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "resources"))
from checker import Checker  # noqa: E402
from pe_resources import check_icon_group, check_version, manifest  # noqa: E402

# What every Windows installation has; the C and C++ runtimes must be linked in, not beside.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll",
               "advapi32.dll", "shell32.dll", "version.dll", "ntdll.dll", "ole32.dll"}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"


def check_manifest(c, payload):
    try:
        root = ElementTree.fromstring(payload)
    except ElementTree.ParseError as e:
        c.check(False, f"manifest is not XML: {e}")
        return
    controls = [a for a in root.iter(f"{ASM_V1}assemblyIdentity")
                if a.get("name") == "Microsoft.Windows.Common-Controls"]
    c.check(len(controls) == 1 and controls[0].get("version") == "6.0.0.0",
            "no dependency on Common Controls 6.0.0.0")
    levels = [e.get("level") for e in root.iter() if e.tag.endswith("requestedExecutionLevel")]
    c.check(levels == ["asInvoker"], f"requested execution levels {levels}")
    awareness = [e.text or "" for e in root.iter() if e.tag.endswith("}dpiAwareness")]
    c.check(len(awareness) == 1 and awareness[0].split(",")[0].strip() == "PerMonitorV2",
            f"dpiAwareness {awareness}, expected PerMonitorV2 first")
    aware = [e.text or "" for e in root.iter() if e.tag.endswith("}dpiAware")]
    c.check(aware == ["true/pm"], f"dpiAware {aware}, expected true/pm for older systems")
    c.check(all(e.tag.startswith(ASM_V3) for e in root.iter() if e.tag.endswith("application")
                and e.find(f"{ASM_V3}windowsSettings") is not None),
            "windowsSettings outside asmv3:application")


def main(argv):
    exe, ico_file, version, work = argv[1:5]
    console = "--console" in argv[5:]
    c = Checker()
    try:
        pe = pefile.PE(exe)
    except (OSError, pefile.PEFormatError) as e:
        return c.fail(f"{exe}: {e}")
    magic = pe.OPTIONAL_HEADER.Magic
    machine = pe.FILE_HEADER.Machine
    subsystem = pe.OPTIONAL_HEADER.Subsystem
    c.check(magic == pefile.OPTIONAL_HEADER_MAGIC_PE, f"optional header magic {magic:#x}, not PE32")
    c.check(machine == pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"], f"machine {machine:#x}")
    kind = "CUI" if console else "GUI"
    c.check(subsystem == pefile.SUBSYSTEM_TYPE[f"IMAGE_SUBSYSTEM_WINDOWS_{kind}"],
            f"subsystem {subsystem}, expected {kind}")
    dlls = [entry.dll.decode() for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])]
    foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
    c.check(dlls and not foreign, f"imports {foreign} beside Windows' own DLLs")
    check_version(c, pe, version)
    check_icon_group(c, exe, ico_file, work)
    if console:
        # The command line alone: no window, no form runtime.
        windowing = [d for d in dlls if d.lower() in ("user32.dll", "gdi32.dll", "comctl32.dll")]
        c.check(not windowing, f"the console program imports {windowing}")
        return c.report(f"{exe}: PE32 CUI i386, imports {', '.join(dlls)}; "
                        "version block and icon group OK")
    payload = manifest(c, pe)
    if payload is not None:
        check_manifest(c, payload)
    return c.report(f"{exe}: PE32 GUI i386, imports {', '.join(dlls)}; "
                    "version block, icon group and manifest OK")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
