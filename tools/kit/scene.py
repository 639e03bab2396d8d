"""The scene language: small functions that build the objects of a scene file
(docs/scene-format.md) and write it.

Positions are where things stand (every sprite's pivot is at its foot); see
docs/play-rooms.md for what each piece needs.

Scenes written whole by a room script go through `write()`. A hand-written scene holds
generated blocks between two marker lines,
    // kit block "NAME": written by tools/rooms/ROOM.py, change it there
    ...
    // kit end
and its room script fills them with `splice()`; the rest of the file is its own source.
"""
import json
import re

from kit import out, people, source


def obj(name, at=None, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if at is not None:
        o["transform"] = {"localPosition": list(at)}
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(path, order, **extra):
    return dict({"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}, **extra)


def box(size, offset=(0, 0), trigger=False):
    c = {"type": "BoxCollider2D", "size": list(size)}
    if offset != (0, 0):
        c["offset"] = list(offset)
    if trigger:
        c["isTrigger"] = True
    return c


def area(name, at, size, points, sound, offset=(0, 0.1), ref="..#SpriteRenderer", **extra):
    """A placing area with snap points named `points` (name -> local x)."""
    fields = {"type": "PlacingObjectData", "arrayOfObjectPlacedSounds": [sound]}
    if ref:
        fields["objectForReference_SP"] = ref
    if points:
        fields["arrayOfPoints"] = [p for p, _ in points]
    fields.update(extra)
    return obj(name, at, [box(size, offset, trigger=True), fields],
               [obj(p, (x, 0)) if x else obj(p) for p, x in points])


def furniture(name, at, art, size, offset, children=(), order=0):
    """Something that stands on the floor: not carried, but sorted among the props by depth."""
    return obj(name, at, [sprite(art, order), box(size, offset),
                          {"type": "Interactable", "isAllowToDrag": False, "isAlreadyOnGround": True}],
               children, layer="InteractableObject")


def prop(name, art, size, offset, areas, order=0, sound="sounds/pick_pop.wav", **fields):
    f = {"type": "Interactable", "tappingSound": sound, "arrayOfAreasToCollideWith": areas}
    f.update(fields)
    return obj(name, None, [sprite(art, order), box(size, offset), f], layer="InteractableObject")


def on_floor(p, at, strip):
    """A prop that starts on a floor strip (`room_frame` puts it there)."""
    p = dict(p)
    p["transform"] = {"localPosition": list(at)}
    p["components"] = [dict(c, isAlreadyOnGround=True) if c["type"] == "Interactable" else c
                       for c in p["components"]]
    return (strip, p)


def placed(p, order):
    """A prop that starts on a snap point: drawn above what holds it."""
    p = dict(p)
    p["components"] = [dict(c, sortingOrder=order) if c["type"] == "SpriteRenderer" else
                       dict(c, ChildOfPAO=True) if c["type"] == "Interactable" else c
                       for c in p["components"]]
    return p


def put(area_obj, point, thing):
    """Puts `thing` on the snap point `point` of an area."""
    for c in area_obj["children"]:
        if c["name"] == point:
            c.setdefault("children", []).append(thing)
            return area_obj
    raise KeyError(point)


def walk_components(o):
    for c in o.get("components", []):
        yield c
    for child in o.get("children", []):
        yield from walk_components(child)


# The poses a seat plays on the character put on it (its area's `clipToPlay`).
IDLE = "anims/character_idle.anim.json"          # standing
SIT = "anims/character_sit.anim.json"            # the body 0.62 lower: hips on the point
LIE = "anims/character_lie.anim.json"            # on its back along the point, head to the left
IN_WATER = "anims/character_in_water.anim.json"  # 1.1 lower: the point is the water line
SLEEP = "anims/character_sleep.anim.json"        # 0.8 lower, eyes shut (under a blanket)
ROCK = "anims/character_rock.anim.json"          # rocks, with a funny pout

# A seated character is drawn from one order above its furniture's own sprite: over it,
# the body +1, shoes +2, outfit +3, head +6, face +7, eyelids +8, hands and a hat +9,
# what the hands hold +10. A front layer FRONT over the furniture's own sprite thus
# covers the body and outfit and never the face or the hands.
FRONT = 5


def seat(name, at, size, points, sound, pose=SIT, offset=(0, 0.1), **extra):
    """A placing area that puts a character in a pose (SIT, LIE, IN_WATER...)."""
    return area(name, at, size, points, sound, offset=offset, clipToPlay=pose, **extra)


# A front that hides the hands and what they hold as well (a car's body below its windows):
# over everything of a seated character, so it must stay clear of the head.
FRONT_OVER_HANDS = 11


def furniture_two_layer(name, at, art, front_art, size, offset, children=(), order=0, front_at=None,
                        front=FRONT):
    """Furniture drawn in two layers: `art` (the back: chair back, bed head, the tub's inside)
    behind whoever sits on it, `front_art` (armrest, seat front, rim, water, car door) in
    front of the body and under the head (`front` orders above `art`; FRONT_OVER_HANDS for
    one that hides the hands too). Both sprites share the pivot unless `front_at` moves the
    front. Its seats (`seat(...)`, listed in `children`) reference `art`."""
    front = obj("Front", front_at, [sprite(front_art, order + front)])
    return furniture(name, at, art, size, offset, [front] + list(children), order)


def room_frame(background, music, room_children, back_to, extra_roots=(), camera_x=-6.3, bar=None,
               extra_sound=()):
    """A play room's frame: camera, game systems, sound manager, the room (its wall, three
    floor strips 34.4 wide and `room_children`; a (strip, prop) pair from `on_floor` goes
    onto the floor), the bar if any, the settings panel (which also reaches the audio
    sources of `extra_sound`, the room's switches), the splash, the back key and the
    place's music."""
    floor = obj("Floor", children=[
        obj("StripBack", (0, -2.05), [box((34.4, 0.73), (0, 0.065))], tag="Ground", layer="Ground"),
        obj("StripMiddle", (0, -3.0), [box((34.4, 0.5))], tag="Ground", layer="Ground"),
        obj("StripFront", (0, -3.95), [box((34.4, 1.2), (0, -0.35))], tag="Ground", layer="Ground"),
    ])
    loose = [c for c in room_children if isinstance(c, tuple)]
    for strip, p in loose:
        floor["children"].append(p)
    fixed = [c for c in room_children if not isinstance(c, tuple)]
    objects = [
        obj("Camera", None, [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#FFF4E0"},
                             {"type": "CameraController"}], tag="MainCamera"),
        obj("GameSystems", None, [
            {"type": "MainScript", "bgTransform": "/Room/Background", "minimumSortingOrderForScene": 0},
            {"type": "ItemMover", "interactableLayer": ["InteractableObject"], "TopYLimit": 0,
             "BottomYLimit": -4.2, "minScaling": 0.9, "maxScaling": 1.15},
            {"type": "TouchController"}]),
        obj("SoundManager", None, [
            {"type": "SoundManager", "effectSource": "Effects", "loopSource": "Loop", "BGSound": "Music",
             "buttonClick": "sounds/ui_tap.wav", "SelectClick": "sounds/ui_click.wav",
             "hitPSEffect": "sounds/pick_pop.wav",
             "arrayOfCheerUps": ["sounds/voice_yay.wav", "sounds/voice_wow.wav", "sounds/voice_hi.wav"]}],
            [obj("Effects", None, [{"type": "AudioSource", "playOnAwake": False}]),
             obj("Loop", None, [{"type": "AudioSource", "playOnAwake": False, "loop": True}]),
             obj("Music", None, [{"type": "AudioSource", "clip": music, "loop": True,
                                  "playOnAwake": True, "volume": 0.35}])]),
        obj("Room", None, children=[obj("Background", None, [sprite(background, -100)]), floor] + fixed),
    ]
    objects[0]["transform"] = {"localPosition": [camera_x, 0, -10]}
    if bar:
        objects[0]["children"] = [bar]
        objects.append(people.bar_canvas())
    objects += list(extra_roots)
    objects += [{"template": "templates/shell/settings.json",
                 "overrides": {".": {"components": {"SettingPopup": {"ExtraSound": ["/Splash"] + list(extra_sound)}}}}},
                {"template": "templates/shell/splash.json"},
                {"template": "templates/shell/back_key.json",
                 "overrides": {".": {"components": {"BackButtonScript": {"goToSceneName": back_to}}}}},
                # The place's own music on the run's music source (kept from the main menu).
                obj("SceneMusic", None, [{"type": "SceneMusic", "clip": music}])]
    return {"objects": objects}


def prune_areas(scene):
    """Each prop lists the areas of the places it can go; keep those this scene has."""
    paths, inside, props = set(), [], []

    def walk(o, parent):
        name = o.get("name") or (read_template(o["template"]).get("name", "") if "template" in o else "")
        path = parent + "/" + name
        paths.add(path)
        if "template" in o:  # what the template holds is there too: a person's hands and head
            inside.append(path + "/")
        for c in o.get("components", []):
            if c.get("type") == "Interactable" and "arrayOfAreasToCollideWith" in c:
                props.append(c)
        for child in o.get("children", []):
            walk(child, path)
    for o in scene["objects"]:
        if "name" in o:
            walk(o, "")
    for c in props:
        c["arrayOfAreasToCollideWith"] = [a for a in c["arrayOfAreasToCollideWith"]
                                          if a in paths or any(a.startswith(t) for t in inside)]


def comment(text):
    return "".join("// " + line + "\n" if line else "//\n" for line in text.strip().split("\n"))


def write(name, header, scene, by, prune=True):
    """Writes scenes/NAME: the `header` as comments, a line naming the script `by` that
    wrote it, then the scene."""
    if prune:
        prune_areas(scene)
    text = comment(header)
    text += f"// Written by {by}: change it there.\n"
    text += json.dumps(scene, indent=1) + "\n"
    with open(out("scenes", name), "w") as f:
        f.write(text)


def write_json(path, data):
    """Writes any other generated JSON file (a template, a clip) under the output folder."""
    with open(out(path), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def line(block):
    """A block as one line, the way generated blocks stand in hand-written scenes."""
    return json.dumps(block, separators=(", ", ": "))


MARK = re.compile(r'^(\s*)// kit block "([A-Za-z0-9_]+)"')
END = re.compile(r"^\s*// kit end\s*$")


def splice(name, blocks):
    """Writes scenes/NAME from its hand-written source (the repository's assets/scenes/NAME)
    with every marked block replaced by `blocks[block name]` (text; each of its lines is
    indented like the marker)."""
    with open(source("scenes", name)) as f:
        lines = f.read().split("\n")
    result, used, i = [], set(), 0
    while i < len(lines):
        m = MARK.match(lines[i])
        result.append(lines[i])
        i += 1
        if not m:
            continue
        indent, block = m.group(1), m.group(2)
        if block not in blocks:
            raise SystemExit(f"scenes/{name}: no block \"{block}\" in its room script")
        while i < len(lines) and not END.match(lines[i]):
            i += 1
        if i == len(lines):
            raise SystemExit(f"scenes/{name}: block \"{block}\" has no \"// kit end\" line")
        result += [indent + x for x in blocks[block].split("\n")]
        used.add(block)
    missing = set(blocks) - used
    if missing:
        raise SystemExit(f"scenes/{name}: no marker for the blocks {sorted(missing)}")
    with open(out("scenes", name), "w") as f:
        f.write("\n".join(result))


# ---- templates written out in full (for things nested inside their copies) ----

def read_json(path):
    """A hand-written scene or template file of the repository's assets/, with its //
    comment lines."""
    lines = []
    with open(source(path)) as f:
        for text in f:
            lines.append(text.split("//")[0] if text.lstrip().startswith("//") else text)
    return json.loads("".join(lines))


def read_template(path):
    """A template: a hand-written one from the repository's assets/, a person's from
    kit.people (so that it needs not be written first)."""
    for name in people.NAMES:
        if path == people.template_path(name):
            return people.person_template(name)
    return read_json(path)


def find(o, path):
    for part in [p for p in path.split("/") if p and p != "."]:
        o = next(c for c in o.get("children", []) if c["name"] == part)
    return o


def expand(instance):
    """The object a template instance stands for, written out, so that more children can be
    put anywhere inside it (a template instance only takes children at its root)."""
    o = json.loads(json.dumps(read_template(instance["template"])))
    if "template" in o:  # a variant of another template
        o = expand(o)
    for key in ("name", "tag", "layer", "active"):
        if key in instance:
            o[key] = instance[key]
    if "transform" in instance:
        o.setdefault("transform", {}).update(instance["transform"])
    for path, change in instance.get("overrides", {}).items():
        target = find(o, path)
        for key in ("name", "tag", "layer", "active"):
            if key in change:
                target[key] = change[key]
        if "transform" in change:
            target.setdefault("transform", {}).update(change["transform"])
        for ctype, fields in change.get("components", {}).items():
            comp = next(c for c in target["components"] if c["type"] == ctype)
            comp.update(fields)
    o.setdefault("children", []).extend(instance.get("children", []))
    return o
