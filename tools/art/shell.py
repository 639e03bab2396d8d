"""The shell's sprites: round icon buttons, the main menu's picture and logo, the splash,
the loading screen, the selection's street of places and the panels. Same house style as
the kit (tools/kit/svg.py). It draws the places' pictures from the rooms' own sprites, so
it runs after them."""
import math
import re

from kit import out
from kit.svg import circle, col, ellipse, path, rect, shade, shadow, svg

# ---- round icon buttons ----
# Every child-facing control is a picture: a round button of one colour with a white glyph,
# a soft ink shadow under it and the light band on top.


def round_button(name, fill, glyph, size=220):
    r = size * 0.42
    c = size / 2
    b = [ellipse(c, c + r * 0.9, r * 0.85, r * 0.18, "ink", stroke=False, opacity=0.15),
         circle(c, c - 4, r, fill),
         path(f"M{c - r * 0.72:.1f} {c - r * 0.45:.1f} A{r * 0.86:.1f} {r * 0.86:.1f} 0 0 1 "
              f"{c + r * 0.72:.1f} {c - r * 0.45:.1f}", "none", width=size * 0.05,
              line=shade(fill, 1.35), extra=' opacity="0.8"'),
         f'<g transform="translate({c - 50:.1f} {c - 54:.1f})">{glyph}</g>']
    svg(f"ui/{name}.svg", size, size, "\n".join(b))


