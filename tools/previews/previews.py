#!/usr/bin/env python3
"""Map preview pictures for the main menu and the map chooser, drawn from the
built-in map files: the game's daytime sky with a few clouds, a distant skyline, the
ground, and every block of the map as its rotated rectangle in its material's colour.

    python3 tools/previews/previews.py            writes the previews
    python3 tools/previews/previews.py --check    exit 1 unless the committed files match

For map n (1 ... 20, from assets/MapJson/map<n>.json) it writes
    assets/UIResources/MapPreviewArt/Map<n>.svg   the picture (sprite "UIResources/MapPreviewArt/Map<n>")
    assets/UIResources/MapPreview/Map<n>.json     the preview template the menu shows
Map titles come from tools/maps/SUMMARY.md ("Map <n>" when missing).
Python 3, standard library only; block sizes and materials from tools/maps.
"""

import argparse
import json
import math
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import generated  # noqa: E402
sys.path.insert(0, os.path.join(ROOT, "tools", "maps"))

import kinds  # noqa: E402
import mapfile  # noqa: E402
import validate  # noqa: E402

MAP_COUNT = 20
WIDTH, HEIGHT = 576, 324  # picture size in pixels (16:9)
GROUND_PX = 52            # height of the ground band
MARGIN_X = 18

MATERIAL = {
    "brick": "#b4553c", "stone": "#8c887e", "concrete": "#c4c0b6", "timber": "#96683a",
    "glass": "#8ccde6", "steel": "#5c626e", "container": "#3c9696", "furniture": "#7a4e28",
    "small": "#dc78aa", "machine": "#8c5ac8", "fuel": "#e6781e", "cable": "#1e1e1e",
    "carpart": "#e6c828", "car": "#2a5ac8",
}
KIND = {
    "TemperedGlass": "#4696a0", "RedIronPillar": "#aa3228", "EliteRedIron": "#961e1e",
    "GreenContainer": "#3c8c46", "PurpleContainer": "#784696", "TurquoiseContainer": "#32aaaa",
    "Light": "#fadc5a", "LEDLight": "#f0f0c8", "Gas": "#f0961e", "Petro": "#d2281e",
    "RedCable": "#c81e1e", "SedanTire": "#191919", "WoodenDoor": "#643c1e",
}


