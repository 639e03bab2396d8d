"""Pieces the police station, its yard and the hotel's storeys share: hats, things that
move by themselves (clips on an animator, drifting clouds, a bird) and switches with their
own sound.
"""
from kit.scene import box, obj, prop, sprite, write_json


def hat(name, art, areas, width=0.9):
    """A hat: worn on a head, put on tops and hooks. Its box is finger-sized whatever its
    picture."""
    return prop(name, art, (max(width, 0.9), 0.8), (0, 0.3), areas, sound="sounds/land_cloth.wav")


def clip(path, length, curves, loop=True):
    write_json(path, {"length": length, "loop": loop, "curves": curves})
    return path


def controller(path, states):
    """An animator controller: (state name, clip) pairs; the first plays at start."""
    write_json(path, {"states": [{"name": n, "clip": c} for n, c in states]})
    return path


def animated(name, at, controller_path, components=(), children=(), **extra):
    return obj(name, at, list(components) + [{"type": "Animator", "controller": controller_path}],
               children, **extra)


def cloud(name, x, y, scale=1.0):
    """A cloud that drifts to the left end of the sky and back, for ever."""
    o = obj(name, (x, y), [sprite("sprites/toys/cloud.svg", -90), {"type": "CloudMovement"}])
    o["transform"]["localScale"] = scale
    return o


def bird(name, art, y, x_from, x_to, seconds, order=-80):
    """A bird flapping across the sky: it starts at `x_from`, flies out beyond `x_to` and,
    out of sight, comes round to the start again."""
    path = f"anims/town/{name.lower()}_fly.anim.json"
    span = seconds
    up, down = wing_beat(span)
    write_json(path, {"length": span, "loop": True, "curves": [
        {"path": "", "property": "localPosition", "keys": [
            [0, [x_from, y]], [span * 0.5, [(x_from + x_to) / 2, y + 0.5]], [span * 0.92, [x_to, y]],
            [span * 0.93, [x_to, y + 3]], [span * 0.99, [x_from, y + 3]], [span, [x_from, y]]]},
        {"path": "Up", "property": "active", "keys": up},
        {"path": "Down", "property": "active", "keys": down}]})
    ctl = controller(f"anims/town/{name.lower()}.controller.json", [("Fly", path)])
    return animated(name, (x_from, y), ctl, children=[
        obj("Up", None, [sprite(f"sprites/police/{art}_up.svg", order)]),
        obj("Down", None, [sprite(f"sprites/police/{art}_down.svg", order)], active=False)])


def wing_beat(span, beat=0.3):
    """Keys that show the wings up and down in turn, every `beat` seconds."""
    up, down, t, on = [], [], 0.0, True
    while t < span:
        up.append([round(t, 2), on])
        down.append([round(t, 2), not on])
        on = not on
        t += beat
    return up, down


def sway(path, target, degrees, seconds, extra=()):
    """A gentle back-and-forth turn of `target` (a plant, a curtain, a flag)."""
    return clip(path, seconds, [
        {"path": target, "property": "rotation",
         "keys": [[0, 0], [seconds / 4, degrees], [seconds * 3 / 4, -degrees], [seconds, 0]]}] + list(extra))


def switch(name, at, size, offset, things, sound, children=(), looping=False, on=False, volume=0.6):
    """A switcher with its own audio source: each tap flips `things` (paths), with a click
    (or, `looping`, a sound that plays until the next tap)."""
    return obj(name, at, [
        box(size, offset),
        {"type": "AudioSource", "playOnAwake": False, "loop": looping, "volume": volume},
        {"type": "SwitcherObject", "isAlreadyOn": on, "isParticleLoopBased": looping,
         "tappingSound": sound, "arrayOfToTurnOn": list(things)}], children)


def wall_prop(name, art, at, size, offset, areas, order=0, sound="sounds/pick_pop.wav"):
    p = prop(name, art, size, offset, areas, order=order, sound=sound)
    p["transform"] = {"localPosition": list(at)}
    return p
