#!/usr/bin/env python3
"""Writes every block, piece, ground and background sprite as SVG.

    python3 tools/sprites/generate.py            # write into assets/
    python3 tools/sprites/generate.py --check    # compare with the files on disk
    python3 tools/sprites/generate.py --out DIR  # write somewhere else
    python3 tools/sprites/generate.py --only NAME [--only NAME ...]

Standard library only; the output depends on nothing but this folder.
"""

import argparse
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

import registry  # noqa: E402
import structural  # noqa: E402,F401
import furniture  # noqa: E402,F401
import household  # noqa: E402,F401
import machines  # noqa: E402,F401
import vehicles  # noqa: E402,F401
import pieces  # noqa: E402,F401
import scene  # noqa: E402,F401
import creatures  # noqa: E402,F401
import people  # noqa: E402,F401

ALLOWED_TAGS = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
                "linearGradient", "radialGradient", "stop"}


def lint(name, text):
    """Refuses anything the game's SVG rasteriser would not draw."""
    tags = set(re.findall(r"<\s*([A-Za-z]+)", text))
    bad = tags - ALLOWED_TAGS
    if bad:
        raise ValueError(f"{name}: unsupported elements {sorted(bad)}")
    if "class=" in text or "<style" in text:
        raise ValueError(f"{name}: style sheets are not supported")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets")))
    ap.add_argument("--check", action="store_true", help="report files that differ, write nothing")
    ap.add_argument("--only", action="append", help="generate only sprites with this name")
    ap.add_argument("--layout", action="store_true", help="print where the car part sprites sit, as JSON")
    args = ap.parse_args()

    if args.layout:
        print(json.dumps(vehicles.layout(), indent=1))
        return 0

    counts = {}
    differ = []
    for folder, name, render in registry.SPRITES:
        if args.only and name not in args.only:
            continue
        text = render()
        lint(name, text)
        path = os.path.join(args.out, folder, name + ".svg")
        counts[folder] = counts.get(folder, 0) + 1
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        differ.append(path)
            except OSError:
                differ.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    for folder in sorted(counts):
        print(f"{counts[folder]:4d}  {folder}")
    print(f"{sum(counts.values()):4d}  total")
    if args.check and differ:
        for p in differ:
            print("differs:", p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
