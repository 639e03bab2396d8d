"""Sprites of the containers and tap props (cupboards, drawer, fridge, toaster, mixer, lamp)
and of the bathroom, in the house style of the kit (tools/kit/svg.py);
100 px per world unit.
"""
from kit.svg import circle, ellipse, path, picture_mark, rect, shade, shadow, svg


# ---- kitchen containers ----

def cupboard():
    w, h = 200, 220
    b = [rect(4, 4, 192, 212, "cocoa", r=16, light=True),
         rect(14, 14, 172, 192, shade("sand", 1.25), r=10, stroke=False),
         rect(10, 104, 180, 10, shade("cocoa", 1.2), r=4),
         rect(10, 196, 180, 10, shade("cocoa", 1.2), r=4)]
    svg("kitchen/cupboard_body.svg", w, h, "\n".join(b), foot=206)
    # The door's pivot is its hinge (left edge, middle), so it swings about it.
    dw, dh = 190, 214
    d = [rect(3, 3, dw - 6, dh - 6, "peach", r=16, light=True),
         rect(22, 22, dw - 44, dh - 44, shade("peach", 1.15), r=12),
         circle(dw - 26, dh // 2, 9, "butter")]
    svg("kitchen/cupboard_door.svg", dw, dh, "\n".join(d), foot=dh // 2, foot_x=0)


def counter():
    w, h = 420, 190
    b = [shadow(210, 182, 200, 8), rect(14, 28, 392, 152, "teal", r=14, light=True),
         rect(4, 8, 412, 26, "sand", r=10, light=True),
         rect(240, 52, 150, 112, shade("teal", 1.15), r=12),
         circle(315, 108, 8, "butter")]
    svg("kitchen/counter.svg", w, h, "\n".join(b), foot=182)
    # The drawer: its front while shut, pulled out (a cutlery tray seen from above) while open.
    svg("kitchen/drawer_closed.svg", 170, 44, "\n".join([
        rect(3, 3, 164, 38, shade("teal", 1.1), r=10, light=True), rect(65, 16, 40, 10, "butter", r=5)]))
    ow, oh = 190, 110
    o = [rect(3, 3, ow - 6, oh - 6, shade("cocoa", 1.25), r=12),
         rect(14, 12, ow - 28, oh - 46, "cream", r=8),
         rect(3, oh - 40, ow - 6, 36, shade("teal", 1.1), r=10, light=True),
         rect(75, oh - 28, 40, 10, "butter", r=5)]
    svg("kitchen/drawer_open.svg", ow, oh, "\n".join(o))


def cutlery():
    svg("kitchen/spoon.svg", 90, 36, "\n".join([
        rect(4, 14, 56, 8, "sky", r=4), ellipse(70, 18, 16, 11, "sky")]), foot=28)
    svg("kitchen/fork.svg", 90, 36, "\n".join([
        rect(4, 14, 54, 8, "sky", r=4), rect(56, 8, 14, 20, "sky", r=4)]
        + [rect(70, y, 16, 4, "sky", r=2) for y in (8, 16, 24)]), foot=28)


def fridge():
    w, h = 240, 430
    b = [shadow(120, 424, 112, 8), rect(6, 6, 228, 414, "cream", r=22, light=True),
         rect(20, 20, 200, 386, shade("sky", 1.5), r=14, stroke=False),
         rect(20, 20, 200, 100, shade("sky", 1.2), r=12),
         rect(20, 222, 200, 8, "white", r=3), rect(20, 316, 200, 8, "white", r=3),
         rect(20, 378, 200, 28, shade("leaf", 1.3), r=8)]
    svg("kitchen/fridge_body.svg", w, h, "\n".join(b), foot=420)
    for side, x0 in (("left", 0), ("right", 120)):
        d = [rect(3, 3, 114, 414, "ocean", r=18, light=True),
             rect(92 if side == "left" else 16, 150, 10, 90, "cream", r=5)]
        svg(f"kitchen/fridge_door_{side}.svg", 120, 420, "\n".join(d), foot=417)
        # Swung open, the door shows its edge and the racks on its inside.
        o = [rect(3, 3, 64, 414, shade("ocean", 0.9), r=12, light=True),
             rect(12, 60, 46, 300, shade("ocean", 1.2), r=8),
             rect(12, 150, 46, 8, "white", r=3), rect(12, 260, 46, 8, "white", r=3)]
        svg(f"kitchen/fridge_door_{side}_open.svg", 70, 420, "\n".join(o), foot=417)
    svg("kitchen/freezer_door.svg", 200, 100, "\n".join([
        rect(3, 3, 194, 94, shade("sky", 1.05), r=12, light=True), rect(70, 76, 60, 10, "ink", r=5)]))
    # Opened, the flap folds down in front of the shelf below.
    svg("kitchen/freezer_door_open.svg", 200, 60, "\n".join([
        rect(3, 3, 194, 54, shade("sky", 0.9), r=10, light=True), rect(70, 36, 60, 10, "ink", r=5)]))
    svg("kitchen/egg_box.svg", 100, 60, "\n".join([
        rect(4, 14, 92, 42, "butter", r=10, light=True), ellipse(30, 16, 14, 10, "cream"),
        ellipse(70, 16, 14, 10, "cream")]), foot=56)
    svg("kitchen/egg.svg", 44, 56, "\n".join([
        shadow(22, 52, 14, 3), ellipse(22, 30, 17, 22, "cream"),
        circle(16, 22, 4, "white", stroke=False)]), foot=52)
    svg("kitchen/milk.svg", 60, 90, "\n".join([
        shadow(30, 86, 24, 3), path("M10 34 L18 16 L42 16 L50 34 L50 82 L10 82 Z", "white"),
        rect(18, 4, 24, 14, "ocean", r=5), rect(10, 44, 40, 20, "sky", r=6)]), foot=86)
    svg("kitchen/juice.svg", 60, 80, "\n".join([
        shadow(30, 76, 24, 3), rect(8, 14, 44, 62, "peach", r=8, light=True),
        rect(22, 2, 16, 14, "leaf", r=4), circle(30, 46, 10, "butter")]), foot=76)
    svg("kitchen/ice_lolly.svg", 44, 92, "\n".join([
        rect(18, 60, 8, 28, "sand", r=4), rect(6, 6, 32, 60, "cherry", r=14, light=True)]), foot=88)
    svg("kitchen/ice_cream.svg", 80, 60, "\n".join([
        shadow(40, 56, 32, 3), rect(6, 18, 68, 38, "plum", r=10, light=True),
        rect(4, 10, 72, 12, shade("plum", 1.3), r=5)]), foot=56)


def toaster_mixer():
    for name, slot in (("empty", None), ("bread", "down"), ("toast", "up")):
        b = [shadow(70, 92, 60, 5), rect(8, 30, 124, 60, "coral", r=18, light=True),
             rect(28, 26, 32, 8, "ink", r=3), rect(80, 26, 32, 8, "ink", r=3),
             rect(124, 50, 14, 8, "ink", r=3)]
        if slot == "down":
            b += [rect(30, 18, 28, 12, "sand", r=5), rect(82, 18, 28, 12, "sand", r=5),
                  circle(70, 70, 6, "cherry", stroke=False)]
        elif slot == "up":
            b = [rect(30, 2, 28, 34, shade("peach", 0.8), r=8), rect(82, 2, 28, 34, shade("peach", 0.8), r=8)] + b
        svg(f"kitchen/toaster_{name}.svg", 140, 96, "\n".join(b), foot=92)
    for name, on in (("off", False), ("on", True)):
        b = [shadow(50, 136, 40, 5), rect(20, 110, 60, 26, "plum", r=10, light=True),
             rect(54, 8, 26, 106, "plum", r=12, light=True), rect(6, 12, 60, 30, "plum", r=12, light=True),
             rect(22, 44, 10, 36, "sky", r=3), ellipse(26, 88, 14, 10, shade("sky", 1.2))]
        if on:
            b += [path(f"M{x} 78 L{x + 6} 98", "none", width=3, line="ocean") for x in (6, 40)]
            b.append(circle(66, 122, 5, "leaf", stroke=False))
        svg(f"kitchen/mixer_{name}.svg", 100, 140, "\n".join(b), foot=136)


def lamp():
    svg("kitchen/lamp_base.svg", 90, 30, "\n".join([
        shadow(45, 26, 40, 4), rect(8, 10, 74, 16, "ink", r=8, light=True)]), foot=24)
    # One bone of the arm, drawn upwards from its joint (the pivot).
    svg("kitchen/lamp_arm.svg", 24, 100, "\n".join([
        rect(6, 4, 12, 92, "butter", r=6), circle(12, 88, 9, "ink")]), foot=88)
    # The shade opens along +x, the way the handle faces its focus point.
    svg("kitchen/lamp_head.svg", 100, 80, "\n".join([
        path("M10 30 L60 8 L92 24 L92 56 L60 72 L10 50 Z", "cherry"),
        ellipse(92, 40, 8, 18, "butter"), circle(14, 40, 10, "ink")]), foot=40, foot_x=14)


# ---- bathroom ----

def bathroom_background():
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, shade("sky", 1.55), r=0, stroke=False)]
    for x in range(0, w, 100):
        for y in range(300, 640, 100):
            b.append(rect(x + 3, y + 3, 94, 94, shade("sky", 1.35), r=10, stroke=False))
    # a round window with a cloud and a framed duck drawing
    # (both low enough that the buttons of the screen never cover them)
    b += [picture_mark("window", 30, 190, 220, 220), circle(140, 300, 110, "sky"), circle(100, 300, 32, "white", stroke=False),
          circle(150, 290, 40, "white", stroke=False), circle(198, 304, 26, "white", stroke=False)]
    # Over the washing machine, between the 16:9 view's right edge (x 2.59) and the 21:9
    # view's (5.37), clear of both and of the gear above: drawn at 85 %.
    px, k = 2075, 0.85
    duck = [rect(0, 0, 260, 200, "butter", r=18, light=True), rect(26, 26, 208, 148, "cream", r=12),
            ellipse(130, 126, 56, 30, "butter"), circle(170, 80, 28, "butter"),
            path("M192 80 L220 88 L192 96 Z", "peach"), circle(178, 74, 5, "ink", stroke=False),
            path("M50 156 C100 144 170 168 210 156", "none", width=4, line="sky")]
    b += [picture_mark("duck", px, 190, round(260 * k), round(200 * k)),
          f'<g transform="translate({px} 190) scale({k})">' + "".join(duck) + "</g>"]
    b.append(rect(0, 640, w, 24, "teal", r=0))
    b.append(rect(0, 664, w, h - 664, shade("sand", 1.1), r=0, stroke=False))
    for x in range(0, w, 120):
        for y in range(664, h, 120):
            b.append(rect(x + 4, y + 4, 112, 112, "sand" if (x // 120 + y // 120) % 2 else shade("sand", 1.2),
                          r=10, stroke=False))
    svg("bathroom/background.svg", w, h, "\n".join(b))


def bathtub():
    w, h = 440, 190
    b = [shadow(220, 184, 200, 8), rect(40, 150, 26, 34, "cocoa", r=8), rect(374, 150, 26, 34, "cocoa", r=8),
         path("M10 40 L430 40 C430 140 380 160 300 160 L140 160 C60 160 10 140 10 40 Z", "white"),
         rect(20, 44, 400, 16, shade("sky", 1.1), r=8, stroke=False),
         rect(4, 30, 432, 18, shade("sky", 1.35), r=9)]
    svg("bathroom/bathtub.svg", w, h, "\n".join(b), foot=184)
    front = [path("M10 40 L430 40 C430 140 380 160 300 160 L140 160 C60 160 10 140 10 40 Z", "white"),
             rect(14, 36, 412, 14, shade("sky", 1.0), r=7, stroke=False, extra=' opacity="0.85"'),
             circle(90, 34, 12, "white", extra=' opacity="0.9"'), circle(112, 30, 9, "white", extra=' opacity="0.9"'),
             circle(330, 33, 11, "white", extra=' opacity="0.9"'),
             rect(4, 30, 432, 18, shade("sky", 1.35), r=9, extra=' opacity="0.0"')]
    svg("bathroom/bathtub_front.svg", w, h, "\n".join(front), foot=184)
    svg("bathroom/shower_bracket.svg", 40, 60, rect(4, 4, 32, 52, "ink", r=10, light=True), foot=30)
    svg("bathroom/shower_arm.svg", 24, 100, "\n".join([
        rect(7, 4, 10, 92, shade("sky", 0.8), r=5), circle(12, 88, 8, "ink")]), foot=88)
    svg("bathroom/shower_head.svg", 90, 80, "\n".join([
        path("M10 34 L50 14 L84 14 L84 66 L50 66 L10 46 Z", "sky"), rect(80, 12, 10, 56, "ocean", r=4),
        circle(14, 40, 10, "ink")]), foot=40, foot_x=14)


def mirror_cabinet():
    w, h = 220, 220
    b = [rect(4, 4, 212, 212, "cream", r=16, light=True),
         rect(14, 14, 192, 192, shade("sand", 1.2), r=10, stroke=False),
         rect(10, 104, 200, 10, "sand", r=4), rect(10, 196, 200, 10, "sand", r=4)]
    svg("bathroom/cabinet_body.svg", w, h, "\n".join(b), foot=206)
    dw, dh = 210, 214
    d = [rect(3, 3, dw - 6, dh - 6, "cream", r=16), rect(16, 16, dw - 32, dh - 32, shade("sky", 1.2), r=12),
         path("M40 60 L90 30", "none", width=8, line="white"), path("M40 100 L130 40", "none", width=6, line="white"),
         circle(dw - 24, dh // 2, 8, "teal")]
    svg("bathroom/mirror_door.svg", dw, dh, "\n".join(d), foot=dh // 2, foot_x=0)
    svg("bathroom/sink.svg", 300, 190, "\n".join([
        shadow(150, 184, 120, 7), rect(120, 40, 60, 144, "white", r=20, light=True),
        path("M6 20 L294 20 C290 70 240 84 150 84 C60 84 10 70 6 20 Z", "white"),
        rect(136, 0, 28, 22, shade("sky", 0.8), r=6)]), foot=184)
    svg("bathroom/brush_cup.svg", 60, 70, "\n".join([
        shadow(30, 66, 22, 3), rect(8, 16, 44, 50, "leaf", r=12, light=True)]), foot=66)
    svg("bathroom/toothbrush.svg", 30, 80, "\n".join([
        rect(10, 18, 10, 58, "coral", r=5), rect(6, 4, 18, 18, "white", r=5)]), foot=76)
    svg("bathroom/cream.svg", 64, 60, "\n".join([
        shadow(32, 56, 26, 3), rect(6, 22, 52, 34, "plum", r=10, light=True),
        rect(4, 10, 56, 14, "butter", r=6)]), foot=56)


def washer():
    w, h = 240, 260
    b = [shadow(120, 254, 110, 7), rect(10, 10, 220, 242, "white", r=20, light=True),
         rect(10, 10, 220, 40, shade("sky", 1.3), r=16), circle(180, 30, 10, "leaf"), circle(150, 30, 8, "coral"),
         circle(120, 150, 78, shade("ink", 1.6)), circle(120, 150, 62, shade("ocean", 1.4), stroke=False)]
    svg("bathroom/washer.svg", w, h, "\n".join(b), foot=252)
    svg("bathroom/washer_door.svg", 180, 180, "\n".join([
        circle(90, 90, 84, shade("ink", 1.5)), circle(90, 90, 62, "sky", extra=' opacity="0.55"'),
        path("M60 60 L90 40", "none", width=6, line="white"), rect(160, 78, 16, 24, "ink", r=6)]))
    svg("bathroom/washer_swirl.svg", 130, 130, "\n".join([
        path("M65 12 C100 14 118 40 116 66", "none", width=9, line="white"),
        path("M65 118 C30 116 12 90 14 64", "none", width=9, line="white"),
        circle(36, 40, 8, "white", stroke=False, extra=' opacity="0.8"'),
        circle(94, 92, 10, "white", stroke=False, extra=' opacity="0.8"')]))
    svg("bathroom/water_tap.svg", 70, 60, "\n".join([
        rect(8, 22, 54, 18, shade("sky", 0.8), r=8), rect(26, 6, 18, 20, "ink", r=6),
        circle(35, 8, 8, "cherry")]), foot=40)
    svg("bathroom/shower_cap.svg", 110, 70, "\n".join([
        path("M8 56 C8 14 102 14 102 56 Z", "coral"),
        path("M8 56 C20 66 32 48 44 60 C56 70 66 50 78 60 C88 68 96 52 102 56", "none", width=6, line="white"),
        circle(40, 32, 7, "white", stroke=False, extra=' opacity="0.7"'),
        circle(70, 28, 6, "white", stroke=False, extra=' opacity="0.7"')]), foot=60)
    svg("bathroom/washer_door_open.svg", 70, 180, "\n".join([
        ellipse(35, 90, 30, 84, shade("ink", 1.5)), ellipse(35, 90, 20, 62, "sky")]))
    svg("bathroom/sock.svg", 70, 80, "\n".join([
        path("M14 6 L40 6 L40 46 L62 58 C70 64 64 76 54 74 L20 66 C12 64 14 56 14 50 Z", "coral"),
        rect(12, 4, 30, 12, "cream", r=5)]), foot=72)
    svg("bathroom/shirt.svg", 100, 90, "\n".join([
        path("M30 6 L70 6 L96 26 L84 42 L74 34 L74 84 L26 84 L26 34 L16 42 L4 26 Z", "leaf"),
        path("M40 6 C44 16 56 16 60 6", "none", width=3, line=shade("leaf", 0.7))]), foot=84)


def soap_and_towels():
    svg("bathroom/soap_pump.svg", 80, 130, "\n".join([
        shadow(40, 126, 30, 4), rect(12, 50, 56, 76, "teal", r=16, light=True),
        rect(30, 20, 20, 32, "ink", r=6), rect(8, 12, 44, 12, "ink", r=6),
        circle(40, 90, 14, shade("teal", 1.4), stroke=False)]), foot=126)
    svg("bathroom/bubble.svg", 70, 70, "\n".join([
        circle(35, 35, 30, shade("sky", 1.3), extra=' opacity="0.8"'),
        circle(24, 24, 8, "white", stroke=False)]), foot=62)
    svg("bathroom/duck.svg", 90, 80, "\n".join([
        shadow(44, 76, 34, 4), ellipse(42, 54, 36, 22, "butter"), circle(62, 28, 20, "butter"),
        path("M78 26 L92 32 L78 38 Z", "peach"), circle(66, 22, 4, "ink", stroke=False),
        path("M20 48 C30 60 46 60 52 50", "none", width=3, line=shade("butter", 0.7))]), foot=76)
    svg("bathroom/towel_rail.svg", 320, 40, "\n".join([
        rect(10, 4, 16, 32, "ink", r=6), rect(294, 4, 16, 32, "ink", r=6),
        rect(14, 12, 292, 10, shade("sky", 0.8), r=5)]), foot=17)
    for name, fill in (("towel_coral", "coral"), ("towel_teal", "teal")):
        svg(f"bathroom/{name}.svg", 110, 150, "\n".join([
            rect(6, 6, 98, 138, fill, r=14, light=True),
            rect(6, 110, 98, 14, shade(fill, 1.3), r=4, stroke=False)]), foot=144)


def basket_and_shelf():
    w, h = 200, 150
    b = [shadow(100, 144, 90, 6), path("M14 30 L186 30 L170 140 L30 140 Z", "sand")]
    for x in range(40, 170, 26):
        b.append(path(f"M{x} 40 L{x - 4} 130", "none", width=4, line=shade("sand", 0.75)))
    b.append(rect(6, 18, 188, 22, shade("sand", 0.85), r=10))
    svg("bathroom/basket.svg", w, h, "\n".join(b), foot=144)
    svg("bathroom/shelf.svg", 300, 60, "\n".join([
        rect(6, 10, 288, 20, "teal", r=8, light=True), path("M40 30 L40 54 L64 30 Z", "teal"),
        path("M260 30 L260 54 L236 30 Z", "teal")]), foot=10)
    svg("bathroom/shampoo.svg", 60, 100, "\n".join([
        shadow(30, 96, 22, 3), rect(8, 28, 44, 68, "sky", r=14, light=True),
        rect(20, 8, 20, 22, "coral", r=6), rect(16, 50, 28, 22, "white", r=6)]), foot=96)
    svg("bathroom/sponge.svg", 90, 60, "\n".join([
        shadow(45, 56, 38, 3), rect(6, 12, 78, 44, "butter", r=14, light=True)]
        + [circle(x, y, 4, shade("butter", 0.8), stroke=False) for x, y in ((24, 30), (46, 40), (66, 28))]), foot=56)


def main():
    cupboard()
    counter()
    cutlery()
    fridge()
    toaster_mixer()
    lamp()
    bathroom_background()
    bathtub()
    mirror_cabinet()
    washer()
    soap_and_towels()
    basket_and_shelf()
