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


# ---- people ----
# Every layer of a character is drawn on the same 160 x 250 canvas with the pivot at the
# feet, so the layers stack at one local position and swap cleanly: body, outfit, shoes,
# head (with hair), a face, the eyelids of a blink, and each hand.
PW, PH, FOOT = 160, 250, 244
HEAD = (80, 64, 50)           # centre x, centre y, radius
HANDS = ((24, 166), (136, 166))  # left, right (as seen)

PEOPLE = {
    # name: skin, hair colour, hair style
    "mia": ("#F9DCC4", "#8B5A2B", "ponytail"),
    "leo": ("#A86B48", "#2E2420", "curls"),
    "ava": ("#D9A47A", "#F9C74F", "tuft"),
    "sam": ("#6B4226", "#1E1A18", "short"),
    "dad": ("#E8B895", "#6D4C41", "beard"),
    "nana": ("#C68B5E", "#D8D8DC", "bun"),
}
OUTFITS = ("teal", "coral", "butter", "plum")
SHOES = ("cherry", "cocoa", "sky")


def person_svg(name, body):
    svg(f"people/{name}.svg", PW, PH, "\n".join(body), foot=FOOT)


def person_body(name, skin):
    b = [shadow(80, FOOT, 44, 6),
         rect(56, 176, 20, 64, skin, r=9), rect(84, 176, 20, 64, skin, r=9),      # legs
         rect(18, 116, 18, 54, skin, r=9), rect(124, 116, 18, 54, skin, r=9),     # arms
         rect(70, 104, 20, 16, skin, r=6),                                          # neck
         rect(40, 110, 80, 76, shade(skin, 0.92), r=22)]                            # vest
    person_svg(f"{name}_body", b)


def person_head(name, skin, hair, style):
    cx, cy, r = HEAD
    b = []
    if style == "ponytail":
        b.append(ellipse(cx + 56, cy - 6, 16, 30, hair))
    if style == "bun":
        b.append(circle(cx, cy - 52, 20, hair))
    b += [circle(cx - 50, cy + 4, 9, skin), circle(cx + 50, cy + 4, 9, skin),        # ears
          circle(cx, cy, r, skin),
          ellipse(cx - 28, cy + 22, 9, 6, "coral", stroke=False, opacity=0.35),    # cheeks
          ellipse(cx + 28, cy + 22, 9, 6, "coral", stroke=False, opacity=0.35)]
    if style == "curls":
        for i, x in enumerate(range(cx - 44, cx + 48, 16)):
            b.append(circle(x, cy - 36 + (i % 2) * 6, 15, hair))
    elif style == "tuft":
        b.append(path(f"M{cx - 6} {cy - 48} C{cx - 10} {cy - 70} {cx + 12} {cy - 72} {cx + 6} {cy - 52}",
                      "none", width=7, line=hair))
    elif style == "short":
        b.append(path(f"M{cx - 48} {cy - 8} C{cx - 50} {cy - 60} {cx + 50} {cy - 60} {cx + 48} {cy - 8}"
                      f" C{cx + 30} {cy - 30} {cx - 30} {cy - 30} {cx - 48} {cy - 8} Z", hair))
    else:  # ponytail, beard, bun: hair over the top of the head
        b.append(path(f"M{cx - 50} {cy} C{cx - 54} {cy - 66} {cx + 54} {cy - 66} {cx + 50} {cy}"
                      f" C{cx + 36} {cy - 34} {cx - 20} {cy - 40} {cx - 50} {cy} Z", hair))
    if style == "beard":
        b.append(path(f"M{cx - 40} {cy + 14} C{cx - 30} {cy + 62} {cx + 30} {cy + 62} {cx + 40} {cy + 14}"
                      f" C{cx + 20} {cy + 36} {cx - 20} {cy + 36} {cx - 40} {cy + 14} Z", hair))
    if style == "bun":  # glasses
        for ex in (cx - 18, cx + 18):
            b.append(f'<circle cx="{ex}" cy="{cy}" r="14" fill="none" stroke="{col("ink")}" stroke-width="3"/>')
        b.append(path(f"M{cx - 4} {cy} L{cx + 4} {cy}", "none", width=3))
    person_svg(f"{name}_head", b)


def person_hands(name, skin):
    for side, (x, y) in zip(("left", "right"), HANDS):
        person_svg(f"{name}_hand_{side}", [circle(x, y, 12, skin)])


