"""The police station and its yard (scenes/police_station.json, police_yard.json).

The rooms share their frame (kit.scene.room_frame), so they are written from one set of
pieces rather than by hand. Each starting view is laid out for every screen from 4:3 to
21:9: with the camera at x C, the view's edges fall at C +- 6.67 (4:3), 8.0 (16:10),
8.89 (16:9) and 11.67 (21:9), and no furniture stands across one of them.
"""
from kit import people
from kit.scene import (FRONT_OVER_HANDS, area, box, furniture, furniture_two_layer, obj, on_floor, placed,
                       prop, put, room_frame, seat, sprite, write)
from rooms import town

BY = "tools/rooms/police.py"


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


def cell(name, x):
    """A cell: back wall and bench (the bench holds two things), a gate that slides over the
    front, and the lights above. The gate rail sits 1.55 left of the cell's middle, so the
    shut gate (local x 1.55) covers the front and the open one (-1.37) stands beside it."""
    bench = seat("Bench", (0, 0.95), (2.6, 0.6), [("L", -0.6), ("R", 0.6)], "sounds/land_wood.wav")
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


def swim_clip(path, half_width, seconds):
    """A fish swimming to and fro in its bowl, turning at each end."""
    return town.clip(path, seconds, [
        {"path": "Fish", "property": "localPosition", "keys": [
            [0, [-half_width, 0.55]], [seconds * 0.45, [half_width, 0.65]], [seconds * 0.5, [half_width, 0.6]],
            [seconds * 0.95, [-half_width, 0.5]], [seconds, [-half_width, 0.55]]]},
        {"path": "Fish", "property": "localScale.x", "keys": [
            [0, 1], [seconds * 0.45, 1], [seconds * 0.5, -1], [seconds * 0.95, -1], [seconds, 1]]}])


def fishbowl(at, order):
    ctl = town.controller("anims/town/fishbowl.controller.json",
                          [("Swim", swim_clip("anims/town/fishbowl_swim.anim.json", 0.25, 4.0))])
    return town.animated("Fishbowl", at, ctl, [sprite("sprites/police/fishbowl.svg", order)],
                         [obj("Fish", (-0.25, 0.55), [sprite("sprites/police/fish.svg", order + 1)])])


STATION_PEOPLE = {"Sam": (-9.0, -3.0), "Nana": (13.0, -3.95)}
STATION_C = -6.0


