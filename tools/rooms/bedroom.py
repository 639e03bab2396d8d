"""The Bedroom (scenes/bedroom.json).

The room repeats the same pieces many times (six characters with two hands each, the
clothes on their hangers, the toys that may go into any hand), so it is written from the
layout below rather than by hand.
"""
from kit import people
from kit.scene import furniture_two_layer, obj, sprite, write
from rooms import town

# The view starts with the camera at x C = -6.3 (the room's left end): its edges then fall
# at C +- 6.67 (4:3), 8.0 (16:10), 8.89 (16:9) and 11.67 (21:9), that is at -12.97, -14.3,
# -15.19, -17.97 on the left and 0.37, 1.7, 2.59, 5.37 on the right, and nothing stands
# across one of them: the wardrobe, the basket, the window and the bed are whole in every
# view; the light switch shows from 16:10 on, the shoe rack, the rug and Leo at 21:9 only.
CAMERA_X = -6.3
IN_ROOM = {"Mia": (-6.8, -3.0), "Leo": (3.9, -3.95)}  # the others wait in the bar

ROOM = "/Room"
FLOOR = f"{ROOM}/Floor"
SEATS = [f"{ROOM}/Bed/Mattress", f"{ROOM}/RockingHorse/Saddle", f"{ROOM}/Chair/Seat"]


def hands():
    return people.hands(IN_ROOM)


def furniture(name, sprite, x, box, offset, children, order=0):
    return {"name": name, "layer": "InteractableObject", "transform": {"localPosition": [x, -1.9]},
            "components": [
                {"type": "SpriteRenderer", "sprite": f"sprites/bedroom/{sprite}.svg", "sortingOrder": order},
                {"type": "BoxCollider2D", "size": box, "offset": offset},
                {"type": "Interactable", "isAllowToDrag": False, "isAlreadyOnGround": True}],
            "children": children}


def rocking_horse(x):
    """The horse rocks (its animator) while someone sits in its saddle (HorseRide). It is
    drawn in two layers: the rider sits over its body and legs, under its neck, head and
    saddle, and the rider's face over all of it."""
    saddle = area("Saddle", [1.4, 0.8], [0, 1.0], [("P", (0, 0.85))], ["sounds/land_wood.wav"],
                  clipToPlay="anims/character_rock.anim.json")
    saddle["children"][0]["components"] = [{"type": "HorseRide", "Horse": "../.."}]
    horse = furniture_two_layer("RockingHorse", (x, -1.9), "sprites/bedroom/rocking_horse.svg",
                                "sprites/bedroom/rocking_horse_front.svg", (2.0, 1.3), (0, 0.65), [saddle])
    horse["components"].append({"type": "Animator", "controller": "anims/horse.controller.json",
                                "enabled": False})
    return horse


def window_cat():
    """Something to find: a tap on the window's left pane brings a cat to it from outside,
    the next sends it away."""
    def move(frm, to):
        return [{"path": "Cat", "property": "localPosition", "keys": [[0, frm[0]], [0.5, to[0]]]},
                {"path": "Cat", "property": "color.a", "keys": [[0, frm[1]], [0.5, to[1]]]}]
    away, seen = ([0, -0.3], 0), ([0, 0.04], 1)
    peek = town.clip("anims/bedroom/cat_peek.anim.json", 0.5, move(away, seen), loop=False)
    hide = town.clip("anims/bedroom/cat_hide.anim.json", 0.5, move(seen, away), loop=False)
    # It starts away and still (the first state), not fading out as the room opens.
    still = town.clip("anims/bedroom/cat_away.anim.json", 0.5, move(away, away), loop=False)
    ctl = town.controller("anims/bedroom/window_cat.controller.json",
                          [("Away", still), ("Peek", peek), ("Hidden", hide)])
    return obj("WindowCat", (-7.0, 0.88), [
        {"type": "BoxCollider2D", "size": [1.8, 1.8], "offset": [0, 1.1]},
        {"type": "Animator", "controller": ctl},
        {"type": "StateChangerObject", "isSpriteBased": False, "arrayOfAnimatioinClips": [peek, hide],
         "tappingSound": "sounds/voice_giggle.wav"}],
        [obj("Cat", None, [sprite("sprites/hotel/cat.svg", -36, color="#FFFFFF00")],
             transform={"localPosition": [0, -0.3], "localScale": 0.8})])


