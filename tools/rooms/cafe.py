"""The Café's generated block (scenes/cafe.json is written by hand around it): Mia and Nana
in the room, each of whom may sit on the four chairs, and the character bar with the others."""
from kit import people
from kit.scene import line, splice

IN_ROOM = {"Mia": (6.8, -3.0), "Nana": (13.6, -3.95)}
SEATS = ["/Room/TableA/ChairLeft/Seat", "/Room/TableA/ChairRight/Seat",
         "/Room/TableB/ChairLeft/Seat", "/Room/TableB/ChairRight/Seat"]


def main():
    here, bar = people.cast(IN_ROOM, SEATS)
    splice("cafe.json", {"people": ",\n".join(line(c) for c in here),
                         "bar": line(bar), "bar_canvas": line(people.bar_canvas()) + ","})
