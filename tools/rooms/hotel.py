"""The hotel's three storeys and their elevator (scenes/hotel_lobby.json, hotel_rooms.json,
hotel_roof.json, and the elevator's clips under anims/hotel/).

The storeys share their frame (kit.scene.room_frame), so they are written from one set of
pieces rather than by hand.
"""
from kit import people
from kit.scene import (SLEEP, area, box, furniture, obj, on_floor, placed, prop, put, room_frame, sprite,
                       walk_components, write, write_json)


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


HOTEL_PEOPLE = {"HotelLobby": {"Mia": (-5.5, -3.95)}, "HotelRooms": {"Leo": (-4.5, -3.0)},
                "HotelRoof": {"Ava": (1.0, -3.95), "Dad": (-3.0, -3.0)}}
HOTEL_SEATS = {"HotelLobby": ["/Room/Elevator/CabinFloor"],
               "HotelRooms": ["/Room/Elevator/CabinFloor", "/Room/Bed1/Mattress", "/Room/Bed2/Mattress"],
               "HotelRoof": ["/Room/Elevator/CabinFloor", "/Room/Lounger1/Seat", "/Room/Lounger2/Seat",
                             "/Room/Pool/Water"]}


def hotel_storey(file, name, background, up, down, things, header):
    here, bar = people.cast(HOTEL_PEOPLE[name], HOTEL_SEATS[name])
    things = things + [obj("People", children=here)]
    scene = room_frame(background, "sounds/music_hotel.ogg", [elevator(up, down)] + things, "Selection",
                       camera_x=-2.0, bar=bar)
    # Whatever can be carried can also be given to a character.
    for o in scene["objects"]:
        if o.get("name") == "Room":
            for c in walk_components(o):
                if c.get("type") == "Interactable" and "arrayOfAreasToCollideWith" in c:
                    c["arrayOfAreasToCollideWith"] = c["arrayOfAreasToCollideWith"] + people.hands(HOTEL_PEOPLE[name])
    write(file, header, scene, "tools/rooms/hotel.py")


def main():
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
