"""People templates: the ragdoll "Human/HumanBase", the seated person
"Human/HumanInChair" and, for every built-in map, "Human/HumanInMap/HumanInMap<n>" with
that map's people standing on its floors and sitting on its chairs.

    python3 tools/people/generate.py           # write under assets/
    python3 tools/people/generate.py --check   # exit 1 unless the files on disk match

Python 3 standard library only. People are placed from the map files: walkers on
the street, where a person's box is clear of every block, and caged people in the
rooms of upper storeys that have a stretch of bare floor 4 or more wide (a walker on
an upper slab would keep its whole welded building awake; a caged one stands on its
cage's own static floor, just above the slab). A few chairs that stand on the ground
get a seated person (it hangs still in its pose until the chair moves, so it keeps
nothing awake); walkers are not placed in the rooms of those chairs, where they would
push them. The choice is seeded by the map number, so a run writes the same bytes
every time.
"""

import argparse
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "maps"))

import kinds  # noqa: E402
import mapfile  # noqa: E402

MAP_OFFSET_Y = -3.4      # built-in map blocks are placed at record + (0, -3.4)
GROUND_TOP = -30.88      # world y of the street
MAPS = range(1, 21)

# ---------------------------------------------------------------- the ragdoll

# Heights above the soles of a standing human; the root (head) centre is HEAD_Y.
HEAD_Y = 2.275
CLEARANCE = 0.05
WIDTH = 0.8              # the box a standing person needs
HEIGHT = 2.65
MAX_PEOPLE = 40
SPACING = 2.2            # least distance between two people on one floor


def part(name, body_type, size, centre, anchor, limits, connected, mass, health, order,
         force=None, foot=False, break_force=None):
    """One body part, a direct child of the root. `centre` is relative to the head,
    `anchor` (the hinge) relative to the part's own centre."""
    w, h = size
    comps = [
        {"type": "Body", "mass": mass, "angularDrag": ANG_DRAG, "linearDrag": 0.3},
        {"type": "BoxCollider", "size": [round(w * 0.85, 3), round(h * 0.9, 3)], "friction": 0.8},
        {"type": "HingeJoint", "connectedBody": connected, "anchor": list(anchor), "useLimits": True,
         "lowerAngle": limits[0], "upperAngle": limits[1],
         **({"breakForce": break_force} if break_force else {})},
        {"type": "FootPart" if foot else "HumanPart", "bodyType": body_type, "maxHealth": health},
    ]
    if force is not None:
        comps.append({"type": "ConstantForce", "force": list(force)})
    return {"name": name, "layer": "human", "position": [centre[0], centre[1], 0], "components": comps,
            "children": [sprite_node(order)]}


def sprite_node(order):
    return {"name": "mainSprite", "components": [
        {"type": "SpriteRenderer", "sprite": "Texture/Human/People/Head@4", "sortingLayer": "Actors",
         "orderInLayer": order}]}


# The puppet string: the head is pulled up, the feet down (weight W of the body about 128).
# Facing +x, a positive hip angle swings the thigh forward and a negative knee angle folds
# the shin back. The gait's torques are kept below what lifts a dangling leg to its limit,
# and the hip's and knee's walking ranges are narrow, so that a step lifts the foot a
# little and the walker stays on the floor (a seated person's limits are widened by the
# game while it sits).
HEAD_FORCE = 110
FOOT_FORCE1 = -15    # both feet, standing
FOOT_FORCE2 = -4     # the swing foot
UP_LEG = (8, -8)     # hip torques of the two gait phases (facing +x)
MID_LEG = (-4, 3)    # knee torques
ANG_DRAG = 8           # calms the ragdoll between steps

# Break forces: limbs come off in big blasts, the torso holds longer.
LIMB_BREAK = 20000
TORSO_BREAK = 50000


