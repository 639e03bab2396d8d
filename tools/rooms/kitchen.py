"""The Kitchen's generated blocks (scenes/kitchen.json is written by hand around them): the
character bar (a child of the camera), two stools of their own with Leo and Nana seated on
them holding a cup and a pear, and the bar's button."""
from kit import people
from kit.scene import expand, find, line, read_json, splice

# name: (its stool, where the stool stands, the hand that holds, what it holds)
SEATED = {"Leo": ("StoolLeo", (4.0, -3.0), "Right", "cup"),
          "Nana": ("StoolNana", (7.5, -3.95), "Left", "pear")}
SEATS = ["/Guests/StoolLeo/SeatMiddle", "/Guests/StoolNana/SeatMiddle",
         "/Room/Stool1/SeatMiddle", "/Room/Stool2/SeatMiddle"]


def path(name, in_room):
    if name in SEATED:
        return f"/Guests/{SEATED[name][0]}/SeatMiddle/M/{name}"
    return people.bar_path(name, in_room)


def held(thing, areas):
    """What a seated guest holds: a cup or a pear, which may go to any hand."""
    if thing == "cup":
        return {"template": "templates/kitchen/cup.json", "name": "CupHeld",
                "overrides": {".": {"components": {
                    "SpriteRenderer": {"sortingOrder": 10},
                    "Interactable": {"ChildOfPAO": True, "arrayOfAreasToCollideWith": areas}}}}}
    return {"template": "templates/kitchen/fruit.json", "name": "PearHeld",
            "overrides": {".": {"components": {
                "SpriteRenderer": {"sprite": "sprites/kitchen/pear.svg", "sortingOrder": 10},
                "BoxCollider2D": {"size": [0.8, 0.8], "offset": [0, 0.38]},
                "Interactable": {"ChildOfPAO": True, "arrayOfAreasToCollideWith": areas}}}}}


def guests():
    """Leo and Nana seated, written out in full: what a hand holds is a child of its point,
    deep inside the character, where a template instance cannot put it."""
    hands = people.hands(SEATED, path)
    areas = {"cup": read_json("templates/kitchen/cup.json"), "pear": read_json("templates/kitchen/fruit.json")}
    areas = {k: t["components"][2]["arrayOfAreasToCollideWith"] + hands for k, t in areas.items()}
    stools = []
    for name, (stool_name, at, side, thing) in SEATED.items():
        person = expand(dict(people.character(name, (0, 0), in_bar=False, seats=SEATS), name=name))
        manager = next(c for c in person["components"] if c["type"] == "CharacterManager")
        manager.update({"ChildOfPAO": True, "isAlreadyOnGround": False})
        next(c for c in person["components"] if c["type"] == "Animator")["state"] = "Sit"
        for hand in ("Left", "Right"):  # a seated character's hands take nothing
            h = find(person, f"Body/PlacingObjectFor{hand}Hand")
            next(c for c in h["components"] if c["type"] == "BoxCollider2D")["enabled"] = False
        find(person, f"Body/PlacingObjectFor{side}Hand/Point")["children"] = [held(thing, areas[thing])]
        stool = expand({"template": "templates/kitchen/stool.json", "name": stool_name,
                        "transform": {"localPosition": list(at)}})
        find(stool, "SeatMiddle/M").setdefault("children", []).append(person)
        stools.append(stool)
    return {"name": "Guests", "children": stools}


def main():
    splice("kitchen.json", {"bar": line(people.bar(SEATED, SEATS)),
                            "guests": line(guests()) + ",",
                            "bar_canvas": line(people.bar_canvas()) + ","})
