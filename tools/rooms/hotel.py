"""The hotel's three storeys and their elevator (scenes/hotel_lobby.json, hotel_rooms.json,
hotel_roof.json, and the elevator's clips under anims/hotel/).

The storeys share their frame (kit.scene.room_frame), so they are written from one set of
pieces rather than by hand. Every storey starts with the camera at x -2 (C): the view's
edges then fall at C +- 6.67 (4:3), 8.0 (16:10), 8.89 (16:9) and 11.67 (21:9), and no
furniture stands across one of them. The elevator stands at x 0 on every storey.
"""
from kit import people
from kit.scene import (FRONT, IN_WATER, LIE, area, box, furniture, furniture_two_layer, obj, on_floor, placed,
                       prop, put, room_frame, seat, sprite, write, write_json)
from rooms import town

CAMERA_X = -2.0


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
    # The doors slide to the sides of the frame and fold thin there.
    def clip(frm, to):
        return {"length": 0.8, "curves": [
            {"path": "DoorLeft", "property": "localPosition.x", "keys": [[0, -0.62 - frm], [0.8, -0.62 - to]]},
            {"path": "DoorLeft", "property": "localScale.x", "keys": [[0, 1 - frm * 0.9], [0.8, 1 - to * 0.9]]},
            {"path": "DoorRight", "property": "localPosition.x", "keys": [[0, 0.62 + frm], [0.8, 0.62 + to]]},
            {"path": "DoorRight", "property": "localScale.x", "keys": [[0, 1 - frm * 0.9], [0.8, 1 - to * 0.9]]}]}
    for name, c in (("lift_open", clip(0, 0.55)), ("lift_close", clip(0.55, 0))):
        write_json(f"anims/hotel/{name}.anim.json", c)
    write_json("anims/hotel/lift.controller.json",
               {"states": [{"name": "lift_closed", "clip": "anims/hotel/lift_close.anim.json"},
                           {"name": "lift_open", "clip": "anims/hotel/lift_open.anim.json"},
                           {"name": "lift_close", "clip": "anims/hotel/lift_close.anim.json"}]})


HOTEL_PEOPLE = {"HotelLobby": {"Mia": (-4.2, -3.95)}, "HotelRooms": {"Leo": (-7.4, -3.95)},
                "HotelRoof": {"Ava": (3.9, -3.0), "Dad": (1.7, -3.95)}}
HOTEL_SEATS = {"HotelLobby": ["/Room/Elevator/CabinFloor", "/Room/Sofa/Seat"],
               "HotelRooms": ["/Room/Elevator/CabinFloor", "/Room/Bed1/Mattress", "/Room/Bed2/Mattress"],
               "HotelRoof": ["/Room/Elevator/CabinFloor", "/Room/Lounger1/Seat", "/Room/Lounger2/Seat",
                             "/Room/Pool/Water"]}
# Where things can go on every storey (the areas a storey lacks are left out when it is
# written), and, added per storey, its people's hands and heads.
CARRY = ["/Room/Elevator/CabinFloor", "/Room/Reception/Top", "/Room/Tank/Top", "/Room/Sofa/Seat",
         "/Room/UmbrellaStand/Mouth", "/Room/Nightstand/Top", "/Room/Sill", "/Room/Tv/Top",
         "/Room/Wardrobe/Shelf", "/Room/Wardrobe/Top", "/Room/Bed1/Mattress", "/Room/Bed2/Mattress",
         "/Room/Lounger1/Seat", "/Room/Lounger2/Seat", "/Room/Pool/Water", "/Room/Parasol/Table",
         "/Room/CoolBox/Inside"]
HAT_PLACES = ["/Room/CoatStand/Hook", "/Room/Wardrobe/Shelf"]