def police_station():
    hands = people.hands(STATION_PEOPLE)
    heads = people.heads(STATION_PEOPLE)
    tops = ["/Room/Desk/Top", "/Room/Locker/Top", "/Room/Cell1/Bench", "/Room/Cell2/Bench", "/Room/Bench/Seat"]
    cap = town.hat("Cap", "sprites/police/cap.svg", heads + tops + ["/Room/Locker/Hooks"] + hands)
    things = tops + hands
    desk_top = area("Top", (0, 1.9), (4.0, 0.6), [("P0", -1.5), ("P1", -0.5), ("P2", 0.5)], "sounds/land_wood.wav",
                    offset=(0, 0.05))
    # The phone stands on the desk; its receiver hangs on a cord from it and goes back to it.
    put(desk_top, "P0", obj("Phone", None, [sprite("sprites/police/phone.svg", 2)],
                            [obj("CordEnd", (0, 0.5))]))
    desk_x = -10.4
    receiver = obj("Receiver", (desk_x - 1.5, 0.2), [
        sprite("sprites/police/receiver.svg", 3), box((1.3, 0.8), (0, 0.2)),
        {"type": "AttacherObjects", "startingStaticPoint": "/Room/Desk/Top/P0/Phone/CordEnd",
         "endingMovingPoint": ".", "ThreadTemplate": "/ThreadTemplate", "threadColor": "#D64550",
         "threadWidth": 0.05, "tappingSound": "sounds/pick_pop.wav",
         "arrayOfAreasToCollideWith": hands}], layer="InteractableObject")
    put(desk_top, "P1", placed(dict(cap, name="CapDesk"), 2))
    mug = prop("Mug", "sprites/police/mug.svg", (0.8, 0.8), (0, 0.38), things, sound="sounds/land_glass.wav")
    put(desk_top, "P2", placed(mug, 2))
    # The desk lamp: a tap turns it on and off.
    lamp = town.switch("Lamp", (1.5, 1.9), (0.9, 1.1), (0, 0.55), ["On", "Off"], "sounds/switch_click.wav", [
        obj("Off", None, [sprite("sprites/police/lamp_off.svg", 2)]),
        obj("On", None, [sprite("sprites/police/lamp_on.svg", 2)], active=False)])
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
    # The locker's top holds a thing beside the fish bowl.
    locker_top = area("Top", (0.55, 2.92), (1.2, 0.6), [("T0", 0)], "sounds/land_wood.wav",
                      offset=(0, 0.1), ref="../Closed#SpriteRenderer")
    locker = obj("Locker", (-7.0, -1.9), [
        {"type": "LockerObject", "currentState": "close", "isAngleBased": False,
         "arrayOfAreaUnderConsidration": ["Hooks#BoxCollider2D"], "isToHideAlsoWhenClosed": True,
         "OpenStateImage": ["Open"], "CloseStateImage": "Closed",
         "openingSound": "sounds/door_squeak.wav", "closingSound": "sounds/door_click.wav"}],
        [obj("Closed", None, [sprite("sprites/police/locker_closed.svg", 1)]),
         obj("Open", None, [sprite("sprites/police/locker_open.svg", 1)], active=False), hooks,
         fishbowl((-0.5, 2.92), 2), locker_top])
    bench_seat = seat("Seat", (0, 0.68), (2.3, 0.6), [("S0", -0.6), ("S1", 0.6)], "sounds/land_wood.wav")
    keys = prop("Keys", "sprites/police/keys.svg", (0.8, 0.8), (0, 0.36), things, sound="sounds/land_metal.wav")
    put(bench_seat, "S1", placed(keys, 2))
    bench = furniture("Bench", (4.15, -1.9), "sprites/police/bench.svg", (2.3, 0.7), (0, 0.35), [bench_seat])
    # The wanted poster: each tap shows the next runaway (a cat, a dog, an owl).
    poster = obj("Poster", (4.15, 1.5), [
        sprite("sprites/police/poster_cat.svg", -35), box((1.6, 2.0)),
        {"type": "StateChangerObject", "isSpriteBased": True,
         "arrayOfSpritesToChangeWith": ["sprites/police/poster_dog.svg", "sprites/police/poster_owl.svg",
                                        "sprites/police/poster_cat.svg"],
         "mySpriteRenderer": "#SpriteRenderer", "tappingSound": "sounds/land_cloth.wav"}])
    # A big plant in the far corner sways a little.
    plant_sway = town.sway("anims/town/station_plant_sway.anim.json", "Leaves", 1.5, 4.5)
    plant = town.animated("Plant", (-16.2, -1.9), town.controller("anims/town/station_plant.controller.json",
                                                                  [("Sway", plant_sway)]),
                          children=[obj("Leaves", None, [sprite("sprites/hotel/plant.svg", -21)])])
    room = [
        plant,
        furniture("Desk", (desk_x, -1.9), "sprites/police/desk.svg", (4.2, 1.9), (0, 0.95), [desk_top, lamp]),
        locker,
        cell("Cell1", -1.2),
        cell("Cell2", 10.6),
        door("Door", (14.6, -1.95), "police/door", "PoliceYard", "DoorCanvas"),
        bench, poster,
        on_floor(dict(cap, name="CapFloor"), (-3.4, -3.95), "StripFront"),
        receiver,
    ]
    here, bar = people.cast(STATION_PEOPLE, ["/Room/Cell1/Bench", "/Room/Cell2/Bench", "/Room/Bench/Seat"])
    room.append(obj("People", children=here))
    write("police_station.json", """
The police station: a desk with a phone, a cap, a mug and a lamp, a locker of uniform shirts
with a fish bowl on top, two cells whose gates slide shut behind a red light (what sits on a
shut cell's bench stays there), a bench with the cells' keys, a wanted poster that shows
the next runaway at every tap, and a door out to the yard.""",
          room_frame("sprites/police/background.svg", "sounds/music_police.ogg", room, "Selection",
                     [next_button_canvas("Door"), people.thread_template()], bar=bar, camera_x=STATION_C,
                     extra_sound=["/Room/Desk/Lamp"]), BY)


