#!/usr/bin/env python3
"""Draws the game's sprites as small, readable SVG files in one house style.

Flat shapes with soft corners, one outline (a darker shade of the fill, 3 px), a lighter band
on the top edge of big shapes (light from the top left), a soft ink shadow under things that
stand. 100 px per world unit. Run: tools/make_sprites.py (writes assets/sprites/).
"""
import os

PALETTE = {
    "cream": "#FFF4E0", "sand": "#F2D7A6", "peach": "#F4A261", "coral": "#E76F51",
    "cherry": "#D64550", "butter": "#F9C74F", "leaf": "#90BE6D", "teal": "#2A9D8F",
    "sky": "#8ECAE6", "ocean": "#219EBC", "plum": "#7B5EA7", "cocoa": "#6D4C41",
    "ink": "#3D3B4F", "white": "#FFFFFF",
}
OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "sprites")


def shade(hexcolor, f):
    """Mixes a colour towards black (f < 1) or white (f > 1)."""
    h = PALETTE.get(hexcolor, hexcolor).lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    if f < 1:
        rgb = [round(c * f) for c in rgb]
    else:
        rgb = [round(c + (255 - c) * (f - 1)) for c in rgb]
    return "#%02X%02X%02X" % tuple(rgb)


def col(name):
    return PALETTE.get(name, name)


def rect(x, y, w, h, fill, r=None, stroke=True, light=False, extra=""):
    r = round(min(w, h) * 0.12, 1) if r is None else r
    s = f' stroke="{shade(fill, 0.7)}" stroke-width="3" stroke-linejoin="round"' if stroke else ""
    out = f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{col(fill)}"{s}{extra}/>'
    if light and h > 12:
        band = max(4, round(h * 0.18))
        out += (f'<rect x="{x + 3}" y="{y + 3}" width="{w - 6}" height="{band}" rx="{max(r - 2, 1)}"'
                f' fill="{shade(fill, 1.35)}" opacity="0.7"/>')
    return out


def circle(cx, cy, r, fill, stroke=True, extra=""):
    s = f' stroke="{shade(fill, 0.7)}" stroke-width="3"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{col(fill)}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=True, opacity=None):
    s = f' stroke="{shade(fill, 0.7)}" stroke-width="3"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{col(fill)}"{s}{o}/>'


def path(d, fill, stroke=True, width=3, extra="", line=None):
    """A path; `line` names the stroke colour of an unfilled line (default: ink)."""
    c = shade(fill, 0.7) if fill != "none" else col(line or "ink")
    s = (f' stroke="{c}" stroke-width="{width}"'
         ' stroke-linejoin="round" stroke-linecap="round"') if stroke else ""
    return f'<path d="{d}" fill="{col(fill)}"{s}{extra}/>'


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{col("ink")}" opacity="0.15"/>'


def svg(name, w, h, body, foot=None, foot_x=None):
    """Writes one sprite. `foot` is the y (px from the top) of the line the thing stands on,
    usually the middle of its shadow: the sprite's pivot goes there, so an object's position
    is where it touches the floor, a tray or a board, and props line up on snap points.
    `foot_x` moves the pivot off the middle (a cup's body, not its handle, sits on a slot)."""
    os.makedirs(os.path.dirname(os.path.join(OUT, name)), exist_ok=True)
    px = 0.5 if foot_x is None else round(foot_x / w, 4)
    pivot = f' data-pivot="{px} {round((h - foot) / h, 4)}"' if foot is not None else ""
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}"{pivot}>\n{body}\n</svg>\n')


# ---- the kitchen ----

