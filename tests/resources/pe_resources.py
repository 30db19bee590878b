# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Windows reads from the resources of a PE file (the program, or a resource DLL linked
from the compiled resource script), read with Debian's pefile and icoutils: the version block's
numbers and strings, its translation, the manifest, and the six-image icon group.
"""

import subprocess
from pathlib import Path

import pefile

from icon_formats import icotool

RT_GROUP_ICON = 14
RT_ICON = 3
RT_VERSION = 16
RT_MANIFEST = 24
LANG_ZH_CN = 0x0804
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
VOS_NT_WINDOWS32 = 0x40004
VFT_APP = 1
STRING_TABLE = b"080404b0"
ICON_IMAGES = 6


def expected_strings(version):
    return {
        "Comments": "Orvenda的反渐开线函数",
        "CompanyName": "Orvenda",
        "FileDescription": "Orvenda的反渐开线函数",
        "FileVersion": version,
        "InternalName": "inverse-involute",
        "LegalCopyright": "版权所有 © 2026 Orvenda",
        "LegalTrademarks": "Orvenda自定义函数系列程序",
        "OriginalFilename": "inverse-involute.exe",
        "ProductName": "反渐开线函数",
        "ProductVersion": version,
    }


def resources(pe):
    """(type, name, language, payload) of every resource."""
    found = []
    directory = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    if directory is None:
        return found
    for kind in directory.entries:
        for name in kind.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found.append((kind.id, name.id, language.id,
                              pe.get_data(data.OffsetToData, data.Size)))
    return found


def single(c, found, kind, what):
    """The one resource of this kind, checked to be number 1."""
    matching = [r for r in found if r[0] == kind]
    if not c.check(len(matching) == 1, f"{len(matching)} {what}s, expected 1"):
        return None
    c.check(matching[0][1] == 1, f"{what} is named {matching[0][1]!r}, expected 1")
    return matching[0]


def check_version(c, pe, version):
    found = single(c, resources(pe), RT_VERSION, "version resource")
    if found is None:
        return
    c.check(found[2] == LANG_ZH_CN, f"version resource language {found[2]:#06x}")
    if not c.check(getattr(pe, "VS_FIXEDFILEINFO", None), "no fixed file info"):
        return
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = [int(n) for n in version.split(".")]
    ms = (numbers[0] << 16) | numbers[1]
    ls = (numbers[2] << 16) | numbers[3]
    c.check(fixed.Signature == FIXED_FILE_INFO_SIGNATURE, f"signature {fixed.Signature:#x}")
    c.check((fixed.FileVersionMS, fixed.FileVersionLS) == (ms, ls),
            f"FILEVERSION {fixed.FileVersionMS:#x},{fixed.FileVersionLS:#x}")
    c.check((fixed.ProductVersionMS, fixed.ProductVersionLS) == (ms, ls),
            f"PRODUCTVERSION {fixed.ProductVersionMS:#x},{fixed.ProductVersionLS:#x}")
    c.check(fixed.FileFlags == 0, f"FILEFLAGS {fixed.FileFlags:#x}, expected a release build")
    c.check(fixed.FileOS == VOS_NT_WINDOWS32, f"FILEOS {fixed.FileOS:#x}")
    c.check(fixed.FileType == VFT_APP, f"FILETYPE {fixed.FileType:#x}")

    infos = {info.Key: info for info in pe.FileInfo[0]} if getattr(pe, "FileInfo", None) else {}
    strings = infos.get(b"StringFileInfo")
    if c.check(strings is not None, "no StringFileInfo block"):
        tables = [t.LangID for t in strings.StringTable]
        c.check(tables == [STRING_TABLE], f"string tables {tables}, expected [{STRING_TABLE!r}]")
        if tables == [STRING_TABLE]:
            got = {k.decode(): v.decode() for k, v in strings.StringTable[0].entries.items()}
            wanted = expected_strings(version)
            for key in sorted(wanted.keys() | got.keys()):
                c.check(got.get(key) == wanted.get(key),
                        f"string {key!r} is {got.get(key)!r}, expected {wanted.get(key)!r}")
    variables = infos.get(b"VarFileInfo")
    if c.check(variables is not None, "no VarFileInfo block"):
        translations = [v.entry.get(b"Translation") for v in variables.Var]
        c.check(translations == ["0x0804 0x04b0"],
                f"Translation {translations}, expected Chinese (PRC), Unicode")


def check_icon_group(c, path, ico_path, work):
    """Icon group 1 holds the six images of the .ico file, pixel for pixel."""
    listing = subprocess.run(["wrestool", "-l", str(path)], check=True, capture_output=True,
                             text=True).stdout.splitlines()
    groups = [line for line in listing if line.startswith("--type=14 ")]
    icons = [line for line in listing if line.startswith("--type=3 ")]
    c.check(len(groups) == 1 and groups[0].startswith("--type=14 --name=1 "),
            f"icon groups {groups}, expected group 1 alone")
    c.check(len(icons) == ICON_IMAGES, f"{len(icons)} icon images, expected {ICON_IMAGES}")
    work = Path(work)
    work.mkdir(parents=True, exist_ok=True)
    extracted = work / "group.ico"
    subprocess.run(["wrestool", "-x", "--type=14", "--name=1", "-o", str(extracted), str(path)],
                   check=True, capture_output=True)
    c.check(icotool("-l", extracted) == icotool("-l", ico_path),
            f"icon group lists {icotool('-l', extracted)!r}, the .ico {icotool('-l', ico_path)!r}")
    images = {}
    for tag, ico in (("group", extracted), ("file", ico_path)):
        folder = work / tag
        folder.mkdir(exist_ok=True)
        for old in folder.glob("*.png"):
            old.unlink()
        icotool("-x", "-o", folder, ico)
        # Named <file>_<index>_<w>x<h>x<bpp>.png: the part after the file name is the image.
        images[tag] = {p.name.rsplit("_", 2)[-2] + "_" + p.name.rsplit("_", 2)[-1]: p.read_bytes()
                       for p in folder.glob("*.png")}
    c.check(len(images["file"]) == ICON_IMAGES, f"the .ico holds {len(images['file'])} images")
    for name in sorted(images["file"]):
        c.check(images["group"].get(name) == images["file"][name],
                f"icon group image {name} differs from the .ico's")


def manifest(c, pe):
    found = single(c, resources(pe), RT_MANIFEST, "manifest")
    return found[3] if found else None
