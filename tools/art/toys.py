"""Sprites of the switches, the toys, the Playroom, the Café and the Kitchen's cooker, in
the house style of the kit (tools/kit/svg.py)."""
from kit.svg import circle, col, ellipse, path, picture_mark, rect, shade, shadow, svg

KEY_COLOURS = ("cherry", "teal", "butter", "leaf", "ocean", "plum")  # the six columns


# ---- switches and lights ----

def light_switch():
    for state, knob_y in (("off", 44), ("on", 22)):
        svg(f"toys/switch_{state}.svg", 60, 84, "\n".join([
            rect(4, 4, 52, 76, "cream", r=12, light=True),
            rect(20, 16, 20, 52, shade("sand", 0.9), r=8),
            rect(18, knob_y, 24, 20, "coral" if state == "on" else "sky", r=7)]))


def dark_overlay():
    # The whole view, dimmed: drawn over the room while its light is off.
    svg("toys/dark.svg", 100, 100,
        f'<rect width="100" height="100" fill="{col("ink")}" opacity="0.45"/>')


def lamp_glow():
    svg("toys/glow.svg", 400, 400, "\n".join([
        '<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF4C0" stop-opacity="0.7"/>'
        '<stop offset="1" stop-color="#FFF4C0" stop-opacity="0"/></radialGradient></defs>',
        '<circle cx="200" cy="200" r="200" fill="url(#g)"/>']))


def ceiling_lamp():
    svg("toys/ceiling_lamp.svg", 160, 220, "\n".join([
        rect(77, 0, 6, 120, "ink", r=2, stroke=False),
        path("M30 190 C30 140 130 140 130 190 Z", "butter"),
        rect(24, 184, 112, 14, shade("butter", 0.85), r=6),
        circle(80, 204, 14, "cream")]), foot=0)


# ---- the toy keyboard ----

def keyboard():
    # Centred on the keys' parent: the columns stand 19.8 px apart from x 20, their bottom
    # key at y 80 (local -0.247); a lifted key rises just above the top edge.
    w, h = 140, 110
    b = [rect(4, 14, 132, 90, "cocoa", r=14, light=True),
         rect(12, 26, 116, 68, shade("cocoa", 1.5), r=8)]
    for i, c in enumerate(KEY_COLOURS):  # a coloured foot under each column
        b.append(rect(12 + i * 19.8, 86, 16, 6, c, r=3, stroke=False))
    svg("toys/keyboard.svg", w, h, "\n".join(b))
    for c in KEY_COLOURS:
        svg(f"toys/key_{c}.svg", 18, 9, rect(1, 1, 16, 7, c, r=3))


# ---- clocks ----

def wall_clock():
    svg("toys/clock_face.svg", 140, 140, "\n".join(
        [circle(70, 70, 64, "coral"), circle(70, 70, 52, "cream")] +
        [circle(70 + 42 * dx, 70 + 42 * dy, 5, "ink", stroke=False)
         for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0))]))
    # Hands turn about their pivot, the clock's centre.
    svg("toys/cuckoo.svg", 70, 60, "\n".join([
        ellipse(34, 34, 24, 20, "butter"), circle(50, 22, 12, "butter"),
        path("M60 20 L70 24 L60 28 Z", "coral"), circle(53, 19, 3, "ink", stroke=False),
        path("M14 30 C20 40 34 42 40 34", "none", width=4, line=shade("butter", 0.7))]))
    svg("toys/clock_hand_long.svg", 12, 90, rect(2, 2, 8, 50, "ink", r=4, stroke=False), foot=45)
    svg("toys/clock_hand_short.svg", 14, 70, rect(2, 5, 10, 32, "ocean", r=4, stroke=False), foot=35)


def shelf_timer():
    svg("toys/timer.svg", 150, 90, "\n".join([
        shadow(75, 86, 64, 4), rect(6, 8, 138, 76, "teal", r=16, light=True),
        rect(18, 20, 90, 52, "ink", r=8), circle(124, 46, 12, "butter")]), foot=86)


# ---- ambient props ----

def cloud():
    svg("toys/cloud.svg", 160, 80, "\n".join([
        circle(50, 48, 28, "white", stroke=False), circle(85, 36, 34, "white", stroke=False),
        circle(120, 50, 24, "white", stroke=False), rect(30, 48, 110, 26, "white", r=13, stroke=False)]))


