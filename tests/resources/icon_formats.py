# SPDX-FileCopyrightText: 2026 Orvenda
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the resource tests read of icon files beyond what Debian's icoutils tell: the BMP images
inside an ICO, whose transparency mask and colours icotool does not show, and PNG pixels.
"""

import struct
import subprocess
import zlib

ICONDIR = struct.Struct("<HHH")
ICONDIRENTRY = struct.Struct("<BBBBHHII")
BITMAPINFOHEADER = struct.Struct("<IiiHHIIiiII")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class FormatError(Exception):
    pass


def icotool(*arguments):
    return subprocess.run(["icotool", *map(str, arguments)], check=True, capture_output=True,
                          text=True).stdout


def listed_images(path):
    """(width, height, bit depth, palette size) of each image, as icotool lists them."""
    images = []
    for line in icotool("-l", path).splitlines():
        fields = dict(f[2:].split("=", 1) for f in line.split() if "=" in f)
        images.append((int(fields["width"]), int(fields["height"]), int(fields["bit-depth"]),
                       int(fields["palette-size"])))
    return images


def expect(condition, message):
    if not condition:
        raise FormatError(message)


class DibImage:
    """A palettised icon image: BITMAPINFOHEADER, palette, XOR bitmap, AND mask."""

    def __init__(self, data):
        expect(len(data) >= BITMAPINFOHEADER.size, "image shorter than its header")
        expect(not data.startswith(PNG_SIGNATURE), "PNG image where a BMP image is needed")
        (self.header_size, self.width, height2, self.planes, self.bpp, self.compression,
         _size_image, _xppm, _yppm, clr_used, _clr_important) = BITMAPINFOHEADER.unpack_from(data)
        expect(self.header_size == 40, f"biSize {self.header_size}, expected 40")
        expect(height2 == 2 * self.width, f"biHeight {height2} is not twice biWidth {self.width}")
        expect(self.planes == 1, f"biPlanes {self.planes}")
        expect(self.bpp in (1, 4, 8), f"biBitCount {self.bpp} is not palettised")
        expect(self.compression == 0, f"biCompression {self.compression}, expected BI_RGB")
        self.colours = clr_used or (1 << self.bpp)
        expect(self.colours <= 1 << self.bpp, f"biClrUsed {clr_used} too large")
        size = self.width
        self.xor_stride = (size * self.bpp + 31) // 32 * 4
        self.and_stride = (size + 31) // 32 * 4
        palette_at = self.header_size
        xor_at = palette_at + 4 * self.colours
        and_at = xor_at + self.xor_stride * size
        self.expected_length = and_at + self.and_stride * size
        expect(len(data) == self.expected_length,
               f"{size}px {self.bpp}bpp image is {len(data)} bytes, expected {self.expected_length}")
        self.palette = [tuple(data[palette_at + 4 * i + 2 - c] for c in range(3))
                        for i in range(self.colours)]
        self._data = data
        self._xor_at = xor_at
        self._and_at = and_at

    def index(self, x, y):
        """Palette index of pixel (x, y), y counted from the top."""
        row = self._xor_at + (self.width - 1 - y) * self.xor_stride
        bit = x * self.bpp
        byte = self._data[row + bit // 8]
        shift = 8 - self.bpp - bit % 8
        return (byte >> shift) & ((1 << self.bpp) - 1)

    def transparent(self, x, y):
        row = self._and_at + (self.width - 1 - y) * self.and_stride
        return bool((self._data[row + x // 8] >> (7 - x % 8)) & 1)

    def colour(self, x, y):
        i = self.index(x, y)
        expect(i < self.colours, f"pixel ({x}, {y}) uses index {i} beyond the palette")
        return self.palette[i]

    def opaque_mask(self):
        return [[not self.transparent(x, y) for x in range(self.width)] for y in range(self.width)]


class IcoEntry:
    def __init__(self, width, height, colour_count, planes, bpp, data):
        self.width = width or 256
        self.height = height or 256
        self.colour_count = colour_count
        self.planes = planes
        self.bpp = bpp
        self.data = data


def parse_ico(blob):
    expect(len(blob) >= ICONDIR.size, "file shorter than ICONDIR")
    reserved, kind, count = ICONDIR.unpack_from(blob)
    expect(reserved == 0 and kind == 1, f"not an icon file (reserved {reserved}, type {kind})")
    entries = []
    spans = []
    for i in range(count):
        at = ICONDIR.size + i * ICONDIRENTRY.size
        expect(at + ICONDIRENTRY.size <= len(blob), "directory runs past the end of the file")
        w, h, colours, _res, planes, bpp, length, offset = ICONDIRENTRY.unpack_from(blob, at)
        expect(offset + length <= len(blob), f"image {i} runs past the end of the file")
        spans.append((offset, offset + length))
        entries.append(IcoEntry(w, h, colours, planes, bpp, blob[offset:offset + length]))
    spans.sort()
    for (_, end), (start, _) in zip(spans, spans[1:]):
        expect(end <= start, "images overlap")
    return entries


def read_png(blob):
    """Returns (width, height, bit depth, colour type, rows of RGBA tuples or None)."""
    expect(blob.startswith(PNG_SIGNATURE), "no PNG signature")
    at = len(PNG_SIGNATURE)
    chunks = []
    while at < len(blob):
        length, kind = struct.unpack_from(">I4s", blob, at)
        body = blob[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from(">I", blob, at + 8 + length)
        expect(zlib.crc32(kind + body) == crc, f"bad CRC in {kind!r}")
        chunks.append((kind, body))
        at += 12 + length
    expect(chunks and chunks[0][0] == b"IHDR", "IHDR is not the first chunk")
    expect(chunks[-1][0] == b"IEND", "IEND is not the last chunk")
    width, height, depth, ctype, _comp, _filt, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if depth != 8 or ctype != 6 or interlace != 0:
        return width, height, depth, ctype, None
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = width * 4
    expect(len(raw) == height * (stride + 1), "pixel data has the wrong length")
    rows = []
    prev = bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                cur[i] = (cur[i] + a) & 0xFF
            elif kind == 2:
                cur[i] = (cur[i] + b) & 0xFF
            elif kind == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                cur[i] = (cur[i] + pred) & 0xFF
            else:
                expect(kind == 0, f"unknown filter {kind}")
        rows.append([tuple(cur[x * 4:x * 4 + 4]) for x in range(width)])
        prev = cur
    return width, height, depth, ctype, rows