def person_lids(name, skin):
    cx, cy, _ = HEAD
    b = []
    for ex in (cx - 18, cx + 18):
        b.append(ellipse(ex, cy, 11, 11, skin, stroke=False))
        b.append(path(f"M{ex - 9} {cy + 2} C{ex - 4} {cy + 7} {ex + 4} {cy + 7} {ex + 9} {cy + 2}",
                      "none", width=3))
    person_svg(f"{name}_lids", b)


def faces():
    """The three faces, the same for everyone: happy, sad, and a funny pout (puffed cheeks,
    eyebrows down, lips pushed out), never a scary look."""
    cx, cy, _ = HEAD
    eyes = []
    for ex in (cx - 18, cx + 18):
        eyes += [ellipse(ex, cy, 8, 10, "ink", stroke=False), circle(ex + 3, cy - 4, 3, "white", stroke=False)]
    person_svg("face_simple", eyes + [
        path(f"M{cx - 14} {cy + 22} C{cx - 6} {cy + 32} {cx + 6} {cy + 32} {cx + 14} {cy + 22}",
             "none", width=4)])
    person_svg("face_sad", eyes + [
        path(f"M{cx - 28} {cy - 18} L{cx - 10} {cy - 22}", "none", width=3),
        path(f"M{cx + 28} {cy - 18} L{cx + 10} {cy - 22}", "none", width=3),
        path(f"M{cx - 12} {cy + 30} C{cx - 6} {cy + 22} {cx + 6} {cy + 22} {cx + 12} {cy + 30}",
             "none", width=4)])
    person_svg("face_evil", eyes + [
        path(f"M{cx - 28} {cy - 22} L{cx - 8} {cy - 14}", "none", width=4),
        path(f"M{cx + 28} {cy - 22} L{cx + 8} {cy - 14}", "none", width=4),
        ellipse(cx - 30, cy + 20, 12, 9, "coral", stroke=False, opacity=0.55),
        ellipse(cx + 30, cy + 20, 12, 9, "coral", stroke=False, opacity=0.55),
        ellipse(cx, cy + 28, 9, 7, "cherry")])


def outfit_shapes(i, fill):
    """Outfit i on the body canvas (used for the worn layer and, scaled, the items)."""
    d = shade(fill, 0.8)
    if i == 0:  # t-shirt and shorts
        return [rect(50, 170, 60, 34, "ocean", r=10),
                rect(14, 110, 28, 30, fill, r=10), rect(118, 110, 28, 30, fill, r=10),
                rect(38, 106, 84, 76, fill, r=20, light=True), circle(80, 140, 10, "butter", stroke=False)]
    if i == 1:  # dress
        return [path("M44 108 L116 108 L134 210 L26 210 Z", fill),
                rect(16, 110, 26, 24, fill, r=10), rect(118, 110, 26, 24, fill, r=10),
                rect(30, 176, 100, 10, "cream", r=4, stroke=False)]
    if i == 2:  # overalls over a striped shirt
        return [rect(16, 110, 24, 28, "sky", r=10), rect(120, 110, 24, 28, "sky", r=10),
                rect(40, 106, 80, 40, "sky", r=18),
                rect(52, 128, 56, 66, fill, r=12, light=True),
                rect(52, 176, 24, 56, fill, r=8), rect(84, 176, 24, 56, fill, r=8),
                rect(58, 106, 8, 26, d, r=3), rect(94, 106, 8, 26, d, r=3), rect(66, 144, 28, 18, d, r=6)]
    # pyjamas with dots
    b = [rect(16, 110, 26, 58, fill, r=10), rect(118, 110, 26, 58, fill, r=10),
         rect(54, 172, 24, 62, fill, r=9), rect(82, 172, 24, 62, fill, r=9),
         rect(38, 106, 84, 80, fill, r=20, light=True)]
    for x, y in ((60, 130), (96, 142), (72, 160), (64, 204), (96, 214)):
        b.append(circle(x, y, 5, "cream", stroke=False))
    return b


def shoes_shapes(i, fill):
    if i == 0:  # sneakers with a white sole
        return [rect(48, 226, 32, 16, fill, r=7), rect(82, 226, 32, 16, fill, r=7),
                rect(46, 238, 36, 6, "white", r=3), rect(80, 238, 36, 6, "white", r=3)]
    if i == 1:  # boots
        return [rect(54, 210, 24, 32, fill, r=7), rect(84, 210, 24, 32, fill, r=7),
                rect(48, 230, 32, 12, fill, r=6), rect(82, 230, 32, 12, fill, r=6)]
    return [ellipse(62, 236, 18, 8, fill), ellipse(98, 236, 18, 8, fill),      # slippers
            circle(66, 231, 5, "white", stroke=False), circle(102, 231, 5, "white", stroke=False)]