def human_base():
    neck = ((0, 0.25), (-25, 25))  # Up_Body's hinge (its own frame), shared by the head's
    up_body_y = -0.38
    children = [
        sprite_node(5),
        part("Up_Body", "upBody", (0.75, 0.55), (0, up_body_y), neck[0], neck[1], "", 2, 100, 3,
             break_force=TORSO_BREAK),
        part("Mid_Body", "midBody", (0.7, 0.45), (0, -0.75), (0, 0.17), (-15, 15), "Up_Body", 2, 100, 3,
             break_force=TORSO_BREAK),
        part("Low_Body", "lowBody", (0.7, 0.4), (0, -1.075), (0, 0.15), (-15, 15), "Mid_Body", 1.5, 100, 3,
             break_force=TORSO_BREAK),
    ]
    for k, (leg_order, arm_order) in ((1, (6, 7)), (2, (1, 0))):
        children += [
            part(f"Up_Leg{k}", "upLeg", (0.28, 0.6), (0, -1.425), (0, 0.25), (-25, 35), "Low_Body", 1, 80,
                 leg_order, force=(0, 0), break_force=LIMB_BREAK),
            part(f"Mid_leg{k}", "midLeg", (0.24, 0.55), (0, -1.92), (0, 0.24), (-90, 0), f"Up_Leg{k}", 0.8, 80,
                 leg_order, force=(0, 0), break_force=LIMB_BREAK),
            part(f"Foot{k}", "foot", (0.4, 0.16), (0, -2.195), (0, 0.05), (-25, 25), f"Mid_leg{k}", 0.4, 80,
                 leg_order, force=(0, FOOT_FORCE1), foot=True, break_force=LIMB_BREAK),
            part(f"Up_Arm{k}", "upArm", (0.22, 0.5), (0, -0.425), (0, 0.2), (-160, 60), "Up_Body", 0.6, 80,
                 arm_order, break_force=LIMB_BREAK),
            part(f"Low_Arm{k}", "lowArm", (0.2, 0.48), (0, -0.835), (0, 0.2), (0, 130), f"Up_Arm{k}", 0.5, 80,
                 arm_order, break_force=LIMB_BREAK),
        ]
    # The head's own hinge sits at the neck, in the head's frame.
    neck_in_head = (neck[0][0], round(up_body_y + neck[0][1], 3))
    return {
        "name": "Human", "layer": "human",
        "components": [
            {"type": "Body", "mass": 1, "angularDrag": ANG_DRAG, "linearDrag": 0.3},
            {"type": "CircleCollider", "radius": 0.28, "friction": 0.6},
            {"type": "HingeJoint", "connectedBody": "Up_Body", "anchor": list(neck_in_head), "useLimits": True,
             "lowerAngle": neck[1][0], "upperAngle": neck[1][1]},
            {"type": "HumanControl", "footForce1": FOOT_FORCE1, "footForce2": FOOT_FORCE2, "upLegForce1": UP_LEG[0], "upLegForce2": UP_LEG[1],
             "midLegForce1": MID_LEG[0], "midLegForce2": MID_LEG[1]},
            {"type": "HumanPart", "bodyType": "head", "maxHealth": 60},
            {"type": "ConstantForce", "force": [0, HEAD_FORCE]},
        ],
        "children": children,
    }


# ---------------------------------------------------------------- placing people

def rects(records):
    """World-space axis-aligned boxes of the map's blocks: (x0, y0, x1, y1, kind)."""
    out = []
    for r in records:
        kind = r["iD"]
        if kind not in kinds.KINDS:
            continue
        w, h = kinds.size(kind)
        w *= abs(r["scale"]["x"])
        h *= abs(r["scale"]["y"])
        if round(abs(mapfile.angle_of(r["rot"]))) % 180 == 90:
            w, h = h, w
        x, y = r["pos"]["x"], r["pos"]["y"] + MAP_OFFSET_Y
        if kinds.layer(kind) == "vehicle":  # pivot at the bottom centre
            out.append((x - w / 2, y, x + w / 2, y + h, kind))
        else:
            out.append((x - w / 2, y - h / 2, x + w / 2, y + h / 2, kind))
    return out


def clear(box, blocks):
    x0, y0, x1, y1 = box
    for b in blocks:
        if b[0] < x1 and b[2] > x0 and b[1] < y1 and b[3] > y0:
            return False
    return True


STREET_MARGIN = 12

