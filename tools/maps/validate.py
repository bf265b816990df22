#!/usr/bin/env python3
"""Checks built-in map files before they ship.

    python3 tools/maps/validate.py assets/MapJson/map3.json [more files]

Refuses (exit 1, one line per fault naming the block) a map with: broken
JSON or members out of order, an unknown kind, a repeated objName, a
rotation that is not a unit turn about z, a block outside the play area,
two blocks closer than MIN_GAP (overlapping), a joint to a missing partner
(or to a car, or a cycle of joints), a joint anchor away from the edge the
block shares with its partner, or a block that neither rests on something
nor hangs from the block it is jointed to. A block with an empty partner is
jointed to the ground, so it must stand on the ground.

All positions are record positions, before the built-in offset (0, -3.4).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import geometry  # noqa: E402
import kinds  # noqa: E402
import mapfile  # noqa: E402

# Play area in record coordinates: the ground strip and the space the camera
# can reach below the top border.
PLAY_X = (-250.0, 250.0)
PLAY_TOP_Y = 80.0 - mapfile.BUILT_IN_OFFSET_Y

MIN_GAP = 0.01       # Box2D's linear slop is 0.005 m; keep twice that apart
CONTACT_GAP = 0.05   # two faces closer than this count as touching
MIN_BEARING = 0.05   # a resting block must overlap its support this much
EPS = 1e-4


def record_box(rec):
    w, h = kinds.size(rec["iD"])
    sx, sy = rec["scale"]["x"], rec["scale"]["y"]
    angle = mapfile.angle_of(rec["rot"])
    hw, hh = w * abs(sx) / 2.0, h * abs(sy) / 2.0
    cx, cy = rec["pos"]["x"], rec["pos"]["y"]
    if rec["iD"] in kinds.CAR_KINDS:
        # Cars have their pivot at the bottom centre.
        a = math.radians(angle)
        cx, cy = cx - math.sin(a) * hh, cy + math.cos(a) * hh
    return geometry.Box(cx, cy, hw, hh, angle)


def anchor_world(rec):
    a = math.radians(mapfile.angle_of(rec["rot"]))
    lx = rec["connectedAnchor"]["x"] * rec["scale"]["x"]
    ly = rec["connectedAnchor"]["y"] * rec["scale"]["y"]
    return (rec["pos"]["x"] + lx * math.cos(a) - ly * math.sin(a),
            rec["pos"]["y"] + lx * math.sin(a) + ly * math.cos(a))


def describe(rec):
    return "%s (%s at %.2f, %.2f)" % (rec["objName"], rec["iD"], rec["pos"]["x"], rec["pos"]["y"])


def validate(records):
    """Returns a list of fault lines; empty when the map may ship."""
    errors = []
    ground = mapfile.GROUND_RECORD_Y

    # Kinds, names, rotations, scales.
    by_name = {}
    ok = []
    all_names = {rec["objName"] for rec in records}
    for rec in records:
        name = rec["objName"]
        if rec["iD"] not in kinds.KINDS:
            errors.append("block %s: unknown kind %r" % (name or "?", rec["iD"]))
            continue
        if not name:
            errors.append("block %s: empty objName" % describe(rec))
            continue
        if name in by_name:
            errors.append("block %s: objName used twice" % describe(rec))
            continue
        r = rec["rot"]
        if r["x"] != 0.0 or r["y"] != 0.0 or abs(r["z"] ** 2 + r["w"] ** 2 - 1.0) > 1e-5:
            errors.append("block %s: rotation is not a unit turn about z" % describe(rec))
            continue
        s = rec["scale"]
        if s["x"] <= 0.0 or s["y"] <= 0.0 or s["z"] <= 0.0:
            errors.append("block %s: scale must be positive" % describe(rec))
            continue
        by_name[name] = rec
        ok.append(rec)

    boxes = {rec["objName"]: record_box(rec) for rec in ok}

    # Play area.
    for rec in ok:
        b = boxes[rec["objName"]]
        if b.x0 < PLAY_X[0] or b.x1 > PLAY_X[1] or b.y0 < ground - EPS or b.y1 > PLAY_TOP_Y:
            errors.append("block %s: outside the play area (x %.2f..%.2f, y %.2f..%.2f)"
                          % (describe(rec), b.x0, b.x1, b.y0, b.y1))

    # Overlaps.
    grid = geometry.Grid(4.0)
    for rec in ok:
        grid.insert(rec, boxes[rec["objName"]])
    order = {rec["objName"]: i for i, rec in enumerate(ok)}
    for rec in ok:
        b = boxes[rec["objName"]]
        for other in grid.query(b.x0 - MIN_GAP, b.y0 - MIN_GAP, b.x1 + MIN_GAP, b.y1 + MIN_GAP):
            if order[other["objName"]] <= order[rec["objName"]]:
                continue
            ob = boxes[other["objName"]]
            if (ob.x0 >= b.x1 + MIN_GAP or ob.x1 <= b.x0 - MIN_GAP
                    or ob.y0 >= b.y1 + MIN_GAP or ob.y1 <= b.y0 - MIN_GAP):
                continue
            gap = geometry.separation(b, ob)
            if gap < MIN_GAP - EPS:
                what = "overlaps" if gap < 0 else "is %.3f from" % gap
                errors.append("block %s: %s %s" % (describe(rec), what, describe(other)))

    # Joints.
    for rec in ok:
        partner = rec["connectedRbName"]
        if rec["iD"] in kinds.CAR_KINDS:
            if partner:
                errors.append("block %s: a car has no joint, but names partner %r" % (describe(rec), partner))
            continue
        if not partner:
            continue
        if partner not in by_name:
            if partner in all_names:
                errors.append("block %s: jointed to %r, which is refused above" % (describe(rec), partner))
            else:
                errors.append("block %s: joint to missing partner %r" % (describe(rec), partner))
            continue
        if partner == rec["objName"]:
            errors.append("block %s: jointed to itself" % describe(rec))
            continue
        if by_name[partner]["iD"] in kinds.CAR_KINDS:
            errors.append("block %s: jointed to car %s" % (describe(rec), partner))
            continue
        ax, ay = anchor_world(rec)
        if boxes[rec["objName"]].distance_to_point(ax, ay) > CONTACT_GAP:
            errors.append("block %s: joint anchor (%.2f, %.2f) is not on the block" % (describe(rec), ax, ay))
        elif boxes[partner].distance_to_point(ax, ay) > CONTACT_GAP:
            errors.append("block %s: joint anchor (%.2f, %.2f) is not at the edge shared with %s"
                          % (describe(rec), ax, ay, partner))

    state = {}
    for rec in ok:
        chain = []
        name = rec["objName"]
        while name and name in by_name and name not in state:
            state[name] = "open"
            chain.append(name)
            name = by_name[name]["connectedRbName"]
        if name and state.get(name) == "open":
            errors.append("block %s: joints form a cycle through %s" % (describe(by_name[name]), name))
        for n in chain:
            state[n] = "done"

    # Support.
    for rec in ok:
        if rec["iD"] in kinds.CAR_KINDS:
            continue
        b = boxes[rec["objName"]]
        on_ground = -EPS <= b.y0 - ground <= CONTACT_GAP
        partner = rec["connectedRbName"]
        if not partner or partner not in by_name:
            if not on_ground:
                errors.append("block %s: jointed to the ground but does not stand on it" % describe(rec))
            continue
        if on_ground:
            continue
        resting = False
        for other in grid.query(b.x0, b.y0 - CONTACT_GAP, b.x1, b.y0):
            ob = boxes[other["objName"]]
            if other is rec or not (-EPS <= b.y0 - ob.y1 <= CONTACT_GAP):
                continue
            if min(b.x1, ob.x1) - max(b.x0, ob.x0) >= MIN_BEARING:
                resting = True
                break
        if resting:
            continue
        if geometry.separation(b, boxes[partner]) > CONTACT_GAP:
            errors.append("block %s: rests on nothing and does not touch its partner %s"
                          % (describe(rec), partner))
    return errors


def validate_file(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        return ["%s: cannot read: %s" % (path, e.strerror)]
    try:
        records = mapfile.parse(text)
    except mapfile.FormatError as e:
        return ["%s: %s" % (path, e)]
    return ["%s: %s" % (path, e) for e in validate(records)]


def main(argv):
    if len(argv) < 2:
        print("usage: validate.py MAP.json [MAP.json ...]", file=sys.stderr)
        return 2
    failed = False
    for path in argv[1:]:
        errors = validate_file(path)
        for line in errors[:200]:
            print(line)
        if len(errors) > 200:
            print("%s: ... and %d more faults" % (path, len(errors) - 200))
        if errors:
            failed = True
        else:
            print("%s: ok" % path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
