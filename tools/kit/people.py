"""The characters: who they are, how they look, their templates, and the character bar.

Every person is a template of its own, templates/characters/NAME.json, a variant of
templates/characters/character.json that sets the person's layers (body, head, lids, hands),
voices, size, outfit and shoes. A scene places a person with `character(name, ...)`: which
one, where, in the room or in the bar, and the areas it may be put on.
"""
import json

from kit import out

# name: outfit, shoes, size of the body (a toddler is smaller, grown-ups taller)
CHARACTERS = {
    "Mia": (1, 0, 1.0), "Leo": (0, 1, 1.0), "Ava": (2, 2, 0.78),
    "Sam": (3, 0, 1.0), "Dad": (0, 1, 1.18), "Nana": (1, 2, 1.1),
    "Zoe": (0, 2, 0.95), "Mom": (2, 1, 1.14),
}
NAMES = list(CHARACTERS)
# How each person is drawn (art/people.py): skin, hair colour, hair style.
LOOKS = {
    "mia": ("#F9DCC4", "#8B5A2B", "ponytail"),
    "leo": ("#A86B48", "#2E2420", "curls"),
    "ava": ("#D9A47A", "#F9C74F", "tuft"),
    "sam": ("#6B4226", "#1E1A18", "short"),
    "dad": ("#E8B895", "#6D4C41", "beard"),
    "nana": ("#C68B5E", "#D8D8DC", "bun"),
    "zoe": ("#7A4A2E", "#1E1A18", "puffs"),
    "mom": ("#B97A56", "#3D2B1F", "long"),
}
OUTFITS = ("teal", "coral", "butter", "plum")
SHOES = ("cherry", "cocoa", "sky")
BAR_POINTS = 8


def template_path(name):
    return f"templates/characters/{name.lower()}.json"


def person_template(name):
    """The person's own template: the character with this person's look, voice and clothes."""
    outfit, shoes, size = CHARACTERS[name]
    low = name.lower()
    overrides = {
        # The pick box covers the whole figure, whose height goes with its size.
        ".": {"components": {
            "BoxCollider2D": {"size": [1.1, round(2.3 * size, 3)], "offset": [0, round(1.15 * size, 3)]},
            "CharacterManager": {
                "CharacterVoices": [f"sounds/voice_{low}_hello.wav", f"sounds/voice_{low}_yay.wav"]}}},
        "Body": {"transform": {"localScale": size}},
        "Body/BodySprite": {"components": {"SpriteRenderer": {"sprite": f"sprites/people/{low}_body.svg"}}},
        "Body/Head": {"components": {"SpriteRenderer": {"sprite": f"sprites/people/{low}_head.svg"}}},
        "Body/Head/Lids": {"components": {"SpriteRenderer": {"sprite": f"sprites/people/{low}_lids.svg"}}},
        "Body/PlacingObjectForLeftHand": {"components": {
            "SpriteRenderer": {"sprite": f"sprites/people/{low}_hand_left.svg"}}},
        "Body/PlacingObjectForRightHand": {"components": {
            "SpriteRenderer": {"sprite": f"sprites/people/{low}_hand_right.svg"}}},
    }
    for i in range(len(OUTFITS)):
        overrides[f"Body/Dress{i}"] = {"active": i == outfit}
    for i in range(len(SHOES)):
        overrides[f"Body/Shoes{i}"] = {"active": i == shoes}
    return {"template": "templates/characters/character.json", "name": name, "overrides": overrides}


def write_templates():
    for name in NAMES:
        with open(out(template_path(name)), "w") as f:
            f.write(f"// {name}: the character with {name}'s look, voices, size, outfit and shoes.\n"
                    "// Written by tools/kit/people.py: change it there.\n")
            json.dump(person_template(name), f, indent=1)
            f.write("\n")


def character(name, at=None, in_bar=True, seats=()):
    """A person placed in a scene: at `at` (in the room) or on a stand of the bar, and the
    areas (absolute paths) it may be put on."""
    return {"template": template_path(name),
            "transform": {"localPosition": list(at) if at else [0, 0]},
            "overrides": {".": {"components": {"CharacterManager": {
                "isInCharacterBar": in_bar, "isAlreadyOnGround": not in_bar,
                "arrayOfAreasToCollideWith": list(seats)}}}}}


def bar_path(name, in_room):
    waiting = [n for n in NAMES if n not in in_room]
    return f"/Camera/CharacterBar/Stand{waiting.index(name)}/{name}"


def room_path(name, in_room):
    """Where a person stands in a scene: under /Room/People when in the room, else in the bar."""
    return f"/Room/People/{name}" if name in in_room else bar_path(name, in_room)


def hands(in_room, path=room_path):
    """The hands of every person, wherever it stands (`path(name, in_room)`)."""
    return [f"{path(name, in_room)}/Body/PlacingObjectFor{side}Hand"
            for name in NAMES for side in ("Left", "Right")]


def heads(in_room, path=room_path):
    """The head of every person, wherever it stands: the area a hat lists to be worn."""
    return [f"{path(name, in_room)}/Body/PlacingObjectForHead" for name in NAMES]


def bar(in_room, seats):
    """The bar under the camera with the people not in the room, each of whom may be put on
    `seats`."""
    waiting = [n for n in NAMES if n not in in_room]
    stands = []
    for i in range(BAR_POINTS):
        st = {"name": f"Stand{i}", "transform": {"localPosition": [-6.25 + 2.5 * i, -0.85]}}
        if i < len(waiting):
            st["children"] = [character(waiting[i], seats=seats)]
        stands.append(st)
    return {"name": "CharacterBar", "transform": {"localPosition": [0, -6, 10]},
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/people/bar.svg", "sortingOrder": -10},
                {"type": "CharacterBarController", "isAutoGetStandingPoints": True,
                 "characterPanelTransform": "/BarCanvas/BarButton",
                 "ButtonYPositionWithHiddenPanel": 24, "ButtonYPositionWithShowingPanel": 240}],
            "children": stands}


def cast(in_room, seats):
    """The people of a place: those named in `in_room` (name -> where they stand on the
    floor) in the room, the others in the bar; every one may go onto `seats`.
    Returns (the people in the room, the bar)."""
    here = [character(n, in_room[n], in_bar=False, seats=seats) for n in NAMES if n in in_room]
    return here, bar(in_room, seats)


def bar_canvas():
    """The character bar's toggle button, at the bottom middle of the screen."""
    return {"name": "BarCanvas", "components": [
        {"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
         "matchWidthOrHeight": 1}],
        "children": [
            {"name": "BarButton", "transform": {"localPosition": [0, 24]}, "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                 "sizeDelta": [150, 150]},
                {"type": "Image", "sprite": "sprites/people/bar_button.svg"},
                {"type": "Button"}]}]}


def thread_template():
    """The thread every attacher copies: a line between two points."""
    return {"name": "ThreadTemplate", "tag": "Thread", "active": False,
            "components": [{"type": "LineRenderer", "startWidth": 0.035, "endWidth": 0.035},
                           {"type": "ThreadRenderer", "arrayOfThreadPoints": ["P0", "P1"]}],
            "children": [{"name": "P0"}, {"name": "P1"}]}