def hotel_storey(file, name, background, up, down, things, header, extra_sound=()):
    here, bar = people.cast(HOTEL_PEOPLE[name], HOTEL_SEATS[name])
    things = things + [obj("People", children=here)]
    scene = room_frame(background, "sounds/music_hotel.ogg", [elevator(up, down)] + things, "Selection",
                       camera_x=CAMERA_X, bar=bar, extra_sound=extra_sound)
    # Whatever can be carried can also be given to a character; hats are also worn.
    hands = people.hands(HOTEL_PEOPLE[name])
    heads = people.heads(HOTEL_PEOPLE[name])

    def give(o):
        for c in o.get("components", []):
            if c.get("type") == "Interactable" and "arrayOfAreasToCollideWith" in c:
                c["arrayOfAreasToCollideWith"] = (c["arrayOfAreasToCollideWith"] + hands +
                                                  (heads if o["name"] in HATS else []))
        for child in o.get("children", []):
            give(child)
    for o in scene["objects"]:
        if o.get("name") == "Room":
            give(o)
    write(file, header, scene, "tools/rooms/hotel.py")


HATS = ("BellhopHat", "SunHat")


def hat(name, art, width=0.9):
    return town.hat(name, art, CARRY + HAT_PLACES, width)


def thing(name, art, size, offset, sound="sounds/pick_pop.wav"):
    return prop(name, art, size, offset, CARRY, sound=sound)