def car():
    """The police car, drawn in two layers round its seats (the driver's at the wheel, the back
    seat behind a door that opens: that seat takes someone only while it is open) and a siren
    on the roof: a tap sets its lights flashing and its wail going, the next tap stops both."""
    # Its box reaches down over the door: someone let go with their feet anywhere there gets in.
    # The seat is low enough that a grown-up's head stays under the roof (a child's face still
    # fills the rear window).
    back_seat = seat("BackSeat", (-0.93, 1.35), (1.8, 2.0), [("Seat", 0)], "sounds/land_cloth.wav",
                     offset=(0, 0))
    driver_seat = seat("DriverSeat", (0.6, 1.35), (1.1, 2.0), [("Seat", 0)], "sounds/land_cloth.wav",
                       offset=(0, 0))
    flash_clip = town.clip("anims/town/siren_flash.anim.json", 0.5, [
        {"path": "Red", "property": "active", "keys": [[0, True], [0.25, False]]},
        {"path": "Blue", "property": "active", "keys": [[0, False], [0.25, True]]}])
    flash = town.animated("Flash", None, town.controller("anims/town/siren.controller.json",
                                                         [("Flash", flash_clip)]),
                          children=[obj("Red", (-0.35, 0.25), [sprite("sprites/police/siren_red.svg", 7)]),
                                    obj("Blue", (0.35, 0.25), [sprite("sprites/police/siren_blue.svg", 7)],
                                        active=False)], active=False)
    siren = town.switch("Siren", (0.5, 3.42), (1.7, 0.8), (0, 0.3), ["Flash"], "sounds/siren.wav",
                        [obj("Lights", None, [sprite("sprites/police/siren.svg", 6)]), flash],
                        looping=True, volume=0.45)
    # The body below the windows hides the sitter's hands too (they would show on the door);
    # the rear door, shut or open, is drawn over it.
    door = FRONT_OVER_HANDS + 1
    c = furniture_two_layer("Car", (-3.0, -1.9), "sprites/police/car.svg", "sprites/police/car_front.svg",
                       (6.6, 1.6), (0, 0.8), [
                           back_seat,
                           driver_seat,
                           obj("DoorClosed", (-0.93, 1.03), [sprite("sprites/police/car_door_closed.svg", door),
                                                             box((1.8, 1.0), trigger=True)]),
                           obj("DoorOpen", (-2.3, 1.2), [sprite("sprites/police/car_door_open.svg", door),
                                                         box((1.0, 1.5), trigger=True)], active=False),
                           siren], front=FRONT_OVER_HANDS)
    c["components"].append({"type": "LockerObject", "currentState": "close", "isAngleBased": False,
                            "isColliderBased": True,
                            "arrayOfAreaUnderConsidration": ["BackSeat#BoxCollider2D"],
                            "OpenStateImage": ["DoorOpen"], "CloseStateImage": "DoorClosed",
                            "openingSound": "sounds/car_door.wav", "closingSound": "sounds/car_door.wav"})
    return c


def flag(at):
    wave = town.clip("anims/town/flag_wave.anim.json", 2.0, [
        {"path": "Flag", "property": "localScale", "keys": [[0, [1, 1]], [0.5, [0.9, 1.06]], [1.0, [1, 0.96]],
                                                            [1.5, [0.92, 1.04]], [2.0, [1, 1]]]},
        {"path": "Flag", "property": "rotation", "keys": [[0, 0], [0.5, -4], [1.0, 2], [1.5, -3], [2.0, 0]]}])
    return town.animated("Flagpole", at, town.controller("anims/town/flag.controller.json", [("Wave", wave)]),
                         [sprite("sprites/police/flagpole.svg", -50)],
                         [obj("Flag", (0.12, 3.6), [sprite("sprites/police/flag.svg", -49)])])


YARD_PEOPLE = {"Dad": (9.0, -3.0)}
YARD_C = -4.0


