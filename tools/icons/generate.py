#!/usr/bin/env python3
"""Writes the skill icons, the category tag icons and the skill bar's art as SVG.

    python3 tools/icons/generate.py            # write into assets/UIResources/
    python3 tools/icons/generate.py --check    # compare with the files on disk
    python3 tools/icons/generate.py --out DIR  # write somewhere else

One icon per SkillID name (none excluded), in assets/UIResources/SkillIcons/<name>.svg;
tag icons in UIResources/TagIcons/, the highlight ring and the attack circle in
UIResources/SkillBarArt/. Standard library only.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import icons  # noqa: E402
from svg import Icon  # noqa: E402

# The SkillID names, in value order (1 ... 29).
SKILL_IDS = ["rpg", "atomBomb", "C4", "CruiseMissile", "rocketArtillery", "GBU_57", "ClusterBomb", "Tornado",
             "Quake", "Volcano", "Thunder", "Ice", "Fire", "BlackHole", "Meteorite", "Teleport", "GravityEffect",
             "NutOfVines", "Laser", "Dragon", "Gozilla", "Worm", "ToiletMotherShip", "A10Warthog", "C130Hercules",
             "Tank", "DroneBomb", "AH64Apache", "K300PBastion"]

ALLOWED_TAGS = {"svg", "g", "path", "rect", "circle", "ellipse", "line", "polygon"}


def lint(name, text):
    """Refuses anything the game's SVG rasteriser would not draw."""
    bad = set(re.findall(r"<\s*([A-Za-z]+)", text)) - ALLOWED_TAGS
    if bad:
        raise ValueError(f"{name}: unsupported elements {sorted(bad)}")
    if "rgba(" in text:
        raise ValueError(f"{name}: rgba() colours are not supported")


def outputs():
    missing = [n for n in SKILL_IDS if n not in icons.SKILLS]
    extra = [n for n in icons.SKILLS if n not in SKILL_IDS]
    if missing or extra:
        raise SystemExit(f"icon list differs from the skill ids: missing {missing}, unknown {extra}")
    for name in SKILL_IDS:
        yield f"UIResources/SkillIcons/{name}.svg", icons.SKILLS[name]
    for name, fn in icons.TAGS.items():
        yield f"UIResources/TagIcons/{name}.svg", fn
    for name, fn in icons.ART.items():
        yield f"UIResources/SkillBarArt/{name}.svg", fn


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets")))
    ap.add_argument("--check", action="store_true", help="report files that differ, write nothing")
    args = ap.parse_args()

    differ = []
    count = 0
    for rel, draw in outputs():
        ic = Icon()
        draw(ic)
        text = ic.text()
        lint(rel, text)
        path = os.path.join(args.out, rel)
        count += 1
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        differ.append(rel)
            except FileNotFoundError:
                differ.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if args.check:
        for rel in differ:
            print(f"differs: {rel}")
        print(f"{count} icons checked, {len(differ)} differ")
        return 1 if differ else 0
    print(f"{count} icons written under {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
