#!/usr/bin/env python3
"""Renders the application icon for the desktop's icon theme: hicolor/<n>x<n>/apps/kestova.png
for every size a desktop asks for, from the shapes of ../app/draw_images.py (the same picture as
icon128.svg, which is installed as the scalable icon).

Each pixel averages 8x8 samples; a sample takes the colour of the topmost shape it falls in, or
the outline colour within half a unit of that shape's edge, as the SVG's one-unit stroke paints
it. Run from anywhere; uses only the standard library. The output is committed.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "app"))
import draw_images  # noqa: E402  (the one list of shapes)

SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
SAMPLES = 8
HALF_STROKE = 0.5


def segment_distance(px, py, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / length))
    return math.hypot(px - (x1 + t * dx), py - (y1 + t * dy))


def prepare():
    """Shapes from the top down, each with its box grown by the stroke."""
    shapes = []
    for colour, poly in reversed(draw_images.SHAPES):
        xs, ys = [x for x, _ in poly], [y for _, y in poly]
        box = (min(xs) - HALF_STROKE, min(ys) - HALF_STROKE,
               max(xs) + HALF_STROKE, max(ys) + HALF_STROKE)
        edges = [(poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly))]
        shapes.append((colour, poly, box, edges))
    return shapes


def sample(shapes, x, y):
    for colour, poly, (left, top, right, bottom), edges in shapes:
        if not (left <= x <= right and top <= y <= bottom):
            continue
        if any(segment_distance(x, y, a[0], a[1], b[0], b[1]) <= HALF_STROKE for a, b in edges):
            return draw_images.OUTLINE
        if draw_images.inside(poly, x, y):
            return colour
    return None


def render(shapes, size):
    scale = draw_images.SIZE / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            red = green = blue = covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = sample(shapes, (px + (sx + 0.5) / SAMPLES) * scale,
                                    (py + (sy + 0.5) / SAMPLES) * scale)
                    if colour:
                        red, green, blue, covered = (red + colour[0], green + colour[1],
                                                     blue + colour[2], covered + 1)
            if covered:
                row.append((round(red / covered), round(green / covered), round(blue / covered),
                            round(255 * covered / (SAMPLES * SAMPLES))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def main():
    shapes = prepare()
    for size in SIZES:
        folder = os.path.join(HERE, "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        draw_images.write_png(os.path.join(folder, "kestova.png"), render(shapes, size), alpha=True)


if __name__ == "__main__":
    main()