def floors(blocks):
    """Standing surfaces: (y, x0, x1). Only the street and the ground floors on it: a walker
    on an upper slab keeps its whole building awake (its feet join the welded building's
    island), which costs the largest map several milliseconds of physics every step."""
    xs = [b[0] for b in blocks] + [b[2] for b in blocks]
    if not xs:
        return []
    # Well clear of the borders (walkers turn at them, and where they stand depends on
    # the screen's width).
    return [(GROUND_TOP, min(xs) + STREET_MARGIN, max(xs) - STREET_MARGIN)]


def room_of(x, y, blocks):
    """The stretch (x0, x1) between the walls left and right of x at walking height."""
    walls = [b for b in blocks if kinds.layer(b[4]) in ("building1", "building2") and b[1] < y + 1.5 and b[3] > y + 0.3]
    left = max([b[2] for b in walls if b[2] <= x], default=-1e9)
    right = min([b[0] for b in walls if b[0] >= x], default=1e9)
    return left, right


def spots(n, records, seats=()):
    blocks = rects(records)
    rng = random.Random(1000 + n)
    candidates = []
    for y, x0, x1 in floors(blocks):
        x = x0 + 0.8
        while x < x1 - 0.8:
            box = (x - WIDTH / 2, y + CLEARANCE, x + WIDTH / 2, y + CLEARANCE + HEIGHT)
            # Room to take a step either way.
            if clear(box, blocks) and clear((x - 0.9, y + 0.3, x + 0.9, y + 1.5), blocks):
                left, right = room_of(x, y, blocks)
                if not any(left < sx < right for sx in seats):
                    candidates.append((round(x, 2), round(y, 3)))
            x += 0.35
    rng.shuffle(candidates)
    chosen = []
    for x, y in candidates:
        if len(chosen) >= MAX_PEOPLE:
            break
        if all(abs(x - cx) >= SPACING or abs(y - cy) > 1 for cx, cy in chosen):
            chosen.append((x, y))
    chosen.sort(key=lambda p: (p[1], p[0]))
    return [person(rng, f"Human{i + 1}", x, y, 0.1) for i, (x, y) in enumerate(chosen)]


def person(rng, name, x, floor_y, dont_walk):
    settings = {"isMoveToRight": rng.random() < 0.5}
    if rng.random() < 0.25:
        settings["flipInStart"] = True
    if rng.random() < dont_walk:
        settings["dontWalk"] = True
    return {"template": "Human/HumanBase", "name": name,
            "position": [x, round(floor_y + CLEARANCE + HEAD_Y, 3), 0],
            "set": {"HumanControl": settings}}


# ---------------------------------------------------------------- seats

# The chair (its sprite is 1.28 x 2.74, the back on the left): the seat's top is 0.13
# below its centre, the front leg's right edge 0.54 right of it. The seated person's hip
# sits SIT_X right of the chair's centre, so that its heels hang clear of the front leg,
# and its thighs (0.119 below the hip) SEAT_GAP over the seat: a gap under 0.04 counts
# as touching in the physics, which would wake the sleeping chair at load.
CHAIR = "WoodenChairs"
SEAT_TOP = -0.13
SIT_X = 0.32
SEAT_GAP = 0.06
HIP_BELOW_HEAD = 1.175
THIGH_HALF = 0.119
MAX_SEATS = 3


def human_in_chair():
    return {"name": "HumanInChair", "components": [{"type": "HumanInChair"}],
            "children": [{"template": "Human/HumanBase", "name": "Human", "set": {"HumanControl": {"dontWalk": True}}}]}


def seated_boxes(hx, hy):
    """The boxes a seated person fills, its head at (hx, hy)."""
    hip = hy - HIP_BELOW_HEAD
    return [(hx - 0.33, hip - THIGH_HALF, hx + 0.33, hy + 0.3),          # head and torso
            (hx, hip - 0.6, hx + 0.69, hip + 0.13),                       # thighs, shins, feet
            (hx, hy - 1.0, hx + 0.46, hy - 0.6)]                          # forearms


