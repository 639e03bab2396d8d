#!/usr/bin/env python3
"""Writes the scene files of the places with doors: the police station and its yard, and the
hotel's three storeys with their elevator (assets/scenes/police_*.json, hotel_*.json).

The rooms share their frame (camera, input, sound manager, a 36-unit wall, three floor
strips, settings panel, splash and back key), so they are written from one set of pieces
here rather than by hand; edit this file and run it again:
  tools/make_scenes_doors.py
Positions are where things stand (every sprite's pivot is at its foot); see
docs/play-rooms.md for what each piece needs.
"""
import json
import os

import make_bedroom as people  # the characters, their bar and the thread template

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes")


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
    fields = {"type": "PlacingObjectData", "objectForReference_SP": ref,
              "arrayOfObjectPlacedSounds": [sound]}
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
    for c in area_obj["children"]:
        if c["name"] == point:
            c.setdefault("children", []).append(thing)
            return area_obj
    raise KeyError(point)


SIT = "anims/character_sit.anim.json"
SLEEP = "anims/character_sleep.anim.json"


def cast(in_room, seats):
    """The characters of a place: those named in `in_room` (name -> where they stand on the
    floor) are in the room, the others wait in the bar. Every one can go onto `seats`."""
    def person(name, outfit, shoes, size, at=None, in_bar=True):
        c = people.character(name, outfit, shoes, size, at, in_bar)
        c["overrides"]["."]["components"]["CharacterManager"]["arrayOfAreasToCollideWith"] = seats
        return c
    here = [person(n, o, sh, size, in_room[n], in_bar=False)
            for n, o, sh, size in people.CHARACTERS if n in in_room]
    return here, people.bar(in_room, person)


hands = people.hands
bar_canvas = people.bar_canvas
THREAD_TEMPLATE = people.thread_template()


def room_frame(background, music, room_children, back_to, extra_roots=(), camera_x=-6.3, bar=None):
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
        objects.append(bar_canvas())
    objects += list(extra_roots)
    objects += [{"template": "templates/shell/settings.json",
                 "overrides": {".": {"components": {"SettingPopup": {"ExtraSound": ["/Splash"]}}}}},
                {"template": "templates/shell/splash.json"},
                {"template": "templates/shell/back_key.json",
                 "overrides": {".": {"components": {"BackButtonScript": {"goToSceneName": back_to}}}}},
                # The place's own music on the run's music source (kept from the main menu).
                obj("SceneMusic", None, [{"type": "SceneMusic", "clip": music}])]
    return {"objects": objects}


def prune_areas(scene):
    """Each prop lists the areas of the places it can go; keep those this scene has."""
    paths, props = set(), []

    def walk(o, parent):
        path = parent + "/" + o.get("name", "")
        paths.add(path)
        for c in o.get("components", []):
            if c.get("type") == "Interactable" and "arrayOfAreasToCollideWith" in c:
                props.append(c)
        for child in o.get("children", []):
            walk(child, path)
    for o in scene["objects"]:
        if "name" in o:
            walk(o, "")
    for c in props:
        c["arrayOfAreasToCollideWith"] = [a for a in c["arrayOfAreasToCollideWith"] if a in paths]


def write(name, header, scene):
    prune_areas(scene)
    text = "".join("// " + line + "\n" if line else "//\n" for line in header.strip().split("\n"))
    text += "// Written by tools/make_scenes_doors.py: change it there.\n"
    text += json.dumps(scene, indent=1) + "\n"
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)


# ---- the police station ----

def next_button_canvas(name):
    """The door's button: a big green arrow at the bottom right, shown while the door is open."""
    return obj(name + "Canvas", None, [{"type": "Canvas", "sortOrder": 50, "matchWidthOrHeight": 1}],
               [obj("Next", (-150, 150), [
                   {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [220, 220]},
                   {"type": "Image", "sprite": "sprites/ui/next.svg"}, {"type": "Button"}], layer="UI")],
               layer="UI")


