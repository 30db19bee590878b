"""Reads the built Windows program and checks what Windows will see in it: a 32-bit GUI
executable for i386 that needs no DLL beyond Windows' own, its application manifest, and the
same version block and six-image icon group that the resource tests expect of the compiled
resource script.

Usage: check_executable.py EXE ICO_FILE VERSION
VERSION has four dot-separated numbers, for example 1.0.0.0.
"""

import struct
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "resources"))
from check_version_block import Checker, check_icon_group, check_version  # noqa: E402

IMAGE_FILE_MACHINE_I386 = 0x14C
PE32_MAGIC = 0x10B
SUBSYSTEM_WINDOWS_GUI = 2
RESOURCE_DIRECTORY = 2
IMPORT_DIRECTORY = 1
RT_MANIFEST = 24
MANIFEST_ID = 1
# What every Windows installation has; the C and C++ runtimes must be linked in, not beside.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll",
               "advapi32.dll", "shell32.dll", "version.dll", "ntdll.dll", "ole32.dll"}
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"


class PeFile:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        (pe_at,) = struct.unpack_from("<I", data, 0x3C)
        if data[pe_at:pe_at + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        coff = pe_at + 4
        (self.machine, sections, _time, _symbols, _count, optional_size,
         self.characteristics) = struct.unpack_from("<HHIIIHH", data, coff)
        optional = coff + 20
        (self.magic,) = struct.unpack_from("<H", data, optional)
        (self.subsystem,) = struct.unpack_from("<H", data, optional + 68)
        (directories,) = struct.unpack_from("<I", data, optional + 92)
        self.directories = [struct.unpack_from("<II", data, optional + 96 + 8 * i)
                            for i in range(directories)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, virtual_size, rva, raw_size, raw_at = struct.unpack_from(
                "<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0"), rva, max(virtual_size, raw_size), raw_at))

    def offset(self, rva):
        for _name, start, size, raw_at in self.sections:
            if start <= rva < start + size:
                return raw_at + rva - start
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def c_string(self, at):
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def imported_dlls(self):
        rva, size = self.directories[IMPORT_DIRECTORY]
        names = []
        at = self.offset(rva) if size else None
        while at is not None:
            lookup, _time, _chain, name_rva, thunk = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name_rva or thunk):
                break
            names.append(self.c_string(self.offset(name_rva)))
            at += 20
        return names

    def resources(self):
        """Returns a list of (type, name, language, payload), as parse_res does for .res files."""
        rva, size = self.directories[RESOURCE_DIRECTORY]
        if not size:
            return []
        base = self.offset(rva)
        found = []

        def key(entry_name):
            if entry_name & 0x80000000:
                at = base + (entry_name & 0x7FFFFFFF)
                (length,) = struct.unpack_from("<H", self.data, at)
                return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            return entry_name

        def walk(at, path):
            _flags, _time, _major, _minor, named, numbered = struct.unpack_from(
                "<IIHHHH", self.data, at)
            for i in range(named + numbered):
                entry_name, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                here = path + [key(entry_name)]
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF), here)
                else:
                    data_rva, length, _codepage, _reserved = struct.unpack_from(
                        "<IIII", self.data, base + target)
                    start = self.offset(data_rva)
                    found.append((here[0], here[1], here[2], self.data[start:start + length]))

        walk(base, [])
        return found


def check_manifest(c, resources):
    manifests = [r for r in resources if r[0] == RT_MANIFEST]
    if not c.check(len(manifests) == 1, f"{len(manifests)} manifests, expected 1"):
        return
    _, name, _, payload = manifests[0]
    c.check(name == MANIFEST_ID, f"manifest is named {name!r}, expected {MANIFEST_ID}")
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
    exe, ico_file, version = argv[1:4]
    c = Checker()
    try:
        pe = PeFile(Path(exe).read_bytes())
    except (OSError, ValueError) as e:
        print(f"FAIL: {exe}: {e}")
        return 1
    c.check(pe.magic == PE32_MAGIC, f"optional header magic {pe.magic:#x}, expected PE32 0x10b")
    c.check(pe.machine == IMAGE_FILE_MACHINE_I386, f"machine {pe.machine:#x}, expected i386")
    c.check(pe.subsystem == SUBSYSTEM_WINDOWS_GUI, f"subsystem {pe.subsystem}, expected GUI (2)")
    dlls = pe.imported_dlls()
    foreign = [d for d in dlls if d.lower() not in SYSTEM_DLLS]
    c.check(dlls and not foreign, f"imports {foreign} beside Windows' own DLLs")
    resources = pe.resources()
    check_version(c, resources, version)
    check_icon_group(c, resources, Path(ico_file))
    check_manifest(c, resources)
    for f in c.failures:
        print("FAIL:", f)
    if not c.failures:
        print(f"{exe}: PE32 GUI i386, imports {', '.join(dlls)}; "
              "version block, icon group and manifest OK")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