def kitchen_background():
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, "cream", r=0, stroke=False)]
    # wallpaper stripes, very light
    for x in range(0, w, 120):
        b.append(f'<rect x="{x}" y="0" width="60" height="640" fill="{shade("sand", 1.6)}"/>')
    # tiled splash band behind the counters
    for x in range(0, w, 80):
        b.append(rect(x + 2, 420, 76, 76, shade("sky", 1.45), r=8, stroke=False))
    # windows with sky and a cloud
    for wx in (500, 2300):
        b.append(rect(wx, 90, 520, 300, "sky", r=24, light=True))
        b.append(circle(wx + 150, 180, 34, "white", stroke=False))
        b.append(circle(wx + 195, 170, 44, "white", stroke=False))
        b.append(circle(wx + 245, 185, 30, "white", stroke=False))
        b.append(rect(wx + 255, 90, 10, 300, "cream", r=3))
        b.append(rect(wx - 20, 380, 560, 26, "sand", r=8))
    # a framed fruit picture between the windows
    b.append(rect(1480, 120, 300, 220, "butter", r=20, light=True))
    b.append(rect(1510, 150, 240, 160, "cream", r=14))
    b.append(circle(1590, 240, 40, "cherry"))
    b.append(circle(1670, 250, 36, "leaf"))
    # skirting and floor with planks at three depths
    b.append(rect(0, 640, w, 24, "cocoa", r=0))
    b.append(rect(0, 664, w, h - 664, "sand", r=0, stroke=False))
    for i, y in enumerate((664, 740, 830, 920)):
        b.append(f'<rect x="0" y="{y}" width="{w}" height="6" fill="{shade("sand", 0.85)}"/>')
        for x in range((i * 170) % 340, w, 340):
            b.append(f'<rect x="{x}" y="{y}" width="6" height="{(740, 830, 920, 1000)[i] - y}" '
                     f'fill="{shade("sand", 0.88)}"/>')
    svg("kitchen/background.svg", w, h, "\n".join(b))


def table():
    w, h = 340, 210
    b = [shadow(170, 200, 150, 10),
         rect(40, 40, 26, 160, "cocoa", r=8), rect(274, 40, 26, 160, "cocoa", r=8),
         rect(10, 20, 320, 40, "peach", r=14, light=True),
         rect(60, 60, 220, 16, shade("peach", 0.85), r=6)]
    svg("kitchen/table.svg", w, h, "\n".join(b), foot=200)


def tray():
    w, h = 220, 44
    b = [rect(4, 8, 212, 32, "teal", r=12, light=True)]
    for x in (40, 110, 180):  # the three slots show where cups go
        b.append(ellipse(x, 18, 26, 6, shade("teal", 0.8), stroke=False))
    svg("kitchen/tray.svg", w, h, "\n".join(b), foot=40)


def cup(name, fill):
    w, h = 72, 70
    b = [shadow(32, 64, 26, 5),
         path("M50 24 C72 22 72 50 50 48", "none", width=7,
              line=shade(fill, 0.7)),
         path("M50 24 C66 23 66 49 50 48", "none", width=3, line=fill),
         rect(8, 10, 48, 52, fill, r=10, light=True),
         ellipse(32, 12, 22, 5, shade(fill, 0.75), stroke=False),
         circle(24, 38, 5, "white", stroke=False, extra=' opacity="0.6"')]
    svg(f"kitchen/cup_{name}.svg", w, h, "\n".join(b), foot=64, foot_x=32)


def shelf():
    w, h = 340, 70
    b = [path("M40 30 L40 64 L70 30 Z", "cocoa"), path("M300 30 L300 64 L270 30 Z", "cocoa"),
         rect(6, 14, 328, 22, "cocoa", r=8, light=True)]
    svg("kitchen/shelf.svg", w, h, "\n".join(b), foot=14)


def plate():
    w, h = 124, 34
    b = [shadow(62, 28, 52, 5), ellipse(62, 16, 56, 13, "cream"),
         ellipse(62, 15, 38, 7, shade("sky", 1.3), stroke=False)]
    svg("kitchen/plate.svg", w, h, "\n".join(b), foot=28)


