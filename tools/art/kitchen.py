"""The Kitchen's sprites: its wall and floor, tables, the tray and cups, shelves, plates,
fruit, the bin, the pepper mill, stools, the jar and the teapot."""
from kit.svg import circle, ellipse, path, picture_mark, rect, shade, shadow, svg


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
    for wx in (530, 2360):
        b.append(picture_mark(f"window{wx}", wx, 90, 520, 300))
        b.append(rect(wx, 90, 520, 300, "sky", r=24, light=True))
        b.append(circle(wx + 150, 180, 34, "white", stroke=False))
        b.append(circle(wx + 195, 170, 44, "white", stroke=False))
        b.append(circle(wx + 245, 185, 30, "white", stroke=False))
        b.append(rect(wx + 255, 90, 10, 300, "cream", r=3))
        # (the sill is a sprite of its own: things stand on it)
    # a framed picture between the windows: an apple and a pear in a bowl
    px = 1300
    b.append(picture_mark("fruit", px, 120, 300, 220))
    b.append(rect(px, 120, 300, 220, "butter", r=20, light=True))
    b.append(rect(px + 30, 150, 240, 160, "cream", r=14))
    b.append(circle(px + 110, 225, 36, "cherry"))
    b.append(path(f"M{px + 110} 190 C{px + 108} 180 {px + 112} 174 {px + 116} 170", "none", width=4,
                  line="cocoa"))
    b.append(path(f"M{px + 114} 184 C{px + 124} 172 {px + 136} 176 {px + 134} 182 C{px + 128} 188 "
                  f"{px + 120} 188 {px + 114} 184 Z", "leaf"))
    b.append(path(f"M{px + 190} 180 C{px + 202} 180 {px + 200} 200 {px + 206} 208 C{px + 218} 224 "
                  f"{px + 210} 262 {px + 190} 262 C{px + 170} 262 {px + 162} 224 {px + 174} 208 "
                  f"C{px + 180} 200 {px + 178} 180 {px + 190} 180 Z", "leaf"))
    b.append(path(f"M{px + 60} 250 L{px + 240} 250 C{px + 232} 292 {px + 68} 292 {px + 60} 250 Z",
                  "ocean"))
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
    # The seat's cushion, drawn over whoever sits on the stool (under the face).
    svg("kitchen/stool_front.svg", w, h, rect(6, 12, 98, 26, "butter", r=12, light=True), foot=114)


def jar_and_pot():
    svg("kitchen/jar.svg", 64, 80, "\n".join([
        shadow(32, 75, 24, 4), rect(8, 18, 48, 56, shade("sky", 1.2), r=12, light=True),
        rect(12, 6, 40, 16, "coral", r=6), rect(16, 38, 32, 22, "cream", r=6)]), foot=75)
    svg("kitchen/teapot.svg", 96, 80, "\n".join([
        shadow(46, 75, 34, 5),
        path("M74 34 C88 30 92 20 94 14", "none", width=7, line=shade("plum", 0.7)),
        path("M18 34 C4 34 4 56 20 56", "none", width=7, line=shade("plum", 0.7)),
        ellipse(46, 48, 30, 24, "plum"), rect(36, 14, 20, 12, "plum", r=5), circle(46, 10, 5, "butter")]), foot=75, foot_x=46)


def sill():
    """A window sill: its top edge is where things stand."""
    w, h = 560, 30
    svg("kitchen/sill.svg", w, h, rect(2, 2, w - 4, 26, "sand", r=8, light=True), foot=2)


def chef_hat():
    """A chef's hat: a puffed crown over a band; its foot is the band's lower edge."""
    w, h = 110, 96
    b = [circle(32, 40, 22, "white"), circle(78, 40, 22, "white"), circle(55, 30, 28, "white"),
         rect(24, 36, 62, 30, "white", r=8, stroke=False),
         rect(22, 62, 66, 28, "cream", r=9, light=True),
         rect(30, 72, 50, 4, shade("cream", 0.85), r=2, stroke=False)]
    svg("kitchen/chef_hat.svg", w, h, "\n".join(b), foot=90)


def main():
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
    sill()
    chef_hat()
