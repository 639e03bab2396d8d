"""The Playroom's generated block (scenes/playroom.json is written by hand around it): Leo
and Ava in the room, who like a ride on the horse, and the character bar with the others."""
from kit import people
from kit.scene import line, splice

IN_ROOM = {"Leo": (-1.4, -3.0), "Ava": (7.6, -3.95)}
SEATS = ["/Room/Horse/Saddle"]


def main():
    here, bar = people.cast(IN_ROOM, SEATS)
    splice("playroom.json", {"people": ",\n".join(line(c) for c in here),
                             "bar": line(bar), "bar_canvas": line(people.bar_canvas()) + ","})