def door(name, at, prefix, to, canvas):
    return obj(name, at, [
        {"type": "DoorScripts", "openDoor": "Open", "closeDoor": "Shut", "nextButton": "/" + canvas + "/Next",
         "nextSceneName": to, "openingSound": "sounds/door_heavy_open.wav",
         "closingSound": "sounds/door_heavy_shut.wav"}],
        [obj("Shut", None, [sprite(f"sprites/{prefix}_closed.svg", -40)]),
         obj("Open", None, [sprite(f"sprites/{prefix}_open.svg", -40)], active=False)])


def cell(name, x, areas_of_props):
    """A cell: back wall and bench (the bench holds two things), a gate that slides over the
    front, and the lights above. The gate rail sits 1.55 left of the cell's middle, so the
    shut gate (local x 1.55) covers the front and the open one (-1.37) stands beside it."""
    bench = area("Bench", (0, 0.95), (2.6, 0.6), [("L", -0.6), ("R", 0.6)], "sounds/land_wood.wav",
                 ref="..#SpriteRenderer", clipToPlay=SIT)
    return obj(name, (x, -1.9), [
        sprite("sprites/police/cell.svg", -30),
        {"type": "CellDoorHandler", "OpenState": "OpenHit#BoxCollider2D", "CloseState": "ShutHit#BoxCollider2D",
         "AreaToEffect": ["Bench#BoxCollider2D"], "Gate": "Rail/Gate", "GreenLight": "Green",
         "Redight": "Red", "isOpen": True, "OpenSound": "sounds/gate_open.wav",
         "CloseSound": "sounds/gate_shut.wav"}],
        [bench,
         obj("Rail", (-1.55, 1.55), children=[obj("Gate", (1.55, 0), [sprite("sprites/police/cell_gate.svg", 60)])]),
         # Where a tap shuts the open cell (the gate standing aside) and opens the shut one.
         obj("OpenHit", (-2.92, 1.55), [box((2.2, 3.0), trigger=True)], active=False),
         obj("ShutHit", (0, 1.55), [box((3.0, 3.0), trigger=True)], active=False),
         obj("Green", (-0.5, 3.55), [sprite("sprites/police/light_green.svg", -29)], active=False),
         obj("Red", (0.5, 3.55), [sprite("sprites/police/light_red.svg", -29)], active=False)])


STATION_PEOPLE = {"Sam": (-10.6, -3.0), "Nana": (12.6, -3.95)}


