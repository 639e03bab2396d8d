"""Sprites of the places with doors: the police station and its yard, and the three storeys of
the hotel with their elevator, in the house style of the kit (tools/kit/svg.py); 100 px per
world unit.
"""
from kit.svg import circle, ellipse, path, picture_mark, rect, shade, shadow, svg


def floor_band(b, w, h, top, fill):
    """The floor below the skirting: three plank lines at the three depths of a room."""
    b.append(rect(0, top - 24, w, 24, shade(fill, 0.6), r=0))
    b.append(rect(0, top, w, h - top, fill, r=0, stroke=False))
    for y in (top + 76, top + 166, top + 256):
        b.append(f'<rect x="0" y="{y}" width="{w}" height="6" fill="{shade(fill, 0.85)}"/>')


def window(b, x, y, w, h, bars=False):
    b.append(picture_mark(f"window{x}", x - 16, y, w + 32, h + 16))
    b.append(rect(x, y, w, h, "sky", r=22, light=True))
    b.append(circle(x + w * 0.3, y + h * 0.35, 30, "white", stroke=False))
    b.append(circle(x + w * 0.3 + 40, y + h * 0.32, 38, "white", stroke=False))
    if bars:
        for bx in range(x + 40, x + w - 20, 60):
            b.append(rect(bx, y + 6, 10, h - 12, "ink", r=4))
    b.append(rect(x - 16, y + h - 6, w + 32, 22, "sand", r=8))


def frame_picture(b, x, y, w, h, inner):
    b.append(picture_mark(f"picture{x}", x, y, w, h))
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
    window(b, 1150, 60, 400, 240, bars=True)
    # the station's star badge
    cx = 700
    b.append(picture_mark("badge", cx - 110, 120, 220, 220))
    b.append(circle(cx, 230, 110, "butter"))
    b.append(path(f"M{cx} 150 L{cx + 22} 205 L{cx + 80} 208 L{cx + 34} 243 L{cx + 50} 300 L{cx} 267 "
                  f"L{cx - 50} 300 L{cx - 34} 243 L{cx - 80} 208 L{cx - 22} 205 Z", "ocean"))
    # a drawing of the station's cat, far right
    frame_picture(b, 2950, 120, 300, 240, cat_face(3100, 250, 1.3, "peach"))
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
    # the station's wall (the clouds drift by on their own, tools/rooms/police.py) at the left, a fence and trees behind the yard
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
    """The police car in two layers on one 700 x 400 canvas (pivot at the wheels' foot): the
    back (the whole car, the back seat showing through the rear window) behind whoever sits
    in it, the front (the lower body, wheels and stripe) over the sitter's body and under
    the head. The rear door, shut or swung open, and the siren are pictures of their own."""
    w, h, foot = 700, 400, 388
    wheels = [circle(x, 340, 46, "ink") for x in (150, 560)] + [
        circle(x, 340, 18, shade("ink", 1.8)) for x in (150, 560)]
    # The windows reach low (the body's top at 212) so that the smallest sitter's chin and
    # the tallest one's hair both show in them.
    back = [shadow(350, foot, 330, 11),
            path("M130 218 L190 44 L520 44 L600 218 Z", "white"),
            rect(170, 64, 176, 156, shade("ink", 1.45), r=18),          # the rear window's opening
            rect(186, 96, 60, 120, "cherry", r=16, light=True),         # the back seat's back
            rect(364, 64, 150, 156, "sky", r=18),                       # the windscreen
            rect(374, 96, 48, 120, "cherry", r=16, light=True),         # the driver's seat's back
            circle(470, 168, 26, "none", stroke=False, extra=' stroke="#3D3B4F" stroke-width="8"'),
            rect(20, 212, 660, 128, "white", r=40, light=True)] + wheels
    svg("police/car.svg", w, h, "\n".join(back), foot=foot)
    front = [rect(20, 212, 660, 128, "white", r=40, light=True),
             rect(20, 244, 660, 34, "ocean", r=8),
             rect(640, 224, 34, 22, "butter", r=8), rect(24, 224, 26, 22, "cherry", r=8)] + wheels
    svg("police/car_front.svg", w, h, "\n".join(front), foot=foot)
    # The rear door's lower panel (the window above it is the car's), shut and swung open.
    svg("police/car_door_closed.svg", 180, 100, "\n".join([
        rect(4, 4, 172, 92, "white", r=16, light=True), rect(4, 40, 172, 30, "ocean", r=6),
        rect(128, 18, 34, 12, "ink", r=5)]))
    svg("police/car_door_open.svg", 100, 150, "\n".join([
        path("M8 20 L92 4 L92 146 L8 130 Z", "white"),
        path("M8 70 L92 66 L92 96 L8 98 Z", "ocean"),
        rect(20, 36, 60, 14, shade("ink", 1.5), r=5)]))
    # The siren on the roof, and the red and blue glows that flash while it sounds.
    svg("police/siren.svg", 170, 60, "\n".join([
        rect(10, 34, 150, 20, "ink", r=8),
        path("M20 36 C20 6 80 6 80 36 Z", shade("cherry", 1.3)),
        path("M90 36 C90 6 150 6 150 36 Z", shade("ocean", 1.4))]), foot=54)
    for name, c in (("siren_red", "#FF5A5A"), ("siren_blue", "#5AB4FF")):
        svg(f"police/{name}.svg", 160, 160, "\n".join([
            f'<defs><radialGradient id="g"><stop offset="0" stop-color="{c}" stop-opacity="0.95"/>'
            f'<stop offset="0.35" stop-color="{c}" stop-opacity="0.6"/>'
            f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient></defs>',
            '<circle cx="80" cy="80" r="80" fill="url(#g)"/>']))


