#!/usr/bin/env python3
"""Draws windows/velmora.ico, the icon of velmora.exe and velmora-check.exe.

The icon is a question page in small: a white sheet in the pages' grey
border, their olive heading row, and four choice rows, the third of which is
ticked in the pages' link blue. Each size is drawn from the same shapes in
coordinates from 0 to 1, four by four samples to a pixel, so that the small
sizes stay smooth. The sizes that Explorer and the taskbar ask for are kept as
bitmaps, 256 pixels as PNG, as Windows expects. Only Python's standard library
is used, and the output is the same bytes on every run:

    python3 windows/make_icon.py windows/velmora.ico
"""
import struct
import sys
import zlib

BORDER = (0x66, 0x66, 0x66)   # the pages' bordercolor
HEADING = (0xCC, 0xCC, 0x99)  # the heading row's bgcolor
SHEET = (0xFF, 0xFF, 0xFF)
LINK = (0x00, 0x00, 0xFF)     # the links' colour
ROW = (0x99, 0x99, 0x99)

BITMAP_SIZES = (16, 24, 32, 48)
PNG_SIZE = 256
SAMPLES = 4  # per pixel and axis


def inside(box, x, y):
    left, top, right, bottom = box
    return left <= x < right and top <= y < bottom


# The shapes, back to front: (colour, box as left, top, right, bottom).
def shapes():
    drawn = [(BORDER, (0.10, 0.04, 0.90, 0.96)),
             (SHEET, (0.15, 0.09, 0.85, 0.91)),
             (HEADING, (0.15, 0.09, 0.85, 0.27))]
    for row in range(4):
        top = 0.35 + row * 0.14
        box_colour = LINK if row == 2 else BORDER
        drawn.append((box_colour, (0.22, top, 0.34, top + 0.10)))
        drawn.append((ROW, (0.40, top + 0.03, 0.78, top + 0.07)))
    return drawn


def pixel(size, px, py, drawn):
    """The pixel's colour and coverage (0 to 255) from its samples."""
    red = green = blue = covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            colour = None
            for shape_colour, box in drawn:
                if inside(box, x, y):
                    colour = shape_colour
            if colour is not None:
                red += colour[0]
                green += colour[1]
                blue += colour[2]
                covered += 1
    if covered == 0:
        return (0, 0, 0, 0)
    alpha = round(255 * covered / (SAMPLES * SAMPLES))
    return (red // covered, green // covered, blue // covered, alpha)


def image(size):
    """Rows of (red, green, blue, alpha), top row first."""
    drawn = shapes()
    return [[pixel(size, x, y, drawn) for x in range(size)] for y in range(size)]


def bitmap(size):
    """A 32-bit DIB as an icon holds it: bottom row first, height doubled for
    the AND mask, which follows (all zero: the alpha channel decides)."""
    rows = image(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + bytes(mask_row * size)


def png(size):
    rows = image(size)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon():
    images = [(size, bitmap(size)) for size in BITMAP_SIZES] + [(PNG_SIZE, png(PNG_SIZE))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        side = size % 256  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in images)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as out:
        out.write(icon())


if __name__ == "__main__":
    main()
