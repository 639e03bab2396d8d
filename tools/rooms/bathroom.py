"""The Bathroom's generated blocks (scenes/bathroom.json is written by hand around them):
the character bar (a child of the camera), Ava and Sam in the room, and the bar's button."""
from kit import people
from kit.scene import line, splice

IN_ROOM = {"Ava": (-7.6, -3.95), "Sam": (6.0, -3.0)}  # the others wait in the bar
SEATS = ["/Room/Bathtub/Seat"]


def main():
    here, bar = people.cast(IN_ROOM, SEATS)
    splice("bathroom.json", {"bar": line(bar),
                             "guests": line({"name": "Guests", "children": here}) + ",",
                             "bar_canvas": line(people.bar_canvas()) + ","})
