"""The characters' sprites (the layers of every person, the faces, the outfits and shoes as
worn and as items) and the character bar. Who looks how is in kit/people.py."""
from kit.people import LOOKS, OUTFITS, SHOES
from kit.svg import circle, col, ellipse, path, rect, shade, shadow, svg

# ---- people ----
# Every layer of a character is drawn on the same 160 x 250 canvas with the pivot at the
# feet, so the layers stack at one local position and swap cleanly: body, outfit, shoes,
# head (with hair), a face, the eyelids of a blink, and each hand.
PW, PH, FOOT = 160, 250, 244
HEAD = (80, 64, 50)           # centre x, centre y, radius
HANDS = ((24, 166), (136, 166))  # left, right (as seen)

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
    if style == "puffs":  # two round puffs on top, behind the head
        b += [circle(cx - 42, cy - 40, 24, hair), circle(cx + 42, cy - 40, 24, hair)]
    if style == "long":  # a bob: hair around the face down to the chin
        b.append(rect(cx - 58, cy - 34, 116, 78, hair, r=34))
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
    elif style in ("short", "puffs"):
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


def main():
    for name, (skin, hair, style) in LOOKS.items():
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

