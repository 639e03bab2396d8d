"""The Playroom's generated blocks (scenes/playroom.json is written by hand around them):
Leo and Ava in the room, who like a ride on the horse, the character bar with the others,
the toys on the floor (a party hat anyone may wear, a ball, letter blocks, a toy car), and
by the window the toy box, whose lid holds a block and which hides a crown inside, the
window's sill with a toy boat and a swaying plant, a jack-in-the-box that springs out at a
tap, and at the far end a cubby with a picture book.

The starting view (the camera at x C = -8.6) is laid out for every screen: its edges fall
at C +- 6.67 (4:3: -15.27 and -1.93), 8.0 (16:10: -16.6, -0.6), 8.89 (16:9: -17.49, 0.29)
and 11.67 (21:9: -20.27, 3.07); no furniture stands across one of them, and the bar's
button (C +- 0.7 at the bottom) has the floor under it to itself.
"""
from kit import people
from kit.scene import area, box, furniture, line, obj, on_floor, placed, prop, put, splice, sprite
from rooms import town

IN_ROOM = {"Leo": (-9.5, -3.0), "Ava": (7.6, -3.95)}
SEATS = ["/Room/Horse/Saddle"]
TOPS = ["/Room/ToyBox/Inside", "/Room/ToyBox/Top", "/Room/Sill/Top", "/Room/DrawingTable/TableTop",
        "/Room/Shelf/Board", "/Room/Cubby/Top"]


def toy(name, art, size, offset, sound="sounds/land_wood.wav", areas=None):
    return prop(name, art, size, offset, (areas or []) + TOPS + people.hands(IN_ROOM), order=20,
                arrayOfObjectPlacedSounds=[sound])


def hat(name, art, size, offset, sound="sounds/land_cloth.wav"):
    return prop(name, art, size, offset, people.heads(IN_ROOM) + ["/Room/Horse/Saddle"] + TOPS, order=20,
                arrayOfObjectPlacedSounds=[sound])


def floor_toys():
    things = [
        on_floor(hat("PartyHat", "sprites/toys/party_hat.svg", (0.8, 1.0), (0, 0.45)), (-11.4, -3.95), "StripFront"),
        on_floor(toy("Ball", "sprites/toys/ball.svg", (0.9, 0.9), (0, 0.45), "sounds/land_cloth.wav"),
                 (-6.9, -3.95), "StripFront"),
        on_floor(toy("BlockA", "sprites/toys/block_a.svg", (0.8, 0.8), (0, 0.38)), (-13.7, -3.95), "StripFront"),
        on_floor(toy("BlockB", "sprites/toys/block_b.svg", (0.8, 0.8), (0, 0.38)), (-12.6, -3.95), "StripFront"),
        on_floor(toy("ToyCar", "sprites/toys/toy_car.svg", (1.3, 0.8), (0, 0.38)), (-3.5, -3.95), "StripFront"),
    ]
    return [p for _, p in things]


def toy_box():
    """A chest that a tap on its front opens and shuts. Its lid holds two things while shut
    (a block stands there); inside, hidden until it opens, waits a crown."""
    inside = area("Inside", (0, 0.95), (2.0, 0.7), [("I0", -0.45), ("I1", 0.45)], "sounds/land_wood.wav",
                  offset=(0, 0.1), ref="../Closed#SpriteRenderer")
    put(inside, "I0", placed(hat("Crown", "sprites/toys/crown.svg", (0.9, 0.8), (0, 0.3)), 3))
    top = area("Top", (0, 1.26), (2.3, 0.6), [("T0", -0.55), ("T1", 0.55)], "sounds/land_wood.wav",
               offset=(0, 0.1), ref="../Closed#SpriteRenderer")
    put(top, "T1", placed(toy("BlockC", "sprites/toys/block_c.svg", (0.8, 0.8), (0, 0.38)), 3))
    return obj("ToyBox", (-13.9, -1.9), [
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "LockerObject", "currentState": "close", "isAngleBased": False, "isColliderBased": True,
         "arrayOfAreaUnderConsidration": ["Inside#BoxCollider2D"], "isToHideAlsoWhenClosed": True,
         "OpenStateImage": ["Open"], "CloseStateImage": "Closed",
         "openingSound": "sounds/door_squeak.wav", "closingSound": "sounds/door_click.wav"}],
        [obj("Closed", None, [sprite("sprites/toys/toy_box_closed.svg", 2), box((2.3, 1.0), (0, 0.5), trigger=True)]),
         obj("Open", None, [sprite("sprites/toys/toy_box_open.svg", 2), box((2.3, 1.0), (0, 0.5), trigger=True)],
             active=False),
         inside, top])


def sill():
    """The window's sill holds things where they are let go (a toy boat stands there); the
    plant at its end sways in the breeze from the window."""
    top = obj("Top", None, [box((5.8, 0.45), (0, -0.12), trigger=True),
                            {"type": "PlacingObjectData", "objectForReference_SP": "..#SpriteRenderer",
                             "arrayOfObjectPlacedSounds": ["sounds/land_wood.wav"]}],
              [dict(placed(toy("Boat", "sprites/toys/boat.svg", (1.1, 0.8), (0, 0.4)), -29),
                    transform={"localPosition": [1.2, 0]})])
    sway = town.sway("anims/town/playroom_plant_sway.anim.json", "Leaves", 4.0, 3.0)
    plant = town.animated("Plant", (-2.3, 0.02),
                          town.controller("anims/town/playroom_plant.controller.json", [("Sway", sway)]),
                          [sprite("sprites/playroom/plant_pot.svg", -28)],
                          [obj("Leaves", (0, 0.6), [sprite("sprites/playroom/plant_leaves.svg", -29)])])
    return obj("Sill", (-12.2, 0.58), [sprite("sprites/playroom/sill.svg", -30)], [top, plant])


def cubby():
    """At the far end, under the cat picture's right: a low cubby whose board holds two
    things (a picture book lies there)."""
    top = area("Top", (0, 1.2), (2.2, 0.6), [("C0", -0.55), ("C1", 0.55)], "sounds/land_wood.wav",
               offset=(0, 0.1))
    put(top, "C1", placed(toy("Book", "sprites/hotel/book.svg", (0.9, 0.8), (0, 0.3)), 21))
    return furniture("Cubby", (19.0, -1.9), "sprites/toys/cubby.svg", (2.4, 1.2), (0, 0.6), [top], order=20)


def jack_in_the_box():
    """Each tap springs the clown out with a giggle, or pushes it back in."""
    return obj("JackBox", (-8.0, -1.9), [
        sprite("sprites/toys/jack_box.svg", 2), box((1.0, 1.3), (0, 0.62), trigger=True),
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "StateChangerObject", "isSpriteBased": True,
         "arrayOfSpritesToChangeWith": ["sprites/toys/jack_out.svg", "sprites/toys/jack_box.svg"],
         "mySpriteRenderer": "#SpriteRenderer", "tappingSound": "sounds/voice_giggle.wav"}])


def main():
    here, bar = people.cast(IN_ROOM, SEATS)
    splice("playroom.json", {"people": ",\n".join(line(c) for c in here),
                             "bar": line(bar), "bar_canvas": line(people.bar_canvas()) + ",",
                             "floor_toys": ",\n".join(line(t) for t in floor_toys()) + ",",
                             "room_toys": ",\n".join(line(t) for t in (toy_box(), sill(), jack_in_the_box(), cubby())) + ","})
