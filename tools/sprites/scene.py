"""The ground segments and the background: sky, clouds (a strip and single ones) and
two skyline strips.

Every strip tiles horizontally: wavy edges use whole periods over the
sprite's width, and anything that crosses the left or right edge is drawn a
second time one width over.
"""

import math

from registry import sprite
from style import STONE
from svg import darken, lighten, mix

G = "Texture/Ground"
BG = "Texture/Background"


def wave(W, x, parts):
    """A periodic offset at x: parts are (amplitude, whole periods, phase)."""
    return sum(a * math.sin(2 * math.pi * n * x / W + p) for a, n, p in parts)


def band(W, y_top, y_bot, parts_top, parts_bot, step=20):
    """A polygon between two periodic wavy lines spanning the full width."""
    top = [(x, y_top + wave(W, x, parts_top)) for x in range(0, W + 1, step)]
    bot = [(x, y_bot + wave(W, x, parts_bot)) for x in range(W, -1, -step)]
    return top + bot


def wrapped(s, W, x, draw):
    """Calls draw(x) and again one width over if it could cross an edge."""
    draw(x)
    if x < 120:
        draw(x + W)
    if x > W - 120:
        draw(x - W)


def pebble(s, x, y, rx, ry, colour):
    s.ellipse(x, y, rx, ry, colour, stroke=darken(colour, 0.45), sw=2)
    s.ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.45, ry * 0.35, lighten(colour, 0.35))


def earth(s, rng, top):
    """Soil, clay and rock layers below y = top, tileable."""
    W, H = s.W, s.H
    soil = s.linear([(0, "#7a5535"), (1, "#5a3c24")], 0, top, 0, top + 520, user=True)
    s.rect(0, top, W, H - top, soil)
    clay = band(W, top + 420, H, [(22, 2, 0.5), (10, 5, 1.3)], [(0, 1, 0)])
    s.poly(clay, "#8a5a3a")
    s.poly(band(W, top + 420, top + 440, [(22, 2, 0.5), (10, 5, 1.3)], [(22, 2, 0.5), (10, 5, 1.3)]), "#a06a44", op=0.7)
    rock = band(W, top + 720, H, [(30, 3, 2.0), (12, 7, 0.2)], [(0, 1, 0)])
    s.poly(rock, "#5d5a55")
    s.poly(band(W, top + 720, top + 736, [(30, 3, 2.0), (12, 7, 0.2)], [(30, 3, 2.0), (12, 7, 0.2)]), "#7a7770", op=0.8)
    # strata streaks
    for k in range(14):
        y = top + 60 + k * 70
        s.polyline([(x, y + wave(W, x, [(6, 3, k), (3, 8, k * 0.7)])) for x in range(0, W + 1, 40)],
                   "#000000", 2, sop=0.12)
    # pebbles in the soil, boulders in the rock
    for _ in range(70):
        x = rng.uniform(0, W)
        y = rng.uniform(top + 60, top + 700)
        r = rng.uniform(5, 14)
        c = mix("#9a8a78", "#6a5a4a", rng.random())
        wrapped(s, W, x, lambda xx: pebble(s, xx, y, r * 1.3, r, c))
    for _ in range(26):
        x = rng.uniform(0, W)
        y = rng.uniform(top + 780, H - 30)
        r = rng.uniform(22, 48)
        c = mix(STONE.base, STONE.dark, rng.random())
        wrapped(s, W, x, lambda xx: pebble(s, xx, y, r * 1.4, r, c))
    # roots hanging from the surface
    for _ in range(18):
        x = rng.uniform(0, W)
        depth = rng.uniform(60, 180)

        def root(xx, depth=depth):
            pts = [(xx + 6 * math.sin(t * 1.3), top + 20 + depth * t / 6) for t in range(7)]
            s.polyline(pts, "#3e2a1a", 3, sop=0.8)
            s.polyline([(pts[3][0], pts[3][1]), (pts[3][0] + 14, pts[3][1] + 24)], "#3e2a1a", 2, sop=0.8)
        wrapped(s, W, x, root)
    # darker speckle
    for _ in range(500):
        x, y = rng.uniform(0, W), rng.uniform(top + 30, H)
        r = rng.uniform(1, 2.5)
        c = "#2a1c10" if rng.chance(0.6) else "#b89a7a"
        wrapped(s, W, x, lambda xx: s.circle(xx, y, r, c, op=0.5))


