"""The Café's generated block (scenes/cafe.json is written by hand around it): Mia and Nana
in the room, each of whom may sit on the four chairs, the character bar with the others,
and the window sills with a chef's hat that anyone may wear."""
from kit import people
from kit.scene import line, splice
from rooms.kitchen import sill

IN_ROOM = {"Mia": (6.8, -3.0), "Nana": (13.6, -3.95)}
SEATS = ["/Room/TableA/ChairLeft/Seat", "/Room/TableA/ChairRight/Seat",
         "/Room/TableB/ChairLeft/Seat", "/Room/TableB/ChairRight/Seat"]


TOPS = ["/Room/SillLeft/Top", "/Room/SillRight/Top", "/Room/Counter/Top", "/Room/TableA/Top",
        "/Room/TableB/Top", "/Room/Oven/Top"]


# The Kitchen's sill picture, with a slimmer area over its top.
CAFE_SILL = {"area_x": 0, "area_height": 0.36, "area_y": -0.08}


def hat(at):
    return {"name": "ChefHat", "layer": "InteractableObject", "transform": {"localPosition": list(at)},
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/kitchen/chef_hat.svg", "sortingOrder": -29},
                {"type": "BoxCollider2D", "size": [1.1, 0.9], "offset": [0, 0.42]},
                {"type": "Interactable", "ChildOfPAO": True, "tappingSound": "sounds/pick_pop.wav",
                 "arrayOfObjectPlacedSounds": ["sounds/land_cloth.wav"],
                 "arrayOfAreasToCollideWith": people.heads(IN_ROOM) + TOPS}]}


def main():
    here, bar = people.cast(IN_ROOM, SEATS)
    splice("cafe.json", {"people": ",\n".join(line(c) for c in here),
                         "bar": line(bar), "bar_canvas": line(people.bar_canvas()) + ",",
                         # under the windows of the wall's picture (x -4.5..0.1 and 7..11.6)
                         "tops": line(sill("SillLeft", (-2.5, 1.45), 5.4, children=[hat((-1.0, 0))],
                                           **CAFE_SILL)) + ",\n" +
                         line(sill("SillRight", (9.3, 1.45), 5.4, **CAFE_SILL)) + ","})