def yard_things():
    """The yard's own pieces: the flag on its pole, a bird, a kennel with a puppy, the
    traffic light, cones and a bone."""
    svg("police/flagpole.svg", 40, 420, "\n".join([
        shadow(20, 412, 18, 5), rect(14, 10, 12, 400, shade("ink", 1.6), r=5),
        circle(20, 10, 9, "butter")]), foot=412)
    svg("police/flag.svg", 150, 100, "\n".join([
        path("M4 8 C40 -4 80 20 146 8 L146 92 C80 104 40 80 4 92 Z", "ocean"),
        path("M75 26 L83 44 L102 45 L87 57 L92 76 L75 65 L58 76 L63 57 L48 45 L67 44 Z", "butter")]),
        foot=50, foot_x=0)
    for name, c in (("bird", "coral"), ("gull", "white")):
        for wing, d in (("up", "M40 34 C30 4 14 8 8 14 C20 18 28 28 34 38 Z"),
                        ("down", "M40 38 C30 62 14 60 6 52 C20 48 28 42 34 36 Z")):
            svg(f"police/{name}_{wing}.svg", 90, 70, "\n".join([
                ellipse(44, 40, 26, 16, c), circle(66, 32, 12, c),
                path("M76 30 L88 34 L76 38 Z", "butter"), circle(69, 29, 3, "ink", stroke=False),
                path(d, shade(c, 0.92) if c != "white" else "#E8EEF2")]))
    svg("police/kennel_closed.svg", 220, 200, "\n".join([
        shadow(110, 192, 100, 7), path("M10 84 L110 10 L210 84 Z", "cherry"),
        rect(24, 78, 172, 114, "peach", r=14, light=True),
        path("M72 192 L72 132 C72 104 148 104 148 132 L148 192 Z", "cocoa"),
        rect(80, 60, 60, 22, "cream", r=8)]), foot=192)
    svg("police/kennel_open.svg", 220, 200, "\n".join([
        shadow(110, 192, 100, 7), path("M10 84 L110 10 L210 84 Z", "cherry"),
        rect(24, 78, 172, 114, "peach", r=14, light=True),
        path("M72 192 L72 132 C72 104 148 104 148 132 L148 192 Z", shade("ink", 1.3)),
        rect(80, 60, 60, 22, "cream", r=8)]), foot=192)
    svg("police/puppy.svg", 110, 90, "\n".join([
        shadow(55, 86, 44, 4), ellipse(60, 60, 36, 22, "sand"),
        rect(32, 66, 12, 20, "sand", r=5), rect(74, 66, 12, 20, "sand", r=5),
        path("M94 52 C108 40 106 30 100 26", "none", width=6, line=shade("sand", 0.7)),
        circle(30, 40, 22, "sand"), ellipse(16, 34, 8, 16, "cocoa"), ellipse(40, 28, 8, 14, "cocoa"),
        circle(24, 38, 4, "ink", stroke=False), circle(12, 48, 5, "ink", stroke=False),
        rect(38, 54, 30, 8, "cherry", r=4)]), foot=86)
    svg("police/bone.svg", 100, 50, "\n".join([
        shadow(50, 46, 40, 4), rect(20, 16, 60, 18, "cream", r=8),
        circle(18, 16, 11, "cream"), circle(18, 34, 11, "cream"), circle(82, 16, 11, "cream"),
        circle(82, 34, 11, "cream")]), foot=46)
    svg("police/cone.svg", 80, 96, "\n".join([
        shadow(40, 90, 36, 5), path("M28 10 L52 10 L70 84 L10 84 Z", "coral"),
        rect(4, 80, 72, 12, shade("coral", 0.8), r=5),
        path("M22 40 L58 40 L62 56 L18 56 Z", "white", stroke=False)]), foot=90)
    svg("police/traffic_light.svg", 90, 330, "\n".join([
        shadow(45, 322, 36, 6), rect(38, 150, 14, 172, shade("ink", 1.5), r=5),
        rect(8, 8, 74, 160, "ink", r=18, light=True)] +
        [circle(45, y, 20, shade("ink", 1.5), stroke=False) for y in (38, 88, 138)]), foot=322)
    for name, y, c in (("red", 38, "cherry"), ("yellow", 88, "butter"), ("green", 138, "leaf")):
        svg(f"police/traffic_{name}.svg", 90, 330, circle(45, y, 20, c), foot=322)