@sprite(G, "GroundGrass", 20, 12)
def ground_grass(s, rng):
    """A tileable segment of diggable ground with a grassy surface at its top edge."""
    W = s.W
    earth(s, rng, 30)
    # turf: a green band whose upper edge is the top of the sprite
    s.rect(0, 0, W, 34, "#4f9a3c")
    s.poly(band(W, 30, 44, [(0, 1, 0)], [(5, 9, 0.4), (3, 23, 1.1)]), "#3d7f2e")
    s.rect(0, 0, W, 6, "#74bd5a")
    for k in range(W // 7):
        x = k * 7 + rng.uniform(-2, 2)
        h = rng.uniform(10, 26)
        tip = rng.uniform(-4, 4)
        c = "#2f6f24" if k % 3 else "#8ad06a"
        wrapped(s, W, x, lambda xx: s.poly([(xx - 3, 34), (xx + 3, 34), (xx + tip, 34 - h)], c, op=0.9))
    for _ in range(24):
        x = rng.uniform(0, W)
        c = rng.choice(("#ffffff", "#ffd23a", "#ff8ab0"))
        wrapped(s, W, x, lambda xx: s.circle(xx, rng.uniform(10, 24), 3, c))


@sprite(G, "GroundStreet", 20, 12)
def ground_street(s, rng):
    """A tileable segment of ground under a city street: asphalt over gravel."""
    W = s.W
    earth(s, rng, 90)
    # gravel bed
    s.rect(0, 56, W, 40, "#8a8278")
    for _ in range(240):
        x, y = rng.uniform(0, W), rng.uniform(60, 94)
        r = rng.uniform(2, 4.5)
        c = mix("#6a645c", "#b8b0a4", rng.random())
        wrapped(s, W, x, lambda xx: s.circle(xx, y, r, c))
    # asphalt with a painted edge line and a kerb stone every few units
    g = s.linear([(0, "#5a5d62"), (1, "#3a3c40")], 0, 0, 0, 60, user=True)
    s.rect(0, 0, W, 58, g)
    s.rect(0, 0, W, 5, "#8a8e94")
    for _ in range(300):
        x, y = rng.uniform(0, W), rng.uniform(6, 54)
        r = rng.uniform(0.8, 1.8)
        c = "#2a2c30" if rng.chance(0.5) else "#7a7e84"
        wrapped(s, W, x, lambda xx: s.circle(xx, y, r, c, op=0.8))
    for k in range(5):
        x = k * W / 5 + 60
        s.rect(x, 24, 160, 8, "#e8e4d0", op=0.9)
    s.line(0, 58, W, 58, "#26282b", 3)


@sprite(BG, "Sky", 2, 24)
def sky(s, rng):
    """The sky gradient, stretched across the view behind everything."""
    g = s.linear([(0, "#3f78c8"), (0.55, "#86b8e6"), (0.85, "#cfe6f4"), (1, "#f4ead6")], 0, 0, 0, 1)
    s.rect(0, 0, s.W, s.H, g)


@sprite(BG, "Clouds", 24, 5)
def clouds(s, rng):
    """A tileable strip of soft clouds."""
    W, H = s.W, s.H
    for _ in range(9):
        x = rng.uniform(0, W)
        y = rng.uniform(140, H - 120)
        size = rng.uniform(60, 120)

        def cloud(xx, y=y, size=size):
            # opaque puffs: overlapping translucent shapes would show their seams
            puffs = [((k - 2) * size * 0.7, size * (0.55 if k in (0, 4) else 0.85 if k == 2 else 0.7)) for k in range(5)]
            s.ellipse(xx, y + size * 0.42, size * 2.1, size * 0.32, "#c9d9ea")
            for dx, r in puffs:
                s.circle(xx + dx, y + size * 0.25 - r * 0.45, r, "#c9d9ea")
            for dx, r in puffs:
                s.circle(xx + dx - r * 0.08, y + size * 0.2 - r * 0.5, r * 0.92, "#ffffff")
            s.ellipse(xx, y + size * 0.3, size * 1.9, size * 0.22, "#ffffff")

        cloud(x)
        if x < 300:
            cloud(x + W)
        if x > W - 300:
            cloud(x - W)


def single_cloud(s, rng, puffs):
    """One cloud of `puffs` rounded puffs on a flat base, filling the sprite."""
    W, H = s.W, s.H
    base_y = H * 0.78
    left, right = W * 0.08, W * 0.92
    step = (right - left) / (puffs + 1)
    circles = []
    for k in range(puffs):
        x = left + step * (k + 1) + rng.uniform(-0.15, 0.15) * step
        middle = 1 - abs((k + 0.5) / puffs - 0.5) * 1.4
        r = H * rng.uniform(0.26, 0.34) * (0.7 + 0.5 * middle)
        circles.append((x, base_y - r * 0.55, r))
    # shade first, light on top (opaque shapes: translucent overlaps would show seams)
    s.ellipse(W / 2, base_y, (right - left) / 2, H * 0.13, "#c9d9ea")
    for x, y, r in circles:
        s.circle(x, y + r * 0.12, r, "#c9d9ea")
    for x, y, r in circles:
        s.circle(x - r * 0.06, y, r * 0.93, "#ffffff")
    s.ellipse(W / 2, base_y - H * 0.05, (right - left) / 2 * 0.92, H * 0.1, "#ffffff")


# Single clouds for the drifting sky (CloudSky): short and long ones.
for _name, _w, _h, _puffs in (("Cloud1", 6, 2.5, 3), ("Cloud2", 9, 3, 5), ("Cloud3", 12, 3.5, 6),
                              ("Cloud4", 7.5, 3, 4)):
    sprite(BG, _name, _w, _h)(lambda s, rng, p=_puffs: single_cloud(s, rng, p))


def skyline(s, rng, base, light, windows, min_h, max_h, min_w, max_w, lit):
    W, H = s.W, s.H
    x = 0
    shapes = []
    while x < W:
        w = rng.uniform(min_w, max_w)
        h = rng.uniform(min_h, max_h)
        kind = rng.int(0, 4)
        shapes.append((x, w, h, kind, rng.random()))
        x += w + rng.uniform(-10, 14)
    # the last building reaches past the right edge and wraps onto the left
    x, w, h, kind, seed = shapes[-1]
    if x + w < W + 20:
        shapes[-1] = (x, W + 20 - x, h, kind, seed)
    for (x, w, h, kind, seed) in shapes:
        def building(xx, w=w, h=h, kind=kind, seed=seed):
            top = H - h
            s.rect(xx, top, w, h, base)
            s.rect(xx, top, w * 0.18, h, light, op=0.35)
            if kind == 1:  # stepped top
                s.rect(xx + w * 0.2, top - 40, w * 0.6, 42, base)
                s.rect(xx + w * 0.4, top - 70, w * 0.2, 32, base)
            elif kind == 2:  # spire
                s.poly([(xx + w * 0.45, top), (xx + w * 0.5, top - 90), (xx + w * 0.55, top)], base)
            elif kind == 3:  # water tank on the roof
                s.rect(xx + w * 0.2, top - 34, w * 0.3, 30, base)
                s.line(xx + w * 0.22, top - 4, xx + w * 0.22, top, base, 3)
            elif kind == 4:  # pitched roof
                s.poly([(xx, top), (xx + w / 2, top - w * 0.3), (xx + w, top)], base)
            # window grid, a few lit
            r = rng.__class__("win%.4f" % seed)
            cols = max(1, int(w / 26))
            rows = max(1, int((h - 30) / 34))
            for i in range(cols):
                for j in range(rows):
                    wx = xx + 8 + i * (w - 16) / cols
                    wy = top + 16 + j * 34
                    on = r.chance(lit)
                    s.rect(wx, wy, max(6, (w - 16) / cols - 8), 16, "#ffe8a0" if on else windows,
                           op=0.9 if on else 0.6)
        # every building at all three shifts keeps the strip periodic
        for shift in (-W, 0, W):
            if x + shift < W and x + w + shift > 0:
                building(x + shift)


@sprite(BG, "SkylineFar", 24, 10)
def skyline_far(s, rng):
    """Distant towers, pale and bluish; tiles horizontally."""
    skyline(s, rng, "#9fb6cf", "#c8d8e8", "#8aa2bc", 300, 900, 90, 220, 0.06)


@sprite(BG, "SkylineNear", 24, 8)
def skyline_near(s, rng):
    """Nearer, darker blocks in front of the far skyline; tiles horizontally."""
    skyline(s, rng, "#5f7590", "#8aa0b8", "#4a5e76", 160, 620, 120, 260, 0.14)