def fruit():
    svg("kitchen/apple.svg", 64, 68, "\n".join([
        shadow(32, 63, 22, 4), circle(32, 38, 24, "cherry"),
        path("M32 16 C30 8 34 4 36 2", "none", width=4, line="cocoa"),
        path("M36 12 C44 4 54 8 52 12 C46 16 40 15 36 12 Z", "leaf"),
        circle(24, 30, 6, "white", stroke=False, extra=' opacity="0.5"')]), foot=63)
    svg("kitchen/pear.svg", 60, 76, "\n".join([
        shadow(30, 71, 20, 4),
        path("M30 10 C40 10 38 28 44 36 C54 50 48 68 30 68 C12 68 6 50 16 36 C22 28 20 10 30 10 Z",
             "leaf"),
        path("M30 10 L32 2", "none", width=4, line="cocoa"),
        circle(22, 46, 5, "white", stroke=False, extra=' opacity="0.5"')]), foot=71)
    svg("kitchen/orange.svg", 62, 64, "\n".join([
        shadow(31, 59, 22, 4), circle(31, 34, 24, "peach"),
        path("M31 10 C35 4 42 4 44 8 C40 12 35 12 31 10 Z", "leaf"),
        circle(23, 26, 6, "white", stroke=False, extra=' opacity="0.5"')]), foot=59)
    svg("kitchen/banana.svg", 88, 50, "\n".join([
        shadow(44, 45, 32, 4),
        path("M8 14 C20 40 64 44 82 18 C84 14 80 12 78 16 C62 34 28 32 14 10 C12 6 6 8 8 14 Z",
             "butter"),
        path("M8 14 L4 8", "none", width=4, line="cocoa")]), foot=45)


def bin_():
    w, h = 110, 130
    b = [shadow(55, 124, 44, 6), rect(14, 30, 82, 92, "leaf", r=14, light=True),
         rect(6, 16, 98, 20, shade("leaf", 0.85), r=8), rect(40, 6, 30, 14, "ink", r=6)]
    for x in (36, 55, 74):
        b.append(rect(x - 3, 48, 6, 56, shade("leaf", 0.8), r=3, stroke=False))
    svg("kitchen/bin.svg", w, h, "\n".join(b), foot=124)


def pepper_mill():
    w, h = 60, 120
    b = [shadow(30, 115, 22, 4),
         path("M18 40 C14 60 14 90 12 108 L48 108 C46 90 46 60 42 40 Z", "cocoa"),
         rect(14, 26, 32, 18, "ink", r=6), circle(30, 18, 10, "ink"),
         rect(20, 50, 6, 44, shade("cocoa", 1.3), r=3, stroke=False)]
    svg("kitchen/pepper_mill.svg", w, h, "\n".join(b), foot=115)
    svg("kitchen/pepper_grain.svg", 10, 10, circle(5, 5, 3.5, "ink", stroke=False))


def stool():
    w, h = 110, 120
    b = [shadow(55, 114, 46, 6), rect(22, 30, 12, 84, "cocoa", r=5), rect(76, 30, 12, 84, "cocoa", r=5),
         rect(28, 78, 54, 8, "cocoa", r=4), rect(6, 12, 98, 26, "butter", r=12, light=True)]
    svg("kitchen/stool.svg", w, h, "\n".join(b), foot=114)


def jar_and_pot():
    svg("kitchen/jar.svg", 64, 80, "\n".join([
        shadow(32, 75, 24, 4), rect(8, 18, 48, 56, shade("sky", 1.2), r=12, light=True),
        rect(12, 6, 40, 16, "coral", r=6), rect(16, 38, 32, 22, "cream", r=6)]), foot=75)
    svg("kitchen/teapot.svg", 96, 80, "\n".join([
        shadow(46, 75, 34, 5),
        path("M74 34 C88 30 92 20 94 14", "none", width=7, line=shade("plum", 0.7)),
        path("M18 34 C4 34 4 56 20 56", "none", width=7, line=shade("plum", 0.7)),
        ellipse(46, 48, 30, 24, "plum"), rect(36, 14, 20, 12, "plum", r=5), circle(46, 10, 5, "butter")]), foot=75, foot_x=46)


if __name__ == "__main__":
    kitchen_background()
    table()
    tray()
    for n, c in (("coral", "coral"), ("teal", "ocean"), ("butter", "butter"), ("plum", "plum")):
        cup(n, c)
    shelf()
    plate()
    fruit()
    bin_()
    pepper_mill()
    stool()
    jar_and_pot()
    import sprites_props  # containers, tap props and the bathroom
    sprites_props.main()
    import sprites_shell  # the menus, the splash and the icon buttons
    sprites_shell.make_all()
    print("sprites written to", os.path.normpath(OUT))