def lobby():
    suitcase = thing("Suitcase", "sprites/hotel/suitcase.svg", (1.1, 1.0), (0, 0.47))
    towel = thing("TowelDesk", "sprites/hotel/towel.svg", (1.1, 0.8), (0, 0.3), sound="sounds/land_cloth.wav")
    top = area("Top", (0, 2.2), (5.0, 0.6), [("T0", -1.6), ("T1", 0), ("T2", 1.6)], "sounds/land_wood.wav",
               offset=(0, 0.05))
    # The bell rings at every tap and stays where it is.
    put(top, "T1", obj("Bell", None, [sprite("sprites/hotel/bell.svg", 2), box((0.9, 0.8), (0, 0.35), trigger=True),
                                       {"type": "AudioSource", "playOnAwake": False},
                                       {"type": "StateChangerObject", "isSpriteBased": True,
                                        "arrayOfSpritesToChangeWith": ["sprites/hotel/bell_down.svg",
                                                                       "sprites/hotel/bell.svg"],
                                        "mySpriteRenderer": "#SpriteRenderer",
                                        "tappingSound": "sounds/reception_bell.wav"}]))
    put(top, "T2", placed(towel, 2))
    # The room keys hang on their board behind the desk.
    board = area("KeyBoard", (-5.6, 1.55), (2.2, 1.3), [("K0", -0.4), ("K1", 0.4)], "sounds/land_metal.wav",
                 offset=(0, -0.1), ref="Board#SpriteRenderer")
    board["children"].append(obj("Board", (0, 0), [sprite("sprites/hotel/key_board.svg", -36)]))
    # The keys hang from the board's hooks: each key's foot is its point, its ring at the hook.
    board["children"][0]["transform"] = {"localPosition": [-0.4, -0.55]}
    board["children"][1]["transform"] = {"localPosition": [0.4, -0.55]}
    for point, key in (("K0", "KeyRed"), ("K1", "KeyBlue")):
        k = thing(key, f"sprites/hotel/{key[:3].lower()}_{key[3:].lower()}.svg", (0.8, 0.9), (0, 0.42),
                  sound="sounds/land_metal.wav")
        for c in k["components"]:
            if c["type"] == "Interactable":
                c["arrayOfAreasToCollideWith"] = ["/Room/KeyBoard"] + c["arrayOfAreasToCollideWith"]
        put(board, point, placed(k, -35))
    # The fish tank: two fish swim and bubbles rise, all the time.
    tank_top = area("Top", (0, 1.84), (1.4, 0.5), [("P", 0)], "sounds/land_wood.wav", offset=(0, 0.1))
    swim = town.clip("anims/town/tank_swim.anim.json", 6.0, [
        {"path": "FishA", "property": "localPosition", "keys": [
            [0, [-0.4, 1.0]], [2.7, [0.4, 1.15]], [3.0, [0.4, 1.1]], [5.7, [-0.4, 0.95]], [6.0, [-0.4, 1.0]]]},
        {"path": "FishA", "property": "localScale.x", "keys": [[0, 1], [2.7, 1], [3.0, -1], [5.7, -1], [6.0, 1]]},
        {"path": "FishB", "property": "localPosition", "keys": [
            [0, [0.3, 0.6]], [2.2, [-0.35, 0.7]], [2.5, [-0.35, 0.65]], [5.7, [0.3, 0.55]], [6.0, [0.3, 0.6]]]},
        {"path": "FishB", "property": "localScale.x", "keys": [[0, -1], [2.2, -1], [2.5, 1], [5.7, 1], [6.0, -1]]}])
    # A tap on the glass sends up a burst of bubbles.
    tap_bubbles = [box((1.3, 1.0), (0, 1.1)), {"type": "AudioSource", "playOnAwake": False, "volume": 0.6},
                   {"type": "SwitcherObject", "isParticleSystemBased": True, "isParticleLoopBased": False,
                    "tappingSound": "sounds/bubble_pop.wav", "arrayOfParticleSystems": ["Burst"]}]
    tank = town.animated("Tank", (3.75, -1.9), town.controller("anims/town/tank.controller.json", [("Swim", swim)]),
                         [sprite("sprites/hotel/tank.svg", -25)] + tap_bubbles, [
                             obj("Burst", (0, 0.5), [
                                 {"type": "ParticleSystem", "sortingOrder": -23, "playOnAwake": False,
                                  "looping": False, "duration": 1.0, "seed": 4, "emissionRate": 0,
                                  "burstCount": 14, "startLifetime": 0.8, "startSpeed": 1.1, "startSize": 0.1,
                                  "startColor": "#FFFFFF", "angle": 90, "spread": 30, "shapeRadius": 0.35,
                                  "colorOverLifeEnd": [1, 1, 1, 0.2]}]),
                             obj("FishA", (-0.4, 1.0), [sprite("sprites/police/fish.svg", -24)]),
                             obj("FishB", (0.3, 0.6), [sprite("sprites/police/fish.svg", -24,
                                                              color="#90BE6D")]),
                             obj("Bubbles", (0.45, 0.45), [
                                 {"type": "ParticleSystem", "sortingOrder": -23, "playOnAwake": True,
                                  "looping": True, "duration": 2, "seed": 3, "emissionRate": 2.5,
                                  "startLifetime": 0.9, "startSpeed": 0.8, "startSize": 0.09,
                                  "startColor": "#FFFFFF", "angle": 90, "spread": 10,
                                  "colorOverLifeEnd": [1, 1, 1, 0.2]}]),
                             tank_top])
    # Behind the big plant a cat hides: a tap brings it out, the next sends it back.
    peek = town.clip("anims/town/cat_peek.anim.json", 0.5, [
        {"path": "Cat", "property": "localPosition", "keys": [[0, [0, 0.12]], [0.5, [0.72, 1.1]]]}], loop=False)
    hide = town.clip("anims/town/cat_hide.anim.json", 0.5, [
        {"path": "Cat", "property": "localPosition", "keys": [[0, [0.72, 1.1]], [0.5, [0, 0.12]]]}], loop=False)
    plant = obj("Plant", (-12.2, -1.9), [
        sprite("sprites/hotel/plant.svg", -21), box((1.5, 2.3), (0, 1.15)),
        {"type": "Animator", "controller": town.controller("anims/town/cat.controller.json",
                                                           [("Hidden", hide), ("Peek", peek)])},
        {"type": "StateChangerObject", "isSpriteBased": False,
         "arrayOfAnimatioinClips": [peek, hide], "tappingSound": "sounds/voice_giggle.wav"}],
        [obj("Cat", None, [sprite("sprites/hotel/cat.svg", -22)],
             transform={"localPosition": [0, 0.12], "localScale": 0.7})])
    sofa_seat = seat("Seat", (0, 0.62), (2.4, 1.2), [("S0", -0.55), ("S1", 0.55)], "sounds/land_cloth.wav")
    sofa = furniture_two_layer("Sofa", (11.6, -1.9), "sprites/hotel/sofa.svg", "sprites/hotel/sofa_front.svg",
                          (3.0, 1.2), (0, 0.6), [sofa_seat])
    hook = area("Hook", (0, 3.3), (1.3, 0.9), [("H", 0)], "sounds/land_cloth.wav", offset=(0, -0.1))
    put(hook, "H", placed(hat("BellhopHat", "sprites/hotel/bellhop_hat.svg"), 2))
    coat_stand = furniture("CoatStand", (7.6, -1.9), "sprites/hotel/coat_stand.svg", (0.8, 3.6), (0, 1.8), [hook])
    mouth = area("Mouth", (0, 0.3), (0.9, 0.9), [("M", 0)], "sounds/land_wood.wav", offset=(0, 0.4))
    put(mouth, "M", placed(thing("Umbrella", "sprites/hotel/umbrella.svg", (0.8, 1.4), (0, 0.7)), 1))
    umbrella_stand = furniture("UmbrellaStand", (8.8, -1.9), "sprites/hotel/umbrella_stand.svg", (0.8, 0.8),
                               (0, 0.4), [mouth])
    hotel_storey("hotel_lobby.json", "HotelLobby", "sprites/hotel/lobby.svg", up=True, down=False, things=[
        furniture("Reception", (-5.6, -1.9), "sprites/hotel/reception.svg", (5.2, 2.2), (0, 1.1), [top]),
        board, tank, plant, sofa, coat_stand, umbrella_stand,
        on_floor(dict(suitcase, name="Suitcase"), (5.33, -3.0), "StripMiddle"),
        on_floor(dict(suitcase, name="Suitcase2"), (-7.4, -3.95), "StripFront"),
    ], extra_sound=["/Room/Tank"], header="""
The hotel's lobby, the bottom storey: the reception desk with its bell and a towel, the key
board with two room keys, a fish tank (fish swim, bubbles rise, a tap sends up a burst), a big plant with a cat
hiding behind it (a tap brings it out), a sofa for two, a coat stand with the bellhop's
hat, an umbrella in its stand, two suitcases, and the elevator (up only) that rides to the
guest rooms.""")