def mobile():
    b = [rect(98, 0, 4, 60, "ink", r=2, stroke=False), rect(20, 56, 160, 8, "cocoa", r=4)]
    for x, c, y in ((30, "butter", 110), (100, "coral", 130), (170, "sky", 110)):
        b.append(rect(x - 1, 60, 2, y - 80, "ink", r=1, stroke=False))
        b.append(path(f"M{x} {y - 22} L{x + 7} {y - 6} L{x + 24} {y - 6} L{x + 10} {y + 5} "
                      f"L{x + 15} {y + 22} L{x} {y + 12} L{x - 15} {y + 22} L{x - 10} {y + 5} "
                      f"L{x - 24} {y - 6} L{x - 7} {y - 6} Z", c))
    # Drawn lying on its side: the scene turns it upright by 90 degrees, so that turning it
    # about its own x axis spins it about the upright string.
    svg("toys/mobile.svg", 160, 200, f'<g transform="translate(0 200) rotate(-90)">{"".join(b)}</g>')


def rocking_horse():
    w, h = 260, 210
    b = [shadow(130, 202, 110, 7),
         path("M20 170 C80 210 180 210 240 170", "none", width=16, line=shade("cocoa", 0.8)),
         rect(70, 120, 14, 60, "cocoa", r=5), rect(176, 120, 14, 60, "cocoa", r=5),
         rect(50, 90, 160, 50, "peach", r=24, light=True),
         path("M180 100 L200 40 C205 25 235 25 240 45 L236 70 L210 110 Z", "peach"),
         circle(222, 48, 4, "ink", stroke=False),
         path("M196 40 C190 60 186 80 180 96", "none", width=10, line="cocoa"),
         path("M52 100 C30 100 20 120 24 140", "none", width=10, line="cocoa"),
         rect(95, 80, 60, 20, "cherry", r=8)]
    svg("toys/horse.svg", w, h, "\n".join(b), foot=202)
    # Drawn over the rider (under the face): the horse's neck and head, and the saddle.
    front = [path("M180 100 L200 40 C205 25 235 25 240 45 L236 70 L210 110 Z", "peach"),
             circle(222, 48, 4, "ink", stroke=False),
             path("M196 40 C190 60 186 80 180 96", "none", width=10, line="cocoa"),
             rect(95, 80, 60, 20, "cherry", r=8)]
    svg("toys/horse_front.svg", w, h, "\n".join(front), foot=202)
    # A party hat: a striped cone with a pompom.
    svg("toys/party_hat.svg", 80, 100, "\n".join([
        path("M10 92 L40 12 L70 92 Z", "plum"),
        path("M22 60 L58 60", "none", width=8, line="butter"), path("M16 78 L64 78", "none", width=8, line="leaf"),
        circle(40, 12, 9, "butter"), rect(6, 88, 68, 8, shade("plum", 0.85), r=4)]), foot=94)


def star_lamp():
    svg("toys/star_lamp.svg", 120, 200, "\n".join([
        shadow(60, 194, 44, 5), rect(40, 170, 40, 24, "cocoa", r=8),
        rect(54, 110, 12, 62, "cocoa", r=4),
        path("M20 110 L34 20 L86 20 L100 110 Z", "plum")]), foot=194)
    svg("toys/star.svg", 24, 24, path(
        "M12 2 L15 9 L22 9 L16.5 13.5 L18.5 21 L12 16.5 L5.5 21 L7.5 13.5 L2 9 L9 9 Z",
        "butter", width=2))


def radio():
    svg("toys/radio.svg", 150, 110, "\n".join([
        shadow(75, 106, 66, 4), path("M40 20 L96 4", "none", width=4, line="ink"),
        rect(6, 20, 138, 84, "cherry", r=16, light=True), circle(48, 62, 28, shade("cherry", 0.75)),
        circle(48, 62, 18, shade("cherry", 0.6), stroke=False), rect(90, 40, 42, 16, "cream", r=5),
        circle(110, 80, 10, "butter")]), foot=106)
    svg("toys/music_note.svg", 40, 50, "\n".join([
        ellipse(14, 40, 10, 7, "plum"), rect(21, 6, 5, 34, "plum", r=2, stroke=False),
        path("M24 6 C32 10 36 16 34 24", "none", width=5, line="plum")]))


# ---- drawing ----

def drawing_table():
    w, h = 360, 160
    b = [shadow(180, 152, 160, 8), rect(40, 40, 22, 112, "ocean", r=8), rect(298, 40, 22, 112, "ocean", r=8),
         rect(8, 20, 344, 34, "butter", r=12, light=True)]
    svg("toys/drawing_table.svg", w, h, "\n".join(b), foot=152)


