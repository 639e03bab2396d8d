"""The Bedroom's sprites: its wall and floor, the bed and blanket, the wardrobe, the shoe
rack, the laundry basket, the toy shelf, the rug, the rocking horse (and its front, drawn
over the rider), the chair, the toys, the balloons and the window's curtains."""
from kit.svg import circle, col, ellipse, path, picture_mark, rect, shade, shadow, svg


def bedroom_background():
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, shade("sky", 1.7), r=0, stroke=False)]
    for x in range(0, w, 90):  # soft dotted wallpaper
        for y in range(40, 620, 90):
            b.append(circle(x + (45 if (y // 90) % 2 else 0), y, 6, shade("plum", 1.75), stroke=False))
    # a window with hills and the sun
    # the window, low and left enough that no button of the screen covers it (its sill is
    # a sprite of its own: things stand on it)
    b.append(picture_mark("window", 1000, 180, 400, 240))
    b.append('<g transform="translate(1000 180) scale(0.8) translate(-1700 -90)">')
    b.append(rect(1700, 90, 500, 300, "sky", r=24, light=True))
    b.append(circle(2080, 170, 40, "butter", stroke=False))
    b.append(path("M1704 330 C1800 250 1900 260 1990 320 C2060 270 2140 270 2196 310 L2196 386 L1704 386 Z",
                  "leaf", stroke=False))
    b.append(rect(1945, 90, 10, 300, "cream", r=3))
    b.append("</g>")
    # a child's drawing of a cat
    b.append(picture_mark("cat", 1500, 180, 260, 200))
    b.append('<g transform="translate(570 40)">')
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
    b.append("</g>")
    # a rainbow picture
    b.append(picture_mark("rainbow", 2650, 150, 300, 200))
    b.append(rect(2650, 150, 300, 200, "cream", r=18))
    for i, c in enumerate(("cherry", "peach", "butter", "leaf", "ocean")):
        r = 110 - i * 16
        b.append(path(f"M{2800 - r} 320 A{r} {r} 0 0 1 {2800 + r} 320", "none", width=14, line=c))
    # stars over the bed
    for x, y in ((200, 120), (420, 200), (560, 110), (3300, 160), (3420, 240)):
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
    svg("bedroom/rug.svg", 260, 80, "\n".join([
        ellipse(130, 40, 126, 34, "coral"), ellipse(130, 40, 100, 24, "butter", stroke=False),
        ellipse(130, 40, 64, 14, "leaf", stroke=False)]), foot=40)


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
    # Drawn over the rider (under the face): the horse's neck and head, and the saddle.
    front = [path("M160 88 C172 40 200 34 206 56 C208 70 196 74 184 72 L176 96 Z", "cherry"),
             path("M170 46 C160 60 158 76 164 90", "none", width=8, line="butter"),
             circle(192, 52, 5, "ink", stroke=False), rect(90, 72, 44, 16, "ocean", r=6)]
    svg("bedroom/rocking_horse_front.svg", w, h, "\n".join(front), foot=172)


def chair():
    w, h = 130, 200
    b = [shadow(65, 194, 54, 6), rect(18, 10, 16, 184, "plum", r=6, light=True),
         rect(96, 96, 14, 98, "plum", r=6), rect(12, 90, 106, 20, "plum", r=10, light=True),
         rect(18, 20, 14, 74, shade("plum", 1.3), r=5)]
    svg("bedroom/chair.svg", w, h, "\n".join(b), foot=194)


def curtains():
    """A curtain hanging from its top (the pivot), so that a turn swings its hem; and the
    rod it hangs from."""
    w, h = 80, 250
    svg("bedroom/curtain.svg", w, h, "\n".join([
        path("M6 6 L74 6 L70 236 C52 246 28 246 10 236 Z", "coral"),
        path("M26 12 L24 232 M46 12 L48 236", "none", width=4, line=shade("coral", 0.8)),
        rect(4, 120, 72, 12, "butter", r=6)]), foot=6)
    svg("bedroom/curtain_rod.svg", 520, 24, "\n".join([
        rect(10, 6, 500, 12, "cocoa", r=6, light=True), circle(12, 12, 10, "butter"),
        circle(508, 12, 10, "butter")]), foot=12)


def sill():
    svg("bedroom/sill.svg", 440, 26, rect(2, 2, 436, 22, "sand", r=8, light=True), foot=2)


def crown():
    svg("bedroom/crown.svg", 100, 70, "\n".join([
        path("M10 60 L14 18 L34 40 L50 10 L66 40 L86 18 L90 60 Z", "butter"),
        rect(8, 52, 84, 14, shade("butter", 0.9), r=5),
        circle(50, 10, 6, "cherry"), circle(14, 18, 5, "ocean"), circle(86, 18, 5, "ocean"),
        circle(50, 58, 5, "cherry", stroke=False)]), foot=64)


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


def main():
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
    sill()
    crown()
    curtains()