def rooms():
    def bed(n, x):
        # Who lies in the bed lies along its point, head on the pillow, under the blanket.
        mattress = seat("Mattress", (0.1, 0.5), (3.0, 1.0), [("B", 0)], "sounds/land_cloth.wav",
                        pose=LIE, offset=(-0.1, 0.5))
        return furniture_two_layer(f"Bed{n}", (x, -1.9), "sprites/hotel/bed.svg", "sprites/hotel/blanket.svg",
                              (3.6, 1.4), (0, 0.7), [mattress])
    shelf = area("Shelf", (0, 2.2), (2.0, 0.8), [("W0", -0.5), ("W1", 0.5)], "sounds/land_cloth.wav",
                 ref="../Closed#SpriteRenderer")
    put(shelf, "W0", placed(thing("TowelWardrobe", "sprites/hotel/towel.svg", (1.1, 0.8), (0, 0.3),
                                  sound="sounds/land_cloth.wav"), 3))
    put(shelf, "W1", placed(hat("SunHat", "sprites/hotel/sun_hat.svg", 1.2), 3))
    wardrobe_top = area("Top", (0, 3.32), (2.2, 0.6), [("T0", 0)], "sounds/land_wood.wav", offset=(0, 0.1),
                        ref="../Closed#SpriteRenderer")
    wardrobe = obj("Wardrobe", (8.3, -1.9), [
        {"type": "LockerObject", "currentState": "close", "isAngleBased": False,
         "arrayOfAreaUnderConsidration": ["Shelf#BoxCollider2D"], "isToHideAlsoWhenClosed": True,
         "OpenStateImage": ["Open"], "CloseStateImage": "Closed",
         "openingSound": "sounds/door_squeak.wav", "closingSound": "sounds/door_click.wav"}],
        [obj("Closed", None, [sprite("sprites/hotel/wardrobe_closed.svg", 1)]),
         obj("Open", None, [sprite("sprites/hotel/wardrobe_open.svg", 1)], active=False), shelf, wardrobe_top])
    # The bedside table: its lamp turns on and off at a tap; its top holds the alarm clock.
    stand_top = area("Top", (0.4, 1.04), (1.6, 0.6), [("N0", 0)], "sounds/land_wood.wav", offset=(-0.4, 0.1))
    put(stand_top, "N0", placed(thing("AlarmClock", "sprites/hotel/alarm_clock.svg", (0.8, 0.8), (0, 0.38),
                                      sound="sounds/land_wood.wav"), 2))
    lamp = town.switch("Lamp", (-0.4, 1.04), (0.8, 1.1), (0, 0.55), ["On", "Off"], "sounds/switch_click.wav", [
        obj("Off", None, [sprite("sprites/hotel/bed_lamp_off.svg", 2)]),
        obj("On", None, [sprite("sprites/hotel/bed_lamp_on.svg", 2)], active=False)])
    nightstand = furniture("Nightstand", (-2.65, -1.9), "sprites/hotel/nightstand.svg", (1.6, 1.0), (0, 0.5),
                           [stand_top, lamp])
    # The window over the first bed: its curtains sway; its sill holds things (the teddy).
    sway = town.sway("anims/town/curtain_sway.anim.json", "Left", 2.0, 4.0, [
        {"path": "Right", "property": "rotation", "keys": [[0, 0], [1.0, -1.6], [3.0, 1.6], [4.0, 0]]}])
    curtains = town.animated("Curtains", None, town.controller("anims/town/curtains.controller.json",
                                                               [("Sway", sway)]), children=[
        obj("Left", (-7.15, 4.0), [sprite("sprites/hotel/curtain.svg", -45)]),
        obj("Right", (-3.45, 4.0), [sprite("sprites/hotel/curtain.svg", -45)])])
    # The sill is the wall picture's: what stands on it is drawn just over the curtains.
    sill = area("Sill", (-5.3, 1.46), (3.4, 0.6), [("S0", -0.6), ("S1", 0.6)], "sounds/land_wood.wav",
                offset=(0, 0.1), ref=None, isManualMode=True, sortingOrderOfPlacingObject=-43)
    put(sill, "S0", placed(thing("Teddy", "sprites/toys/teddy.svg", (1.0, 1.1), (0, 0.55),
                                 sound="sounds/land_cloth.wav"), -43))
    # The TV: a tap turns it on (a ball bounces on its screen), the next turns it off.
    bounce = town.clip("anims/town/tv_bounce.anim.json", 1.2, [
        {"path": "Ball", "property": "localPosition", "keys": [
            [0, [-0.6, -0.25]], [0.3, [-0.3, 0.35]], [0.6, [0, -0.25]], [0.9, [0.3, 0.35]], [1.2, [0.6, -0.25]]]}])
    screen = town.animated("Screen", (0, 1.59), town.controller("anims/town/tv.controller.json", [("Bounce", bounce)]),
                           [sprite("sprites/hotel/tv_picture.svg", -1)],
                           [obj("Ball", (-0.6, -0.25), [sprite("sprites/hotel/tv_ball.svg", 0)])], active=False)
    tv_top = area("Top", (0, 2.42), (2.2, 0.5), [("T0", 0.5)], "sounds/land_wood.wav", offset=(0, 0.1))
    tv = furniture("Tv", (-12.2, -1.9), "sprites/hotel/tv.svg", (2.4, 1.0), (0, 0.5), [
        town.switch("Switch", (0, 1.59), (2.2, 1.4), (0, 0), ["../Screen"], "sounds/switch_click.wav"),
        screen, tv_top])
    hotel_storey("hotel_rooms.json", "HotelRooms", "sprites/hotel/rooms.svg", up=True, down=True, things=[
        curtains, sill, bed(1, -5.6), nightstand, bed(2, 12.5), wardrobe, tv,
        on_floor(thing("Suitcase", "sprites/hotel/suitcase.svg", (1.1, 1.0), (0, 0.47)), (5.33, -3.0), "StripMiddle"),
        on_floor(thing("Book", "sprites/hotel/book.svg", (0.9, 0.8), (0, 0.3), sound="sounds/land_wood.wav"),
                 (3.9, -3.95), "StripFront"),
        on_floor(thing("Ball", "sprites/hotel/ball.svg", (0.8, 0.8), (0, 0.4)), (2.3, -3.95), "StripFront"),
    ], header="""
The hotel's guest rooms, the middle storey: two beds to lie in, a bedside table with a lamp
that switches and an alarm clock, the window whose curtains sway and whose sill holds a
teddy, a TV that a tap turns on (a ball bounces on it), a wardrobe with a towel and a sun
hat inside, a suitcase, a book and a ball, and the elevator that rides up to the roof and down to
the lobby.""", extra_sound=["/Room/Nightstand/Lamp", "/Room/Tv/Switch"])