def paper_pictures():
    svg("toys/paper.svg", 200, 140, rect(4, 4, 192, 132, "white", r=8))
    pics = {
        "cat": [circle(100, 80, 34, "peach"), path("M72 60 L76 30 L94 50 Z", "peach"),
                path("M128 60 L124 30 L106 50 Z", "peach"), circle(88, 76, 4, "ink", stroke=False),
                circle(112, 76, 4, "ink", stroke=False), path("M94 92 Q100 98 106 92", "none", width=3)],
        "house": [rect(60, 66, 80, 56, "coral", r=6), path("M50 70 L100 28 L150 70 Z", "cocoa"),
                  rect(90, 90, 20, 32, "butter", r=4), circle(170, 30, 14, "butter")],
        "flower": [rect(97, 70, 6, 54, "leaf", r=3, stroke=False)] +
                  [circle(100 + dx, 56 + dy, 14, "cherry") for dx, dy in ((0, -18), (18, 0), (0, 18), (-18, 0))] +
                  [circle(100, 56, 11, "butter")],
        "fish": [ellipse(96, 72, 44, 26, "ocean"), path("M138 72 L168 50 L168 94 Z", "ocean"),
                 circle(76, 66, 5, "ink", stroke=False)],
    }
    for name, body in pics.items():
        # The drawing only: the paper below shows through where nothing is drawn.
        svg(f"toys/picture_{name}.svg", 200, 140, "\n".join(body))


def pencil_and_eraser():
    svg("toys/pencil.svg", 140, 30, "\n".join([
        rect(20, 6, 96, 18, "butter", r=5), path("M116 6 L136 15 L116 24 Z", "sand"),
        path("M130 12 L136 15 L130 18 Z", "ink", stroke=False), rect(6, 6, 18, 18, "cherry", r=5)]),
        foot=24)
    svg("toys/eraser.svg", 90, 44, "\n".join([
        shadow(45, 40, 38, 4), rect(6, 8, 78, 30, "sky", r=8, light=True),
        rect(50, 8, 34, 30, "cream", r=8)]), foot=40)


def teddy():
    svg("toys/teddy.svg", 110, 120, "\n".join([
        shadow(55, 114, 40, 5), circle(28, 26, 14, "cocoa"), circle(82, 26, 14, "cocoa"),
        ellipse(55, 88, 36, 28, "cocoa"), circle(55, 46, 30, "cocoa"),
        ellipse(55, 56, 12, 9, "sand", stroke=False), circle(44, 40, 4, "ink", stroke=False),
        circle(66, 40, 4, "ink", stroke=False), ellipse(55, 92, 18, 14, "sand", stroke=False)]),
        foot=114)


