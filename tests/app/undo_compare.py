#!/usr/bin/env python3
"""Compares the world dumped after an undo (A) with the world that never had the undone
use (B): the same nodes, random source, clocks, skill bar, camera and pools, and every
shown node within TOLERANCE units of its place in B. (Box2D's own body and contact order
differs after a reload, which moves settled bodies by rounding amounts and loose ones,
such as a walker's feet, by a little more.) Exit 0 when alike, else 1 with the reasons.
usage: undo_compare.py A.json B.json"""
import json
import sys

TOLERANCE = 1.0


def differences(a, b):
    out = []
    for key in ("random", "time", "skill", "camera", "ui", "fire"):
        if a.get(key) != b.get(key):
            out.append(f"section {key} differs")
    if a["world"].get("pools") != b["world"].get("pools"):
        out.append("the pools differ")
    na, nb = a["nodes"], b["nodes"]
    if [(n["name"], n.get("active")) for n in na] != [(n["name"], n.get("active")) for n in nb]:
        out.append("the nodes differ (names or shown)")
        return out
    for x, y in zip(na, nb):
        if x.get("active", True) and "position" in x and "position" in y:
            d = max(abs(x["position"][0] - y["position"][0]), abs(x["position"][1] - y["position"][1]))
            if d > TOLERANCE:
                out.append(f"{x['name']} is {d:.3f} units away")
    return out


if __name__ == "__main__":
    with open(sys.argv[1]) as fa, open(sys.argv[2]) as fb:
        found = differences(json.load(fa), json.load(fb))
    for line in found[:20]:
        print(line)
    sys.exit(1 if found else 0)