def station_things():
    """The station's own pieces: a bench, the desk lamp, the wanted posters, a fish bowl, a
    mug and the cells' keys."""
    svg("police/bench.svg", 240, 110, "\n".join([
        shadow(120, 104, 110, 6), rect(26, 50, 14, 54, "cocoa", r=5), rect(200, 50, 14, 54, "cocoa", r=5),
        rect(6, 36, 228, 24, "ocean", r=10, light=True)]), foot=104)
    svg("police/lamp_off.svg", 100, 120, "\n".join([
        shadow(50, 114, 34, 4), rect(30, 104, 40, 10, "ink", r=4), rect(46, 40, 8, 66, "ink", r=3),
        path("M16 52 L34 8 L70 8 L86 52 Z", "teal")]), foot=114)
    svg("police/lamp_on.svg", 100, 120, "\n".join([
        shadow(50, 114, 34, 4), rect(30, 104, 40, 10, "ink", r=4), rect(46, 40, 8, 66, "ink", r=3),
        path("M16 52 L34 8 L70 8 L86 52 Z", "butter"),
        ellipse(50, 60, 30, 8, "#FFF4C0", stroke=False, opacity=0.9)]), foot=114)
    faces = {"cat": cat_face(80, 100, 1.2, "peach"),
             "dog": [ellipse(48, 96, 14, 28, "cocoa"), ellipse(112, 96, 14, 28, "cocoa"), circle(80, 100, 38, "sand"),
                     circle(66, 92, 5, "ink", stroke=False), circle(94, 92, 5, "ink", stroke=False),
                     ellipse(80, 110, 9, 6, "ink", stroke=False)],
             "owl": [ellipse(80, 104, 36, 44, "plum"), circle(66, 92, 13, "cream"), circle(94, 92, 13, "cream"),
                     circle(66, 92, 5, "ink", stroke=False), circle(94, 92, 5, "ink", stroke=False),
                     path("M74 106 L86 106 L80 118 Z", "butter")]}
    for name, body in faces.items():
        svg(f"police/poster_{name}.svg", 160, 200, "\n".join([
            rect(6, 6, 148, 188, "cream", r=12, light=True), rect(20, 22, 120, 24, "cherry", r=8)] + body +
            [rect(40, 160, 80, 14, "ocean", r=6), circle(80, 12, 7, "coral")]))
    svg("police/fishbowl.svg", 130, 120, "\n".join([
        shadow(65, 114, 50, 5), circle(65, 62, 52, shade("sky", 1.2)),
        path("M17 52 Q65 40 113 52 L113 62 Q65 120 17 62 Z", "sky", stroke=False),
        rect(36, 104, 58, 12, "sand", r=5)]), foot=114)
    svg("police/fish.svg", 60, 36, "\n".join([
        path("M6 18 L18 6 L18 30 Z", "coral"), ellipse(34, 18, 20, 13, "peach"),
        circle(44, 15, 3, "ink", stroke=False)]))
    svg("police/mug.svg", 80, 80, "\n".join([
        shadow(36, 76, 28, 4), path("M52 30 C74 30 74 58 52 58", "none", width=8, line="cherry"),
        rect(12, 18, 44, 56, "cherry", r=10, light=True), circle(34, 44, 10, "cream")]), foot=76, foot_x=34)
    svg("police/keys.svg", 80, 80, "\n".join([
        circle(26, 26, 16, "none", stroke=False, extra=' stroke="#F9C74F" stroke-width="7"'),
        rect(36, 34, 34, 10, "butter", r=4), rect(58, 42, 8, 16, "butter", r=3),
        rect(36, 44, 10, 26, "butter", r=3)]), foot=74)