def playroom_background():
    # 42 units wide, centred on the room: wide enough that the starting view at 21:9 shows
    # no blank band. X0 is where the wall of the first 36 units begins.
    w, h, X0 = 4200, 1000, 300
    # The wall has a hole where the window is, so the sky and clouds behind show through.
    wx, wy, ww, wh = X0 + 300, 110, 560, 330
    hole = (f"M0 0 H{w} V{h} H0 Z M{wx} {wy} H{wx + ww} V{wy + wh} H{wx} Z")
    b = [f'<path d="{hole}" fill="{shade("sky", 1.7)}" fill-rule="evenodd"/>']
    for x in range(X0 % 160 - 160, w, 160):  # soft polka dots
        for y in range(60, 600, 160):
            cx = x + (y // 160 % 2) * 80
            if not (wx - 40 < x < wx + ww + 40 and y < wy + wh + 40) and -20 <= cx <= w + 20:
                b.append(circle(cx, y, 14, shade("butter", 1.6), stroke=False))
    b.append(f'<rect x="{wx}" y="{wy}" width="{ww}" height="{wh}" rx="24" fill="none" '
             f'stroke="{shade("sand", 0.7)}" stroke-width="14"/>')
    b.append(rect(wx + ww // 2 - 5, wy, 10, wh, "cream", r=3))
    b.append(picture_mark("window", wx - 7, wy - 7, ww + 14, wh + 14))  # its sill is a sprite
    # a framed drawing of a cat and a rainbow on the right half
    b.append(picture_mark("cat", X0 + 3260, 140, 280, 220))
    b.append(f'<g transform="translate({X0} 0)">')
    b.append(rect(3260, 140, 280, 220, "leaf", r=20, light=True))
    b.append(rect(3286, 166, 228, 168, "cream", r=12))
    b.append(circle(3400, 260, 44, "peach"))
    b.append(path("M3364 230 L3368 196 L3388 222 Z", "peach"))
    b.append(path("M3436 230 L3432 196 L3412 222 Z", "peach"))
    b.append("</g>")
    # the rainbow over the horse, inside the starting view at 4:3 and under the gear's corner
    b.append(picture_mark("rainbow", X0 - 450 + 1700, 90 + 120, 320, 200))
    b.append(f'<g transform="translate({X0 - 450} 90)">')
    b.append(rect(1700, 120, 320, 200, "sky", r=20, light=True))
    for i, c in enumerate(("cherry", "peach", "butter", "leaf", "ocean")):
        b.append(path(f"M{1740 + i * 12} 300 A{120 - i * 12} {120 - i * 12} 0 0 1 {1980 - i * 12} 300",
                      "none", width=10, line=c))
    b.append("</g>")
    b.append(rect(0, 640, w, 24, "plum", r=0))
    b.append(rect(0, 664, w, h - 664, "peach", r=0, stroke=False))
    for y in (740, 830, 920):
        b.append(f'<rect x="0" y="{y}" width="{w}" height="6" fill="{shade("peach", 0.9)}"/>')
    b.append(ellipse(X0 + 1800, 860, 700, 90, shade("sky", 1.2), stroke=False))  # a round rug
    svg("playroom/background.svg", w, h, "\n".join(b))
    # The sky behind the window's hole, a little wider than the hole and no wider than its frame.
    svg("playroom/sky.svg", 580, 350, f'<rect width="580" height="350" fill="{col("sky")}"/>')


def playroom_sill():
    # The window's sill, and the plant on it whose leaves sway about their foot.
    svg("playroom/sill.svg", 600, 26, rect(2, 2, 596, 22, "sand", r=8, light=True), foot=2)
    svg("playroom/plant_pot.svg", 80, 70, "\n".join([
        rect(14, 10, 52, 56, "coral", r=10, light=True), rect(8, 4, 64, 14, shade("coral", 0.85), r=6)]),
        foot=66)
    svg("playroom/plant_leaves.svg", 120, 110, "\n".join([
        path("M60 108 C40 80 14 70 8 40 C34 46 54 70 60 108 Z", "leaf"),
        path("M60 108 C80 80 106 70 112 40 C86 46 66 70 60 108 Z", "leaf"),
        path("M60 108 C48 70 50 30 60 4 C70 30 72 70 60 108 Z", shade("leaf", 0.85))]), foot=108)
    # A toy sailing boat.
    svg("toys/boat.svg", 110, 90, "\n".join([
        shadow(55, 86, 44, 4), path("M8 58 H102 L88 82 H22 Z", "ocean"),
        rect(53, 8, 5, 52, "cocoa", r=2, stroke=False), path("M60 10 L94 50 H60 Z", "cream"),
        path("M52 18 L24 50 H52 Z", "cherry")]), foot=84)


def cubby():
    # A low cubby shelf: two boxes under a board to put things on.
    svg("toys/cubby.svg", 240, 130, "\n".join([
        shadow(120, 124, 110, 5), rect(8, 10, 224, 114, "butter", r=14, light=True),
        rect(22, 40, 90, 72, shade("butter", 0.8), r=8), rect(128, 40, 90, 72, shade("butter", 0.8), r=8),
        circle(67, 76, 10, "leaf"), circle(173, 76, 10, "coral")]), foot=124)


def playroom_toys():
    # A beach ball.
    svg("toys/ball.svg", 90, 90, "\n".join([
        shadow(45, 86, 34, 4), circle(45, 45, 38, "cream"),
        path("M45 7 C30 25 30 65 45 83 C25 75 10 62 8 45 C10 28 25 14 45 7 Z", "cherry"),
        path("M45 7 C60 25 60 65 45 83 C65 75 80 62 82 45 C80 28 65 14 45 7 Z", "ocean"),
        circle(45, 45, 8, "butter")]), foot=86)
    # Letter blocks: a picture on each face.
    for name, c, face in (("a", "coral", "M28 58 L40 24 L52 58 M32 46 L48 46"),
                          ("b", "leaf", "M30 24 V58 M30 24 H44 C54 24 54 40 44 40 H30 M30 40 H46 C56 40 56 58 46 58 H30"),
                          ("c", "ocean", "M54 30 C46 20 28 22 28 41 C28 60 46 62 54 52")):
        svg(f"toys/block_{name}.svg", 80, 80, "\n".join([
            shadow(40, 76, 34, 4), rect(6, 6, 68, 68, c, r=10, light=True),
            rect(16, 16, 48, 48, "cream", r=6), path(face, "none", width=6, line=shade(c, 0.7))]), foot=76)
    # A toy car with a smile on its bonnet.
    svg("toys/toy_car.svg", 130, 80, "\n".join([
        shadow(65, 76, 56, 4), rect(8, 30, 114, 34, "butter", r=14, light=True),
        path("M32 32 L44 10 H86 L100 32 Z", "butter"), rect(50, 14, 30, 16, "sky", r=4),
        circle(36, 64, 12, "ink"), circle(36, 64, 5, "cream", stroke=False),
        circle(94, 64, 12, "ink"), circle(94, 64, 5, "cream", stroke=False),
        circle(114, 42, 5, "cream")]), foot=76)
    # A crown: a hat fit for a king or a queen.
    svg("toys/crown.svg", 90, 70, "\n".join([
        path("M8 62 L12 18 L30 40 L45 10 L60 40 L78 18 L82 62 Z", "butter"),
        rect(8, 52, 74, 12, shade("butter", 0.85), r=4),
        circle(45, 10, 6, "cherry"), circle(12, 18, 5, "ocean"), circle(78, 18, 5, "leaf")]), foot=64)
    # The toy box: shut, and open with its lid up and the inside showing.
    body = [shadow(120, 166, 110, 6), rect(12, 60, 216, 104, "teal", r=16, light=True),
            rect(28, 80, 184, 20, shade("teal", 1.3), r=8, stroke=False),
            circle(80, 124, 14, "butter"), circle(120, 124, 14, "coral"), circle(160, 124, 14, "sky")]
    svg("toys/toy_box_closed.svg", 240, 172, "\n".join(body + [
        rect(4, 40, 232, 28, shade("teal", 0.85), r=12, light=True), rect(104, 56, 32, 14, "butter", r=5)]),
        foot=166)
    svg("toys/toy_box_open.svg", 240, 172, "\n".join([
        rect(20, 4, 200, 40, shade("teal", 0.85), r=12),
        rect(16, 44, 208, 24, shade("teal", 0.55), r=8, stroke=False)] + body), foot=166)
    # The jack-in-the-box: shut, and with the clown sprung out on its spring.
    box_ = [shadow(50, 126, 42, 5), rect(10, 70, 80, 58, "plum", r=10, light=True),
            path("M30 98 L40 86 L50 98 L60 86 L70 98", "none", width=5, line="butter"),
            rect(88, 88, 10, 22, "cocoa", r=3)]
    svg("toys/jack_box.svg", 100, 130, "\n".join(box_ + [rect(6, 62, 88, 14, shade("plum", 0.8), r=6)]),
        foot=126)
    svg("toys/jack_out.svg", 100, 130, "\n".join([
        rect(6, 10, 20, 62, shade("plum", 0.8), r=6)] + box_ + [
        path("M50 72 C40 64 60 58 50 50 C40 42 60 36 50 30", "none", width=5, line="ink"),
        circle(50, 28, 20, "cream"), circle(43, 24, 3, "ink", stroke=False), circle(57, 24, 3, "ink", stroke=False),
        circle(50, 31, 4, "cherry", stroke=False), path("M42 36 Q50 42 58 36", "none", width=3),
        path("M32 14 L40 2 L50 12 L60 2 L68 14 Z", "coral")]), foot=126)


# ---- café and kitchen cookers ----

def cafe_background():
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, shade("leaf", 1.75), r=0, stroke=False)]
    for x in range(0, w, 100):
        b.append(f'<rect x="{x}" y="0" width="8" height="640" fill="{shade("leaf", 1.55)}"/>')
    # Two windows with awnings, low enough that no button on the screen covers them; their
    # sills are sprites of their own (things stand on them). Through each: a tree and a cloud.
    for wx in (1320, 2500):
        b.append(rect(wx, 180, 460, 180, "sky", r=24, light=True))
        b.append(circle(wx + 120, 290, 22, "white", stroke=False))
        b.append(circle(wx + 152, 282, 28, "white", stroke=False))
        b.append(circle(wx + 184, 292, 20, "white", stroke=False))
        b.append(rect(wx + 330, 290, 18, 70, "cocoa", r=6, stroke=False))
        b.append(circle(wx + 339, 282, 40, "leaf"))
        b.append(path(f"M{wx} 180 H{wx + 460} L{wx + 430} 236 H{wx + 30} Z", "cherry"))
    b.append(rect(0, 640, w, 24, "cocoa", r=0))
    b.append(rect(0, 664, w, h - 664, "cream", r=0, stroke=False))
    for x in range(0, w, 80):  # a checked floor
        for i, y in enumerate(range(664, h, 80)):
            if (x // 80 + i) % 2:
                b.append(f'<rect x="{x}" y="{y}" width="80" height="80" fill="{shade("sand", 1.1)}"/>')
    svg("cafe/background.svg", w, h, "\n".join(b))


def cafe_props():
    svg("cafe/door.svg", 240, 460, "\n".join([
        rect(10, 10, 220, 450, "teal", r=20, light=True), rect(40, 50, 160, 160, "sky", r=14),
        circle(200, 260, 10, "butter")]), foot=460)
    # The sign needs no reading: a smiling cup when open, a sleeping moon when shut.
    svg("cafe/sign_open.svg", 130, 70, "\n".join([
        rect(5, 5, 120, 60, "leaf", r=12, light=True), rect(44, 20, 36, 34, "cream", r=8),
        path("M78 28 C92 28 92 46 78 46", "none", width=5, line="cream"),
        path("M52 36 Q62 44 72 36", "none", width=3)]))
    svg("cafe/sign_closed.svg", 130, 70, "\n".join([
        rect(5, 5, 120, 60, "cherry", r=12, light=True),
        path("M70 14 C50 18 46 50 72 56 C56 60 36 48 40 30 C42 20 56 12 70 14 Z", "butter"),
        path("M84 22 H96 L84 34 H96", "none", width=3, line="cream")]))
    svg("cafe/counter.svg", 520, 200, "\n".join([
        shadow(260, 194, 250, 8), rect(10, 40, 500, 154, "cocoa", r=16, light=True),
        rect(0, 20, 520, 34, "sand", r=12, light=True),
        rect(40, 80, 440, 90, shade("cocoa", 1.2), r=12)]), foot=194)
    for state, drawer in (("shut", 0), ("open", 22)):
        svg(f"cafe/register_{state}.svg", 150, 130, "\n".join([
            shadow(75, 126, 66, 4), rect(10, 80 + drawer // 2, 130, 40, shade("plum", 0.8), r=8),
            rect(20, 20, 110, 70, "plum", r=14, light=True), rect(34, 30, 82, 24, "leaf", r=6),
            circle(50, 70, 7, "cream"), circle(75, 70, 7, "cream"), circle(100, 70, 7, "cream")]),
            foot=126)
    svg("cafe/coffee_machine.svg", 150, 190, "\n".join([
        shadow(75, 186, 66, 4), rect(14, 10, 122, 60, "ink", r=14, light=True),
        rect(24, 60, 24, 120, "ink", r=8), rect(20, 168, 116, 18, "ink", r=6),
        rect(64, 70, 22, 28, shade("ink", 1.5), r=5), rect(58, 130, 36, 36, "cream", r=8),
        circle(112, 38, 10, "cherry")]), foot=186)
    svg("cafe/steam.svg", 16, 16, circle(8, 8, 6, "white", stroke=False))
    svg("cafe/cake_stand.svg", 300, 180, "\n".join([
        shadow(150, 174, 120, 6), rect(130, 100, 40, 74, "cream", r=10),
        ellipse(150, 100, 140, 18, "cream"),
        path("M20 100 C20 10 280 10 280 100", "none", width=6, line=shade("sky", 0.9))]), foot=174)
    svg("cafe/cake.svg", 90, 80, "\n".join([
        shadow(45, 76, 38, 4), rect(8, 34, 74, 40, "peach", r=10, light=True),
        rect(8, 26, 74, 18, "cream", r=8), circle(45, 20, 9, "cherry")]), foot=76)
    svg("cafe/table.svg", 240, 170, "\n".join([
        shadow(120, 164, 100, 6), rect(108, 40, 24, 120, "cocoa", r=8),
        rect(60, 150, 120, 14, "cocoa", r=6), ellipse(120, 34, 116, 20, "coral")]), foot=164)
    # The chair's seat front, drawn over whoever sits on it (its pivot is the chair's).
    svg("cafe/chair_front.svg", 120, 200, rect(10, 100, 100, 22, "butter", r=10, light=True), foot=194)
    # The door's chime: a bell hanging still, and swung by a tap.
    for state, turn in (("still", 0), ("swing", 22)):
        svg(f"cafe/chime_{state}.svg", 80, 90, "\n".join([
            f'<g transform="rotate({turn} 40 8)">',
            path("M40 4 L40 20", "none", width=4, line="cocoa"),
            path("M18 62 C18 30 24 20 40 20 C56 20 62 30 62 62 Z", "butter"),
            rect(12, 58, 56, 10, shade("butter", 0.85), r=5), circle(40, 74, 7, "cocoa"), "</g>"]), foot=4)
    svg("cafe/chair.svg", 120, 200, "\n".join([
        shadow(60, 194, 48, 6), rect(18, 10, 84, 80, "butter", r=20, light=True),
        rect(22, 90, 12, 104, "cocoa", r=5), rect(86, 90, 12, 104, "cocoa", r=5),
        rect(10, 100, 100, 22, "butter", r=10)]), foot=194)
    svg("cafe/cup.svg", 60, 56, "\n".join([
        shadow(28, 52, 22, 4), rect(8, 10, 40, 40, "cream", r=9, light=True),
        path("M46 18 C60 18 60 40 46 40", "none", width=5, line=shade("cream", 0.7))]), foot=52, foot_x=28)


def cookers():
    svg("toys/oven_body.svg", 240, 260, "\n".join([
        shadow(120, 254, 112, 7), rect(6, 10, 228, 244, shade("ink", 1.4), r=18, light=True),
        rect(22, 24, 196, 28, shade("ink", 1.8), r=8),
        circle(60, 38, 8, "coral"), circle(120, 38, 8, "butter"), circle(180, 38, 8, "leaf"),
        rect(30, 70, 180, 150, shade("ink", 0.8), r=12)]), foot=254)
    # The door's pivot is its hinge, on its left edge: the locker turns it about Y.
    svg("toys/oven_door.svg", 200, 160, "\n".join([
        rect(4, 4, 192, 152, shade("ink", 1.6), r=16, light=True),
        rect(30, 40, 140, 90, shade("peach", 0.6), r=10), rect(40, 14, 120, 12, "sand", r=6)]),
        foot=80, foot_x=0)
    svg("toys/tray.svg", 170, 24, rect(4, 6, 162, 14, "sand", r=6), foot=20)
    svg("toys/cake_baked.svg", 120, 80, "\n".join([
        rect(8, 24, 104, 50, "cocoa", r=14, light=True), rect(8, 20, 104, 16, "butter", r=8),
        circle(36, 16, 7, "cherry"), circle(84, 16, 7, "cherry")]), foot=74)
    svg("toys/cake_batter.svg", 120, 80, "\n".join([
        shadow(60, 76, 52, 4), rect(8, 36, 104, 38, "sand", r=14, light=True)]), foot=74)
    svg("toys/stove.svg", 280, 230, "\n".join([
        shadow(140, 224, 130, 7), rect(10, 40, 260, 184, "cream", r=18, light=True),
        rect(0, 24, 280, 26, shade("ink", 1.4), r=10), rect(40, 80, 200, 110, "sand", r=14),
        circle(140, 135, 30, shade("sand", 0.8))]), foot=224)
    svg("toys/stove_knob.svg", 80, 80, "\n".join([
        circle(40, 40, 34, "cherry"), rect(34, 10, 12, 34, "cream", r=5)]))
    svg("toys/flame.svg", 20, 20, circle(10, 10, 8, "peach", stroke=False))
    svg("toys/pan.svg", 300, 60, "\n".join([
        rect(190, 22, 106, 14, "ink", r=6), ellipse(100, 30, 96, 24, shade("ink", 1.3)),
        ellipse(100, 26, 78, 16, shade("ink", 1.6), stroke=False)]), foot=40, foot_x=100)
    svg("toys/egg.svg", 56, 70, "\n".join([
        shadow(28, 64, 20, 4), ellipse(28, 36, 22, 28, "cream")]), foot=64)
    svg("toys/egg_fried.svg", 130, 60, "\n".join([
        path("M20 30 C10 10 50 4 70 10 C100 2 124 18 112 36 C118 52 80 58 60 52 C34 58 8 48 20 30 Z",
             "white"), circle(64, 30, 16, "butter")]), foot=40)
    svg("toys/egg_box.svg", 180, 110, "\n".join([
        shadow(90, 106, 80, 4), rect(8, 40, 164, 64, "sand", r=14, light=True),
        path("M8 44 L30 10 L150 10 L172 44 Z", shade("sand", 1.1))] +
        [ellipse(40 + i * 50, 40, 18, 14, "cream") for i in range(3)]), foot=106)


# ---- the places' pictures for the selection street (640 x 440, a window frame) ----

def frame(w, h):
    return (f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26" fill="none" '
            f'stroke="{col("cocoa")}" stroke-width="16"/>')


def playroom_tile():
    w, h = 640, 440
    b = [rect(0, 0, w, h, shade("sky", 1.7), r=30)]
    for x in range(60, 600, 90):
        for y in (60, 150, 240):
            b.append(circle(x + (y // 90 % 2) * 45, y, 9, shade("butter", 1.5), stroke=False))
    b += [rect(60, 50, 190, 130, "sky", r=14, light=True), circle(120, 100, 18, "white", stroke=False),
          circle(146, 94, 24, "white", stroke=False), rect(24, 280, 592, 12, "plum", r=0),
          rect(24, 292, 592, 124, "peach", r=0, stroke=False),
          rect(300, 60, 90, 90, "coral", r=45), circle(345, 105, 34, "cream"),
          rect(70, 210, 150, 100, "cocoa", r=14, light=True)]
    for i, c in enumerate(KEY_COLOURS):
        for j in range(2 + i % 3):
            b.append(rect(86 + i * 22, 284 - j * 12, 18, 9, c, r=3))
    b += [path("M400 370 C450 400 560 400 600 370", "none", width=10, line="cocoa"),
          rect(430, 300, 150, 44, "peach", r=20, light=True),
          path("M560 306 L576 250 C580 240 600 240 602 256 L598 280 L580 318 Z", "peach"),
          rect(470, 290, 50, 16, "cherry", r=6), frame(w, h)]
    svg("selection/playroom.svg", w, h, "\n".join(b))


def cafe_tile():
    w, h = 640, 440
    b = [rect(0, 0, w, h, shade("leaf", 1.75), r=30)]
    for x in range(40, 620, 50):
        b.append(f'<rect x="{x}" y="24" width="6" height="256" fill="{shade("leaf", 1.55)}"/>')
    b += [rect(24, 280, 592, 12, "cocoa", r=0), rect(24, 292, 592, 124, "cream", r=0, stroke=False)]
    for x in range(24, 616, 40):
        for i, y in enumerate(range(292, 416, 40)):
            if (x // 40 + i) % 2:
                b.append(f'<rect x="{x}" y="{y}" width="40" height="{min(40, 416 - y)}" '
                         f'fill="{shade("sand", 1.1)}"/>')
    b += [rect(50, 200, 260, 110, "cocoa", r=14, light=True), rect(40, 190, 280, 22, "sand", r=8),
          rect(80, 110, 60, 80, "ink", r=10), rect(96, 150, 30, 34, "cream", r=6),
          rect(200, 150, 80, 40, "peach", r=10, light=True), rect(200, 144, 80, 14, "cream", r=6),
          circle(240, 138, 8, "cherry"), rect(480, 260, 16, 120, "cocoa", r=6),
          ellipse(488, 256, 90, 16, "coral"), rect(380, 220, 50, 60, "butter", r=14, light=True),
          rect(386, 280, 8, 90, "cocoa", r=3), rect(416, 280, 8, 90, "cocoa", r=3),
          rect(376, 280, 58, 14, "butter", r=6), rect(430, 60, 150, 110, "sky", r=14, light=True),
          path("M430 60 H580 L566 90 H444 Z", "cherry"), frame(w, h)]
    svg("selection/cafe.svg", w, h, "\n".join(b))


def main():
    light_switch()
    dark_overlay()
    lamp_glow()
    ceiling_lamp()
    keyboard()
    wall_clock()
    shelf_timer()
    cloud()
    mobile()
    rocking_horse()
    star_lamp()
    radio()
    drawing_table()
    paper_pictures()
    pencil_and_eraser()
    teddy()
    playroom_background()
    playroom_toys()
    playroom_sill()
    cubby()
    cafe_background()
    cafe_props()
    cookers()
    playroom_tile()
    cafe_tile()