def outfits():
    for i, fill in enumerate(OUTFITS):
        person_svg(f"dress{i}", outfit_shapes(i, fill))
        # the item: carried it shows the whole garment, folded it is a neat stack
        svg(f"people/dress{i}_unfolded.svg", 160, 140,
            f'<g transform="translate(0,-100)">{"".join(outfit_shapes(i, fill))}</g>', foot=136)
        svg(f"people/dress{i}_folded.svg", 100, 64, "\n".join([
            shadow(50, 60, 42, 4), rect(8, 30, 84, 28, fill, r=10, light=True),
            rect(14, 12, 72, 24, shade(fill, 1.15), r=9), rect(30, 20, 40, 8, shade(fill, 0.8), r=4, stroke=False)]),
            foot=60)
    for i, fill in enumerate(SHOES):
        person_svg(f"shoes{i}", shoes_shapes(i, fill))
        svg(f"people/shoes{i}_unfolded.svg", 100, 50,
            f'<g transform="translate(-30,-200)">{"".join(shoes_shapes(i, fill))}</g>', foot=46)
        svg(f"people/shoes{i}_folded.svg", 90, 40,
            f'<g transform="translate(-36,-206) scale(1)">{"".join(shoes_shapes(i, fill))}</g>', foot=38)


def people():
    for name, (skin, hair, style) in PEOPLE.items():
        person_body(name, skin)
        person_head(name, skin, hair, style)
        person_hands(name, skin)
        person_lids(name, skin)
    faces()
    outfits()
    # the character bar: a soft strip, and its round toggle button
    svg("people/bar.svg", 2400, 200, "\n".join([
        rect(4, 4, 2392, 192, "cream", r=40, light=True),
        rect(24, 150, 2352, 30, "sand", r=14, stroke=False)]))
    svg("people/bar_button.svg", 140, 140, "\n".join([
        circle(70, 74, 62, "ink", stroke=False, extra=' opacity="0.15"'),
        circle(70, 68, 62, "plum"), circle(52, 56, 16, "cream", stroke=False),
        circle(90, 56, 16, "cream", stroke=False), rect(32, 76, 40, 34, "cream", r=14, stroke=False),
        rect(70, 76, 40, 34, "cream", r=14, stroke=False)]))


# ---- the bedroom ----

