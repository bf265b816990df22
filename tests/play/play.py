#!/usr/bin/env python3
"""Plays the game end to end through the real program and checks what it left behind.

    play.py --list                                   the case names, one a line
    play.py --program KESTRUNE --case NAME --work DIR

Each case presses Play on the main menu, picks a map in the in-game map chooser, drops
one bomb on the map's highest block, dumps the world, resets the map and dumps again.
The checks read the dumps and the data folder: the bomb gone off, blocks broken and
moved near the hit, broken pieces made, nothing that collides below the ground or
outside the map borders, every pooled object returned and the map rebuilt after the
reset, the chosen map stored in the settings file.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GROUND_Y = -30.88  # the ground line

# name: map (1-20), skill, `near` (how far from the tapped x a block counts as near
# the hit), at least so many blocks near the hit `broken`, `moved` (more than 0.5) and
# `damaged` (broken or lost health), at least so many broken `pieces` made, and
# `crater`: the half width around the tapped x where the bomb may have dug the ground.
CASES = {
    "atom_bomb_map1": dict(map=1, skill="atomBomb", near=30, broken=40, moved=1, damaged=40, pieces=20, crater=45),
    "gbu57_map16": dict(map=16, skill="GBU_57", near=20, broken=10, moved=20, damaged=30, pieces=10, crater=30),
    "cluster_bomb_map6": dict(map=6, skill="ClusterBomb", near=30, broken=1, moved=1, damaged=15, pieces=0, crater=40),
}


def target(map_index):
    """The highest block of the built-in map: the roof of its tallest building."""
    with open(os.path.join(REPO, "assets", "MapJson", "map%d.json" % map_index)) as f:
        blocks = json.load(f)["jsonBlocks"]
    top = max(blocks, key=lambda b: b["pos"]["y"])
    return top["pos"]["x"], top["pos"]["y"]


def scenario(case):
    x, y = target(case["map"])
    return {"seed": 11, "steps": [
        {"do": "wait", "seconds": 1.5},  # the menu comes in
        {"do": "press", "ui": "PlayButton"},
        {"do": "wait", "seconds": 2},
        {"do": "press", "ui": "ChangerMapButton"},
        {"do": "wait", "seconds": 0.5},
        {"do": "press", "ui": "MapButton%d" % case["map"]},
        {"do": "wait", "seconds": 3},
        {"do": "dump", "file": "before.json"},
        # Close enough that the bomb, dropped at the top of the view, lands within 2 s.
        {"do": "camera", "center": [x, max(y - 5, GROUND_Y + 15)], "size": 20},
        {"do": "selectSkill", "skill": case["skill"]},
        {"do": "tap", "world": [x, y]},
        {"do": "wait", "seconds": 8},
        {"do": "screenshot", "file": "after.png", "size": [960, 540]},
        {"do": "dump", "file": "after.json"},
        {"do": "press", "ui": "ResetMapButton"},
        {"do": "wait", "seconds": 3},
        {"do": "dump", "file": "reset.json"},
    ]}


def objects(dump, holder=None):
    return [o for o in dump["world"]["objects"] if holder is None or o["holder"] == holder]


def gone(o):
    return o["isDead"] or not o["active"]


def check(case, work):
    """The faults found in one run's output, as lines."""
    faults = []
    out = os.path.join(work, "out")
    load = lambda name: json.load(open(os.path.join(out, name)))
    report = load("report.json")
    if report["errors"]:
        return ["the scenario failed: %s" % "; ".join(report["errors"])]
    before, after, reset = load("before.json"), load("after.json"), load("reset.json")
    x, _ = target(case["map"])

    start = {o["name"]: o for o in objects(before, "map")}
    if not start:
        return ["no map was built"]
    if any(gone(o) for o in start.values()):
        faults.append("blocks were broken before the bomb fell")

    # Near the hit: blocks broken, and others thrown about.
    count = dict(broken=0, moved=0, damaged=0)
    for o in objects(after, "map"):
        s = start.get(o["name"])
        if not s or abs(s["pos"][0] - x) > case["near"]:
            continue
        if gone(o):
            count["broken"] += 1
        elif max(abs(o["pos"][0] - s["pos"][0]), abs(o["pos"][1] - s["pos"][1])) > 0.5:
            count["moved"] += 1
        if gone(o) or o["health"] < s["health"]:
            count["damaged"] += 1
    print("within %g of the hit: %s" % (case["near"], count))
    for what, n in count.items():
        if n < case[what]:
            faults.append("%d blocks %s near the hit, expected at least %d" % (n, what, case[what]))

    # Nothing that collides fell through the ground or left the map (most broken pieces
    # fly without a collider and are hidden a few seconds later).
    w = after["world"]
    left, right, top = w["leftBorderPos"][0], w["rightBorderPos"][0], w["topBorderPos"][1]
    bottom = w["ground"]["min"][1] if w.get("ground") and "min" in w["ground"] else GROUND_Y - 40
    solid = [(o["name"], o["holder"], o["pos"]) for o in objects(after) if o["holder"] != "effects" and not gone(o)]
    for holder in ("pieces", "skills"):
        solid += [(c["name"], holder, c["pos"]) for c in w["holders"][holder] if c["active"] and c["collides"]]
    for name, holder, (px, py) in solid:
        where = "%s (%s) at (%.1f, %.1f)" % (name, holder, px, py)
        if py < bottom or (abs(px - x) > case["crater"] and py < GROUND_Y - 0.5):
            faults.append("below the ground: " + where)
        # Broken pieces (layer shards2) pass through the borders by the layer matrix.
        if holder != "pieces" and (not left <= px <= right or py > top):
            faults.append("outside the borders [%.1f, %.1f] below %.1f: %s" % (left, right, top, where))
    if not w["holders"]["skills"]:
        faults.append("no bomb was dropped")
    for c in w["holders"]["skills"]:
        if c["active"]:
            faults.append("%s has not gone off (at %.1f, %.1f)" % (c["name"], c["pos"][0], c["pos"][1]))
    if len(w["holders"]["pieces"]) < case["pieces"]:
        faults.append("%d broken pieces, expected at least %d" % (len(w["holders"]["pieces"]), case["pieces"]))

    # The reset rebuilds the map and returns every pooled object.
    rebuilt = {o["name"]: o for o in objects(reset, "map")}
    if set(rebuilt) != set(start):
        faults.append("the reset built %d blocks, the map has %d" % (len(rebuilt), len(start)))
    if any(gone(o) for o in rebuilt.values()):
        faults.append("broken blocks after the reset")
    if reset["world"]["holders"]["pieces"]:
        faults.append("%d broken pieces left after the reset" % len(reset["world"]["holders"]["pieces"]))
    for name, pool in reset["world"]["pools"].items():
        if pool["inUse"]:
            faults.append("pool %s: %d still in use after the reset" % (name, pool["inUse"]))
    if not any(pool["idle"] for pool in after["world"]["pools"].values()):
        faults.append("no pooled object was ever returned")

    # The chosen map is stored.
    try:
        settings = json.load(open(os.path.join(work, "data", "settings.json")))
        if settings.get("map_Select", {}).get("i") != case["map"] - 1:
            faults.append("settings.json stores map_Select %r, expected %d" % (settings.get("map_Select"), case["map"] - 1))
    except (OSError, ValueError) as e:
        faults.append("settings.json not written: %s" % e)
    return faults


