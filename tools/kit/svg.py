"""The SVG primitives of the house style: flat shapes with soft corners, one outline (a
darker shade of the fill, 3 px), a lighter band on the top edge of big shapes (light from the
top left), a soft ink shadow under things that stand. 100 px per world unit.

`svg(name, ...)` writes sprites/NAME under the kit's output folder (kit.out)."""
from kit import out

PALETTE = {
    "cream": "#FFF4E0", "sand": "#F2D7A6", "peach": "#F4A261", "coral": "#E76F51",
    "cherry": "#D64550", "butter": "#F9C74F", "leaf": "#90BE6D", "teal": "#2A9D8F",
    "sky": "#8ECAE6", "ocean": "#219EBC", "plum": "#7B5EA7", "cocoa": "#6D4C41",
    "ink": "#3D3B4F", "white": "#FFFFFF",
}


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


def picture_mark(name, x, y, w, h):
    """Draws nothing: marks where a picture (a window, a drawing, a badge) hangs on a wall,
    so that the room test keeps the screen's edges and buttons off it."""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" data-picture="{name}"/>'


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{col("ink")}" opacity="0.15"/>'


def svg(name, w, h, body, foot=None, foot_x=None):
    """Writes one sprite. `foot` is the y (px from the top) of the line the thing stands on,
    usually the middle of its shadow: the sprite's pivot goes there, so an object's position
    is where it touches the floor, a tray or a board, and props line up on snap points.
    `foot_x` moves the pivot off the middle (a cup's body, not its handle, sits on a slot)."""
    px = 0.5 if foot_x is None else round(foot_x / w, 4)
    pivot = f' data-pivot="{px} {round((h - foot) / h, 4)}"' if foot is not None else ""
    with open(out("sprites", name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}"{pivot}>\n{body}\n</svg>\n')