def curtains():
    """The window's curtains sway a little in a breeze, from the start, for ever."""
    sway = town.sway("anims/bedroom/curtain_sway.anim.json", "Left", 2.5, 5.0, [
        {"path": "Right", "property": "rotation", "keys": [[0, 0], [1.5, -2.0], [4.0, 2.0], [5.0, 0]]}])
    ctl = town.controller("anims/bedroom/curtains.controller.json", [("Sway", sway)])
    return town.animated("Curtains", None, ctl, children=[
        obj("Rod", (-6.0, 3.3), [sprite("sprites/bedroom/curtain_rod.svg", -34)]),
        obj("Left", (-8.05, 3.28), [sprite("sprites/bedroom/curtain.svg", -35)]),
        obj("Right", (-3.95, 3.28), [sprite("sprites/bedroom/curtain.svg", -35)])])


def light_switch(x):
    """A light switch on the wall at `x`; switched off, the whole room is dimmed."""
    return [
        {"name": "LightSwitch", "transform": {"localPosition": [x, 0.4]},
         "components": [
             {"type": "BoxCollider2D", "size": [0.9, 1.1]},
             {"type": "AudioSource", "playOnAwake": False, "volume": 0.8},
             {"type": "SwitcherObject", "isAlreadyOn": True, "isParticleLoopBased": False,
              "tappingSound": "sounds/switch_click.wav", "arrayOfToTurnOn": ["/Room/Dark", "On", "Off"]}],
         "children": [
             {"name": "On", "components": [
                 {"type": "SpriteRenderer", "sprite": "sprites/toys/switch_on.svg", "sortingOrder": -30}]},
             {"name": "Off", "active": False, "components": [
                 {"type": "SpriteRenderer", "sprite": "sprites/toys/switch_off.svg", "sortingOrder": -30}]}]},
        {"name": "Dark", "active": False, "transform": {"localScale": [36, 10]},
         "components": [{"type": "SpriteRenderer", "sprite": "sprites/toys/dark.svg", "sortingOrder": 400}]},
    ]


def area(name, size, offset, points, sounds, **extra):
    comp = {"type": "PlacingObjectData", "objectForReference_SP": "..#SpriteRenderer",
            "arrayOfPoints": [p for p, _ in points], "arrayOfObjectPlacedSounds": sounds}
    comp.update(extra)
    return {"name": name, "components": [
        {"type": "BoxCollider2D", "size": size, "offset": offset, "isTrigger": True}, comp],
        "children": [{"name": p, "transform": {"localPosition": list(at)}} for p, at in points]}


def held(point_obj, item):
    """Puts `item` on the snap point named `point_obj` of an area (the point's children)."""
    point_obj.setdefault("children", []).append(item)


# The collider over each look (a folded piece lies on its pivot, a hanging one hangs up from
# it): finger-sized, and over its own picture, not over the shelf below.
COLLIDERS = {"folded": ([1.0, 0.8], [0, 0.3]), "unfolded": ([1.5, 1.3], [0, 0.68])}


def cloth(template, name, index, kind, areas, folded_on, folded):
    look = "folded" if folded else "unfolded"
    size, offset = COLLIDERS[look]
    return {"template": f"templates/characters/{template}.json", "name": name,
            "overrides": {".": {"components": {
                "SpriteRenderer": {"sprite": f"sprites/people/{kind}{index}_{look}.svg", "sortingOrder": 1},
                "BoxCollider2D": {"size": size, "offset": offset},
                "ClothAttacherObjects": {"currentIndexHolding": index, "ChildOfPAO": True,
                                         "arrayOfAreasToCollideWith": areas, "myFoldedArea": folded_on}}}}}


