"""Compiles the configured resource script with windres and checks the resulting .res file:
the version block's numbers and strings, its translation, and the six-image icon group.

Usage: check_version_block.py WINDRES RC_FILE ICO_FILE VERSION OUT_DIR
VERSION has four dot-separated numbers, for example 1.0.0.0.
"""

import struct
import subprocess
import sys
from pathlib import Path

from icon_formats import Checker, DibImage, FormatError, parse_ico

RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
LANG_ZH_CN = 0x0804
CODEPAGE_UNICODE = 1200
FIXED_FILE_INFO_SIGNATURE = 0xFEEF04BD
VOS_NT_WINDOWS32 = 0x40004
VFT_APP = 1
ICON_ID = 1
VERSION_ID = 1
STRING_TABLE = "080404b0"
ICON_IMAGES = sorted((s, d) for s in (48, 32, 16) for d in (8, 4))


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


def align4(n):
    return (n + 3) & ~3


def read_id(data, at):
    """A resource type or name: 0xFFFF and an ordinal, or a NUL-terminated UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, at)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    end = at
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[at:end].decode("utf-16-le"), end + 2


def parse_res(data):
    """Returns a list of (type, name, language, payload)."""
    resources = []
    at = 0
    while at < len(data):
        data_size, header_size = struct.unpack_from("<II", data, at)
        rtype, p = read_id(data, at + 8)
        name, p = read_id(data, p)
        p = align4(p)
        _data_version, _flags, language = struct.unpack_from("<IHH", data, p)
        body = at + header_size
        if data_size or rtype != 0:  # the leading empty entry marks a 32-bit .res file
            resources.append((rtype, name, language, data[body:body + data_size]))
        at = align4(body + data_size)
    return resources


class VersionNode:
    """One node of VS_VERSIONINFO: key, type (1 text, 0 binary), value, children."""

    def __init__(self, data, at):
        self.length, value_length, self.type = struct.unpack_from("<HHH", data, at)
        end = at + self.length
        p = at + 6
        key_end = p
        while struct.unpack_from("<H", data, key_end)[0] != 0:
            key_end += 2
        self.key = data[p:key_end].decode("utf-16-le")
        p = align4(key_end + 2)
        value_bytes = value_length * 2 if self.type == 1 else value_length
        self.value = data[p:p + value_bytes]
        p = align4(p + value_bytes)
        self.children = []
        while p < end:
            child = VersionNode(data, p)
            if child.length == 0:
                raise ValueError(f"zero-length node under {self.key!r}")
            self.children.append(child)
            p = align4(p + child.length)

    def text(self):
        text = self.value.decode("utf-16-le")
        if text.endswith("\0"):
            text = text[:-1]
        return text

    def child(self, key):
        found = [c for c in self.children if c.key == key]
        return found[0] if len(found) == 1 else None


def single_resource(c, resources, kind, name_id, what):
    """The language and payload of the one resource of this kind, checked to have its name."""
    found = [r for r in resources if r[0] == kind]
    if not c.check(len(found) == 1, f"{len(found)} {what}s, expected 1"):
        return None
    _, name, language, payload = found[0]
    c.check(name == name_id, f"{what} is named {name!r}, expected {name_id}")
    return language, payload


def check_version(c, resources, version):
    found = single_resource(c, resources, RT_VERSION, VERSION_ID, "version resource")
    if found is None:
        return
    language, payload = found
    c.check(language == LANG_ZH_CN, f"version resource language {language:#06x}")
    root = VersionNode(payload, 0)
    c.check(root.key == "VS_VERSION_INFO", f"root key {root.key!r}")
    if not c.check(len(root.value) == 52, f"fixed file info is {len(root.value)} bytes"):
        return
    fixed = struct.unpack("<13I", root.value)
    numbers = [int(n) for n in version.split(".")]
    ms = (numbers[0] << 16) | numbers[1]
    ls = (numbers[2] << 16) | numbers[3]
    c.check(fixed[0] == FIXED_FILE_INFO_SIGNATURE, f"fixed file info signature {fixed[0]:#x}")
    c.check(fixed[2:4] == (ms, ls), f"FILEVERSION {fixed[2]:#x},{fixed[3]:#x}")
    c.check(fixed[4:6] == (ms, ls), f"PRODUCTVERSION {fixed[4]:#x},{fixed[5]:#x}")
    c.check(fixed[7] == 0, f"FILEFLAGS {fixed[7]:#x}, expected a release build")
    c.check(fixed[8] == VOS_NT_WINDOWS32, f"FILEOS {fixed[8]:#x}")
    c.check(fixed[9] == VFT_APP, f"FILETYPE {fixed[9]:#x}")

    string_info = root.child("StringFileInfo")
    if c.check(string_info is not None, "no single StringFileInfo block"):
        tables = [t.key for t in string_info.children]
        c.check(tables == [STRING_TABLE], f"string tables {tables}, expected [{STRING_TABLE!r}]")
        table = string_info.child(STRING_TABLE)
        if table:
            for node in table.children:
                c.check(node.type == 1, f"{node.key!r} is not stored as text")
            found = {node.key: node.text() for node in table.children}
            wanted = expected_strings(version)
            c.check(len(found) == len(table.children), "a string appears twice")
            for key in sorted(wanted.keys() | found.keys()):
                c.check(found.get(key) == wanted.get(key),
                        f"string {key!r} is {found.get(key)!r}, expected {wanted.get(key)!r}")

    var_info = root.child("VarFileInfo")
    if c.check(var_info is not None, "no single VarFileInfo block"):
        translation = var_info.child("Translation")
        if c.check(translation is not None, "no Translation value"):
            pairs = [struct.unpack_from("<HH", translation.value, i)
                     for i in range(0, len(translation.value), 4)]
            c.check(pairs == [(LANG_ZH_CN, CODEPAGE_UNICODE)],
                    f"Translation {pairs}, expected [(0x0804, 1200)]")


def check_icon_group(c, resources, ico_path):
    found = single_resource(c, resources, RT_GROUP_ICON, ICON_ID, "icon group")
    if found is None:
        return
    _, payload = found
    reserved, kind, count = struct.unpack_from("<HHH", payload)
    c.check((reserved, kind) == (0, 1), f"icon group header {reserved}, {kind}")
    if not c.check(len(payload) == 6 + 14 * count, f"icon group of {len(payload)} bytes"):
        return
    icons = {r[1]: r[3] for r in resources if r[0] == RT_ICON}
    ico = {(e.width, e.bpp): e.data for e in parse_ico(ico_path.read_bytes())}
    seen = []
    for i in range(count):
        w, h, colours, _, planes, bpp, size, icon_id = struct.unpack_from(
            "<BBBBHHIH", payload, 6 + 14 * i)
        tag = f"icon group entry {i} ({w}px {bpp}bpp)"
        seen.append((w, bpp))
        c.check(w == h, f"{tag}: {w}x{h}")
        c.check(planes == 1, f"{tag}: planes {planes}")
        c.check(colours == (16 if bpp == 4 else 0), f"{tag}: colour count {colours}")
        image = icons.get(icon_id)
        if not c.check(image is not None, f"{tag}: RT_ICON {icon_id} is missing"):
            continue
        c.check(len(image) == size, f"{tag}: RT_ICON {icon_id} is {len(image)} bytes, group says {size}")
        try:
            dib = DibImage(image)
        except FormatError as e:
            c.check(False, f"{tag}: RT_ICON {icon_id}: {e}")
            continue
        c.check((dib.width, dib.bpp) == (w, bpp),
                f"{tag}: RT_ICON {icon_id} holds a {dib.width}px {dib.bpp}bpp bitmap")
        c.check(image == ico.get((w, bpp)), f"{tag}: RT_ICON {icon_id} differs from the .ico image")
    c.check(sorted(seen) == ICON_IMAGES, f"icon group images {sorted(seen)}, expected {ICON_IMAGES}")
    c.check(len(icons) == count, f"{len(icons)} RT_ICON resources for {count} group entries")


def main(argv):
    windres, rc_file, ico_file, version, out_dir = argv[1:6]
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    res = out / "inverse-involute.res"
    res.unlink(missing_ok=True)
    run = subprocess.run([windres, "--input", rc_file, "--input-format", "rc",
                          "--output", str(res), "--output-format", "res"],
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stdout + run.stderr)
        print(f"FAIL: {windres} exited with {run.returncode}")
        return 1
    resources = parse_res(res.read_bytes())
    c = Checker()
    check_version(c, resources, version)
    check_icon_group(c, resources, Path(ico_file))
    for f in c.failures:
        print("FAIL:", f)
    if not c.failures:
        print(f"{res}: version block and icon group OK")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