def police_station():
    everywhere = ["/Room/Desk/Top", "/Room/Cell1/Bench", "/Room/Cell2/Bench", "/Room/Locker/Hooks",
                  "/Room/Bench/Seat"] + hands(STATION_PEOPLE)
    cap = prop("Cap", "sprites/police/cap.svg", (0.9, 0.56), (0, 0.26), everywhere, sound="sounds/land_cloth.wav")
    desk_top = area("Top", (0, 1.9), (4.0, 0.55), [("P0", -1.3), ("P1", 0), ("P2", 1.3)], "sounds/land_wood.wav",
                    offset=(0, -0.2))
    # The phone stands on the desk; its receiver hangs on a cord from it and goes back to it.
    put(desk_top, "P0", obj("Phone", None, [sprite("sprites/police/phone.svg", 2)],
                            [obj("CordEnd", (0, 0.5))]))
    receiver = obj("Receiver", (-14.5, 0.2), [
        sprite("sprites/police/receiver.svg", 3), box((1.3, 0.45), (0, 0.2)),
        {"type": "AttacherObjects", "startingStaticPoint": "/Room/Desk/Top/P0/Phone/CordEnd",
         "endingMovingPoint": ".", "ThreadTemplate": "/ThreadTemplate", "threadColor": "#D64550",
         "threadWidth": 0.05, "tappingSound": "sounds/pick_pop.wav",
         "arrayOfAreasToCollideWith": hands(STATION_PEOPLE)}], layer="InteractableObject")
    put(desk_top, "P2", placed(dict(cap, name="CapDesk"), 2))
    hooks = area("Hooks", (0, 0.4), (2.0, 1.2), [("H0", -0.5), ("H1", 0.5)], "sounds/land_cloth.wav",
                 offset=(0, 0.4), ref="../Closed#SpriteRenderer")
    # Uniform shirts hang in the locker: clothing items that dress a character.
    for point, name, index in (("H0", "ShirtTeal", 0), ("H1", "ShirtPlum", 3)):
        put(hooks, point, {"template": "templates/characters/dress_item.json", "name": name,
                           "overrides": {".": {"components": {
                               "SpriteRenderer": {"sprite": f"sprites/people/dress{index}_unfolded.svg",
                                                  "sortingOrder": 3},
                               "ClothAttacherObjects": {"currentIndexHolding": index, "ChildOfPAO": True,
                                                        "arrayOfAreasToCollideWith": ["/Room/Locker/Hooks"],
                                                        "myFoldedArea": []}}}}})
    locker = obj("Locker", (-8.2, -1.9), [
        {"type": "LockerObject", "currentState": "close", "isAngleBased": False,
         "arrayOfAreaUnderConsidration": ["Hooks#BoxCollider2D"], "isToHideAlsoWhenClosed": True,
         "OpenStateImage": ["Open"], "CloseStateImage": "Closed",
         "openingSound": "sounds/door_squeak.wav", "closingSound": "sounds/door_click.wav"}],
        [obj("Closed", None, [sprite("sprites/police/locker_closed.svg", 1)]),
         obj("Open", None, [sprite("sprites/police/locker_open.svg", 1)], active=False), hooks])
    seat = area("Seat", (0, 1.0), (3.0, 0.6), [("S0", -0.8), ("S1", 0.8)], "sounds/land_wood.wav",
                clipToPlay=SIT)
    bench = furniture("Bench", (14.2, -1.9), "sprites/kitchen/stool.svg", (3.0, 1.0), (0, 0.5), [seat])
    bench["transform"]["localScale"] = [2.6, 0.9, 1]
    room = [
        furniture("Desk", (-13.2, -1.9), "sprites/police/desk.svg", (4.2, 1.9), (0, 0.95), [desk_top]),
        locker,
        cell("Cell1", -2.0, everywhere),
        cell("Cell2", 4.4, everywhere),
        door("Door", (10.3, -1.95), "police/door", "PoliceYard", "DoorCanvas"),
        bench,
        on_floor(dict(cap, name="CapFloor"), (-5.3, -3.95), "StripFront"),
        receiver,
    ]
    here, bar = cast(STATION_PEOPLE, ["/Room/Cell1/Bench", "/Room/Cell2/Bench", "/Room/Bench/Seat"])
    room.append(obj("People", children=here))
    write("police_station.json", """
The police station: a desk with a phone and a cap, a locker of caps, two cells whose gates
slide shut behind a red light (what sits on a shut cell's bench stays there), a door out to
the yard and a bench. The camera starts on the left half.""",
          room_frame("sprites/police/background.svg", "sounds/music_menu.ogg", room, "Selection",
                     [next_button_canvas("Door"), THREAD_TEMPLATE], bar=bar))


YARD_PEOPLE = {"Dad": (8.0, -3.0)}