def police_yard():
    hands = people.hands(YARD_PEOPLE)
    heads = people.heads(YARD_PEOPLE)
    kennel_in = area("Inside", (0, 0.1), (1.2, 0.8), [("K0", 0)], "sounds/land_cloth.wav", offset=(0, 0.4),
                     ref="../Closed#SpriteRenderer")
    everywhere = ["/Room/Car/BackSeat", "/Room/Kennel/Inside"] + hands
    # The kennel hides the station's puppy: a tap opens it.
    puppy = prop("Puppy", "sprites/police/puppy.svg", (1.1, 0.9), (0, 0.43), everywhere,
                 sound="sounds/voice_giggle.wav")
    put(kennel_in, "K0", placed(puppy, 3))
    kennel = obj("Kennel", (-8.2, -1.9), [
        {"type": "LockerObject", "currentState": "close", "isAngleBased": False,
         "arrayOfAreaUnderConsidration": ["Inside#BoxCollider2D"], "isToHideAlsoWhenClosed": True,
         "OpenStateImage": ["Open"], "CloseStateImage": "Closed",
         "openingSound": "sounds/door_squeak.wav", "closingSound": "sounds/door_click.wav"}],
        [obj("Closed", None, [sprite("sprites/police/kennel_closed.svg", 1)]),
         obj("Open", None, [sprite("sprites/police/kennel_open.svg", 1)], active=False), kennel_in])
    # The traffic light shows red, yellow, green in turn, one step a tap.
    lights = [obj(n, None, [sprite(f"sprites/police/traffic_{n.lower()}.svg", -44)], active=(n == "Red"))
              for n in ("Red", "Yellow", "Green")]
    traffic = obj("TrafficLight", (1.8, -1.9), [
        sprite("sprites/police/traffic_light.svg", -45), box((0.9, 3.3), (0, 1.65)),
        {"type": "AudioSource", "playOnAwake": False, "volume": 0.6},
        {"type": "SwitcherObject1", "isParticleLoopBased": False, "tappingSound": "sounds/switch_click.wav",
         "arrayOfToTurnOn": ["Red", "Yellow", "Green"]}], lights)
    ball = prop("Ball", "sprites/hotel/ball.svg", (0.8, 0.8), (0, 0.4), everywhere)
    bone = prop("Bone", "sprites/police/bone.svg", (1.0, 0.8), (0, 0.3), everywhere, sound="sounds/land_wood.wav")
    cone = prop("Cone", "sprites/police/cone.svg", (0.8, 0.9), (0, 0.45), everywhere, sound="sounds/land_wood.wav")
    cap = town.hat("Cap", "sprites/police/cap.svg", heads + everywhere)
    room = [
        door("Door", (-14.2, -1.95), "police/door", "PoliceStation", "DoorCanvas"),
        town.cloud("Cloud1", -8.0, 3.7, 1.3), town.cloud("Cloud2", -1.0, 4.1, 1.0),
        town.cloud("Cloud3", 9.5, 2.5, 1.2), town.cloud("Cloud4", 15.0, 2.7, 1.4),
        town.bird("Bird", "bird", 2.2, -9.0, 20.0, 16.0),
        flag((-10.0, -1.9)),
        kennel, car(), traffic,
        on_floor(dict(cone, name="Cone1"), (5.6, -2.05), "StripBack"),
        on_floor(dict(cone, name="Cone2"), (6.8, -3.0), "StripMiddle"),
        on_floor(bone, (-6.8, -3.95), "StripFront"),
        on_floor(ball, (11.0, -3.0), "StripMiddle"),
        on_floor(cap, (12.5, -3.95), "StripFront"),
    ]
    here, bar = people.cast(YARD_PEOPLE, ["/Room/Car/BackSeat", "/Room/Car/DriverSeat"])
    room.append(obj("People", children=here))
    write("police_yard.json", """
The police station's yard: the door back in at the left, a flag waving on its pole, the
kennel that hides the station's puppy, the police car (its back door opens onto a seat; its
siren flashes and wails at a tap, stops at the next), the traffic light, cones, a bone, a
ball and a cap. Clouds drift and a bird flies by.""",
          room_frame("sprites/police/yard.svg", "sounds/music_police.ogg", room, "Selection",
                     [next_button_canvas("Door")], bar=bar, camera_x=YARD_C,
                     extra_sound=["/Room/Car/Siren", "/Room/TrafficLight"]), BY)


def main():
    police_station()
    police_yard()