def darker(hex_colour, f=0.6):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def titles():
    out = {}
    try:
        with open(os.path.join(ROOT, "tools", "maps", "SUMMARY.md"), encoding="utf-8") as f:
            for line in f:
                m = re.match(r"\|\s*map(\d+)\.json\s*\|\s*([^|]+?)\s*\|", line)
                if m:
                    out[int(m.group(1))] = m.group(2)
    except OSError:
        pass
    return out


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def svg(records, number):
    boxes = [(r["iD"], validate.record_box(r)) for r in records if r["iD"] in kinds.KINDS]
    ground = mapfile.GROUND_RECORD_Y
    if boxes:
        x0 = min(b.x0 for _, b in boxes)
        x1 = max(b.x1 for _, b in boxes)
        top = max(b.y1 for _, b in boxes)
    else:
        x0, x1, top = -50.0, 50.0, ground + 20
    span_x = max(x1 - x0, 1.0)
    span_y = max(top - ground, 1.0)
    sky_h = HEIGHT - GROUND_PX
    scale = min((WIDTH - 2 * MARGIN_X) / span_x, (sky_h - 40) / span_y)
    ox = (WIDTH - span_x * scale) / 2 - x0 * scale

    def px(x, y):
        return ox + x * scale, sky_h - (y - ground) * scale

    rng = random.Random(1000 + number)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (WIDTH, HEIGHT, WIDTH, HEIGHT)]
    # The game's own daylight: its sky gradient, its two skyline strips and its soil
    # (tools/sprites/scene.py), with a few clouds.
    out.append('<defs>'
               '<linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">'
               '<stop offset="0%" stop-color="#3f78c8"/><stop offset="55%" stop-color="#86b8e6"/>'
               '<stop offset="85%" stop-color="#cfe6f4"/><stop offset="100%" stop-color="#f4ead6"/>'
               '</linearGradient>'
               '<linearGradient id="ground" x1="0%" y1="0%" x2="0%" y2="100%">'
               '<stop offset="0%" stop-color="#7a5535"/><stop offset="100%" stop-color="#5a3c24"/>'
               '</linearGradient></defs>')
    out.append('<rect x="0" y="0" width="%d" height="%d" fill="url(#sky)"/>' % (WIDTH, HEIGHT))
    clouds = []
    for _ in range(rng.randint(2, 4)):
        cx, cy, r = rng.uniform(0.05, 0.95) * WIDTH, rng.uniform(0.08, 0.4) * sky_h, rng.uniform(8, 14)
        for dx, dy, k in ((-1.1, 0.25, 0.7), (0, 0, 1), (1.1, 0.2, 0.75), (0.5, 0.45, 0.8), (-0.5, 0.45, 0.8)):
            clouds.append('<circle cx="%s" cy="%s" r="%s"/>' % (fmt(cx + dx * r), fmt(cy + dy * r), fmt(r * k)))
    out.append('<g fill="#ffffff" opacity="0.9">%s</g>' % "".join(clouds))
    # Distant skyline: two rows of towers, the far one paler.
    for colour, hmin, hmax, opacity in (("#9fb6cf", 24, 90, 0.55), ("#5f7590", 14, 56, 0.55)):
        x = -10.0
        parts = []
        while x < WIDTH + 10:
            w = rng.uniform(14, 40)
            h = rng.uniform(hmin, hmax)
            parts.append('<rect x="%s" y="%s" width="%s" height="%s"/>' % (fmt(x), fmt(sky_h - h), fmt(w + 1), fmt(h)))
            x += w + rng.uniform(0, 6)
        out.append('<g fill="%s" opacity="%s">%s</g>' % (colour, opacity, "".join(parts)))
    # The map's blocks, back layers first so furniture sits in front of walls.
    order = {"building1": 0, "decorate": 1, "building2": 2, "vehicle": 3}
    outline_w = max(0.4, min(1.2, scale * 0.12))
    for kind, b in sorted(boxes, key=lambda kb: order.get(kinds.layer(kb[0]), 1)):
        colour = KIND.get(kind, MATERIAL.get(kinds.material(kind), "#999999"))
        pts = " ".join("%s,%s" % tuple(fmt(v) for v in px(*p)) for p in b.corners)
        out.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s"/>'
                   % (pts, colour, darker(colour), fmt(outline_w)))
    out.append('<rect x="0" y="%d" width="%d" height="%d" fill="url(#ground)"/>' % (sky_h, WIDTH, GROUND_PX))
    out.append('<rect x="0" y="%d" width="%d" height="3" fill="#8a8a8a"/>' % (sky_h, WIDTH))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def template(number, title):
    rect = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    caption = {
        "name": "Caption",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
             "anchoredPosition": [0, 0], "sizeDelta": [0, 64]},
            {"type": "Panel", "color": [0.03, 0.04, 0.08, 0.72], "cornerRadius": 0},
        ],
        "children": [
            {"name": "Number",
             "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                  "anchoredPosition": [16, 0], "sizeDelta": [64, 46]},
                 {"type": "Panel", "color": [0.96, 0.62, 0.16, 1], "cornerRadius": 12}],
             "children": [
                 {"name": "NumberText",
                  "components": [dict(rect),
                                 {"type": "Text", "text": str(number), "fontSize": 32, "bold": True,
                                  "color": [0.1, 0.07, 0.03, 1]}]}]},
            {"name": "Title",
             "components": [
                 {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 0.5],
                  "anchoredPosition": [96, 0], "sizeDelta": [-112, 0]},
                 {"type": "Text", "text": title, "fontSize": 32, "alignment": "left",
                  "color": [0.95, 0.96, 1, 1]}]},
        ],
    }
    node = {
        "name": "Map%d" % number,
        "components": [dict(rect),
                       {"type": "Image", "sprite": "UIResources/MapPreviewArt/Map%d" % number,
                        "raycastTarget": False}],
        "children": [caption],
    }
    return json.dumps(node, indent=1) + "\n"


def outputs():
    names = titles()
    files = {}
    for n in range(1, MAP_COUNT + 1):
        path = os.path.join(ROOT, "assets", "MapJson", "map%d.json" % n)
        with open(path, encoding="utf-8") as f:
            records = mapfile.parse(f.read())
        files["assets/UIResources/MapPreviewArt/Map%d.svg" % n] = svg(records, n)
        files["assets/UIResources/MapPreview/Map%d.json" % n] = template(n, names.get(n, "Map %d" % n))
    return files


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = ap.parse_args(argv[1:])
    files = outputs()
    if args.check:
        stale = generated.stale_files(ROOT, files)
        for rel in stale:
            print("out of date: %s" % rel)
        return 1 if stale else 0
    generated.write_files(ROOT, files)
    print("wrote %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