def roof():
    def lounger(n, x):
        # The point sits a little under the pad's top (0.52), its box where the pad is: the
        # smallest lying body (Ava's) rests on the pad instead of hovering over it.
        lie = seat("Seat", (0.1, 0.4), (2.3, 1.0), [("L0", 0)], "sounds/land_cloth.wav", pose=LIE, offset=(0, 0.32))
        return furniture(f"Lounger{n}", (x, -1.9), "sprites/hotel/lounger.svg", (2.4, 0.8), (0, 0.4), [lie])
    water = seat("Water", (0, 0.28), (5.2, 1.0), [("P0", -1.6), ("P1", 0), ("P2", 1.6)], "sounds/land_water.wav",
                 pose=IN_WATER, offset=(0, 0.2))
    put(water, "P0", placed(thing("Duck", "sprites/hotel/duck.svg", (0.9, 0.8), (0, 0.3),
                                  sound="sounds/land_water.wav"), 1))
    put(water, "P1", placed(thing("Ball", "sprites/hotel/ball.svg", (0.8, 0.8), (0, 0.4)), 1))
    waves = town.clip("anims/town/waves.anim.json", 3.0, [
        {"path": "Waves", "property": "localPosition.x", "keys": [[0, 0], [1.5, 0.25], [3.0, 0]]}])
    pool = furniture_two_layer("Pool", (-5.7, -3.2), "sprites/hotel/pool.svg", "sprites/hotel/pool_front.svg",
                          (5.6, 1.2), (0, 0.3), [water])
    pool["children"].append(town.animated(
        "Ripples", None, town.controller("anims/town/pool.controller.json", [("Waves", waves)]), children=[
            obj("Waves", (0, 0.3), [sprite("sprites/hotel/waves.svg", FRONT)]),
            obj("Fountain", (2.3, 0.3), [
                # Over the water, under a swimmer's head: no drop over a face.
                {"type": "ParticleSystem", "sortingOrder": FRONT, "playOnAwake": True, "looping": True,
                 "duration": 2, "seed": 11, "emissionRate": 14, "startLifetime": 0.9, "startSpeed": 3.0,
                 "startSize": 0.12, "startColor": "#FFFFFF", "angle": 100, "spread": 14, "gravity": 6,
                 "colorOverLifeEnd": [1, 1, 1, 0.3]}])]))
    # The parasol opens and shuts at a tap; its table holds a drink and the sun hat.
    table = area("Table", (0, 1.42), (1.5, 0.6), [("D0", -0.35), ("D1", 0.4)], "sounds/land_wood.wav",
                 offset=(0, 0.1))
    put(table, "D0", placed(thing("Drink", "sprites/hotel/drink.svg", (0.8, 1.0), (0, 0.46),
                                  sound="sounds/land_glass.wav"), 2))
    put(table, "D1", placed(hat("SunHat", "sprites/hotel/sun_hat.svg", 1.2), 2))
    parasol = furniture("Parasol", (-12.2, -1.9), "sprites/hotel/parasol_open.svg", (1.4, 1.1), (0, 0.5), [
        table,
        town.switch("Switch", (0, 3.25), (2.2, 1.0), (0, 0), ["Open", "Closed"], "sounds/door_click.wav", [
            obj("Open", (0, -3.25), [sprite("sprites/hotel/parasol_open.svg", 1)]),
            obj("Closed", (0, -3.25), [sprite("sprites/hotel/parasol_closed.svg", 1)], active=False)])])
    parasol["components"][0]["color"] = "#FFFFFF00"  # the stand's own picture is the switch's
    palm_sway = town.sway("anims/town/palm_sway.anim.json", "Leaves", 2.5, 5.0)
    palm = town.animated("Palm", (3.75, -1.9), town.controller("anims/town/palm.controller.json",
                                                               [("Sway", palm_sway)]),
                         children=[obj("Leaves", None, [sprite("sprites/hotel/palm.svg", -26)])])
    palm["transform"]["localScale"] = 0.8
    inside = area("Inside", (0, 0.45), (1.4, 0.7), [("I0", -0.35), ("I1", 0.35)], "sounds/land_glass.wav",
                  offset=(0, 0.2), ref="../Closed#SpriteRenderer")
    for point, name in (("I0", "LollyRed"), ("I1", "LollyGreen")):
        put(inside, point, placed(thing(name, f"sprites/hotel/{name[:5].lower()}_{name[5:].lower()}.svg",
                                        (0.8, 1.0), (0, 0.48)), 3))
    # The cool box hides two ice lollies: a tap opens it.
    coolbox = obj("CoolBox", (13.9, -1.9), [
        {"type": "LockerObject", "currentState": "close", "isAngleBased": False,
         "arrayOfAreaUnderConsidration": ["Inside#BoxCollider2D"], "isToHideAlsoWhenClosed": True,
         "OpenStateImage": ["Open"], "CloseStateImage": "Closed",
         "openingSound": "sounds/fridge_open.wav", "closingSound": "sounds/door_click.wav"}],
        [obj("Closed", None, [sprite("sprites/hotel/coolbox_closed.svg", 4)]),
         obj("Open", None, [sprite("sprites/hotel/coolbox_open.svg", 4)], active=False), inside])
    hotel_storey("hotel_roof.json", "HotelRoof", "sprites/hotel/roof.svg", up=False, down=True, things=[
        town.cloud("Cloud1", -9.0, 3.9, 1.3), town.cloud("Cloud2", -2.5, 4.3, 1.0),
        town.cloud("Cloud3", 1.0, 3.5, 0.9),
        town.bird("Gull", "gull", 2.2, -8.0, 20.0, 15.0),
        pool, parasol, palm, lounger(1, 8.3), lounger(2, 11.6), coolbox,
        on_floor(thing("Towel", "sprites/hotel/towel.svg", (1.1, 0.8), (0, 0.3), sound="sounds/land_cloth.wav"),
                 (5.33, -2.05), "StripBack"),
        on_floor(thing("SwimRing", "sprites/hotel/swim_ring.svg", (1.1, 1.0), (0, 0.45)), (7.6, -3.95),
                 "StripFront"),
    ], header="""
The hotel's roof, the top storey: a pool (a duck and a ball float in it, its fountain
splashes), a parasol that opens and shuts over a table with a drink and a sun hat, a palm
that sways, two loungers, a cool box that hides two ice lollies, a towel and a swim ring,
and the elevator (down only) back to the guest rooms. Clouds drift and a gull flies by.""",
                 extra_sound=["/Room/Parasol/Switch"])


def main():
    write_lift_clips()
    lobby()
    rooms()
    roof()