def seat_spots(n, records):
    """Chairs standing on the ground with room for a seated person: head positions."""
    rng = random.Random(5000 + n)
    blocks = rects(records)
    out = []
    for b in blocks:
        x0, y0, x1, y1, kind = b
        if kind != CHAIR or abs(y0 - GROUND_TOP) > 0.1:
            continue
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        hx = round(cx + SIT_X, 3)
        hy = round(cy + SEAT_TOP + SEAT_GAP + THIGH_HALF + HIP_BELOW_HEAD, 3)
        others = [o for o in blocks if o is not b]
        if all(clear(box, others) for box in seated_boxes(hx, hy)):
            out.append((hx, hy, round(cx, 3)))
    rng.shuffle(out)
    return sorted(out[:MAX_SEATS])


def seats(spots_):
    return [{"template": "Human/HumanInChair", "name": f"Seat{i + 1}", "position": [hx, hy, 0]}
            for i, (hx, hy, _) in enumerate(spots_)]


# ---------------------------------------------------------------- cages

STRONG = ("brick", "stone", "concrete", "steel")
CAGE_MIN, CAGE_MAX = 4.0, 12.0   # width of a cage's inside
CAGE_FLOOR = 0.15                # the cage's floor over the slab's top (clear of contact margins)
WALL = 0.2                       # thickness of the cage's wall boxes
MAX_CAGES = 6


def bare_floors(blocks, height=HEIGHT + 0.2, widths=(CAGE_MIN, CAGE_MAX), ceiling=True):
    """Stretches of upper-storey floor a cage can take: (x0, x1, floor top, ceiling
    bottom or None), where a box `height` tall is clear of every block all along and,
    when `ceiling` is asked for, a structural block above is the room's ceiling."""
    runs = []
    for x0, y0, x1, y1, kind in blocks:
        if not (kinds.layer(kind) == "building1" and kinds.material(kind) in STRONG and (x1 - x0) >= 2 * (y1 - y0)
                and (x1 - x0) >= 2.5 and y1 > GROUND_TOP + 1):
            continue
        xs = [x0 + 0.1 + 0.1 * i for i in range(int((x1 - x0 - 0.2) / 0.1))]
        free = [x for x in xs if clear((x - 0.45, y1 + 0.06, x + 0.45, y1 + height), blocks)]
        start = prev = None
        for x in free + [None]:
            if x is not None and (prev is None or x - prev < 0.15):
                start = x if start is None else start
                prev = x
                continue
            if start is not None:
                runs.append([round(start - 0.45, 2), round(prev + 0.45, 2), round(y1, 3)])
            start = prev = x
    # Runs of neighbouring slabs at one height make one stretch.
    runs.sort(key=lambda r: (r[2], r[0]))
    merged = []
    for r in runs:
        if merged and merged[-1][2] == r[2] and r[0] - merged[-1][1] < 0.3:
            merged[-1][1] = max(merged[-1][1], r[1])
        else:
            merged.append(r)
    out = []
    for x0, x1, y in merged:
        x1 = min(x1, x0 + widths[1])
        if x1 - x0 < widths[0]:
            continue
        ceilings = [b[1] for b in blocks if kinds.layer(b[4]) == "building1" and y + height < b[1] < y + 6
                    and b[0] < x1 and b[2] > x0]
        if ceilings or not ceiling:
            out.append((x0, x1, y, round(min(ceilings), 3) if ceilings else None))
    return out


def box(name, x0, y0, x1, y1):
    return {"name": name, "layer": "humanCage", "position": [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0],
            "components": [{"type": "BoxCollider", "size": [round(x1 - x0, 3), round(y1 - y0, 3)]}]}


def cage(rng, k, x0, x1, floor, ceiling):
    """A HumanCage around one stretch: its floor box stands CAGE_FLOOR over the slab (the
    people stand on it, not on the building), its ceiling box sits in the ceiling; both
    overlap the building blocks the cage watches."""
    top = floor + CAGE_FLOOR
    wall = {"name": "wallOfCage", "layer": "humanCage", "components": [{"type": "Body", "bodyType": "Static"}],
            "children": [box("Floor", x0, top - 2 * WALL + CAGE_FLOOR, x1, top),
                         box("Ceiling", x0, ceiling - CAGE_FLOOR, x1, ceiling + 2 * WALL - CAGE_FLOOR),
                         box("Left", x0, top, x0 + WALL, ceiling), box("Right", x1 - WALL, top, x1, ceiling)]}
    count = 1 if x1 - x0 < 7 else 2
    step = (x1 - x0) / (count + 1)
    people = [person(rng, f"Caged{k}_{i + 1}", round(x0 + step * (i + 1), 2), top, 0) for i in range(count)]
    return {"name": f"HumanCage{k}", "components": [{"type": "HumanCage"}],
            "children": [{"name": "HumanHolder", "children": people}, wall]}


