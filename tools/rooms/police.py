"""The police station and its yard (scenes/police_station.json, police_yard.json).

The rooms share their frame (kit.scene.room_frame), so they are written from one set of
pieces rather than by hand.
"""
from kit import people
from kit.scene import SIT, area, box, furniture, obj, on_floor, placed, prop, put, room_frame, sprite, write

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
                  "/Room/Bench/Seat"] + people.hands(STATION_PEOPLE)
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
         "arrayOfAreasToCollideWith": people.hands(STATION_PEOPLE)}], layer="InteractableObject")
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
    here, bar = people.cast(STATION_PEOPLE, ["/Room/Cell1/Bench", "/Room/Cell2/Bench", "/Room/Bench/Seat"])
    room.append(obj("People", children=here))
    write("police_station.json", """
The police station: a desk with a phone and a cap, a locker of caps, two cells whose gates
slide shut behind a red light (what sits on a shut cell's bench stays there), a door out to
the yard and a bench. The camera starts on the left half.""",
          room_frame("sprites/police/background.svg", "sounds/music_police.ogg", room, "Selection",
                     [next_button_canvas("Door"), people.thread_template()], bar=bar), BY)


YARD_PEOPLE = {"Dad": (8.0, -3.0)}


def police_yard():
    everywhere = ["/Room/Car/BackSeat"] + people.hands(YARD_PEOPLE)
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
    here, bar = people.cast(YARD_PEOPLE, ["/Room/Car/BackSeat"])
    room.append(obj("People", children=here))
    write("police_yard.json", """
The police station's yard: the door back in at the left, the police car whose back door opens
onto a seat, a ball and a cap on the ground.""",
          room_frame("sprites/police/yard.svg", "sounds/music_police.ogg", room, "Selection",
                     [next_button_canvas("Door")], bar=bar), BY)


def main():
    police_station()
    police_yard()
