"""Sprites of the places with doors: the police station and its yard, and the three storeys of
the hotel with their elevator, in the house style of the kit (tools/kit/svg.py); 100 px per
world unit.
"""
from kit.svg import circle, ellipse, path, rect, shade, shadow, svg


def floor_band(b, w, h, top, fill):
    """The floor below the skirting: three plank lines at the three depths of a room."""
    b.append(rect(0, top - 24, w, 24, shade(fill, 0.6), r=0))
    b.append(rect(0, top, w, h - top, fill, r=0, stroke=False))
    for y in (top + 76, top + 166, top + 256):
        b.append(f'<rect x="0" y="{y}" width="{w}" height="6" fill="{shade(fill, 0.85)}"/>')


def window(b, x, y, w, h, bars=False):
    b.append(rect(x, y, w, h, "sky", r=22, light=True))
    b.append(circle(x + w * 0.3, y + h * 0.35, 30, "white", stroke=False))
    b.append(circle(x + w * 0.3 + 40, y + h * 0.32, 38, "white", stroke=False))
    if bars:
        for bx in range(x + 40, x + w - 20, 60):
            b.append(rect(bx, y + 6, 10, h - 12, "ink", r=4))
    b.append(rect(x - 16, y + h - 6, w + 32, 22, "sand", r=8))


def frame_picture(b, x, y, w, h, inner):
    b.append(rect(x, y, w, h, "butter", r=18, light=True))
    b.append(rect(x + 24, y + 24, w - 48, h - 48, "cream", r=12))
    b.extend(inner)


def cat_face(cx, cy, s, fill):
    """A friendly cat's head for the pictures on the walls."""
    return [path(f"M{cx - 34 * s} {cy - 10 * s} L{cx - 26 * s} {cy - 46 * s} L{cx - 6 * s} {cy - 26 * s} Z", fill),
            path(f"M{cx + 34 * s} {cy - 10 * s} L{cx + 26 * s} {cy - 46 * s} L{cx + 6 * s} {cy - 26 * s} Z", fill),
            circle(cx, cy, 36 * s, fill),
            circle(cx - 13 * s, cy - 6 * s, 5 * s, "ink", stroke=False),
            circle(cx + 13 * s, cy - 6 * s, 5 * s, "ink", stroke=False),
            path(f"M{cx - 10 * s} {cy + 10 * s} Q{cx} {cy + 20 * s} {cx + 10 * s} {cy + 10 * s}", "none", width=3)]


# ---- the police station ----

def police_background():
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, shade("sky", 1.5), r=0, stroke=False)]
    for x in range(0, w, 160):
        b.append(f'<rect x="{x}" y="0" width="80" height="640" fill="{shade("sky", 1.62)}"/>')
    window(b, 2050, 110, 460, 280, bars=True)
    # the station's star badge
    cx = 700
    b.append(circle(cx, 230, 110, "butter"))
    b.append(path(f"M{cx} 150 L{cx + 22} 205 L{cx + 80} 208 L{cx + 34} 243 L{cx + 50} 300 L{cx} 267 "
                  f"L{cx - 50} 300 L{cx - 34} 243 L{cx - 80} 208 L{cx - 22} 205 Z", "ocean"))
    # the notice board with a drawing of a runaway cat
    frame_picture(b, 2750, 120, 340, 260, cat_face(2920, 260, 1.4, "peach"))
    b.append(rect(2860, 340, 120, 22, "cherry", r=8))
    floor_band(b, w, h, 664, shade("ocean", 1.55))
    svg("police/background.svg", w, h, "\n".join(b))