def white(d, width=12):
    return (f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def white_fill(d):
    return f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'


def slash():
    return (f'<path d="M14 14 L86 86" stroke="{col("cherry")}" stroke-width="20" stroke-linecap="round"/>'
            + white("M14 14 L86 86", 8))


SPEAKER = white_fill("M16 38 H34 L56 18 V82 L34 62 H16 Z")
WAVES = white("M66 36 C74 44 74 56 66 64") + white("M76 26 C90 40 90 60 76 74")
NOTE = white_fill("M36 20 L78 10 V66 A12 10 0 1 1 70 57 V28 L44 34 V76 A12 10 0 1 1 36 67 Z")
PHONE = (f'<rect x="32" y="12" width="36" height="76" rx="8" fill="#FFFFFF"/>'
         f'<rect x="38" y="22" width="24" height="50" rx="3" fill="{col("ink")}" opacity="0.35"/>')
WIGGLE = white("M16 34 L22 42 L16 50 L22 58 L16 66", 7) + white("M84 34 L78 42 L84 50 L78 58 L84 66", 7)


def star_path(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        r = r_out if i % 2 == 0 else r_in
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def icons():
    round_button("play", "leaf", white_fill("M34 18 L84 50 L34 82 Z"), size=360)
    round_button("home", "peach", white_fill("M50 12 L90 48 H78 V88 H58 V64 H42 V88 H22 V48 H10 Z"))
    round_button("back", "sky", white("M60 18 L28 50 L60 82") + white("M30 50 H84"))
    round_button("settings", "plum",
                 f'<circle cx="50" cy="50" r="26" fill="none" stroke="#FFFFFF" stroke-width="14"/>'
                 + "".join(white(f"M{50 + 30 * math.cos(a):.1f} {50 + 30 * math.sin(a):.1f} "
                                 f"L{50 + 42 * math.cos(a):.1f} {50 + 42 * math.sin(a):.1f}", 14)
                           for a in [i * math.pi / 4 for i in range(8)]))
    round_button("close", "coral", white("M26 26 L74 74", 16) + white("M74 26 L26 74", 16), size=160)
    round_button("sound_on", "teal", SPEAKER + WAVES)
    round_button("sound_off", "sand", SPEAKER + slash())
    round_button("music_on", "ocean", NOTE)
    round_button("music_off", "sand", NOTE + slash())
    round_button("vibration_on", "butter", PHONE + WIGGLE)
    round_button("vibration_off", "sand", PHONE + slash())
    round_button("rate", "butter", white_fill(star_path(50, 54, 44, 19)))
    round_button("info", "sky", white_fill("M42 42 H58 V84 H42 Z") + '<circle cx="50" cy="24" r="10" fill="#FFFFFF"/>',
                 size=160)
    svg("ui/star.svg", 200, 200, path(star_path(100, 106, 90, 40), "butter", width=6)
        + f'<path d="{star_path(88, 86, 30, 13)}" fill="{shade("butter", 1.5)}" opacity="0.7"/>')
    svg("ui/heart.svg", 240, 220, path(
        "M120 200 C40 140 10 100 14 64 C18 30 48 14 76 18 C98 20 112 36 120 52 "
        "C128 36 142 20 164 18 C192 14 222 30 226 64 C230 100 200 140 120 200 Z", "cherry")
        + circle(72, 62, 14, "white", stroke=False, extra=' opacity="0.5"'))
    svg("ui/panel.svg", 1200, 760, rect(6, 6, 1188, 748, "cream", r=60, light=True))
    # One dot of the ring that counts down before a test ad may be closed (tinted in code).
    svg("ui/ring_dot.svg", 24, 24, '<circle cx="12" cy="12" r="11" fill="#FFFFFF"/>')
    prompt_pictures()


def prompt_pictures():
    """The pictures beside the words of the rate and exit prompts: three stars with a
    smile for "rate us", an open door with a little arrow for "leave"."""
    stars = [path(star_path(70, 150, 58, 26), "butter", width=6),
             path(star_path(230, 150, 58, 26), "butter", width=6),
             path(star_path(150, 100, 84, 38), "butter", width=6),
             f'<path d="{star_path(136, 80, 28, 12)}" fill="{shade("butter", 1.5)}" opacity="0.7"/>',
             circle(130, 100, 7, "ink", stroke=False), circle(170, 100, 7, "ink", stroke=False),
             path("M128 124 Q150 142 172 124", "none", width=8, line="ink")]
    svg("ui/prompt_stars.svg", 300, 220, "".join(stars))
    door = [shadow(130, 238, 90, 10),
            rect(40, 20, 150, 216, "cocoa", r=18, light=True),
            rect(56, 36, 118, 200, "sky", r=10),
            path("M56 36 L136 56 L136 252 L56 236 Z", "peach", width=4),
            circle(122, 150, 8, "butter"),
            path("M196 138 H250", "none", width=14, line="leaf"),
            path("M232 116 L254 138 L232 160", "none", width=14, line="leaf")]
    svg("ui/prompt_door.svg", 270, 260, "".join(door))


# ---- the main menu ----

def house(x, base, w, h, wall, roof, door="cocoa"):
    b = [rect(x, base - h, w, h, wall, r=10, light=True),
         path(f"M{x - 16} {base - h + 6} L{x + w / 2} {base - h - w * 0.45} L{x + w + 16} {base - h + 6} Z", roof),
         rect(x + w * 0.38, base - h * 0.42, w * 0.24, h * 0.42, door, r=8),
         rect(x + w * 0.12, base - h * 0.8, w * 0.22, w * 0.22, "sky", r=8),
         rect(x + w * 0.66, base - h * 0.8, w * 0.22, w * 0.22, "sky", r=8)]
    return "".join(b)


def cloud(x, y, s=1.0):
    return "".join([ellipse(x, y, 70 * s, 34 * s, "white", stroke=False),
                    ellipse(x + 55 * s, y - 20 * s, 52 * s, 40 * s, "white", stroke=False),
                    ellipse(x + 110 * s, y, 60 * s, 30 * s, "white", stroke=False)])


def sun(cx, cy, r, face=True):
    b = []
    for i in range(12):
        a = i * math.pi / 6
        b.append(path(f"M{cx + (r + 14) * math.cos(a):.1f} {cy + (r + 14) * math.sin(a):.1f} "
                      f"L{cx + (r + 50) * math.cos(a):.1f} {cy + (r + 50) * math.sin(a):.1f}",
                      "none", width=18, line="butter"))
    b.append(circle(cx, cy, r, "butter"))
    if face:
        b += [circle(cx - r * 0.32, cy - r * 0.12, r * 0.09, "ink", stroke=False),
              circle(cx + r * 0.32, cy - r * 0.12, r * 0.09, "ink", stroke=False),
              circle(cx - r * 0.29, cy - r * 0.16, r * 0.03, "white", stroke=False),
              circle(cx + r * 0.35, cy - r * 0.16, r * 0.03, "white", stroke=False),
              path(f"M{cx - r * 0.35:.1f} {cy + r * 0.2:.1f} Q{cx:.1f} {cy + r * 0.55:.1f} "
                   f"{cx + r * 0.35:.1f} {cy + r * 0.2:.1f}", "none", width=10, line="ink"),
              circle(cx - r * 0.55, cy + r * 0.2, r * 0.12, "coral", stroke=False, extra=' opacity="0.5"'),
              circle(cx + r * 0.55, cy + r * 0.2, r * 0.12, "coral", stroke=False, extra=' opacity="0.5"')]
    return "".join(b)


def menu_town():
    """The lower part of the menu's picture: hills, the houses of Playtown and the road.
    The sky above is a plain colour and the sun and clouds are sprites of their own, so
    the first frame rasterises as few pixels as it can."""
    w, h = 1920, 560
    top = 1080 - h  # the strip's y in the full 1920 x 1080 picture
    b = [path(f"M-20 {820 - top} C300 {700 - top} 600 {720 - top} 980 {800 - top} "
              f"C1300 {870 - top} 1600 {760 - top} 1940 {780 - top} L1940 {h + 20} L-20 {h + 20} Z", "leaf"),
         path(f"M-20 {900 - top} C400 {840 - top} 800 {880 - top} 1200 {900 - top} "
              f"C1500 {915 - top} 1700 {870 - top} 1940 {880 - top} L1940 {h + 20} L-20 {h + 20} Z",
              shade("leaf", 0.9))]
    palette = [("coral", "cherry"), ("butter", "peach"), ("teal", "ocean"), ("peach", "coral"),
               ("plum", "cocoa"), ("cream", "teal"), ("leaf", "cocoa")]
    x = 40
    for i, (wall, roof) in enumerate(palette):
        hw = 190 + (i % 3) * 30
        hh = 170 + (i * 37) % 80
        b.append(house(x, 900 - top, hw, hh, wall, roof))
        x += hw + 85
    b.append(rect(0, 930 - top, w, 150, "sand", r=0, stroke=False))
    for x in range(40, w, 220):
        b.append(rect(x, 995 - top, 110, 16, "cream", r=8, stroke=False))
    svg("menu/town.svg", w, h, "\n".join(b))
    svg("menu/sun.svg", 300, 300, sun(150, 150, 95))
    svg("menu/cloud.svg", 260, 110, cloud(70, 64, 1.0))


# Letters of the logo as thick rounded strokes in a 100-high cell (baseline at 100).
LETTERS = {
    "P": ("M12 100 V8 H42 C74 8 74 56 42 56 H12", 70),
    "l": ("M14 0 V100", 30),
    "a": ("M58 56 C56 40 42 38 32 38 C16 38 8 54 8 70 C8 88 18 100 32 100 C46 100 56 88 58 72 "
          "M58 40 V100", 72),
    "y": ("M8 40 L34 96 M60 40 L30 130", 68),
    "t": ("M28 8 V86 C28 98 38 102 50 98 M10 42 H48", 56),
    "o": ("M34 38 C52 38 60 54 60 70 C60 86 52 100 34 100 C16 100 8 86 8 70 C8 54 16 38 34 38 Z", 68),
    "w": ("M6 40 L22 100 L40 56 L58 100 L74 40", 80),
    "n": ("M12 100 V40 M12 64 C16 46 28 38 38 38 C52 38 60 48 60 64 V100", 72),
}


def logo():
    word = "Playtown"
    colours = ["coral", "butter", "leaf", "sky", "plum", "peach", "teal", "cherry"]
    scale = 2.6
    pad = 40
    widths = [LETTERS[c][1] for c in word]
    w = int(sum(widths) * scale + pad * 2 + 20)
    h = int(140 * scale + pad * 2)
    b = [rect(10, 30, w - 20, h - 60, "cream", r=80, extra=' opacity="0.9"')]
    x = pad + 10
    for ch, fill in zip(word, colours):
        d, cw = LETTERS[ch]
        lift = -8 if word.index(ch) % 2 else 8
        g = (f'<g transform="translate({x:.1f} {pad + lift}) scale({scale})">'
             f'<path d="{d}" fill="none" stroke="{shade(fill, 0.6)}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="{col(fill)}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
             f'<path d="{d}" fill="none" stroke="{shade(fill, 1.5)}" stroke-width="5" stroke-linecap="round" opacity="0.6" transform="translate(-3 -3)"/>'
             '</g>')
        b.append(g)
        x += cw * scale
    svg("menu/logo.svg", w, h, "\n".join(b))


# ---- the splash: a curtain of sunshine that lifts when a scene opens ----
# The curtain itself is a plain butter rectangle; the smiling sun and the confetti are
# small sprites on it (a full-screen picture would cost a whole screen of rasterising in
# the scene's first frame).

def splash():
    b = []
    for i in range(16):
        a0 = i * math.pi / 8
        a1 = a0 + math.pi / 16
        b.append(f'<path d="M360 360 L{360 + 360 * math.cos(a0):.0f} {360 + 360 * math.sin(a0):.0f} '
                 f'L{360 + 360 * math.cos(a1):.0f} {360 + 360 * math.sin(a1):.0f} Z" '
                 f'fill="{shade("butter", 1.3)}"/>')
    b.append(sun(360, 360, 200))
    svg("splash/sun.svg", 720, 720, "\n".join(b))
    svg("splash/confetti.svg", 60, 40, rect(4, 4, 52, 32, "white", r=10, stroke=False))


# ---- the loading screen ----

def loading():
    svg("loading/bar_back.svg", 1000, 90, rect(4, 4, 992, 82, "cream", r=40))
    svg("loading/bar_fill.svg", 1000, 90, rect(4, 4, 992, 82, "leaf", r=40, light=True))
    # Waiting: a little car on its way. An ad coming: the car with a small screen beside it.
    car = (shadow(150, 186, 120, 10) + rect(40, 90, 220, 80, "coral", r=30, light=True)
           + path("M80 92 L110 40 H190 L222 92 Z", "coral")
           + path("M100 90 L122 52 H146 V90 Z", "sky", width=3)
           + path("M156 90 V52 H182 L204 90 Z", "sky", width=3)
           + circle(90, 172, 26, "ink") + circle(90, 172, 10, "sand", stroke=False)
           + circle(212, 172, 26, "ink") + circle(212, 172, 10, "sand", stroke=False))
    svg("loading/car.svg", 300, 200, car)
    tv = (rect(20, 30, 200, 140, "plum", r=20, light=True) + rect(40, 50, 160, 100, "sky", r=10)
          + path("M100 80 L140 100 L100 120 Z", "white", width=3)
          + path("M80 30 L60 4 M160 30 L180 4", "none", width=8, line="plum"))
    svg("loading/screen.svg", 240, 190, tv)


# ---- the selection: a street of Playtown, one house per place ----

def kitchen_tile():
    """The kitchen in a window frame, drawn with the kitchen's own shapes and colours."""
    w, h = 640, 440
    b = [rect(0, 0, w, h, "cream", r=30),
         f'<rect x="24" y="24" width="592" height="392" rx="20" fill="{col("cream")}"/>']
    for x in range(24, 616, 48):
        b.append(f'<rect x="{x}" y="24" width="24" height="250" fill="{shade("sand", 1.6)}"/>')
    b += [rect(80, 60, 200, 120, "sky", r=14, light=True), circle(150, 110, 16, "white", stroke=False),
          circle(172, 104, 22, "white", stroke=False), rect(176, 60, 6, 120, "cream", r=2),
          rect(380, 70, 150, 110, "butter", r=14, light=True), rect(396, 86, 118, 78, "cream", r=10),
          circle(436, 126, 20, "cherry"), circle(476, 130, 18, "leaf"),
          rect(24, 274, 592, 12, "cocoa", r=0), rect(24, 286, 592, 130, "sand", r=0, stroke=False),
          shadow(200, 392, 130, 10), rect(100, 290, 20, 100, "cocoa", r=6), rect(280, 290, 20, 100, "cocoa", r=6),
          rect(70, 270, 260, 30, "peach", r=12, light=True),
          rect(120, 230, 40, 42, "coral", r=8, light=True), rect(180, 230, 40, 42, "ocean", r=8, light=True),
          rect(240, 230, 40, 42, "butter", r=8, light=True),
          circle(430, 370, 30, "cherry"), circle(500, 380, 28, "peach"),
          path("M440 342 C448 330 456 330 460 334", "none", width=5, line="cocoa"),
          f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26" fill="none" '
          f'stroke="{col("cocoa")}" stroke-width="16"/>']
    svg("selection/kitchen.svg", w, h, "\n".join(b))


def street_houses():
    """The selection's houses, one sprite each (only what is on screen costs anything to
    draw): a wall, a roof and a big window that a place's picture fills."""
    walls = [("peach", "coral"), ("teal", "ocean"), ("butter", "peach"), ("plum", "cherry"),
             ("sky", "plum"), ("leaf", "teal"), ("coral", "cocoa")]
    w, h = 700, 640
    for i, (wall, roof) in enumerate(walls):
        b = [rect(30, 200, 640, 430, wall, r=24, light=True),
             path("M0 210 L350 10 L700 210 Z", roof),
             rect(60, 225, 580, 385, shade(wall, 0.8), r=22)]
        svg(f"selection/house{i + 1}.svg", w, h, "\n".join(b))




def placed(name, foot_x, foot_y, scale):
    """A room's own sprite (sprites/NAME.svg, already written) placed with its foot at (foot_x, foot_y)
    of the picture, scaled: the places' pictures are drawn from the rooms' own art."""
    text = open(out("sprites", name + ".svg")).read()
    head = text[:text.index(">") + 1]
    body = text[len(head):text.rindex("</svg>")]
    sw = float(re.search(r'width="([0-9.]+)"', head).group(1))
    sh = float(re.search(r'height="([0-9.]+)"', head).group(1))
    m = re.search(r'data-pivot="([0-9.]+) ([0-9.]+)"', head)
    px, py = (float(m.group(1)), float(m.group(2))) if m else (0.5, 0.0)
    x = foot_x - px * sw * scale
    y = foot_y - (1 - py) * sh * scale
    return f'<g transform="translate({x:.1f} {y:.1f}) scale({scale})">{body}</g>'


def place_picture(name, wall, floor, props):
    """A place's picture in its frame: the room's wall and floor colours and a few of its
    props standing on the floor line."""
    w, h = 640, 440
    b = [rect(0, 0, w, h, "cream", r=30),
         f'<rect x="24" y="24" width="592" height="392" rx="20" fill="{col(wall)}"/>',
         f'<rect x="24" y="300" width="592" height="116" fill="{col(floor)}"/>',
         f'<rect x="24" y="296" width="592" height="8" fill="{shade(floor, 0.75)}"/>']
    b += [placed(n, x, y, sc) for n, x, y, sc in props]
    b.append(f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26" fill="none" '
             f'stroke="{col("cocoa")}" stroke-width="16"/>')
    svg(f"selection/{name}.svg", w, h, "\n".join(b))


def place_pictures():
    """The pictures of the places whose rooms have none of their own for the street (the
    playroom and the cafe bring theirs)."""
    place_picture("bathroom", shade("sky", 1.4), "sand", [
        ("bathroom/towel_rail", 480, 150, 0.6), ("bathroom/towel_teal", 450, 160, 0.7),
        ("bathroom/bathtub", 230, 360, 0.8), ("bathroom/duck", 210, 232, 0.8),
        ("bathroom/sink", 500, 380, 0.6)])
    place_picture("bedroom", shade("plum", 1.7), "sand", [
        ("bedroom/toy_shelf", 500, 300, 0.6), ("bedroom/bed", 230, 370, 0.8),
        ("bedroom/teddy", 250, 215, 0.8), ("bedroom/rocking_horse", 490, 390, 0.6),
        ("bedroom/ball", 380, 395, 0.8)])



def thanks():
    svg("ui/thanks_panel.svg", 900, 520, rect(6, 6, 888, 508, "cream", r=60, light=True))


def main():
    icons()
    menu_town()
    logo()
    splash()
    loading()
    kitchen_tile()
    street_houses()
    place_pictures()
    thanks()
