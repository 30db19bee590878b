# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Checks the committed icon files: the six-image ICO and the hicolor PNGs and SVG.

Usage: check_icon_files.py RESOURCES_DIR APP_ID
"""

import sys
import xml.etree.ElementTree as ET
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from checker import Checker  # noqa: E402
from icon_formats import DibImage, FormatError, listed_images, parse_ico, read_png  # noqa: E402

SIZES = (48, 32, 16)
DEPTHS = (8, 4)
BLACK = (0, 0, 0)
# Bounds that tell a drawn icon from a blank or solid one.
MIN_OPAQUE_SHARE = 0.3
MIN_COLOURS = 3
# The 16-colour images are drawn hard-edged, so their outline may differ a little.
MIN_MASK_AGREEMENT_4BPP = 0.9


def check_ico(c, path):
    listed = listed_images(path)
    found = sorted((width, bpp) for width, _height, bpp, _palette in listed)
    wanted = sorted((s, d) for s in SIZES for d in DEPTHS)
    c.check(found == wanted, f"{path.name}: images (size, bpp) {found}, expected {wanted}")
    for width, height, bpp, palette in listed:
        tag = f"{path.name} {width}px {bpp}bpp"
        c.check(width == height, f"{tag}: {width}x{height}")
        c.check(palette == 1 << bpp, f"{tag}: palette of {palette} colours")
    try:
        entries = parse_ico(path.read_bytes())
    except FormatError as e:
        c.check(False, f"{path.name}: {e}")
        return {}
    images = {}
    for e in entries:
        tag = f"{path.name} {e.width}px {e.bpp}bpp"
        try:
            dib = DibImage(e.data)
        except FormatError as err:
            c.check(False, f"{tag}: {err}")
            continue
        c.check(dib.width == e.width, f"{tag}: bitmap is {dib.width} px wide")
        c.check(dib.bpp == e.bpp, f"{tag}: bitmap has biBitCount {dib.bpp}")
        c.check(dib.colours == 1 << e.bpp, f"{tag}: palette of {dib.colours} colours")
        check_pixels(c, tag, dib)
        images[(e.width, e.bpp)] = dib
    return images


def check_pixels(c, tag, dib):
    n = dib.width
    opaque_colours = set()
    opaque = 0
    bad_transparent = 0
    for y in range(n):
        for x in range(n):
            colour = dib.colour(x, y)
            if dib.transparent(x, y):
                # A transparent pixel must be black in the XOR bitmap, or it inverts the desktop.
                bad_transparent += colour != BLACK
            else:
                opaque += 1
                opaque_colours.add(colour)
    c.check(bad_transparent == 0, f"{tag}: {bad_transparent} transparent pixels are not black")
    c.check(opaque >= MIN_OPAQUE_SHARE * n * n, f"{tag}: only {opaque} opaque pixels")
    c.check(len(opaque_colours) >= MIN_COLOURS,
            f"{tag}: only {len(opaque_colours)} colours in the picture")
    corners = [(0, 0), (n - 1, 0), (0, n - 1), (n - 1, n - 1)]
    c.check(all(dib.transparent(x, y) for x, y in corners),
            f"{tag}: the rounded tile's corners are not transparent")


def agreement(a, b):
    n = len(a)
    same = sum(a[y][x] == b[y][x] for y in range(n) for x in range(n))
    return same / (n * n)


def check_pngs(c, hicolor, app_id, ico_images):
    for size in SIZES:
        path = hicolor / f"{size}x{size}" / "apps" / f"{app_id}.png"
        if not c.check(path.is_file(), f"{path} is missing"):
            continue
        try:
            width, height, depth, ctype, rows = read_png(path.read_bytes())
        except FormatError as e:
            c.check(False, f"{path.name} {size}px: {e}")
            continue
        tag = f"{size}x{size} PNG"
        c.check((width, height) == (size, size), f"{tag}: is {width}x{height}")
        if not c.check((depth, ctype) == (8, 6),
                       f"{tag}: bit depth {depth}, colour type {ctype}; expected 8-bit RGBA"):
            continue
        alpha = [[px[3] >= 128 for px in row] for row in rows]
        c.check(not alpha[0][0] and alpha[size // 2][size // 2],
                f"{tag}: expected a transparent corner and an opaque middle")
        for bpp, floor in ((8, 1.0), (4, MIN_MASK_AGREEMENT_4BPP)):
            dib = ico_images.get((size, bpp))
            if dib:
                share = agreement(alpha, dib.opaque_mask())
                c.check(share >= floor,
                        f"{tag}: outline matches the {bpp}bpp ICO image on {share:.0%} of pixels")


def check_svg(c, hicolor, app_id):
    path = hicolor / "scalable" / "apps" / f"{app_id}.svg"
    if not c.check(path.is_file(), f"{path} is missing"):
        return
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        c.check(False, f"{path.name}: {e}")
        return
    c.check(root.tag == "{http://www.w3.org/2000/svg}svg", f"{path.name}: root is {root.tag}")
    c.check(root.get("viewBox") == "0 0 48 48", f"{path.name}: viewBox {root.get('viewBox')}")
    c.check(len(root) >= 3, f"{path.name}: only {len(root)} shapes")


def main(argv):
    resources, app_id = Path(argv[1]), argv[2]
    c = Checker()
    ico_images = check_ico(c, resources / "inverse-involute.ico")
    hicolor = resources / "icons" / "hicolor"
    check_pngs(c, hicolor, app_id, ico_images)
    check_svg(c, hicolor, app_id)
    return c.report("icon files OK")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
