#!/usr/bin/env python3
"""Writes the block templates, the broken-piece templates, the ground and the
background.

    python3 tools/templates/generate.py            write into assets/
    python3 tools/templates/generate.py --check    exit 1 if a file on disk differs
    python3 tools/templates/generate.py --out DIR  write somewhere else
    python3 tools/templates/generate.py --assets DIR  read the sprites from DIR

Output: assets/Blocks/<Kind>.json (95), assets/BuildingObject/BrokenParts*/
<Piece>.json (113), assets/Scene/Ground.json, assets/Scene/Background.json.
Standard library only; the output depends on this folder and on the sizes of
the committed sprites (each template's sprite must exist and have the
kind's size, or nothing is written).
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

sys.path.insert(0, os.path.dirname(HERE))
import cars  # noqa: E402
import children  # noqa: E402
import generated  # noqa: E402
import kinds  # noqa: E402
import pieces  # noqa: E402
import scene  # noqa: E402
from materials import MATERIALS  # noqa: E402
from nodes import component, dumps, node, num, sprite_renderer  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

PIECE_SORT = ("Decor", 30)
PIECE_COLLIDER_FILL = 0.85  # collider box / sprite size: the pieces' jagged edges
PIECE_MASS_FILL = 0.6       # share of the sprite's box that is material
BREAK_POINT_TURNS = [0, 14, -9, 23]


class Fault(Exception):
    pass


SPRITES = [ASSETS]  # where the sprites are read (--assets)


def sprite_size(resource):
    """World size of a committed sprite (its SVG's pixel size / 100)."""
    path = os.path.join(SPRITES[0], resource + ".svg")
    try:
        with open(path, encoding="utf-8") as f:
            head = f.read(600)
    except OSError:
        raise Fault("sprite %s is missing (%s)" % (resource, path))
    m = re.search(r'<svg[^>]*\bwidth="([\d.]+)"[^>]*\bheight="([\d.]+)"', head)
    if not m:
        raise Fault("sprite %s has no width and height" % resource)
    return float(m.group(1)) / 100.0, float(m.group(2)) / 100.0


def break_points(k):
    """Children of "breakHolderPos": spread along the block's longer side."""
    pts = []
    for i in range(k.points):
        t = -0.5 + (i + 0.5) / k.points
        pos = (0, t * k.h) if k.h >= k.w else (t * k.w, 0)
        pts.append(node("point%d" % (i + 1), position=pos, rotation=BREAK_POINT_TURNS[i % len(BREAK_POINT_TURNS)]))
    return node("breakHolderPos", children=pts)


# The chair's side view in its sprite's pixels (y down): the back and its leg on the
# left, the seat across the whole width, the front leg on the right. People sit on the
# seat. It spans the sprite's box, as every block's collider does.
CHAIR_OUTLINE = [(8, 274), (26, 274), (26, 170), (100, 170), (100, 274), (118, 274), (118, 170), (128, 170),
                 (128, 150), (26, 150), (26, 0), (8, 0), (8, 150), (0, 150), (0, 170), (8, 170)]


def collider(k, mat):
    if k.shape == "chair":
        points = [[num(px / 100 - k.w / 2), num(k.h / 2 - py / 100)] for px, py in CHAIR_OUTLINE]
        return component("PolygonCollider", points=points, friction=mat.friction)
    if k.shape == "stairs":
        hw, hh = k.w / 2, k.h / 2
        return component("PolygonCollider", points=[[-hw, -hh], [hw, -hh], [hw, hh]], friction=mat.friction)
    fields = {"size": [k.w, k.h], "friction": mat.friction}
    if k.car:
        fields["offset"] = [0, k.h / 2]
    return component("BoxCollider", **fields)


def block(k):
    if k.car:
        return cars.car(k.name, sprite_size)
    w, h = sprite_size(k.sprite)
    if abs(w - k.w) > 0.006 or abs(h - k.h) > 0.006:
        raise Fault("%s: sprite %s is %.3g x %.3g, the kind is %.3g x %.3g" % (k.name, k.sprite, w, h, k.w, k.h))
    mat = MATERIALS[k.material]
    pending = k.cls in kinds.PENDING_CLASSES
    cls = kinds.PENDING_STAND_IN if pending else k.cls
    fields = {"ID": k.name, "maxHealth": k.health if k.health is not None else mat.health}
    if not pending:
        fields.update(k.fields)
    comps = [component("Body", mass=mat.mass(k.w, k.h), startAwake=False), collider(k, mat)]
    if not k.car:
        comps.append(component("FixedJoint", anchor=[0, -k.h / 2], breakForce=mat.break_force(k.w, k.h),
                               breakTorque=mat.break_torque(k.w, k.h)))
    comps.append(component(cls, **fields))

    centre = (0, k.h / 2) if k.car else (0, 0)
    main = node("mainSprite", position=centre, components=[sprite_renderer(k.sprite, k.sort)])
    extra, main_moved = [], False
    if k.extras:
        extra, main_moved = children.BUILDERS[k.extras](k, k.sort, main)
    kids = [] if main_moved else [main]
    if k.points:
        kids.append(break_points(k))
    if k.vines:
        kids.append(node("vinesHolderPos", position=centre))
    if k.burn:
        kids.append(node("burnEffectPos", position=centre))
    kids += extra
    return node(k.name, layer=k.layer, tag="node", components=comps, children=kids)


def dust_trail(mat, size):
    """The piece's short dust trail (its emission is switched by BrockenPart)."""
    s = max(0.2, min(0.8, 0.5 * size))
    return node("duskTrail", components=[component(
        "ParticleSystem", duration=1, looping=True, playOnEnable=True, emissionEnabled=False,
        startLifetime=[0.5, 0.9], startSpeed=[0.1, 0.4], startSize=[s * 0.6, s], startRotation=[0, 360],
        angularVelocity=[-30, 30], startColor=mat.dust, colorOverLifetime=[[0, "#ffffffb0"], [1, "#ffffff00"]],
        sizeOverLifetime=[[0, 0.7], [1, 1.6]], shape="circle", radius=s * 0.3, rateOverTime=16, drag=1.0,
        sprite="Texture/Effects/SmokePuff", simulationSpace="world", maxParticles=40, sortingLayer="Effects",
        orderInLayer=-10)])


def piece(name, resource_path, material, real):
    sprite = "Texture/BrokenParts/" + name
    w, h = sprite_size(sprite)
    mat = MATERIALS[material]
    cw, ch = max(0.08, w * PIECE_COLLIDER_FILL), max(0.08, h * PIECE_COLLIDER_FILL)
    # The gas block's pieces burn and set alight what they land on.
    part = (component("GasPart", canBurnLayer=kinds.SIX_WORLD_LAYERS) if name.startswith("GasPart")
            else component("BrockenPart"))
    comps = [component("Body", mass=max(0.05, mat.density * w * h * PIECE_MASS_FILL)),
             component("BoxCollider", size=[cw, ch], friction=mat.friction), part]
    kids = [node("mainSprite", components=[sprite_renderer(sprite, PIECE_SORT)]), dust_trail(mat, max(w, h))]
    return node(name, layer="shards1" if real else "shards2", components=comps, children=kids)


def outputs():
    """(relative path, text) of every file."""
    files = []
    for k in kinds.KINDS:
        files.append(("Blocks/%s.json" % k.name, block(k)))
    for index, name, path, material, real in pieces.PIECES:
        files.append((path + ".json", piece(name, path, material, real)))
    files.append(("Scene/Ground.json", scene.ground()))
    files.append(("Scene/Background.json", scene.background()))
    return [(p, dumps(t) + "\n") for p, t in files]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=ASSETS)
    ap.add_argument("--check", action="store_true", help="report files that differ, write nothing")
    ap.add_argument("--assets", default=ASSETS, help="the folder the sprites are read from")
    args = ap.parse_args()
    SPRITES[0] = args.assets
    try:
        files = outputs()
    except Fault as e:
        print("templates: %s; nothing written" % e, file=sys.stderr)
        return 2
    differ = generated.stale_files(args.out, files) if args.check else []
    if not args.check:
        generated.write_files(args.out, files)
    print("%d block templates, %d broken pieces, ground and background%s"
          % (len(kinds.KINDS), len(pieces.PIECES), " checked" if args.check else " written"))
    if differ:
        for p in differ:
            print("differs: %s" % p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
