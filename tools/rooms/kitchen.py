"""The Kitchen's generated blocks (scenes/kitchen.json is written by hand around them): the
character bar (a child of the camera), two stools of their own with Leo and Nana seated on
them holding a cup and a pear, the bar's button, and the window sills with the chef's hat
(which anyone may wear)."""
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


# What a sill, the hat and the tops of the room take.
TOPS = ["/Room/SillLeft/Top", "/Room/SillRight/Top", "/Room/Shelf/Board", "/Room/Shelf2/Board",
        "/Room/Table1/TableTop", "/Room/Table2/TableTop", "/Room/Stove/Top", "/Room/Oven/Top",
        "/Room/Counter/Top", "/Room/Bin/Mouth"]


def sill(name, at, area_width, area_x=0.0, children=(), area_height=0.45, area_y=-0.12):
    """A window sill (its picture's top edge is where things stand) that holds what is let
    go on it where it was let go. The Café has the same sills."""
    top = {"name": "Top", "components": [
        {"type": "BoxCollider2D", "size": [area_width, area_height], "offset": [area_x, area_y],
         "isTrigger": True},
        {"type": "PlacingObjectData", "objectForReference_SP": "..#SpriteRenderer",
         "arrayOfObjectPlacedSounds": ["sounds/land_wood.wav"]}]}
    if children:
        top["children"] = list(children)
    return {"name": name, "transform": {"localPosition": list(at)},
            "components": [{"type": "SpriteRenderer", "sprite": "sprites/kitchen/sill.svg", "sortingOrder": -30}],
            "children": [top]}


def chef_hat(at):
    """The chef's hat on the left sill: worn on any head, or put on any top."""
    return {"name": "ChefHat", "layer": "InteractableObject", "transform": {"localPosition": list(at)},
            "components": [
                {"type": "SpriteRenderer", "sprite": "sprites/kitchen/chef_hat.svg", "sortingOrder": -29},
                {"type": "BoxCollider2D", "size": [1.0, 0.9], "offset": [0, 0.42]},
                {"type": "Interactable", "ChildOfPAO": True, "tappingSound": "sounds/pick_pop.wav",
                 "arrayOfObjectPlacedSounds": ["sounds/land_cloth.wav"],
                 "arrayOfAreasToCollideWith": people.heads(SEATED, path) + TOPS}]}


def tops():
    # The sills of the two windows of the wall's picture; the fridge hides the right one's end.
    return ",\n".join(line(o) for o in [
        sill("SillLeft", (-10.1, 1.2), 5.4, children=[chef_hat((1.7, 0))]),
        sill("SillRight", (8.2, 1.2), 3.8, area_x=-0.5)]) + ","


def main():
    splice("kitchen.json", {"bar": line(people.bar(SEATED, SEATS)),
                            "guests": line(guests()) + ",",
                            "bar_canvas": line(people.bar_canvas()) + ",",
                            "tops": tops()})