# ---- the hotel ----

def hotel_background(name, wall, accent, sky=False, pictures=(), windows=()):
    """A storey's wall and floor. `pictures` are (middle x, width) in world units, hung
    clear of the corner where the settings button sits; `windows` their left x in px."""
    w, h = 3600, 1000
    b = [rect(0, 0, w, h, wall, r=0, stroke=False)]
    if sky:
        b = [rect(0, 0, w, h, shade("sky", 1.15), r=0, stroke=False)]
        b.append(circle(3200, 170, 90, "butter"))
        # the roof's rail
        b.append(rect(0, 520, w, 16, "white", r=6))
        for x in range(0, w, 90):
            b.append(rect(x, 520, 12, 140, "white", r=4, stroke=False))
        floor_band(b, w, h, 664, shade("sand", 1.15))
    else:
        for x in range(0, w, 140):
            b.append(f'<rect x="{x}" y="0" width="70" height="640" fill="{shade(wall, 1.08)}"/>')
        for mx, mw in pictures:
            px, pw = round((mx - mw / 2 + 18) * 100), round(mw * 100)
            frame_picture(b, px, 200, pw, 200, cat_face(px + pw // 2, 300, 1.1, accent))
        for wx in windows:
            window(b, wx, 110, 340, 250)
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
    # The bed: its back (head board, mattress, pillow) behind the one lying in it, the blanket
    # in front of the body and under the head (which lies on the pillow, at the left).
    svg("hotel/bed.svg", 360, 220, "\n".join([
        shadow(180, 212, 170, 8), rect(8, 30, 40, 182, "cocoa", r=12, light=True),
        rect(312, 110, 40, 102, "cocoa", r=12), rect(28, 130, 304, 56, "sky", r=20, light=True),
        rect(46, 76, 104, 50, "cream", r=20, light=True)]), foot=212)
    svg("hotel/blanket.svg", 360, 220, "\n".join([
        rect(150, 34, 188, 154, "plum", r=40, light=True),
        rect(150, 34, 40, 154, "cream", r=18),
        path("M210 110 L320 110", "none", width=4, line=shade("plum", 1.4))]), foot=212)
    svg("hotel/wardrobe_closed.svg", 260, 340, "\n".join([
        shadow(130, 332, 120, 7), rect(8, 8, 244, 320, "cocoa", r=18, light=True),
        rect(22, 22, 104, 292, shade("cocoa", 1.25), r=12), rect(134, 22, 104, 292, shade("cocoa", 1.25), r=12),
        circle(114, 170, 8, "butter"), circle(146, 170, 8, "butter")]), foot=332)
    svg("hotel/wardrobe_open.svg", 260, 340, "\n".join([
        shadow(130, 332, 120, 7), rect(8, 8, 244, 320, shade("cocoa", 0.8), r=18),
        rect(22, 22, 216, 292, shade("sand", 1.3), r=12, stroke=False),
        rect(30, 70, 200, 10, "cocoa", r=4)]), foot=332)
    svg("hotel/lounger.svg", 240, 120, "\n".join([
        shadow(120, 112, 110, 6), rect(24, 78, 12, 34, "white", r=5), rect(204, 78, 12, 34, "white", r=5),
        rect(14, 60, 212, 24, "teal", r=11, light=True), path("M20 64 L34 18 L64 24 L52 70 Z", "teal")]),
        foot=112)
    # The pool: its back (back rim and the water) behind the swimmer, its front (the water's
    # front and the front wall) over the body up to the water line, under the head.
    svg("hotel/pool.svg", 560, 220, "\n".join([
        shadow(280, 212, 270, 7), rect(6, 30, 548, 180, "white", r=36, light=True),
        rect(26, 48, 508, 140, "ocean", r=28, stroke=False)]), foot=120)
    svg("hotel/pool_front.svg", 560, 220, "\n".join([
        rect(26, 92, 508, 96, shade("ocean", 1.15), r=22, stroke=False),
        rect(6, 164, 548, 48, "white", r=18, light=True)]), foot=120)
    svg("hotel/waves.svg", 480, 30, "\n".join([
        path("M10 15 Q40 0 70 15 T130 15 T190 15 T250 15 T310 15 T370 15 T430 15 T470 15", "none", width=6,
             line=shade("sky", 1.3))]))
    svg("hotel/ball.svg", 80, 80, "\n".join([
        shadow(40, 76, 30, 4), circle(40, 40, 34, "cherry"),
        path("M6 40 Q40 22 74 40", "none", width=6, line="white"), path("M40 6 Q54 40 40 74", "none", width=6,
                                                                        line="butter")]), foot=76)
    svg("hotel/towel.svg", 110, 60, "\n".join([
        shadow(55, 56, 46, 4), rect(8, 14, 94, 40, "butter", r=12, light=True),
        rect(8, 30, 94, 8, "coral", r=3)]), foot=54)



def hotel_things():
    """The hotel's own pieces: the lobby's fish tank, plant and cat, sofa, key board, coat
    stand, hats and umbrella; the guest rooms' bedside table, lamp, clock, curtains, TV,
    book; the roof's parasol, palm, cool box, lollies, drink, swim ring, duck and sun hat."""
    svg("hotel/tank.svg", 150, 190, "\n".join([
        shadow(75, 184, 66, 5), rect(30, 120, 90, 64, "cocoa", r=10, light=True),
        rect(8, 8, 134, 116, shade("sky", 1.25), r=14, light=True),
        rect(16, 40, 118, 78, "sky", r=10, stroke=False), rect(16, 104, 118, 14, "sand", r=6, stroke=False),
        path("M40 104 C36 84 46 74 40 60", "none", width=6, line="leaf"),
        path("M110 104 C116 88 104 80 112 66", "none", width=6, line="leaf")]), foot=184)
    svg("hotel/plant.svg", 150, 240, "\n".join([
        shadow(75, 232, 56, 6), path("M75 150 C30 120 10 60 36 30 C56 70 70 110 75 150 Z", "leaf"),
        path("M75 150 C120 120 140 60 114 24 C94 70 80 110 75 150 Z", "leaf"),
        path("M75 150 C60 100 66 40 78 10 C90 40 92 100 75 150 Z", shade("leaf", 0.85)),
        rect(36, 140, 78, 92, "coral", r=16, light=True)]), foot=232)
    svg("hotel/cat.svg", 110, 100, "\n".join(cat_face(55, 60, 1.1, "butter") + [
        ellipse(55, 92, 30, 10, "butter")]), foot=96)
    svg("hotel/sofa.svg", 300, 170, "\n".join([
        shadow(150, 162, 140, 7), rect(30, 20, 240, 100, "teal", r=26, light=True),
        rect(30, 96, 240, 40, shade("teal", 1.2), r=14)]), foot=162)
    svg("hotel/sofa_front.svg", 300, 170, "\n".join([
        rect(6, 70, 50, 92, "teal", r=20, light=True), rect(244, 70, 50, 92, "teal", r=20, light=True),
        rect(40, 120, 220, 40, shade("teal", 0.9), r=12)]), foot=162)
    svg("hotel/key_board.svg", 220, 130, "\n".join([
        rect(6, 6, 208, 118, "cocoa", r=16, light=True), rect(20, 20, 180, 90, shade("cocoa", 1.3), r=10),
        circle(70, 40, 7, "butter"), circle(150, 40, 7, "butter")]))
    for name, c in (("key_red", "cherry"), ("key_blue", "ocean")):
        svg(f"hotel/{name}.svg", 60, 90, "\n".join([
            circle(30, 18, 13, "none", stroke=False, extra=' stroke="#F9C74F" stroke-width="6"'),
            rect(26, 28, 8, 34, "butter", r=3), rect(12, 56, 36, 30, c, r=8, light=True)]), foot=86)
    svg("hotel/coat_stand.svg", 120, 380, "\n".join([
        shadow(60, 372, 46, 6), rect(54, 20, 12, 346, "cocoa", r=5),
        path("M20 372 L60 330 L100 372", "none", width=10, line="cocoa"),
        path("M60 60 L22 40 M60 60 L98 40", "none", width=8, line="cocoa"), circle(60, 18, 10, "cocoa")]),
        foot=372)
    svg("hotel/bellhop_hat.svg", 90, 70, "\n".join([
        shadow(45, 66, 38, 4), rect(16, 16, 58, 46, "cherry", r=10, light=True),
        rect(10, 50, 70, 14, "butter", r=6), circle(45, 14, 7, "butter")]), foot=64)
    svg("hotel/sun_hat.svg", 130, 70, "\n".join([
        shadow(65, 66, 60, 4), ellipse(65, 56, 62, 12, "butter"),
        path("M30 56 C30 10 100 10 100 56 Z", "butter"), rect(32, 40, 66, 10, "coral", r=4)]), foot=62)
    svg("hotel/umbrella_stand.svg", 90, 110, "\n".join([
        shadow(45, 104, 38, 5), rect(14, 20, 62, 84, "ocean", r=12, light=True)]), foot=104)
    svg("hotel/umbrella.svg", 60, 150, "\n".join([
        path("M30 10 C4 30 10 110 30 120 C50 110 56 30 30 10 Z", "cherry"),
        path("M30 120 L30 138 C30 150 16 150 16 138", "none", width=6, line="cocoa")]), foot=146)
    # the guest rooms
    svg("hotel/nightstand.svg", 160, 110, "\n".join([
        shadow(80, 104, 74, 5), rect(8, 10, 144, 94, "peach", r=14, light=True),
        rect(22, 50, 116, 40, shade("peach", 1.2), r=8), circle(80, 70, 6, "cocoa")]), foot=104)
    svg("hotel/bed_lamp_off.svg", 90, 120, "\n".join([
        shadow(45, 114, 30, 4), rect(38, 50, 14, 60, "cocoa", r=5), rect(26, 104, 38, 10, "cocoa", r=4),
        path("M14 56 L28 10 L62 10 L76 56 Z", "cream")]), foot=114)
    svg("hotel/bed_lamp_on.svg", 90, 120, "\n".join([
        shadow(45, 114, 30, 4), rect(38, 50, 14, 60, "cocoa", r=5), rect(26, 104, 38, 10, "cocoa", r=4),
        path("M14 56 L28 10 L62 10 L76 56 Z", "butter")]), foot=114)
    svg("hotel/alarm_clock.svg", 80, 80, "\n".join([
        shadow(40, 76, 30, 4), circle(22, 16, 10, "cherry"), circle(58, 16, 10, "cherry"),
        circle(40, 44, 30, "cherry"), circle(40, 44, 22, "cream"),
        path("M40 44 L40 30 M40 44 L50 48", "none", width=4)]), foot=76)
    svg("hotel/book.svg", 90, 60, "\n".join([
        shadow(45, 56, 38, 4), rect(8, 30, 74, 24, "leaf", r=6, light=True), rect(12, 10, 66, 22, "plum", r=6,
                                                                              light=True)]), foot=56)
    svg("hotel/curtain.svg", 120, 340, "\n".join([
        rect(8, 4, 104, 330, "coral", r=20, light=True),
        path("M40 20 L40 320 M76 20 L76 320", "none", width=5, line=shade("coral", 0.8))]), foot=4)
    svg("hotel/tv.svg", 240, 250, "\n".join([
        shadow(120, 242, 100, 6), rect(40, 160, 160, 82, "cocoa", r=12, light=True),
        rect(8, 8, 224, 150, "ink", r=18), rect(24, 22, 192, 122, shade("ink", 1.3), r=10, stroke=False)]),
        foot=242)
    svg("hotel/tv_picture.svg", 192, 122, "\n".join([
        rect(0, 0, 192, 122, "sky", r=10, stroke=False), rect(0, 90, 192, 32, "leaf", r=0, stroke=False),
        circle(150, 30, 16, "butter", stroke=False)]))
    svg("hotel/tv_ball.svg", 40, 40, circle(20, 20, 15, "cherry"))
    # the roof
    svg("hotel/parasol_open.svg", 230, 400, "\n".join([
        shadow(115, 392, 70, 6), rect(109, 60, 12, 332, "white", r=5),
        path("M6 110 C22 20 208 20 224 110 Q170 92 115 110 Q60 92 6 110 Z", "cherry"),
        path("M80 36 C90 60 100 90 115 110 C130 90 140 60 150 36", "none", width=5, line="white"),
        rect(45, 250, 140, 20, "white", r=8), rect(105, 266, 20, 126, "white", r=6)]), foot=392)
    svg("hotel/parasol_closed.svg", 230, 400, "\n".join([
        shadow(115, 392, 70, 6), rect(109, 60, 12, 332, "white", r=5),
        path("M115 30 C97 60 101 150 115 170 C129 150 133 60 115 30 Z", "cherry"),
        rect(45, 250, 140, 20, "white", r=8), rect(105, 266, 20, 126, "white", r=6)]), foot=392)
    svg("hotel/palm.svg", 200, 400, "\n".join([
        path("M96 392 C86 300 90 200 106 120 L118 122 C106 200 104 300 114 392 Z", "cocoa"),
        path("M110 120 C80 80 40 80 10 110 C50 100 80 110 110 120 Z", "leaf"),
        path("M110 120 C140 80 180 80 196 110 C160 100 140 110 110 120 Z", "leaf"),
        path("M110 120 C100 70 70 40 40 40 C70 60 90 90 110 120 Z", shade("leaf", 0.85)),
        path("M110 120 C120 70 150 40 176 44 C150 60 130 90 110 120 Z", shade("leaf", 0.85)),
        rect(66, 360, 88, 36, "coral", r=12, light=True)]), foot=394, foot_x=110)
    svg("hotel/coolbox_closed.svg", 170, 130, "\n".join([
        shadow(85, 124, 76, 5), rect(10, 40, 150, 84, "ocean", r=14, light=True),
        rect(4, 24, 162, 26, "white", r=10, light=True), rect(60, 8, 50, 20, "white", r=6)]), foot=124)
    svg("hotel/coolbox_open.svg", 170, 130, "\n".join([
        shadow(85, 124, 76, 5), rect(10, 40, 150, 84, "ocean", r=14, light=True),
        rect(22, 44, 126, 22, shade("ocean", 0.7), r=6, stroke=False),
        path("M4 44 L20 4 L166 4 L150 44 Z", "white")]), foot=124)
    for name, c in (("lolly_red", "cherry"), ("lolly_green", "leaf")):
        svg(f"hotel/{name}.svg", 50, 100, "\n".join([
            rect(20, 60, 10, 36, "sand", r=4), rect(6, 6, 38, 62, c, r=16, light=True)]), foot=96)
    svg("hotel/drink.svg", 60, 100, "\n".join([
        shadow(30, 96, 22, 4), path("M34 14 L46 2", "none", width=5, line="cherry"),
        path("M10 20 L50 20 L44 94 L16 94 Z", "peach"), rect(14, 30, 32, 10, "butter", r=4)]), foot=94)
    svg("hotel/swim_ring.svg", 110, 110, "\n".join([
        circle(55, 55, 44, "coral"), circle(55, 55, 20, shade("sand", 1.2)),
        path("M20 30 L36 42 M90 30 L74 42 M20 80 L36 68 M90 80 L74 68", "none", width=10, line="white")]),
        foot=100)
    svg("hotel/duck.svg", 90, 80, "\n".join([
        ellipse(44, 54, 34, 20, "butter"), circle(62, 28, 16, "butter"),
        path("M76 28 L88 32 L76 36 Z", "coral"), circle(66, 24, 3, "ink", stroke=False)]), foot=70)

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
    hotel_background("lobby", shade("peach", 1.55), "plum", pictures=((-12.2, 2.2), (3.7, 1.4)))
    hotel_background("rooms", shade("sky", 1.45), "teal", pictures=((-12.2, 2.2), (3.7, 1.4)), windows=(1100,))
    hotel_background("roof", "white", "sky", sky=True)
    elevator()
    hotel_furniture()
    hotel_things()
    yard_things()
    station_things()
    ui_next()
    tiles()
