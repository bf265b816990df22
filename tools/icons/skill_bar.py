#!/usr/bin/env python3
"""Writes the skill bar template and the attack circle template.

    python3 tools/icons/skill_bar.py            # write assets/UIResources/SkillBar.json
                                                #   and assets/UIResources/AttackCircle.json
    python3 tools/icons/skill_bar.py --check    # compare with the files on disk

The bar sits in the bottom-left corner of the 1820 x 1080 reference screen, one strip
124 units high: the five category tags (572 units wide, so a closed bar leaves the
middle of the view free), and the open tag's panel of skill buttons to their right
(at most 844 units more). Every skill has a button (named "<SkillID>SkillButton", except
the required "GBU57SkillButton") with its icon, and every tag and skill button has a
hidden "select" highlight ring. Standard library only.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

# (tag node, panel node, label, tag icon, button colour, skills in panel order)
TAGS = [
    ("CaterogyExplosives", "tag_bomb_skill_bt", "Bombs", "Explosives", [0.45, 0.27, 0.13, 1],
     ["GBU_57", "atomBomb", "ClusterBomb", "C4", "rpg", "CruiseMissile", "rocketArtillery"]),
    ("CaterogyNature", "tag_nature_skill_bt", "Nature", "Nature", [0.16, 0.38, 0.22, 1],
     ["Tornado", "Quake", "Gozilla", "Volcano", "Thunder", "Ice", "Fire", "Meteorite"]),
    ("CaterogyEvil", "tag_evil_skill_bt", "Monsters", "Creatures", [0.46, 0.15, 0.16, 1],
     ["Dragon", "Worm", "NutOfVines"]),
    ("CaterogySupernatural", "tag_supernatural_skill_bt", "Mystic", "Supernatural", [0.30, 0.20, 0.48, 1],
     ["BlackHole", "GravityEffect", "Teleport", "Laser", "ToiletMotherShip"]),
    ("CaterogyMilitary", "tag_military_skill_bt", "Military", "Military", [0.28, 0.33, 0.18, 1],
     ["A10Warthog", "C130Hercules", "Tank", "DroneBomb", "AH64Apache", "K300PBastion"]),
]

BUTTON_NAMES = {"GBU_57": "GBU57SkillButton"}  # required names; C4 gives "C4SkillButton" anyway

BAR_HEIGHT = 124
TAG_CELL, TAG_SPACING, TAG_PADDING = 104, 8, 10
SKILL_CELL, SKILL_SPACING, SKILL_PADDING_X = 96, 8, 10
GAP = 14
BOTTOM_MARGIN = 14
SIDE_MARGIN = 16
PANEL_COLOR = [0.07, 0.09, 0.13, 0.86]
SKILL_BUTTON_COLOR = [0.20, 0.25, 0.33, 1]
LABEL_COLOR = [0.96, 0.96, 0.92, 1]


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def stretch(inset, offset=(0, 0)):
    """Fills the parent, `inset` units smaller on every side (negative: larger)."""
    return rect([0, 0], [1, 1], [0.5, 0.5], list(offset), [-2 * inset, -2 * inset])


def icon(sprite, inset, offset=(0, 0)):
    return {"name": "Icon",
            "components": [stretch(inset, offset),
                           {"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": False}]}


def select_ring(grow):
    return {"name": "select", "active": False,
            "components": [stretch(-grow),
                           {"type": "Image", "sprite": "UIResources/SkillBarArt/selectRing", "raycastTarget": False}]}


def tag_button(name, label, tag_icon, color):
    return {"name": name,
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [TAG_CELL, TAG_CELL]),
                           {"type": "Button", "color": color, "cornerRadius": 24}],
            "children": [
                {"name": "Icon",
                 "components": [rect([0, 0], [1, 1], [0.5, 0.5], [0, 9], [-30, -40]),
                                {"type": "Image", "sprite": f"UIResources/TagIcons/{tag_icon}",
                                 "preserveAspect": True, "raycastTarget": False}]},
                {"name": "Label",
                 "components": [rect([0, 0], [1, 0], [0.5, 0], [0, 5], [0, 24]),
                                {"type": "Text", "text": label, "fontSize": 18, "bold": True,
                                 "color": LABEL_COLOR}]},
                select_ring(8),
            ]}


def skill_button(skill):
    return {"name": BUTTON_NAMES.get(skill, f"{skill}SkillButton"),
            "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [SKILL_CELL, SKILL_CELL]),
                           {"type": "Button", "color": SKILL_BUTTON_COLOR, "cornerRadius": 22},
                           {"type": "SkillButton", "_skillID": skill}],
            "children": [icon(f"UIResources/SkillIcons/{skill}", 8), select_ring(7)]}


def grid_width(count, cell, spacing, padding):
    return count * cell + (count - 1) * spacing + 2 * padding


def skill_bar():
    tags_width = grid_width(len(TAGS), TAG_CELL, TAG_SPACING, TAG_PADDING)
    widest = max(len(t[5]) for t in TAGS)
    panels_width = grid_width(widest, SKILL_CELL, SKILL_SPACING, SKILL_PADDING_X)
    panels = []
    for _, panel, _, _, _, skills in TAGS:
        width = grid_width(len(skills), SKILL_CELL, SKILL_SPACING, SKILL_PADDING_X)
        panels.append({
            "name": panel,
            "components": [
                rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [width, BAR_HEIGHT]),
                {"type": "Panel", "color": PANEL_COLOR, "cornerRadius": 28},
                {"type": "GridLayout", "cellSize": [SKILL_CELL, SKILL_CELL], "spacing": [SKILL_SPACING, 0],
                 "padding": [SKILL_PADDING_X, (BAR_HEIGHT - SKILL_CELL) // 2], "columns": len(skills),
                 "alignment": "middleCenter"},
            ],
            "children": [skill_button(s) for s in skills]})
    return {
        "name": "SkillBar",
        "components": [
            rect([0, 0], [0, 0], [0, 0], [SIDE_MARGIN, BOTTOM_MARGIN], [tags_width + GAP + panels_width, BAR_HEIGHT]),
            {"type": "TagSkillManager"},
        ],
        "children": [
            {"name": "changerTagHolder",
             "components": [
                 rect([0, 0.5], [0, 0.5], [0, 0.5], [0, 0], [tags_width, BAR_HEIGHT]),
                 {"type": "Panel", "color": PANEL_COLOR, "cornerRadius": 28},
                 {"type": "GridLayout", "cellSize": [TAG_CELL, TAG_CELL], "spacing": [TAG_SPACING, 0],
                  "padding": [TAG_PADDING, (BAR_HEIGHT - TAG_CELL) // 2], "columns": len(TAGS),
                  "alignment": "middleCenter"},
             ],
             "children": [tag_button(t[0], t[2], t[3], t[4]) for t in TAGS]},
            {"name": "changerSkillHolder",
             "components": [rect([0, 0.5], [0, 0.5], [0, 0.5], [tags_width + GAP, 0], [panels_width, BAR_HEIGHT])],
             "children": panels},
        ],
    }


def attack_circle():
    return {
        "name": "attackCircle", "active": False,
        "components": [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [150, 150])],
        "children": [{"name": "attackCircleImage",
                      "components": [stretch(0),
                                     {"type": "Image", "sprite": "UIResources/SkillBarArt/attackCircle",
                                      "raycastTarget": False}]}],
    }


def write_json(value, indent=0):
    """JSON with one component or node per line group, short lists kept on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if all(not isinstance(v, (dict, list)) or _flat(v) for v in value.values()) and len(json.dumps(value)) < 100:
            return json.dumps(value)
        items = [f'{pad}  {json.dumps(k)}: {write_json(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}" + ("\n" if indent == 0 else "")
    if isinstance(value, list):
        if _flat(value):
            return json.dumps(value)
        items = [f"{pad}  {write_json(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def _flat(v):
    return isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=ASSETS)
    ap.add_argument("--check", action="store_true", help="report files that differ, write nothing")
    args = ap.parse_args()
    files = {"UIResources/SkillBar.json": write_json(skill_bar()),
             "UIResources/AttackCircle.json": write_json(attack_circle())}
    differ = []
    for rel, text in files.items():
        path = os.path.join(args.out, rel)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except FileNotFoundError:
                same = False
            if not same:
                differ.append(rel)
                print(f"differs: {rel}")
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    if args.check:
        return 1 if differ else 0
    print(f"{len(files)} templates written under {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
