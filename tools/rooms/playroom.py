"""The Playroom's generated block (scenes/playroom.json is written by hand around it): Leo
and Ava in the room, who like a ride on the horse, the character bar with the others, and a
party hat on the floor that anyone may wear."""
from kit import people
from kit.scene import line, splice

IN_ROOM = {"Leo": (-1.4, -3.0), "Ava": (7.6, -3.95)}
SEATS = ["/Room/Horse/Saddle"]


def hat():
    return {"name": "PartyHat", "layer": "InteractableObject", "transform": {"localPosition": [-8.6, -3.95]},
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/toys/party_hat.svg", "sortingOrder": 20},
                {"type": "BoxCollider2D", "size": [0.8, 1.0], "offset": [0, 0.45]},
                {"type": "Interactable", "isAlreadyOnGround": True, "tappingSound": "sounds/pick_pop.wav",
                 "arrayOfObjectPlacedSounds": ["sounds/land_cloth.wav"],
                 "arrayOfAreasToCollideWith": people.heads(IN_ROOM) + [
                     "/Room/Horse/Saddle", "/Room/DrawingTable/TableTop", "/Room/Shelf/Board"]}]}


def main():
    here, bar = people.cast(IN_ROOM, SEATS)
    splice("playroom.json", {"people": ",\n".join(line(c) for c in here),
                             "bar": line(bar), "bar_canvas": line(people.bar_canvas()) + ",",
                             "hat": line(hat()) + ","})