def police_yard():
    everywhere = ["/Room/Car/BackSeat"] + hands(YARD_PEOPLE)
    seat = area("BackSeat", (0.9, 1.2), (1.4, 0.9), [("Seat", 0)], "sounds/land_cloth.wav", offset=(0, 0.2),
                clipToPlay=SIT)
    car = obj("Car", (-3.0, -2.4), [sprite("sprites/police/car.svg", 5),
                                   {"type": "LockerObject", "currentState": "close", "isAngleBased": False,
                                    "arrayOfAreaUnderConsidration": ["BackSeat#BoxCollider2D"],
                                    "OpenStateImage": ["DoorOpen"], "CloseStateImage": "DoorClosed",
                                    "openingSound": "sounds/car_door.wav", "closingSound": "sounds/car_door.wav"}],
              [seat,
               obj("DoorClosed", (0.9, 0.9), [sprite("sprites/police/car_door_closed.svg", 7)]),
               obj("DoorOpen", (0.9, 0.9), [sprite("sprites/police/car_door_open.svg", 6)], active=False)])
    ball = prop("Ball", "sprites/hotel/ball.svg", (0.8, 0.8), (0, 0.4), everywhere, sound="sounds/pick_pop.wav")
    room = [
        door("Door", (-14.2, -1.95), "police/door", "PoliceStation", "DoorCanvas"),
        car,
        on_floor(ball, (6.0, -3.0), "StripMiddle"),
        on_floor(prop("Cap", "sprites/police/cap.svg", (0.9, 0.56), (0, 0.26), everywhere,
                      sound="sounds/land_cloth.wav"), (9.5, -3.95), "StripFront"),
    ]
    here, bar = cast(YARD_PEOPLE, ["/Room/Car/BackSeat"])
    room.append(obj("People", children=here))
    write("police_yard.json", """
The police station's yard: the door back in at the left, the police car whose back door opens
onto a seat, a ball and a cap on the ground.""",
          room_frame("sprites/police/yard.svg", "sounds/music_menu.ogg", room, "Selection",
                     [next_button_canvas("Door")], bar=bar))


# ---- the hotel ----

def elevator(up, down):
    """The elevator of a storey at x 0: the cabin (its tap area is the lamp band over the
    doors, so that what stands inside can still be picked), the two doors that slide apart,
    the cabin floor that holds two things, and the floor buttons to its right."""
    floor = area("CabinFloor", (0, 0.25), (2.2, 0.7), [("C0", -0.5), ("C1", 0.5)], "sounds/land_wood.wav")
    children = [floor,
                obj("DoorLeft", (-0.62, 2.0), [sprite("sprites/hotel/elevator_door_left.svg", 40)]),
                obj("DoorRight", (0.62, 2.0), [sprite("sprites/hotel/elevator_door_right.svg", 40)])]
    buttons = {}
    if up:
        children.append(obj("Up", (2.2, 2.4), [sprite("sprites/hotel/button_up.svg", -28), box((1.1, 0.8), trigger=True)]))
        buttons["UpButton"] = "Up#BoxCollider2D"
    if down:
        children.append(obj("Down", (2.2, 1.4), [sprite("sprites/hotel/button_down.svg", -28),
                                                 box((1.1, 0.8), trigger=True)]))
        buttons["DownButton"] = "Down#BoxCollider2D"
    lift = dict({"type": "ElevatorHandling", "arrayOfAreaUnderConsidration": ["CabinFloor#BoxCollider2D"],
                 "clipsOnOpen": "anims/hotel/lift_open.anim.json", "clipsOnClose": "anims/hotel/lift_close.anim.json",
                 "openingSound": "sounds/elevator_ding.wav", "closingSound": "sounds/elevator_door.wav",
                 "ElevatorDoor": "sounds/elevator_door.wav"}, **buttons)
    return obj("Elevator", (0, -1.9), [
        sprite("sprites/hotel/elevator.svg", -30),
        box((2.8, 0.6), (0, 3.65), trigger=True),
        {"type": "Animator", "controller": "anims/hotel/lift.controller.json"},
        lift], children)


