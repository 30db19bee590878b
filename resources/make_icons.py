#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws the program icon and writes every committed icon file from one geometry.

The outputs are committed, so building never runs this. Regenerate by hand after changing the
picture (needs Debian's python3-pil; run it with the system Python):

    /usr/bin/python3 resources/make_icons.py

Writes, relative to this folder:
    icons/hicolor/scalable/apps/org.orvenda.InverseInvolute.svg
    icons/hicolor/{16x16,32x32,48x48}/apps/org.orvenda.InverseInvolute.png
    inverse-involute.ico   48, 32 and 16 px, each at 8 bpp (256 colours) and 4 bpp (16 colours)

The picture: a blue base circle on a white tile, the red involute unwinding from it, and the
black taut string from the tangent point to the tip of the curve.
Pillow writes only 32-bit BMP icons, so the palettised ICO is assembled here byte by byte.
"""

import math
import struct
from collections import Counter
from pathlib import Path

from PIL import Image, ImageDraw

APP_ID = "org.orvenda.InverseInvolute"
HERE = Path(__file__).resolve().parent

DESIGN = 48.0  # the geometry lives in a 48 x 48 box, y pointing down
SUPERSAMPLE = 8
SIZES = (48, 32, 16)

WHITE = (255, 255, 255)
GREY = (128, 128, 128)
BLUE = (0, 0, 255)
NAVY = (0, 0, 128)
RED = (255, 0, 0)
BLACK = (0, 0, 0)

# The classic 16-colour system palette: flat areas of the picture use its entries, so the
# 4 bpp images keep the exact colours of the larger ones.
VGA16 = (
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
)

TILE_INSET = 1.5
TILE_RADIUS = 7.0
CENTRE = (15.8, 26.8)
BASE_RADIUS = 8.0
START_ANGLE = math.radians(-90.0)  # the involute leaves the circle at its bottom
ROLL = 3.5  # radians of string unwound at the tip of the curve
CURVE_STEPS = 64

# Stroke widths in pixels of each output size; small sizes get fatter lines than a plain
# scale-down would give, so the curve stays readable at 16 px.
STROKES = {
    # size: (tile border, involute, string, tip dot radius)
    48: (1.0, 3.6, 1.4, 2.6),
    32: (1.0, 2.6, 1.0, 2.0),
    16: (1.0, 1.7, 1.0, 1.2),
}
SVG_STROKES = STROKES[48]


def circle_point(angle):
    """Point of the base circle at angle (mathematical sense, counter-clockwise on screen)."""
    return (CENTRE[0] + BASE_RADIUS * math.cos(angle), CENTRE[1] - BASE_RADIUS * math.sin(angle))


def involute_point(t):
    """Point of the involute after unwinding t radians of string."""
    a = START_ANGLE + t
    x = BASE_RADIUS * (math.cos(a) + t * math.sin(a))
    y = BASE_RADIUS * (math.sin(a) - t * math.cos(a))
    return (CENTRE[0] + x, CENTRE[1] - y)


def involute_polyline():
    return [involute_point(ROLL * i / CURVE_STEPS) for i in range(CURVE_STEPS + 1)]


def string_segment():
    return circle_point(START_ANGLE + ROLL), involute_point(ROLL)


def draw_layers(size, scale):
    """Draws the picture at size * scale pixels; returns an RGBA image."""
    px = size * scale
    k = px / DESIGN
    border, curve_w, string_w, dot_r = (w * scale for w in STROKES[size])
    img = Image.new("RGBA", (px, px), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def pt(p):
        return (p[0] * k, p[1] * k)

    # The tile edge sits on whole output pixels, so its border stays one crisp pixel wide.
    inset = round(TILE_INSET * size / DESIGN) * scale
    box = (inset, inset, px - 1 - inset, px - 1 - inset)
    d.rounded_rectangle(box, radius=TILE_RADIUS * k, fill=WHITE + (255,), outline=GREY + (255,),
                        width=max(1, round(border)))

    cx, cy = pt(CENTRE)
    r = BASE_RADIUS * k
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=BLUE + (255,), outline=NAVY + (255,),
              width=max(1, round(0.8 * scale)))

    a, b = (pt(p) for p in string_segment())
    d.line((a, b), fill=BLACK + (255,), width=max(1, round(string_w)))

    points = [pt(p) for p in involute_polyline()]
    w = max(1, round(curve_w))
    d.line(points, fill=RED + (255,), width=w, joint="curve")
    for p in (points[0], points[-1]):
        d.ellipse((p[0] - w / 2, p[1] - w / 2, p[0] + w / 2, p[1] + w / 2), fill=RED + (255,))
    tip = points[-1]
    d.ellipse((tip[0] - dot_r, tip[1] - dot_r, tip[0] + dot_r, tip[1] + dot_r), fill=RED + (255,))
    return img


def render_rgba(size):
    """Anti-aliased RGBA picture for the PNGs and the 256-colour images."""
    big = draw_layers(size, SUPERSAMPLE)
    return big.resize((size, size), Image.Resampling.BOX)


def render_crisp(size):
    """Hard-edged picture for 16 colours: each pixel takes the colour covering most of it."""
    big = draw_layers(size, SUPERSAMPLE).load()
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            votes = Counter()
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    r, g, b, a = big[x * SUPERSAMPLE + sx, y * SUPERSAMPLE + sy]
                    votes[(r, g, b) if a >= 128 else None] += 1
            row.append(votes.most_common(1)[0][0])
        rows.append(row)
    return rows


def nearest(colour, palette):
    return min(range(len(palette)),
               key=lambda i: sum((c - p) ** 2 for c, p in zip(colour, palette[i])))


def indexed_8bpp(rgba):
    """Returns (palette of 256 RGB, rows of indices or None for transparent)."""
    size = rgba.width
    flat = Image.new("RGB", rgba.size, WHITE)
    flat.paste(rgba.convert("RGB"), mask=rgba.getchannel("A").point(lambda a: 255 if a >= 128 else 0))
    quant = flat.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    raw = quant.getpalette()[: 255 * 3]
    palette = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    palette += [BLACK] * (256 - len(palette))  # the last entry is black, for transparent pixels
    alpha = rgba.getchannel("A").load()
    q = quant.load()
    rows = [[q[x, y] if alpha[x, y] >= 128 else None for x in range(size)] for y in range(size)]
    return palette, rows


def indexed_4bpp(size):
    rows = render_crisp(size)
    return list(VGA16), [[None if c is None else nearest(c, VGA16) for c in row] for row in rows]


def bmp_icon_image(palette, rows, bpp):
    """A DIB as icons store it: header with doubled height, palette, XOR bitmap, AND mask."""
    size = len(rows)
    black = palette.index(BLACK)
    xor_stride = (size * bpp + 31) // 32 * 4
    and_stride = (size + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        bits = 0
        nbits = 0
        line = bytearray()
        for index in row:
            bits = (bits << bpp) | (black if index is None else index)
            nbits += bpp
            if nbits == 8:
                line.append(bits)
                bits = nbits = 0
        xor += line.ljust(xor_stride, b"\0")
        mline = bytearray()
        for x0 in range(0, size, 8):
            byte = 0
            for x in range(x0, x0 + 8):
                byte = (byte << 1) | (1 if row[x] is None else 0)
            mline.append(byte)
        mask += mline.ljust(and_stride, b"\0")
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, len(xor) + len(mask),
                         0, 0, 0, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    assert len(palette) == 1 << bpp
    return header + pal + bytes(xor) + bytes(mask)


def write_ico(path, images):
    """images: list of (size, bpp, dib bytes)."""
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, bpp, dib in images:
        colours = (1 << bpp) if bpp < 8 else 0
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bpp, len(dib),
                           offset)
        offset += len(dib)
    for _, _, dib in images:
        out += dib
    path.write_bytes(bytes(out))


def write_svg(path):
    def fmt(p):
        return f"{p[0]:.2f},{p[1]:.2f}"

    border, curve_w, string_w, dot_r = SVG_STROKES
    pts = involute_polyline()
    curve = "M" + " L".join(fmt(p) for p in pts)
    a, b = string_segment()
    tip = pts[-1]
    side = DESIGN - 2 * TILE_INSET
    hex_ = "#{:02x}{:02x}{:02x}".format
    svg = f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- SPDX-FileCopyrightText: 2026 Orvenda -->
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<!-- Generated by resources/make_icons.py: an involute unwinding from its base circle. -->
<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">
  <rect x="{TILE_INSET}" y="{TILE_INSET}" width="{side}" height="{side}" rx="{TILE_RADIUS}"
        fill="{hex_(*WHITE)}" stroke="{hex_(*GREY)}" stroke-width="{border}"/>
  <circle cx="{CENTRE[0]}" cy="{CENTRE[1]}" r="{BASE_RADIUS}" fill="{hex_(*BLUE)}"
          stroke="{hex_(*NAVY)}" stroke-width="0.8"/>
  <line x1="{a[0]:.2f}" y1="{a[1]:.2f}" x2="{b[0]:.2f}" y2="{b[1]:.2f}"
        stroke="{hex_(*BLACK)}" stroke-width="{string_w}" stroke-linecap="round"/>
  <path d="{curve}" fill="none" stroke="{hex_(*RED)}" stroke-width="{curve_w}"
        stroke-linecap="round" stroke-linejoin="round"/>
  <circle cx="{tip[0]:.2f}" cy="{tip[1]:.2f}" r="{dot_r}" fill="{hex_(*RED)}"/>
</svg>
"""
    path.write_text(svg, encoding="utf-8")


def main():
    hicolor = HERE / "icons" / "hicolor"
    scalable = hicolor / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    write_svg(scalable / f"{APP_ID}.svg")

    images = []
    for size in SIZES:
        rgba = render_rgba(size)
        apps = hicolor / f"{size}x{size}" / "apps"
        apps.mkdir(parents=True, exist_ok=True)
        rgba.save(apps / f"{APP_ID}.png", optimize=True)
        images.append((size, 8, bmp_icon_image(*indexed_8bpp(rgba), 8)))
        images.append((size, 4, bmp_icon_image(*indexed_4bpp(size), 4)))
    write_ico(HERE / "inverse-involute.ico", images)


if __name__ == "__main__":
    main()