def toy(name, sprite, box, offset):
    return {"name": name, "layer": "InteractableObject", "components": [
        {"type": "SpriteRenderer", "sprite": f"sprites/bedroom/{sprite}.svg", "sortingOrder": 1},
        {"type": "BoxCollider2D", "size": box, "offset": offset},
        {"type": "Interactable", "ChildOfPAO": True, "tappingSound": "sounds/pick_pop.wav",
         "arrayOfObjectPlacedSounds": ["sounds/land_cloth.wav"],
         "arrayOfAreasToCollideWith": [f"{ROOM}/ToyShelf/Top", f"{ROOM}/ToyShelf/Bottom",
                                       f"{ROOM}/Chair/Seat", f"{ROOM}/Basket/Mouth", f"{ROOM}/Sill/Top"] + hands()}]}


def balloon(name, colour, at):
    return {"name": name, "layer": "InteractableObject", "transform": {"localPosition": list(at)},
            "components": [
                {"type": "SpriteRenderer", "sprite": f"sprites/bedroom/balloon_{colour}.svg", "sortingOrder": 200},
                {"type": "BoxCollider2D", "size": [0.8, 0.9], "offset": [0, 0.4]},
                {"type": "AttacherObjects", "startingStaticPoint": f"{ROOM}/Bed/Post",
                 "endingMovingPoint": ".", "ThreadTemplate": "/ThreadTemplate",
                 "threadColor": "#FFF4E0", "threadWidth": 0.035, "tappingSound": "sounds/pick_pop.wav",
                 "arrayOfAreasToCollideWith": hands()},
                {"type": "ThreadHandler"}]}