def write_lift_clips():
    d = os.path.join(os.path.dirname(__file__), "..", "assets", "anims", "hotel")
    os.makedirs(d, exist_ok=True)
    # The doors slide to the sides of the frame and fold thin there.
    def clip(frm, to):
        return {"length": 0.8, "curves": [
            {"path": "DoorLeft", "property": "localPosition.x", "keys": [[0, -0.62 - frm], [0.8, -0.62 - to]]},
            {"path": "DoorLeft", "property": "localScale.x", "keys": [[0, 1 - frm * 0.9], [0.8, 1 - to * 0.9]]},
            {"path": "DoorRight", "property": "localPosition.x", "keys": [[0, 0.62 + frm], [0.8, 0.62 + to]]},
            {"path": "DoorRight", "property": "localScale.x", "keys": [[0, 1 - frm * 0.9], [0.8, 1 - to * 0.9]]}]}
    for name, c in (("lift_open", clip(0, 0.55)), ("lift_close", clip(0.55, 0))):
        with open(os.path.join(d, name + ".anim.json"), "w") as f:
            json.dump(c, f, indent=1)
            f.write("\n")
    with open(os.path.join(d, "lift.controller.json"), "w") as f:
        json.dump({"states": [{"name": "lift_closed", "clip": "anims/hotel/lift_close.anim.json"},
                              {"name": "lift_open", "clip": "anims/hotel/lift_open.anim.json"},
                              {"name": "lift_close", "clip": "anims/hotel/lift_close.anim.json"}]}, f, indent=1)
        f.write("\n")


HOTEL_PEOPLE = {"HotelLobby": {"Mia": (-5.5, -3.95)}, "HotelRooms": {"Leo": (-4.5, -3.0)},
                "HotelRoof": {"Ava": (1.0, -3.95), "Dad": (-3.0, -3.0)}}
HOTEL_SEATS = {"HotelLobby": ["/Room/Elevator/CabinFloor"],
               "HotelRooms": ["/Room/Elevator/CabinFloor", "/Room/Bed1/Mattress", "/Room/Bed2/Mattress"],
               "HotelRoof": ["/Room/Elevator/CabinFloor", "/Room/Lounger1/Seat", "/Room/Lounger2/Seat",
                             "/Room/Pool/Water"]}


def hotel_storey(file, name, background, up, down, things, header):
    here, bar = cast(HOTEL_PEOPLE[name], HOTEL_SEATS[name])
    things = things + [obj("People", children=here)]
    scene = room_frame(background, "sounds/music_kitchen.ogg", [elevator(up, down)] + things, "Selection",
                       camera_x=-2.0, bar=bar)
    # Whatever can be carried can also be given to a character.
    for o in scene["objects"]:
        if o.get("name") == "Room":
            for c in walk_components(o):
                if c.get("type") == "Interactable" and "arrayOfAreasToCollideWith" in c:
                    c["arrayOfAreasToCollideWith"] = c["arrayOfAreasToCollideWith"] + hands(HOTEL_PEOPLE[name])
    write(file, header, scene)


def walk_components(o):
    for c in o.get("components", []):
        yield c
    for child in o.get("children", []):
        yield from walk_components(child)


