#!/usr/bin/env python3
"""Side-view preview of map files as PNG: each block's rectangle filled with
its material's colour and outlined darker, the ground in brown.

    python3 tools/maps/preview.py [-o OUTDIR] [--scale PX_PER_UNIT] MAP.json ...

Writes OUTDIR/<map name>.png (default OUTDIR /tmp/map-previews).
"""

import argparse
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import geometry  # noqa: E402
import kinds  # noqa: E402
import mapfile  # noqa: E402
import validate  # noqa: E402

COLOURS = {
    "brick": (178, 84, 60), "stone": (140, 136, 126), "concrete": (196, 192, 182),
    "timber": (150, 104, 58), "glass": (150, 205, 230), "steel": (92, 98, 110),
    "container": (60, 150, 150), "furniture": (120, 78, 40), "small": (220, 120, 170),
    "machine": (140, 90, 200), "fuel": (230, 120, 20), "cable": (30, 30, 30),
    "carpart": (230, 200, 40), "car": (40, 90, 200),
}
KIND_COLOURS = {
    "TemperedGlass": (70, 150, 160), "RedIronPillar": (170, 50, 40), "EliteRedIron": (150, 30, 30),
    "GreenContainer": (60, 140, 70), "PurpleContainer": (120, 70, 150), "TurquoiseContainer": (50, 170, 170),
    "Light": (250, 220, 90), "LEDLight": (240, 240, 200), "Gas": (240, 150, 30), "Petro": (210, 40, 30),
    "RedCable": (200, 30, 30), "SedanTire": (25, 25, 25), "WoodenDoor": (100, 60, 30),
}
SKY = (214, 230, 242)
GROUND = (110, 84, 58)


class Canvas:
    def __init__(self, w, h, colour):
        self.w, self.h = w, h
        self.rows = [bytearray(bytes(colour) * w) for _ in range(h)]

    def polygon(self, pts, colour):
        """Scanline fill of a convex polygon given in pixel coordinates."""
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.h - 1, int(math.ceil(max(ys))))
        n = len(pts)
        c = bytes(colour)
        for y in range(y0, y1 + 1):
            yc = y + 0.5
            xs = []
            for i in range(n):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            if len(xs) < 2:
                continue
            xa, xb = max(0, int(round(min(xs)))), min(self.w, int(round(max(xs))))
            if xb > xa:
                self.rows[y][xa * 3:xb * 3] = c * (xb - xa)

    def png(self):
        raw = b"".join(b"\x00" + bytes(r) for r in reversed(self.rows))

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def colour_of(kind):
    return KIND_COLOURS.get(kind, COLOURS[kinds.material(kind)])


def render(records, scale, crop=None):
    boxes = [(r["iD"], validate.record_box(r)) for r in records]
    x0 = min(b.x0 for _, b in boxes) - 6
    x1 = max(b.x1 for _, b in boxes) + 6
    if crop:
        x0, x1 = x0 + 6 + crop[0], x0 + 6 + crop[1]
    g = mapfile.GROUND_RECORD_Y
    y0, y1 = g - 3, max(max(b.y1 for _, b in boxes) + 4, g + 40)
    w, h = int((x1 - x0) * scale), int((y1 - y0) * scale)
    cv = Canvas(w, h, SKY)

    def px(x, y):
        return ((x - x0) * scale, (y - y0) * scale)

    cv.polygon([px(x0, y0), px(x1, y0), px(x1, g), px(x0, g)], GROUND)
    inset = 0.6 / scale * 2
    for kind, b in boxes:
        col = colour_of(kind)
        dark = tuple(int(c * 0.55) for c in col)
        cv.polygon([px(*p) for p in b.corners], dark)
        if b.hw > inset * 1.5 and b.hh > inset * 1.5:
            inner = geometry.Box(b.cx, b.cy, b.hw - inset, b.hh - inset, b.angle)
            cv.polygon([px(*p) for p in inner.corners], col)
    return cv.png()


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("-o", "--out", default="/tmp/map-previews")
    ap.add_argument("--scale", type=float, default=5.0, help="pixels per world unit")
    ap.add_argument("--crop", help="X0,X1: only this range, measured from the left end of the map")
    ap.add_argument("maps", nargs="+")
    args = ap.parse_args(argv[1:])
    os.makedirs(args.out, exist_ok=True)
    for path in args.maps:
        with open(path, encoding="utf-8") as f:
            records = mapfile.parse(f.read())
        out = os.path.join(args.out, os.path.splitext(os.path.basename(path))[0] + ".png")
        with open(out, "wb") as f:
            crop = tuple(float(v) for v in args.crop.split(",")) if args.crop else None
            f.write(render(records, args.scale, crop))
        print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