def room():
    rail = area("Rail", [2.6, 1.5], [0.05, 2.85], [("H0", (-0.55, 2.15)), ("H1", (0.65, 2.15))],
                ["sounds/land_cloth.wav"])
    shelf = area("Shelf", [2.6, 0.7], [0, 1.6], [("S0", (-0.85, 1.4)), ("S1", (0, 1.4)), ("S2", (0.85, 1.4))],
                 ["sounds/land_cloth.wav"])
    dress_areas = [f"{ROOM}/Wardrobe/Rail", f"{ROOM}/Wardrobe/Shelf", f"{ROOM}/Basket/Mouth"]
    held(rail["children"][0], cloth("dress_item", "DressTeal", 0, "dress", dress_areas, [f"{ROOM}/Wardrobe/Shelf"], False))
    held(rail["children"][1], cloth("dress_item", "DressButter", 2, "dress", dress_areas, [f"{ROOM}/Wardrobe/Shelf"], False))
    held(shelf["children"][0], cloth("dress_item", "DressPlum", 3, "dress", dress_areas, [f"{ROOM}/Wardrobe/Shelf"], True))
    held(shelf["children"][2], cloth("dress_item", "DressCoral", 1, "dress", dress_areas, [f"{ROOM}/Wardrobe/Shelf"], True))

    rack = area("Rack", [2.3, 0.6], [0, 0.95], [("R0", (-0.75, 0.86)), ("R1", (0, 0.86)), ("R2", (0.75, 0.86))],
                ["sounds/land_cloth.wav"])
    shoe_areas = [f"{ROOM}/ShoeRack/Rack", f"{ROOM}/Basket/Mouth"]
    for i, p in enumerate(rack["children"]):
        held(p, cloth("shoes_item", f"Shoes{i}", i, "shoes", shoe_areas, [f"{ROOM}/ShoeRack/Rack"], True))

    top = area("Top", [2.6, 0.7], [0, 1.55], [("T0", (-0.85, 1.3)), ("T1", (0, 1.3)), ("T2", (0.85, 1.3))],
               ["sounds/land_wood.wav"])
    bottom = area("Bottom", [2.6, 0.7], [0, 0.57], [("B0", (-0.85, 0.32)), ("B1", (0, 0.32)), ("B2", (0.85, 0.32))],
                  ["sounds/land_wood.wav"])
    held(top["children"][0], toy("Teddy", "teddy", [0.8, 0.9], [0, 0.45]))
    held(top["children"][2], toy("Ball", "ball", [0.8, 0.8], [0, 0.36]))
    held(bottom["children"][1], toy("Blocks", "blocks", [0.84, 0.8], [0, 0.38]))
    crown = toy("Crown", "crown", [1.0, 0.8], [0, 0.32])
    crown["components"][2]["arrayOfAreasToCollideWith"] = people.heads(IN_ROOM) + [
        f"{ROOM}/ToyShelf/Top", f"{ROOM}/ToyShelf/Bottom", f"{ROOM}/Chair/Seat", f"{ROOM}/Basket/Mouth",
        f"{ROOM}/Sill/Top"]
    held(top["children"][1], crown)

    bed_area = area("Mattress", [3.6, 0.9], [0.4, 1.2], [("B0", (-0.6, 1.0)), ("B1", (0.9, 1.0))],
                    ["sounds/land_cloth.wav"], clipToPlay="anims/character_sleep.anim.json")
    bed = furniture("Bed", "bed", -3.0, [4.4, 1.3], [0, 0.65], [
        {"name": "Blanket", "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/bedroom/blanket.svg", "sortingOrder": 5}]},
        {"name": "Post", "transform": {"localPosition": [-1.99, 1.94]}},
        bed_area])
    here, _ = people.cast(IN_ROOM, SEATS)
    # As in the Kitchen: the strips end short of the walls, so a prop carried past them goes
    # home, and the front strip reaches to 0.1 above the room's bottom (y -4.9): a prop let go
    # lower goes home, so nothing rests below the room.
    strips = [
        {"name": "StripBack", "tag": "Ground", "layer": "Ground", "transform": {"localPosition": [0, -2.05]},
         "components": [{"type": "BoxCollider2D", "size": [34.4, 0.73], "offset": [0, 0.065]}]},
        {"name": "StripMiddle", "tag": "Ground", "layer": "Ground", "transform": {"localPosition": [0, -3.0]},
         "components": [{"type": "BoxCollider2D", "size": [34.4, 0.5]}]},
        {"name": "StripFront", "tag": "Ground", "layer": "Ground", "transform": {"localPosition": [0, -3.95]},
         "components": [{"type": "BoxCollider2D", "size": [34.4, 1.2], "offset": [0, -0.35]}]},
    ]
    return {"name": "Room", "children": [
        {"name": "Background", "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/bedroom/background.svg", "sortingOrder": -100}]},
        {"name": "Rug", "transform": {"localPosition": [3.98, -3.2]}, "components": [
            {"type": "SpriteRenderer", "sprite": "sprites/bedroom/rug.svg", "sortingOrder": -60}]},
        {"name": "Floor", "children": strips},
        furniture("Wardrobe", "wardrobe", -11.2, [3.0, 4.0], [0, 2.0], [rail, shelf]),
        furniture("ShoeRack", "shoe_rack", -16.6, [2.3, 1.0], [0, 0.5], [rack]),
        furniture("Basket", "laundry_basket", -8.6, [1.1, 0.9], [0, 0.45], [
            area("Mouth", [1.2, 0.6], [0, 1.0], [("M", (0, 0.7))], ["sounds/bin_whoosh.wav"],
                 isTouchedObjectReset=True)]),
        bed,
        rocking_horse(6.8),
        furniture("ToyShelf", "toy_shelf", 10.0, [2.8, 2.3], [0, 1.15], [top, bottom]),
        furniture("Chair", "chair", 13.5, [1.1, 1.9], [0, 0.95], [
            area("Seat", [1.1, 0.7], [0, 1.2], [("P", (0.05, 1.0))], ["sounds/land_wood.wav"],
                 clipToPlay="anims/character_sit.anim.json")]),
        {"name": "People", "children": here},
        # The window's sill (the wall's picture has the window): it holds toys.
        {"name": "Sill", "transform": {"localPosition": [-6.0, 0.88]},
         "components": [{"type": "SpriteRenderer", "sprite": "sprites/bedroom/sill.svg", "sortingOrder": -30}],
         "children": [{"name": "Top", "components": [
             {"type": "BoxCollider2D", "size": [4.2, 0.45], "offset": [0, -0.12], "isTrigger": True},
             {"type": "PlacingObjectData", "objectForReference_SP": "..#SpriteRenderer",
              "arrayOfObjectPlacedSounds": ["sounds/land_wood.wav"]}]}]},
        curtains(),
        window_cat(),
        *light_switch(-13.6),
        {"name": "Balloons", "children": [
            balloon("BalloonRed", "red", (-5.0, 1.5)), balloon("BalloonBlue", "blue", (-4.3, 2.0)),
            balloon("BalloonYellow", "yellow", (-3.6, 1.4))]},
    ]}


