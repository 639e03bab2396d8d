"""The Bathroom's generated blocks (scenes/bathroom.json is written by hand around them):
the character bar (a child of the camera), Ava and Sam in the room, the bar's button, and
the shower cap on the bath shelf, which anyone may wear."""
from kit import people
from kit.scene import line, splice

IN_ROOM = {"Ava": (-7.6, -3.95), "Sam": (7.0, -3.0)}  # the others wait in the bar
SEATS = ["/Room/Bathtub/Seat"]


TOPS = ["/Room/Cabinet/BoardLow", "/Room/Cabinet/BoardHigh", "/Room/Sink/Top", "/Room/Washer/Top",
        "/Room/Basket/Inside", "/Room/BathShelf/Board"]


def guest_path(name, in_room):
    return f"/Guests/{name}" if name in in_room else people.bar_path(name, in_room)


def cap():
    return {"name": "ShowerCap", "layer": "InteractableObject", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/bathroom/shower_cap.svg", "sortingOrder": -19},
        {"type": "BoxCollider2D", "size": [1.1, 0.8], "offset": [0, 0.3]},
        {"type": "Interactable", "ChildOfPAO": True, "tappingSound": "sounds/pick_pop.wav",
         "arrayOfObjectPlacedSounds": ["sounds/land_cloth.wav"],
         "arrayOfAreasToCollideWith": people.heads(IN_ROOM, guest_path) + TOPS}]}


def main():
    here, bar = people.cast(IN_ROOM, SEATS)
    splice("bathroom.json", {"bar": line(bar),
                             "guests": line({"name": "Guests", "children": here}) + ",",
                             "bar_canvas": line(people.bar_canvas()) + ",",
                             "cap": line(cap())})