def police_cell():
    # The cell seen from the front: its back wall and bench; the gate slides over it.
    w, h = 340, 330
    b = [rect(6, 6, w - 12, h - 12, shade("ink", 1.9), r=20, light=True),
         rect(20, 20, w - 40, h - 40, shade("sky", 1.35), r=14, stroke=False),
         rect(40, 210, 260, 26, "cocoa", r=10, light=True),
         rect(56, 236, 14, 64, "cocoa", r=5), rect(270, 236, 14, 64, "cocoa", r=5),
         shadow(170, 318, 150, 8)]
    svg("police/cell.svg", w, h, "\n".join(b), foot=318)
    # The gate: bars in a frame; its pivot is its middle so it slides about its own centre.
    gw, gh = 300, 300
    g = [rect(4, 4, gw - 8, 24, "ink", r=10), rect(4, gh - 28, gw - 8, 24, "ink", r=10)]
    for x in range(18, gw - 10, 46):
        g.append(rect(x, 20, 14, gh - 40, shade("ink", 1.35), r=6))
    g.append(rect(gw - 60, gh // 2 - 20, 40, 40, "butter", r=10))
    svg("police/cell_gate.svg", gw, gh, "\n".join(g))
    for name, fill in (("light_green", "leaf"), ("light_red", "cherry")):
        svg(f"police/{name}.svg", 60, 60, "\n".join([circle(30, 30, 24, fill),
                                                    circle(22, 22, 7, "white", stroke=False)]))


def police_desk_and_phone():
    w, h = 420, 200
    b = [shadow(210, 190, 190, 9), rect(30, 40, 30, 150, "cocoa", r=8), rect(360, 40, 30, 150, "cocoa", r=8),
         rect(10, 20, 400, 40, "ocean", r=14, light=True), rect(250, 60, 130, 110, shade("ocean", 1.2), r=12),
         circle(315, 115, 8, "butter")]
    svg("police/desk.svg", w, h, "\n".join(b), foot=190)
    svg("police/phone.svg", 120, 70, "\n".join([
        shadow(60, 64, 50, 5), rect(10, 22, 100, 40, "cherry", r=14, light=True),
        circle(60, 40, 12, "cream")]), foot=64)
    svg("police/receiver.svg", 130, 44, "\n".join([
        path("M16 30 C30 4 100 4 114 30", "none", width=14, line="cherry"),
        ellipse(18, 30, 16, 11, "cherry"), ellipse(112, 30, 16, 11, "cherry")]), foot=40)
    svg("police/cap.svg", 90, 56, "\n".join([
        shadow(45, 52, 40, 4), path("M8 40 C8 8 82 8 82 40 Z", "ocean"),
        rect(4, 36, 82, 12, "ink", r=6), circle(45, 24, 7, "butter")]), foot=50)


def police_locker():
    w, h = 240, 300
    svg("police/locker_closed.svg", w, h, "\n".join([
        shadow(120, 292, 110, 7), rect(8, 8, w - 16, h - 20, "teal", r=16, light=True),
        rect(w // 2 - 3, 18, 6, h - 40, shade("teal", 0.7), r=2),
        rect(w // 2 - 30, 130, 14, 40, "butter", r=6), rect(w // 2 + 16, 130, 14, 40, "butter", r=6)]),
        foot=292)
    svg("police/locker_open.svg", w, h, "\n".join([
        shadow(120, 292, 110, 7), rect(8, 8, w - 16, h - 20, shade("teal", 0.75), r=16),
        rect(20, 20, w - 40, h - 44, shade("sand", 1.3), r=10, stroke=False),
        rect(30, 60, w - 60, 10, "cocoa", r=4)]), foot=292)


def station_doors(prefix, fill):
    w, h = 220, 340
    svg(f"{prefix}_closed.svg", w, h, "\n".join([
        rect(4, 4, w - 8, h - 8, shade(fill, 0.75), r=18),
        rect(18, 18, w - 36, h - 22, fill, r=14, light=True),
        rect(40, 50, w - 80, 100, shade("sky", 1.2), r=12),
        circle(w - 46, h // 2 + 30, 11, "butter")]), foot=h - 4)
    svg(f"{prefix}_open.svg", w, h, "\n".join([
        rect(4, 4, w - 8, h - 8, shade(fill, 0.75), r=18),
        rect(18, 18, w - 36, h - 22, shade("leaf", 1.3), r=14, stroke=False),
        circle(70, 120, 40, shade("leaf", 0.9), stroke=False),
        rect(18, 18, 40, h - 22, fill, r=10, light=True)]), foot=h - 4)


def yard_background():
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, shade("sky", 1.2), r=0, stroke=False)]
    for cx in (400, 1500, 2900):
        b += [circle(cx, 150, 50, "white", stroke=False), circle(cx + 60, 130, 64, "white", stroke=False),
              circle(cx + 130, 160, 44, "white", stroke=False)]
    # the station's wall at the left, a fence and trees behind the yard
    b.append(rect(0, 160, 900, 520, shade("sky", 1.5), r=0))
    for x in range(980, w, 120):
        b.append(rect(x, 400, 60, 260, shade("sand", 1.1), r=10))
    b.append(rect(900, 470, w - 900, 24, shade("sand", 0.9), r=6))
    for tx in (1300, 2300, 3300):
        b += [rect(tx - 18, 330, 36, 330, "cocoa", r=10), circle(tx, 300, 110, "leaf")]
    floor_band(b, w, h, 664, shade("ink", 1.9))
    # road markings
    for x in range(100, w, 400):
        b.append(rect(x, 900, 200, 16, "white", r=6, stroke=False))
    svg("police/yard.svg", w, h, "\n".join(b))


def police_car():
    w, h = 640, 300
    b = [shadow(320, 288, 300, 10),
         rect(20, 120, 600, 130, "white", r=40, light=True),
         path("M140 124 L200 30 L440 30 L520 124 Z", "white"),
         rect(210, 44, 100, 70, "sky", r=14), rect(330, 44, 100, 70, "sky", r=14),
         rect(20, 170, 600, 30, "ocean", r=8), rect(280, 12, 80, 22, "cherry", r=8),
         circle(140, 250, 44, "ink"), circle(140, 250, 18, shade("ink", 1.8)),
         circle(500, 250, 44, "ink"), circle(500, 250, 18, shade("ink", 1.8))]
    svg("police/car.svg", w, h, "\n".join(b), foot=288)
    # the back door: shut it is part of the car's side, open it shows the back seat
    svg("police/car_door_closed.svg", 150, 120, "\n".join([
        rect(4, 4, 142, 112, "white", r=18, light=True), rect(4, 54, 142, 24, "ocean", r=6),
        rect(100, 30, 30, 10, "ink", r=4)]))
    svg("police/car_door_open.svg", 150, 120, "\n".join([
        rect(4, 4, 142, 112, shade("ink", 1.5), r=18), rect(14, 60, 122, 46, "cherry", r=12, light=True)]))


# ---- the hotel ----

def hotel_background(name, wall, accent, sky=False):
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, wall, r=0, stroke=False)]
    if sky:
        b = [rect(0, 0, w, h, shade("sky", 1.15), r=0, stroke=False)]
        for cx in (300, 1400, 2600):
            b += [circle(cx, 160, 54, "white", stroke=False), circle(cx + 70, 140, 70, "white", stroke=False)]
        b.append(circle(3200, 170, 90, "butter"))
        # the roof's rail
        b.append(rect(0, 520, w, 16, "white", r=6))
        for x in range(0, w, 90):
            b.append(rect(x, 520, 12, 140, "white", r=4, stroke=False))
        floor_band(b, w, h, 664, shade("sand", 1.15))
    else:
        for x in range(0, w, 140):
            b.append(f'<rect x="{x}" y="0" width="70" height="640" fill="{shade(wall, 1.08)}"/>')
        for px in (600, 2700):
            frame_picture(b, px, 140, 300, 220, cat_face(px + 150, 260, 1.2, accent))
        floor_band(b, w, h, 664, shade(accent, 1.5))
    svg(f"hotel/{name}.svg", w, h, "\n".join(b))


def elevator():
    # The shaft's frame and the cabin inside; the two doors slide apart over it.
    w, h = 300, 400
    svg("hotel/elevator.svg", w, h, "\n".join([
        rect(4, 4, w - 8, h - 8, "cocoa", r=22, light=True),
        rect(26, 40, w - 52, h - 50, shade("butter", 1.35), r=14, stroke=False),
        rect(40, 60, w - 80, 14, shade("sand", 0.9), r=6),
        rect(110, 10, 80, 24, "ink", r=8), circle(150, 22, 7, "butter", stroke=False)]), foot=h - 6)
    dw, dh = 124, 350
    for side in ("left", "right"):
        svg(f"hotel/elevator_door_{side}.svg", dw, dh, "\n".join([
            rect(3, 3, dw - 6, dh - 6, shade("ink", 1.6), r=10, light=True),
            rect(18, 30, dw - 36, dh - 60, shade("ink", 1.75), r=8, stroke=False)]))
    for name, d in (("up", "M40 58 L60 24 L80 58 Z"), ("down", "M40 26 L60 60 L80 26 Z")):
        svg(f"hotel/button_{name}.svg", 120, 84, "\n".join([
            rect(6, 6, 108, 72, "ocean", r=24, light=True), path(d, "butter")]))


def hotel_furniture():
    svg("hotel/reception.svg", 520, 230, "\n".join([
        shadow(260, 220, 240, 10), rect(20, 40, 480, 180, "plum", r=18, light=True),
        rect(6, 20, 508, 36, "sand", r=12, light=True), rect(200, 100, 120, 60, "butter", r=12)]), foot=220)
    svg("hotel/bell.svg", 90, 70, "\n".join([
        shadow(45, 64, 38, 4), path("M12 56 C12 14 78 14 78 56 Z", "butter"),
        rect(6, 52, 78, 10, shade("butter", 0.8), r=4), circle(45, 14, 7, "butter")]), foot=62)
    svg("hotel/bell_down.svg", 90, 70, "\n".join([
        shadow(45, 64, 38, 4), path("M10 58 C10 26 80 26 80 58 Z", shade("butter", 1.1)),
        rect(6, 54, 78, 10, shade("butter", 0.8), r=4), circle(45, 28, 7, "butter")]), foot=62)
    svg("hotel/suitcase.svg", 110, 100, "\n".join([
        shadow(55, 94, 46, 5), path("M40 22 L40 8 L70 8 L70 22", "none", width=6),
        rect(8, 20, 94, 72, "coral", r=14, light=True), rect(8, 48, 94, 10, "cocoa", r=3)]), foot=94)
    svg("hotel/bed.svg", 460, 220, "\n".join([
        shadow(230, 212, 220, 9), rect(8, 20, 40, 190, "cocoa", r=12), rect(412, 80, 40, 130, "cocoa", r=12),
        rect(30, 110, 400, 70, "sky", r=22, light=True), rect(50, 86, 110, 40, "cream", r=18),
        rect(170, 104, 250, 40, "plum", r=16)]), foot=212)
    svg("hotel/wardrobe_closed.svg", 260, 340, "\n".join([
        shadow(130, 332, 120, 7), rect(8, 8, 244, 320, "cocoa", r=18, light=True),
        rect(22, 22, 104, 292, shade("cocoa", 1.25), r=12), rect(134, 22, 104, 292, shade("cocoa", 1.25), r=12),
        circle(114, 170, 8, "butter"), circle(146, 170, 8, "butter")]), foot=332)
    svg("hotel/wardrobe_open.svg", 260, 340, "\n".join([
        shadow(130, 332, 120, 7), rect(8, 8, 244, 320, shade("cocoa", 0.8), r=18),
        rect(22, 22, 216, 292, shade("sand", 1.3), r=12, stroke=False),
        rect(30, 70, 200, 10, "cocoa", r=4)]), foot=332)
    svg("hotel/lounger.svg", 380, 150, "\n".join([
        shadow(190, 142, 170, 7), rect(30, 100, 14, 42, "white", r=5), rect(330, 100, 14, 42, "white", r=5),
        rect(20, 80, 340, 30, "teal", r=14, light=True), path("M40 84 L70 20 L110 28 L88 90 Z", "teal")]),
        foot=142)
    svg("hotel/pool.svg", 900, 200, "\n".join([
        rect(6, 30, 888, 160, "white", r=40, light=True),
        rect(30, 50, 840, 120, "ocean", r=30, stroke=False),
        path("M80 100 Q130 80 180 100 T280 100 T380 100", "none", width=6, line=shade("sky", 1.3)),
        path("M480 130 Q530 110 580 130 T680 130 T780 130", "none", width=6, line=shade("sky", 1.3))]),
        foot=110)
    svg("hotel/ball.svg", 80, 80, "\n".join([
        shadow(40, 76, 30, 4), circle(40, 40, 34, "cherry"),
        path("M6 40 Q40 22 74 40", "none", width=6, line="white"), path("M40 6 Q54 40 40 74", "none", width=6,
                                                                        line="butter")]), foot=76)
    svg("hotel/towel.svg", 110, 60, "\n".join([
        shadow(55, 56, 46, 4), rect(8, 14, 94, 40, "butter", r=12, light=True),
        rect(8, 30, 94, 8, "coral", r=3)]), foot=54)


def tile(name, wall, body):
    """A place's picture for the selection's street: a window onto the room's own art."""
    w, h = 640, 440
    b = [rect(0, 0, w, h, "cream", r=30), rect(24, 24, 592, 392, wall, r=20, stroke=False)]
    b += body
    b.append(f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26" fill="none" '
             f'stroke="{shade("cocoa", 1.0)}" stroke-width="16"/>')
    svg(f"selection/{name}.svg", w, h, "\n".join(b))


def tiles():
    bars = [rect(x, 150, 14, 190, shade("ink", 1.35), r=6) for x in range(360, 560, 40)]
    tile("police", shade("sky", 1.5), [
        circle(150, 130, 60, "butter"),
        path("M150 88 L162 118 L194 120 L169 139 L178 170 L150 152 L122 170 L131 139 L106 120 "
             "L138 118 Z", "ocean"),
        rect(24, 300, 592, 116, shade("ocean", 1.55), r=0, stroke=False),
        rect(340, 140, 240, 210, shade("sky", 1.35), r=14), rect(370, 260, 180, 16, "cocoa", r=6)] + bars + [
        rect(340, 140, 240, 16, "ink", r=6), rect(340, 334, 240, 16, "ink", r=6),
        circle(420, 116, 14, "cherry"), circle(480, 116, 14, "leaf"),
        rect(60, 250, 180, 22, "ocean", r=8, light=True), rect(80, 272, 14, 70, "cocoa", r=4),
        rect(206, 272, 14, 70, "cocoa", r=4), rect(100, 226, 50, 26, "cherry", r=8)])
    tile("hotel", shade("peach", 1.55), [
        rect(24, 300, 592, 116, shade("plum", 1.5), r=0, stroke=False),
        rect(250, 90, 150, 250, "cocoa", r=16, light=True), rect(266, 120, 118, 216, shade("butter", 1.35), r=10),
        rect(266, 120, 40, 216, shade("ink", 1.6), r=6), rect(344, 120, 40, 216, shade("ink", 1.6), r=6),
        rect(420, 180, 60, 44, "ocean", r=14, light=True), path("M438 212 L450 190 L462 212 Z", "butter"),
        rect(60, 230, 150, 90, "plum", r=14, light=True), rect(50, 222, 170, 18, "sand", r=8),
        path("M110 222 C110 196 140 196 140 222 Z", "butter"),
        rect(490, 270, 70, 56, "coral", r=10, light=True)])


def ui_next():
    svg("ui/next.svg", 200, 200, "\n".join([
        circle(100, 106, 90, "ink", stroke=False, extra=' opacity="0.15"'),
        circle(100, 98, 88, "leaf"), path("M78 52 L136 98 L78 144 Z", "white")]))


def main():
    police_background()
    police_cell()
    police_desk_and_phone()
    police_locker()
    station_doors("police/door", "ocean")
    yard_background()
    police_car()
    hotel_background("lobby", shade("peach", 1.55), "plum")
    hotel_background("rooms", shade("sky", 1.45), "teal")
    hotel_background("roof", "white", "sky", sky=True)
    elevator()
    hotel_furniture()
    ui_next()
    tiles()