def run(program, name, work):
    case = CASES[name]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    path = os.path.join(work, "scenario.json")
    with open(path, "w") as f:
        json.dump(scenario(case), f, indent=1)
    # A player who has seen the six first-time hints: Play goes straight to the game.
    os.makedirs(os.path.join(work, "data"))
    with open(os.path.join(work, "data", "settings.json"), "w") as f:
        json.dump({"tutorialComplete": {"i": 6}}, f)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    cmd = [program, "--headless", "--scenario", path, "--out", os.path.join(work, "out"),
           "--data-dir", os.path.join(work, "data")]
    code = subprocess.call(cmd, env=env)
    if code != 0:
        print("%s: the program exited with %d" % (name, code), file=sys.stderr)
        return 1
    faults = check(case, work)
    for f in faults[:20]:
        print("%s: %s" % (name, f), file=sys.stderr)
    if len(faults) > 20:
        print("%s: ... and %d more" % (name, len(faults) - 20), file=sys.stderr)
    return 1 if faults else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--list", action="store_true")
    ap.add_argument("--program")
    ap.add_argument("--case", choices=sorted(CASES))
    ap.add_argument("--work")
    args = ap.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if not (args.program and args.case and args.work):
        ap.error("--program, --case and --work are needed")
    return run(args.program, args.case, args.work)


if __name__ == "__main__":
    sys.exit(main())