def bedroom_background():
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, shade("sky", 1.7), r=0, stroke=False)]
    for x in range(0, w, 90):  # soft dotted wallpaper
        for y in range(40, 620, 90):
            b.append(circle(x + (45 if (y // 90) % 2 else 0), y, 6, shade("plum", 1.75), stroke=False))
    # a window with hills and the sun
    b.append(rect(1700, 90, 500, 300, "sky", r=24, light=True))
    b.append(circle(2080, 170, 40, "butter", stroke=False))
    b.append(path("M1704 330 C1800 250 1900 260 1990 320 C2060 270 2140 270 2196 310 L2196 386 L1704 386 Z",
                  "leaf", stroke=False))
    b.append(rect(1945, 90, 10, 300, "cream", r=3))
    b.append(rect(1680, 380, 540, 26, "sand", r=8))
    # a child's drawing of a cat
    b.append(rect(930, 140, 260, 200, "cream", r=18))
    b.append(f'<rect x="930" y="140" width="260" height="200" rx="18" fill="none" stroke="{col("coral")}" stroke-width="8"/>')
    b.append(circle(1060, 250, 48, "peach"))
    b.append(path("M1020 215 L1028 172 L1048 206 Z", "peach"))
    b.append(path("M1100 215 L1092 172 L1072 206 Z", "peach"))
    for ex in (1042, 1078):
        b.append(circle(ex, 244, 6, "ink", stroke=False))
    b.append(path("M1052 268 C1056 274 1064 274 1068 268", "none", width=3))
    for dy in (-6, 6):
        b.append(path(f"M1030 {262 + dy} L996 {258 + dy * 2}", "none", width=2))
        b.append(path(f"M1090 {262 + dy} L1124 {258 + dy * 2}", "none", width=2))
    # a rainbow picture
    b.append(rect(2650, 150, 300, 200, "cream", r=18))
    for i, c in enumerate(("cherry", "peach", "butter", "leaf", "ocean")):
        r = 110 - i * 16
        b.append(path(f"M{2800 - r} 320 A{r} {r} 0 0 1 {2800 + r} 320", "none", width=14, line=c))
    # stars over the bed
    for x, y in ((300, 120), (420, 200), (560, 110), (3300, 160), (3420, 240)):
        b.append(path(f"M{x} {y - 22} L{x + 7} {y - 6} L{x + 24} {y - 6} L{x + 10} {y + 5} L{x + 15} {y + 22}"
                      f" L{x} {y + 12} L{x - 15} {y + 22} L{x - 10} {y + 5} L{x - 24} {y - 6} L{x - 7} {y - 6} Z",
                      "butter"))
    # skirting and a wooden floor in three bands
    b.append(rect(0, 640, w, 24, "plum", r=0))
    b.append(rect(0, 664, w, h - 664, shade("peach", 1.35), r=0, stroke=False))
    for i, y in enumerate((664, 740, 830, 920)):
        b.append(f'<rect x="0" y="{y}" width="{w}" height="6" fill="{shade("peach", 1.1)}"/>')
        for x in range((i * 170) % 340, w, 340):
            b.append(f'<rect x="{x}" y="{y}" width="6" height="{(740, 830, 920, 1000)[i] - y}" '
                     f'fill="{shade("peach", 1.15)}"/>')
    svg("bedroom/background.svg", w, h, "\n".join(b))


def bed():
    w, h = 460, 220
    b = [shadow(230, 212, 210, 10),
         rect(14, 20, 34, 192, "cocoa", r=12, light=True), circle(31, 18, 20, "butter"),   # bedpost
         rect(412, 90, 30, 122, "cocoa", r=12), circle(427, 88, 16, "butter"),
         rect(30, 130, 400, 60, "cocoa", r=16, light=True),                               # frame
         rect(40, 104, 380, 40, "cream", r=16, light=True),                               # mattress
         ellipse(96, 100, 46, 20, "white")]                                               # pillow
    svg("bedroom/bed.svg", w, h, "\n".join(b), foot=212)
    svg("bedroom/blanket.svg", w, h, "\n".join([
        path("M70 118 C160 104 330 104 426 118 L426 176 C330 190 160 190 70 176 Z", "ocean"),
        path("M70 118 C160 104 330 104 426 118 L426 132 C330 120 160 120 70 132 Z", "white", stroke=False),
        circle(200, 156, 9, "butter", stroke=False), circle(300, 150, 9, "butter", stroke=False)]), foot=212)


def wardrobe():
    w, h = 320, 420
    b = [shadow(160, 412, 150, 9),
         rect(10, 10, 300, 396, "teal", r=24, light=True),
         rect(30, 34, 260, 220, shade("teal", 0.7), r=14),                      # the open hanging space
         rect(40, 60, 240, 10, "sand", r=5),                                     # rail
         rect(30, 276, 260, 16, "sand", r=6),                                    # shelf board
         rect(30, 310, 260, 80, shade("teal", 0.85), r=12),                      # drawer
         rect(140, 340, 40, 14, "butter", r=6)]
    for x in (70, 130, 190, 250):
        b.append(path(f"M{x} 70 L{x} 58 C{x} 50 {x + 10} 50 {x + 10} 58", "none", width=4, line="cream"))
    svg("bedroom/wardrobe.svg", w, h, "\n".join(b), foot=412)


def shoe_rack():
    w, h = 240, 110
    b = [shadow(120, 104, 110, 6), rect(14, 20, 16, 84, "cocoa", r=6), rect(210, 20, 16, 84, "cocoa", r=6),
         rect(8, 20, 224, 18, "peach", r=8, light=True), rect(8, 66, 224, 14, "peach", r=6)]
    svg("bedroom/shoe_rack.svg", w, h, "\n".join(b), foot=104)


def laundry_basket():
    w, h = 140, 140
    b = [shadow(70, 134, 58, 6), path("M16 40 L124 40 L112 128 L28 128 Z", "sand")]
    for y in (62, 84, 106):
        b.append(path(f"M{22 + (y - 40) * 0.13} {y} L{118 - (y - 40) * 0.13} {y}", "none", width=4,
                      line=shade("sand", 0.75)))
    b += [rect(8, 30, 124, 16, "peach", r=8), rect(40, 52, 60, 10, shade("sand", 0.7), r=5, stroke=False)]
    svg("bedroom/laundry_basket.svg", w, h, "\n".join(b), foot=134)


def toy_shelf():
    w, h = 300, 240
    b = [shadow(150, 232, 140, 8), rect(12, 10, 276, 222, "butter", r=20, light=True),
         rect(30, 28, 240, 80, shade("butter", 1.3), r=10), rect(30, 126, 240, 80, shade("butter", 1.3), r=10),
         rect(24, 104, 252, 14, "peach", r=6), rect(24, 202, 252, 14, "peach", r=6)]
    svg("bedroom/toy_shelf.svg", w, h, "\n".join(b), foot=232)


def rug():
    svg("bedroom/rug.svg", 440, 80, "\n".join([
        ellipse(220, 40, 214, 34, "coral"), ellipse(220, 40, 170, 24, "butter", stroke=False),
        ellipse(220, 40, 110, 14, "leaf", stroke=False)]), foot=40)


def rocking_horse():
    w, h = 220, 180
    b = [shadow(110, 172, 90, 6),
         path("M20 150 C70 178 150 178 200 150", "none", width=12, line="cocoa"),
         rect(62, 112, 12, 50, "cocoa", r=5), rect(146, 112, 12, 50, "cocoa", r=5),
         ellipse(110, 100, 66, 28, "cherry"),
         path("M160 88 C172 40 200 34 206 56 C208 70 196 74 184 72 L176 96 Z", "cherry"),
         path("M170 46 C160 60 158 76 164 90", "none", width=8, line="butter"),
         circle(192, 52, 5, "ink", stroke=False), rect(90, 72, 44, 16, "ocean", r=6)]
    svg("bedroom/rocking_horse.svg", w, h, "\n".join(b), foot=172)


def chair():
    w, h = 130, 200
    b = [shadow(65, 194, 54, 6), rect(18, 10, 16, 184, "plum", r=6, light=True),
         rect(96, 96, 14, 98, "plum", r=6), rect(12, 90, 106, 20, "plum", r=10, light=True),
         rect(18, 20, 14, 74, shade("plum", 1.3), r=5)]
    svg("bedroom/chair.svg", w, h, "\n".join(b), foot=194)


def toys():
    svg("bedroom/teddy.svg", 90, 100, "\n".join([
        shadow(45, 95, 30, 4), ellipse(45, 66, 28, 28, "cocoa"), circle(45, 30, 22, "cocoa"),
        circle(27, 12, 9, "cocoa"), circle(63, 12, 9, "cocoa"), ellipse(45, 38, 9, 7, "sand", stroke=False),
        circle(38, 26, 3.5, "ink", stroke=False), circle(52, 26, 3.5, "ink", stroke=False),
        ellipse(45, 70, 14, 12, "sand", stroke=False)]), foot=95)
    svg("bedroom/ball.svg", 70, 72, "\n".join([
        shadow(35, 68, 24, 4), circle(35, 38, 28, "ocean"),
        path("M9 38 C20 28 50 28 61 38", "none", width=6, line="butter"),
        path("M12 50 C24 42 46 42 58 50", "none", width=6, line="cherry")]), foot=68)
    svg("bedroom/blocks.svg", 90, 80, "\n".join([
        shadow(45, 76, 38, 4), rect(6, 40, 36, 34, "cherry", r=6), rect(46, 40, 36, 34, "leaf", r=6),
        rect(26, 6, 36, 34, "butter", r=6)]), foot=76)
    for name, c in (("red", "cherry"), ("blue", "ocean"), ("yellow", "butter")):
        svg(f"bedroom/balloon_{name}.svg", 80, 104, "\n".join([
            ellipse(40, 42, 34, 40, c), path("M34 84 L46 84 L40 92 Z", c),
            ellipse(28, 28, 8, 12, "white", stroke=False, opacity=0.45)]), foot=92)


def bedroom():
    bedroom_background()
    bed()
    wardrobe()
    shoe_rack()
    laundry_basket()
    toy_shelf()
    rug()
    rocking_horse()
    chair()
    toys()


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
    import make_toy_sprites  # the switches, toys, Playroom, Café and cookers
    make_toy_sprites.main()
    import sprites_props  # containers, tap props and the bathroom
    sprites_props.main()
    import sprites_shell  # the menus, the splash and the icon buttons
    sprites_shell.make_all()
    import sprites_doors  # the police station, its yard and the hotel
    sprites_doors.main()
    people()
    bedroom()
    print("sprites written to", os.path.normpath(OUT))
