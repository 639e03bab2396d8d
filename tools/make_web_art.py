#!/usr/bin/env python3
"""The web page's own pictures: the app icons (a house under the sun, full bleed so that a
launcher may cut any shape from it) as PNG at 192 and 512 pixels, and the wordless
"turn your device" picture (a tablet held upright, a turning arrow, the tablet on its
side) as SVG. Written into src/platform/web/page/; the same bytes on every run.
    python3 tools/make_web_art.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "src", "platform", "web", "page")

SKY = (0x7E, 0xC8, 0xF2)
SUN = (0xF6, 0xD3, 0x65)
WALL = (0xFF, 0xE9, 0xB8)
ROOF = (0xE0, 0x5A, 0x47)
DOOR = (0x2F, 0x4C, 0x78)
GRASS = (0x6B, 0xBF, 0x59)
WINDOW = (0xFF, 0xFF, 0xFF)

# Shapes on a unit square, y down: ("rect", x0, y0, x1, y1), ("circle", cx, cy, r),
# ("poly", [(x, y), ...]); drawn in order.
ICON = [
    ("rect", 0, 0, 1, 1, SKY),
    ("circle", 0.76, 0.24, 0.12, SUN),
    ("rect", 0, 0.78, 1, 1, GRASS),
    ("rect", 0.26, 0.48, 0.74, 0.8, WALL),
    ("poly", [(0.18, 0.5), (0.5, 0.22), (0.82, 0.5)], ROOF),
    ("rect", 0.44, 0.6, 0.56, 0.8, DOOR),
    ("rect", 0.31, 0.55, 0.4, 0.64, WINDOW),
    ("rect", 0.6, 0.55, 0.69, 0.64, WINDOW),
]


def inside(shape, x, y):
    kind = shape[0]
    if kind == "rect":
        return shape[1] <= x < shape[3] and shape[2] <= y < shape[4]
    if kind == "circle":
        return (x - shape[1]) ** 2 + (y - shape[2]) ** 2 <= shape[3] ** 2
    pts = shape[1]
    hit = False
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i], pts[i - 1]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def raster(shapes, size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    c = (0, 0, 0)
                    for s in shapes:
                        if inside(s, x, y):
                            c = s[-1]
                    for k in range(3):
                        acc[k] += c[k]
            n = samples * samples
            row += bytes(int(round(a / n)) for a in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(path, size, data):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    head = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    blob = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) +
            chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(blob)


def hexcol(c):
    return "#%02X%02X%02X" % c


def tablet(x, y, w, h):
    r = min(w, h) * 0.12
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r:.1f}" fill="{hexcol(DOOR)}" '
            f'stroke="{hexcol(SUN)}" stroke-width="8"/>'
            f'<rect x="{x + 14}" y="{y + 14}" width="{w - 28}" height="{h - 28}" rx="{r / 2:.1f}" '
            f'fill="{hexcol(SKY)}"/>')


def turn_picture():
    # Upright tablet on the left, crossed out by a dim veil; the arrow; the tablet on its side.
    cx, cy, rad = 200, 200, 70
    a0, a1 = math.radians(200), math.radians(340)
    x0, y0 = cx + rad * math.cos(a0), cy + rad * math.sin(a0)
    x1, y1 = cx + rad * math.cos(a1), cy + rad * math.sin(a1)
    arrow = (f'<path d="M{x0:.1f} {y0:.1f} A{rad} {rad} 0 0 1 {x1:.1f} {y1:.1f}" fill="none" '
             f'stroke="{hexcol(SUN)}" stroke-width="14" stroke-linecap="round"/>'
             f'<path d="M{x1 - 22:.1f} {y1 - 14:.1f} L{x1 + 6:.1f} {y1 + 4:.1f} L{x1 + 10:.1f} '
             f'{y1 - 30:.1f} Z" fill="{hexcol(SUN)}"/>')
    body = [tablet(30, 110, 110, 180), '<rect x="30" y="110" width="110" height="180" rx="13" '
            'fill="#2F4C78" opacity="0.55"/>', arrow, tablet(250, 150, 130, 80)]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" '
            'viewBox="0 0 400 400">\n' + "\n".join(body) + "\n</svg>\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for size in (192, 512):
        png(os.path.join(OUT, f"icon-{size}.png"), size, raster(ICON, size))
    with open(os.path.join(OUT, "turn-device.svg"), "w") as f:
        f.write(turn_picture())


if __name__ == "__main__":
    main()