def cage_rooms(n, records):
    rng = random.Random(4000 + n)
    stretches = bare_floors(rects(records))
    rng.shuffle(stretches)
    return sorted(stretches[:MAX_CAGES], key=lambda s: (s[2], s[0]))


def cages(n, rooms):
    rng = random.Random(2000 + n)
    return [cage(rng, k + 1, *s) for k, s in enumerate(rooms)]


# ---------------------------------------------------------------- caged cars

CAR_KINDS = ("Sedan", "TurquoiseSedan", "YellowSedan", "PoliceCar")
CAR_ROOM = (10.4, 11.0)   # a stretch of deck a sedan (about 9.2 long) is parked on
CAR_HEIGHT = 3.1
MAX_CARS = 2


def car_cage(rng, k, x0, x1, floor):
    """A VehicleCage holding one parked car on an upper deck: the car is kinematic until a
    watched deck block moves; the wall is a box sunk in the deck (layer "humanCage", which
    touches nothing the car or the building are on)."""
    x = round((x0 + x1) / 2, 2)
    car = {"template": "Blocks/" + rng.choice(CAR_KINDS), "name": f"CagedCar{k}",
           "position": [x, round(floor + CLEARANCE, 3), 0], "set": {"VehicleControl": {"isMove": False}}}
    wall = {"name": "wallOfCage", "layer": "humanCage", "position": [x, round(floor - 0.15, 3), 0],
            "components": [{"type": "Body", "bodyType": "Static"},
                           {"type": "BoxCollider", "size": [round(x1 - x0 - 1, 3), 0.2]}]}
    return {"name": f"VehicleCage{k}", "components": [{"type": "VehicleCage"}],
            "children": [{"name": "VehicleHolder", "children": [car]}, wall]}


def car_cages(n, records, taken):
    rng = random.Random(3000 + n)
    decks = [d for d in bare_floors(rects(records), CAR_HEIGHT, CAR_ROOM, ceiling=False)
             if not any(d[2] == t[2] and d[0] < t[1] and d[1] > t[0] for t in taken)]
    rng.shuffle(decks)
    chosen = sorted(decks[:MAX_CARS], key=lambda d: (d[2], d[0]))
    return [car_cage(rng, k + 1, x0, x1, y) for k, (x0, x1, y, _) in enumerate(chosen)]


def people_of_map(n):
    path = os.path.join(ROOT, "assets", "MapJson", f"map{n}.json")
    with open(path, encoding="utf-8") as f:
        records = mapfile.parse(f.read())
    rooms = cage_rooms(n, records)
    chairs = seat_spots(n, records)
    walkers = spots(n, records, [cx for _, _, cx in chairs])
    return {"name": f"HumanInMap{n}",
            "children": walkers + seats(chairs) + cages(n, rooms) + car_cages(n, records, rooms)}


# ---------------------------------------------------------------- output

def text(tree):
    return json.dumps(tree, indent=1) + "\n"


def outputs():
    yield os.path.join("Human", "HumanBase.json"), text(human_base())
    yield os.path.join("Human", "HumanInChair.json"), text(human_in_chair())
    for n in MAPS:
        yield os.path.join("Human", "HumanInMap", f"HumanInMap{n}.json"), text(people_of_map(n))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file differs")
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"))
    args = ap.parse_args()
    differ = []
    for rel, body in outputs():
        path = os.path.join(args.out, rel)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != body:
                        differ.append(rel)
            except OSError:
                differ.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(body)
    if differ:
        print("differs from the generator: " + ", ".join(differ))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
