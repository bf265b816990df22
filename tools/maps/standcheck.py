#!/usr/bin/env python3
"""Runs the Box2D stand check (standcheck.cpp) on map files: every block
awake from the start, suggested material densities and break limits.

    python3 tools/maps/standcheck.py [--seconds 30] assets/MapJson/map3.json ...

Reports per map the largest displacement, how many blocks moved more than
0.05 and 0.5 units, and how many joints would have broken. A development
aid: the game's own templates decide the real densities and limits.
"""

import argparse
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kinds  # noqa: E402
import mapfile  # noqa: E402
import validate  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
BUILD = os.path.join(ROOT, "build")
BINARY = os.path.join(BUILD, "map-standcheck")
GRAVITY = 9.81


def ensure_binary():
    # Built against the vendored Box2D by the project's own build.
    if not os.path.exists(os.path.join(BUILD, "CMakeCache.txt")):
        subprocess.check_call(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                               "-DKESTRUNE_TESTS=OFF"])
    subprocess.check_call(["cmake", "--build", BUILD, "--target", "map-standcheck"])


def flatten(records, seconds):
    index = {r["objName"]: i for i, r in enumerate(records)}
    lines = ["seconds %g %d" % (seconds, len(records))]
    off = mapfile.BUILT_IN_OFFSET_Y
    for r in records:
        b = validate.record_box(r)
        mat = kinds.material(r["iD"])
        dens = kinds.DENSITY[mat]
        # Break limits belong to the template, so they follow the unscaled
        # block; the body's mass follows the scaled one.
        w, h = kinds.size(r["iD"])
        weight = dens * w * h * GRAVITY
        length = max(w, h)
        bf, bt = kinds.BREAK[mat]
        p = index.get(r["connectedRbName"], -1) if r["connectedRbName"] else -1
        if p >= 0:
            ax, ay = validate.anchor_world(r)
        else:
            ax, ay = b.cx, b.y0
        lines.append("%r %r %r %r %r %r %d %r %r %r %r" % (
            b.hw, b.hh, b.cx, b.cy + off, math.radians(b.angle), dens, p, ax, ay + off,
            bf * weight, bt * weight * length))
    return "\n".join(lines) + "\n"


def run(path, seconds, verbose=False):
    with open(path, encoding="utf-8") as f:
        records = mapfile.parse(f.read())
    out = subprocess.run([BINARY], input=flatten(records, seconds), capture_output=True, text=True, check=True).stdout
    moved = []
    broken = 0
    breaks = []
    for line in out.splitlines():
        parts = line.split()
        if parts[0] == "moved":
            moved.append((float(parts[2]), int(parts[1]), float(parts[4]), float(parts[5])))
        elif parts[0] == "broken":
            broken = int(parts[1])
        elif parts[0] == "break":
            breaks.append(line)
    moved.sort(reverse=True)
    worst = moved[0]
    r = records[worst[1]]
    print("%s: max move %.3f (%s %s), >0.05: %d, >0.5: %d, joints broken: %d"
          % (os.path.basename(path), worst[0], r["objName"], r["iD"],
             sum(1 for m in moved if m[0] > 0.05), sum(1 for m in moved if m[0] > 0.5), broken))
    if verbose:
        for d, i, dx, dy in moved[:12]:
            rr = records[i]
            print("    moved %.3f (%.3f, %.3f) %s %s at (%.2f, %.2f) partner %s"
                  % (d, dx, dy, rr["objName"], rr["iD"], rr["pos"]["x"], rr["pos"]["y"], rr["connectedRbName"]))
    for line in breaks[:10]:
        i = int(line.split()[1])
        print("   ", line, records[i]["objName"], records[i]["iD"])
    return broken == 0 and worst[0] <= 0.5


def main(argv):
    ap = argparse.ArgumentParser(description="Box2D stand check of map files.")
    ap.add_argument("--seconds", type=float, default=30.0)
    ap.add_argument("-v", "--verbose", action="store_true")
    ap.add_argument("maps", nargs="+")
    args = ap.parse_args(argv[1:])
    ensure_binary()
    ok = True
    for p in args.maps:
        ok = run(p, args.seconds, args.verbose) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
