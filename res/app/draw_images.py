#!/usr/bin/env python3
"""Draws the shell's pictures from one list of shapes, so that they always agree:

  icon128.svg        the application icon (resource 128), scalable
  icon128.png        the same, 64x64, the picture of the bitmaps on a transparent background
  face146.png        the floating window's picture (bitmap 146): the folder and pen on black
  mask148.png        the floating window's shape (bitmap 148): white where the picture is

The two bitmaps are drawn without smoothing, so their black pixels are exactly the same pixels
and no colour of the picture is pure black. Run from anywhere; uses only the standard library.
"""

import os
import struct
import zlib

SIZE = 64
OUTLINE = (92, 58, 8)

# Each shape: (fill colour, polygon in 64x64 picture coordinates). Later shapes lie on top; every
# shape gets a one-pixel outline of its own in the bitmaps.
SHAPES = [
    # back of the folder with its tab
    ((214, 150, 24), [(5, 13), (23, 13), (27, 18), (55, 18), (55, 53), (5, 53)]),
    # sheet of paper standing out of the folder
    ((250, 250, 240), [(10, 21), (48, 21), (48, 34), (10, 34)]),
    # front of the folder, slanted
    ((252, 206, 52), [(11, 28), (61, 28), (55, 55), (3, 55)]),
    # pen body, from the cap at the top right down to the left
    ((255, 128, 0), [(53, 3), (61, 10), (38, 37), (30, 30)]),
    # cap end
    ((196, 78, 0), [(53, 3), (61, 10), (58, 13), (50, 6)]),
    # sharpened wood
    ((246, 216, 160), [(30, 30), (38, 37), (27, 42)]),
    # lead tip
    ((70, 70, 70), [(29.5, 37.5), (32.5, 40.5), (27, 42)]),
]


def inside(poly, x, y):
    """Even-odd rule for the point (x, y)."""
    result = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            cross = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < cross:
                result = not result
    return result


def shape_cover(poly):
    """Pixels whose centre lies in the polygon."""
    return {(x, y) for y in range(SIZE) for x in range(SIZE) if inside(poly, x + 0.5, y + 0.5)}


def draw_bitmap():
    pixels = {}
    for colour, poly in SHAPES:
        cover = shape_cover(poly)
        for x, y in cover:
            edge = any((x + dx, y + dy) not in cover for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            pixels[(x, y)] = OUTLINE if edge else colour
    return pixels


def write_png(path, rows, alpha):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(px if alpha else px[:3])
    height, width = len(rows), len(rows[0])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_svg(path):
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">']
    for colour, poly in SHAPES:
        points = " ".join(f"{x:g},{y:g}" for x, y in poly)
        lines.append(f'  <polygon points="{points}" fill="#{colour[0]:02x}{colour[1]:02x}{colour[2]:02x}" '
                     f'stroke="#{OUTLINE[0]:02x}{OUTLINE[1]:02x}{OUTLINE[2]:02x}" '
                     'stroke-width="1" stroke-linejoin="round"/>')
    lines.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    bitmap = draw_bitmap()
    black, white = (0, 0, 0), (255, 255, 255)
    face = [[bitmap.get((x, y), black) for x in range(SIZE)] for y in range(SIZE)]
    mask = [[white if (x, y) in bitmap else black for x in range(SIZE)] for y in range(SIZE)]
    write_png(os.path.join(here, "face146.png"), face, alpha=False)
    write_png(os.path.join(here, "mask148.png"), mask, alpha=False)
    clear = (0, 0, 0, 0)
    icon = [[bitmap[(x, y)] + (255,) if (x, y) in bitmap else clear for x in range(SIZE)]
            for y in range(SIZE)]
    write_png(os.path.join(here, "icon128.png"), icon, alpha=True)
    write_svg(os.path.join(here, "icon128.svg"))


if __name__ == "__main__":
    main()