def hotel():
    write_lift_clips()
    carry = ["/Room/Elevator/CabinFloor", "/Room/Reception/Top", "/Room/Bed1/Mattress", "/Room/Bed2/Mattress",
             "/Room/Wardrobe/Shelf", "/Room/Lounger1/Seat", "/Room/Lounger2/Seat", "/Room/Pool/Water"]
    suitcase = prop("Suitcase", "sprites/hotel/suitcase.svg", (1.1, 1.0), (0, 0.47), carry)
    towel = prop("Towel", "sprites/hotel/towel.svg", (1.1, 0.5), (0, 0.25), carry, sound="sounds/land_cloth.wav")
    ball = prop("Ball", "sprites/hotel/ball.svg", (0.8, 0.8), (0, 0.4), carry)

    top = area("Top", (0, 2.2), (5.0, 0.55), [("T0", -1.6), ("T1", 0), ("T2", 1.6)], "sounds/land_wood.wav",
               offset=(0, -0.2))
    # The bell rings at every tap and stays where it is.
    put(top, "T1", obj("Bell", None, [sprite("sprites/hotel/bell.svg", 2), box((0.9, 0.7), (0, 0.3), trigger=True),
                                       {"type": "AudioSource", "playOnAwake": False},
                                       {"type": "StateChangerObject", "isSpriteBased": True,
                                        "arrayOfSpritesToChangeWith": ["sprites/hotel/bell_down.svg",
                                                                       "sprites/hotel/bell.svg"],
                                        "mySpriteRenderer": "#SpriteRenderer",
                                        "tappingSound": "sounds/reception_bell.wav"}]))
    put(top, "T2", placed(dict(towel, name="TowelDesk"), 2))
    hotel_storey("hotel_lobby.json", "HotelLobby", "sprites/hotel/lobby.svg", up=True, down=False, things=[
        furniture("Reception", (-9.0, -1.9), "sprites/hotel/reception.svg", (5.2, 2.2), (0, 1.1), [top]),
        on_floor(suitcase, (-4.5, -3.0), "StripMiddle"),
        on_floor(dict(suitcase, name="Suitcase2"), (5.5, -3.95), "StripFront"),
    ], header="""
The hotel's lobby, the bottom storey: the reception desk with its bell and a towel, two
suitcases, and the elevator (up only) that rides to the guest rooms.""")

    def bed(n, x):
        mattress = area("Mattress", (0, 1.35), (4.2, 0.7), [("B0", -1.0), ("B1", 1.0)], "sounds/land_cloth.wav",
                        clipToPlay=SLEEP)
        return furniture(f"Bed{n}", (x, -1.9), "sprites/hotel/bed.svg", (4.6, 1.6), (0, 0.8), [mattress])
    shelf = area("Shelf", (0, 2.2), (2.0, 0.8), [("W0", -0.5), ("W1", 0.5)], "sounds/land_cloth.wav",
                 ref="../Closed#SpriteRenderer")
    put(shelf, "W0", placed(dict(towel, name="TowelWardrobe"), 3))
    wardrobe = obj("Wardrobe", (9.6, -1.9), [
        {"type": "LockerObject", "currentState": "close", "isAngleBased": False,
         "arrayOfAreaUnderConsidration": ["Shelf#BoxCollider2D"], "isToHideAlsoWhenClosed": True,
         "OpenStateImage": ["Open"], "CloseStateImage": "Closed",
         "openingSound": "sounds/door_squeak.wav", "closingSound": "sounds/door_click.wav"}],
        [obj("Closed", None, [sprite("sprites/hotel/wardrobe_closed.svg", 1)]),
         obj("Open", None, [sprite("sprites/hotel/wardrobe_open.svg", 1)], active=False), shelf])
    hotel_storey("hotel_rooms.json", "HotelRooms", "sprites/hotel/rooms.svg", up=True, down=True, things=[
        bed(1, -10.5), bed(2, 5.0), wardrobe,
        on_floor(dict(suitcase, name="Suitcase"), (-5.0, -3.0), "StripMiddle"),
    ], header="""
The hotel's guest rooms, the middle storey: two beds, a wardrobe with a towel inside, a
suitcase, and the elevator that rides up to the roof and down to the lobby.""")

    def lounger(n, x):
        seat = area("Seat", (0, 1.0), (3.4, 0.6), [("L0", -0.8), ("L1", 0.8)], "sounds/land_cloth.wav",
                    clipToPlay=SLEEP)
        return furniture(f"Lounger{n}", (x, -1.9), "sprites/hotel/lounger.svg", (3.6, 1.0), (0, 0.5), [seat])
    water = area("Water", (0, 0.4), (8.0, 0.8), [("P0", -2.5), ("P1", 0), ("P2", 2.5)], "sounds/land_water.wav",
                 ref="..#SpriteRenderer")
    pool = obj("Pool", (-9.5, -3.2), [sprite("sprites/hotel/pool.svg", -10)], [water])
    put(water, "P1", placed(dict(ball, name="BallInPool"), -9))
    hotel_storey("hotel_roof.json", "HotelRoof", "sprites/hotel/roof.svg", up=False, down=True, things=[
        pool, lounger(1, 5.0), lounger(2, 10.0),
        on_floor(dict(towel, name="Towel"), (2.0, -2.05), "StripBack"),
    ], header="""
The hotel's roof, the top storey: a pool with a ball floating in it, two loungers, a towel,
and the elevator (down only) back to the guest rooms.""")


if __name__ == "__main__":
    police_station()
    police_yard()
    hotel()
    print("scenes written to", os.path.normpath(OUT))