def scene():
    return {"objects": [
        {"name": "Camera", "tag": "MainCamera", "transform": {"localPosition": [CAMERA_X, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#FFF4E0"},
                        {"type": "CameraController"}],
         "children": [people.bar(IN_ROOM, SEATS)]},
        {"name": "GameSystems", "components": [
            {"type": "MainScript", "bgTransform": "/Room/Background", "minimumSortingOrderForScene": 0},
            {"type": "ItemMover", "interactableLayer": ["InteractableObject"],
             "TopYLimit": 0, "BottomYLimit": -4.2, "minScaling": 0.9, "maxScaling": 1.15},
            {"type": "TouchController"}]},
        {"name": "SoundManager", "components": [
            {"type": "SoundManager", "effectSource": "Effects", "loopSource": "Loop", "BGSound": "Music",
             "buttonClick": "sounds/ui_click.wav", "SelectClick": "sounds/ui_click.wav",
             "hitPSEffect": "sounds/pick_pop.wav",
             "arrayOfCheerUps": ["sounds/voice_yay.wav", "sounds/voice_wow.wav", "sounds/voice_hi.wav"]}],
         "children": [
             {"name": "Effects", "components": [{"type": "AudioSource", "playOnAwake": False}]},
             {"name": "Loop", "components": [{"type": "AudioSource", "playOnAwake": False, "loop": True}]},
             {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/music_bedroom.ogg",
                                               "loop": True, "playOnAwake": True, "volume": 0.3}]}]},
        # The thread every balloon copies: a line between two points.
        people.thread_template(),
        room(),
        # The shell's pieces every room carries: the settings panel (with Home and Back),
        # the splash and the back key (to the places).
        {"template": "templates/shell/settings.json",
         "overrides": {".": {"components": {"SettingPopup": {"ExtraSound": ["/Splash", "/Room/LightSwitch"]}}}}},
        {"template": "templates/shell/splash.json"},
        {"template": "templates/shell/back_key.json"},
        # The room's own music on the run's music source.
        {"name": "SceneMusic", "components": [{"type": "SceneMusic", "clip": "sounds/music_bedroom.ogg"}]},
        people.bar_canvas(),
    ]}


HEADER = """
The Bedroom. From left to right: the shoe rack, the light switch, the wardrobe (two hangers
and a shelf of folded clothes), the laundry basket (what goes in comes back to its place),
the window with its sill and its curtains swaying in a breeze (a tap on it brings a cat), the bed that two can sleep
in with three balloons tied to its post, the rug, the rocking horse (drawn over its rider,
under the face), the toy shelf and a chair. Mia and Leo are in the room; the others
wait in the character bar, which hangs under the camera so that its standing points stay
below y -5.14 even when open."""


def main():
    write("bedroom.json", HEADER, scene(), "tools/rooms/bedroom.py", prune=False)
