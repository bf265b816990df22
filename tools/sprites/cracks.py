"""Cracks and chips laid over an intact drawing for its cracked variant."""

import math

from svg import clip_polygon, clip_segment, polygon_area, rect_pts, taper_polygon

CRACK = "#1e1410"
LIP = "#ffffff"
MAX_CRACK = 320.0  # px; large objects get more cracks, not longer ones


def _as_poly(region):
    if len(region) == 4 and not isinstance(region[0], tuple):
        x, y, w, h = region
        return rect_pts(x, y, w, h)
    return list(region)


def chipped_silhouette(W, H, rng, corners):
    """The box 0..W x 0..H with some corners cut off (stays convex)."""
    k = min(W, H)
    order = [0, 1, 2, 3]
    # deterministic shuffle
    for i in range(3, 0, -1):
        j = rng.int(0, i)
        order[i], order[j] = order[j], order[i]
    cut = set(order[:corners])
    pts = []
    box = [(0, 0), (W, 0), (W, H), (0, H)]
    for i, (x, y) in enumerate(box):
        if i not in cut:
            pts.append((x, y))
            continue
        a = k * rng.uniform(0.22, 0.4)
        b = k * rng.uniform(0.22, 0.4)
        sx = 1 if x == 0 else -1
        sy = 1 if y == 0 else -1
        # keep polygon order clockwise: previous edge then next edge
        first = (x, y + sy * b) if i in (0, 2) else (x + sx * a, y)
        second = (x + sx * a, y) if i in (0, 2) else (x, y + sy * b)
        mid = (x + sx * a * 0.45, y + sy * b * 0.45)  # slightly rounded bite, still convex
        pts += [first, mid, second]
    return pts


def _walk(start, angle, length, rng, step):
    """A jagged path that wanders around its starting direction."""
    pts = [start]
    x, y = start
    heading = angle
    n = max(3, int(length / step))
    for _ in range(n):
        angle = angle * 0.6 + heading * 0.4 + rng.uniform(-0.55, 0.55)
        d = step * rng.uniform(0.7, 1.3)
        x += math.cos(angle) * d
        y += math.sin(angle) * d
        pts.append((x, y))
    return pts, angle


def _edge_start(poly, rng):
    """A random point on the region's outline and the inward direction."""
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    lengths = [math.dist(poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly))]
    t = rng.uniform(0, sum(lengths))
    for i, ln in enumerate(lengths):
        if t <= ln or i == len(lengths) - 1:
            a, b = poly[i], poly[(i + 1) % len(poly)]
            f = t / ln if ln else 0
            x, y = a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f
            break
        t -= ln
    return (x, y), math.atan2(cy - y, cx - x) + rng.uniform(-0.5, 0.5)


def _draw_crack(s, pts, width, region, colour):
    body = clip_polygon(taper_polygon(pts, width, 0.8), region)
    if len(body) >= 3 and polygon_area(body) > 1:
        s.poly(body, colour, op=0.9)
    # a thin lit lip on the lower right side of the crack
    for a, b in zip(pts, pts[1:]):
        seg = clip_segment((a[0] + 1.6, a[1] + 1.6), (b[0] + 1.6, b[1] + 1.6), region)
        if seg:
            s.line(seg[0][0], seg[0][1], seg[1][0], seg[1][1], LIP, 1.2, sop=0.45)


def _chip(s, region, rng, colour, line):
    """A shallow bite out of the region's edge, showing darker material."""
    poly = region
    (x, y), ang = _edge_start(poly, rng)
    size = min(18.0, max(6.0, math.sqrt(polygon_area(poly)) * 0.12))
    pts = []
    n = 6
    for i in range(n):
        a = ang + math.pi * (i / (n - 1) - 0.5) * 1.6
        r = size * rng.uniform(0.55, 1.0)
        pts.append((x + math.cos(a) * r, y + math.sin(a) * r))
    pts = [(x - math.cos(ang) * size, y - math.sin(ang) * size)] + pts
    body = clip_polygon(pts, poly)
    if len(body) >= 3 and polygon_area(body) > 4:
        s.poly(body, colour, op=0.85, stroke=line, sw=1.5, sop=0.8)


def shatter(s, region, rng, colour="#e8f4ff"):
    """A spider-web break in a screen or pane: radial cracks and rings."""
    xs = [p[0] for p in region]
    ys = [p[1] for p in region]
    cx = min(xs) + (max(xs) - min(xs)) * rng.uniform(0.3, 0.7)
    cy = min(ys) + (max(ys) - min(ys)) * rng.uniform(0.3, 0.6)
    reach = math.hypot(max(xs) - min(xs), max(ys) - min(ys))
    n = rng.int(7, 10)
    spokes = []
    for i in range(n):
        a = 2 * math.pi * (i + rng.uniform(-0.3, 0.3)) / n
        pts, _ = _walk((cx, cy), a, reach * rng.uniform(0.35, 0.7), rng, max(6.0, reach / 14))
        spokes.append(pts)
        body = clip_polygon(taper_polygon(pts, 3.2, 0.8), region)
        if len(body) >= 3:
            s.poly(body, colour, op=0.85)
    for ring in (0.25, 0.55):
        pts = []
        for sp in spokes:
            k = min(len(sp) - 1, max(1, int(len(sp) * ring)))
            pts.append(sp[k])
        for a, b in zip(pts, pts[1:] + pts[:1]):
            seg = clip_segment(a, b, region)
            if seg:
                s.line(seg[0][0], seg[0][1], seg[1][0], seg[1][1], colour, 1.6, sop=0.75)
    s.circle(cx, cy, 5, colour, op=0.9)


def overlay(s, regions, rng, silhouette=None, n=None, width=7.0, chips=None, chip_colour="#3a2a22",
            shatter_region=None, crack_colour=None):
    """Draws cracks and chips over the given solid regions."""
    if shatter_region is not None:
        shatter(s, _as_poly(shatter_region), rng)
    line = crack_colour or CRACK
    polys = [_as_poly(r) for r in regions]
    if silhouette:
        polys = [clip_polygon(p, silhouette) for p in polys]
    polys = [p for p in polys if len(p) >= 3 and polygon_area(p) > 20]
    if not polys:
        return
    areas = [polygon_area(p) for p in polys]
    total = sum(areas)
    big = math.sqrt(max(areas))
    if n is None:
        n = max(2, min(9, int(math.sqrt(total) / 70) + 2))

    def pick():
        t = rng.uniform(0, total)
        for p, a in zip(polys, areas):
            if t <= a:
                return p
            t -= a
        return polys[-1]

    for _ in range(n):
        region = pick()
        span = math.sqrt(polygon_area(region))
        start, ang = _edge_start(region, rng)
        length = min(MAX_CRACK, span * rng.uniform(0.6, 1.1))
        step = max(6.0, min(22.0, span / 6))
        w = max(2.5, min(width, width * span / max(big, 1) * 1.3))
        pts, _ = _walk(start, ang, length, rng, step)
        _draw_crack(s, pts, w, region, line)
        if len(pts) > 3 and rng.chance(0.8):
            k = rng.int(1, len(pts) - 2)
            side = 1 if rng.chance(0.5) else -1
            bpts, _ = _walk(pts[k], ang + side * rng.uniform(0.6, 1.1), length * 0.45, rng, step)
            _draw_crack(s, bpts, w * 0.6, region, line)
    if chips is None:
        chips = max(1, n // 2 + 1)
    for _ in range(chips):
        _chip(s, pick(), rng, chip_colour, line)
