"""The 113 broken pieces: fragments in the material of the block they come from.

Real pieces are large chunks (about a third to a half of the block); fake
pieces are small, simple fragments. Every piece is named after its template.
"""

import math

from furniture import knob
from household import BOTTLE_GLASS
from registry import add
from structural import brick, stone
from style import (BRASS, BRICK, CACTUS, CHROME, CONCRETE, ENAMEL, GLASS, GREY_STEEL, MAHOGANY, OAK, PINE, SOIL,
                   STONE, TERRACOTTA, TGLASS, WALNUT, Pal, grain_lines, panel_inset, panel_raised, rivet)
from svg import clip_polygon, convex_hull, darken, lighten, point_in_convex, rect_pts

F = "Texture/BrokenParts"


# ---------------------------------------------------------------- shapes

def union_outline(s, shapes, fill, line, lw=3):
    """Fills several shapes as one silhouette with an outline around the whole.

    All outlines are stroked first, then all fills cover the inner halves, so
    only the outer edge of the union keeps its line.
    """
    for kind, geo in shapes:
        if kind == "rect":
            s.rect(*geo, fill, stroke=line, sw=lw * 2)
        else:
            s.poly(geo, fill, stroke=line, sw=lw * 2)
    for kind, geo in shapes:
        if kind == "rect":
            s.rect(*geo, fill)
        else:
            s.poly(geo, fill)


def shard(rng, x0, y0, x1, y1, n=9, spike=0.0):
    """A convex jagged polygon inside the box."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = (x1 - x0) / 2, (y1 - y0) / 2
    pts = []
    for k in range(n):
        a = 2 * math.pi * (k + rng.uniform(-0.3, 0.3)) / n
        r = rng.uniform(0.75, 1.0)
        px = cx + math.cos(a) * rx * r * 1.15
        py = cy + math.sin(a) * ry * r * 1.15
        pts.append((min(max(px, x0), x1), min(max(py, y0), y1)))
    return convex_hull(pts)


def splinters(rng, xa, xb, y, depth, teeth, down=True):
    """Zigzag points from xa to xb around height y (a broken wooden end)."""
    pts = []
    for k in range(teeth + 1):
        x = xa + (xb - xa) * k / teeth
        d = depth * (rng.uniform(0.5, 1.0) if k % 2 else rng.uniform(0.0, 0.3))
        pts.append((x, y + d if down else y - d))
    return pts




# ---------------------------------------------------------------- masonry

def brick_chunk(s, rng, rows, cols, course=20, length=40, keep=None, pal=BRICK):
    """A cluster of bricks broken out of a wall along the mortar joints."""
    shapes, bricks = [], []
    m = 4
    for r in range(rows):
        shift = (length / 2) * (r % 2)
        for c in range(-1, cols + 1):
            x = m + c * length - shift
            y = m + r * course
            if keep and not keep(r, c):
                continue
            x0, x1 = max(m, x), min(s.W - m, x + length)
            if x1 - x0 < 10:
                continue
            shapes.append(("rect", (x0, y, x1 - x0, course)))
            bricks.append((x0 + 2, y + 2, x1 - x0 - 4, course - 4))
    union_outline(s, shapes, pal.mortar, pal.line, 2)
    for b in bricks:
        brick(s, *b, pal, rng)
    # one broken brick face showing its darker core
    if bricks:
        x, y, w, h = bricks[rng.int(0, len(bricks) - 1)]
        s.poly([(x + w * 0.5, y), (x + w, y), (x + w, y + h), (x + w * 0.65, y + h)], darken(pal.base, 0.35), op=0.8)


def brick_part(rows, cols, pattern):
    def draw(s, rng):
        def keep(r, c):
            lo, hi = pattern(r, rows, cols, rng)
            return lo <= c <= hi
        brick_chunk(s, rng, rows, cols, keep=keep)
    return draw


def _stepped(r, rows, cols, rng):
    # top and bottom rows lose bricks at alternating ends
    if r == 0:
        return (1, cols) if rng.chance(0.5) else (-1, cols - 2)
    if r == rows - 1:
        return (-1, cols - 2) if rng.chance(0.5) else (1, cols)
    return (-1, cols)


def stone_chunk(s, rng, blocks, pal=STONE):
    """A few cut stones still bound together."""
    shapes = []
    polys = []
    for (x, y, w, h) in blocks:
        j = lambda: rng.uniform(-2, 2)
        pts = [(x + 3 + j(), y + j()), (x + w - 3 + j(), y + j()), (x + w, y + 4), (x + w, y + h - 4),
               (x + w - 3 + j(), y + h), (x + 3 + j(), y + h), (x, y + h - 4), (x, y + 4)]
        shapes.append(("poly", pts))
        polys.append(pts)
    union_outline(s, shapes, pal.joint, pal.line, 2)
    for pts in polys:
        inner = [(px + (2 if px < sum(p[0] for p in pts) / 8 else -2), py + (2 if py < sum(p[1] for p in pts) / 8 else -2))
                 for px, py in pts]
        stone(s, inner, pal, rng)


def stone_blocks(rng, W, H, rows_spec):
    """Stone boxes filling rows; rows_spec is a list of (height, [widths])."""
    out = []
    y = 4
    for h, widths in rows_spec:
        x = 4
        for w in widths:
            out.append((x, y, w, h))
            x += w
        y += h
    return out


# ---------------------------------------------------------------- concrete, glass, steel

def concrete_chunk(s, rng, rebar=2, pal=CONCRETE):
    W, H = s.W, s.H
    poly = shard(rng, 8, 8, W - 8, H - 8, n=10)
    for k in range(rebar):
        y = H * (0.3 + 0.4 * k / max(1, rebar - 1))
        x0 = rng.uniform(-2, 10)
        x1 = W - rng.uniform(-2, 10)
        s.line(x0 + 4, y, x1 - 4, y + rng.uniform(-10, 10), "#5a3a26", 5)
        s.line(x0 + 4, y - 1, x1 - 4, y - 1 + rng.uniform(-3, 3), "#8a5a3a", 1.5)
    g = s.linear([(0, pal.light), (0.4, pal.base), (1, pal.dark)], 0, 0, 1, 1)
    s.poly(poly, g, stroke=pal.line, sw=3)
    s.clip = poly
    for _ in range(int(W * H / 200)):
        s.circle(rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0.8, 1.8), pal.dark if rng.chance(0.6) else pal.light)
    s.line(0, H * 0.55, W, H * 0.55, pal.dark, 2, sop=0.6)
    s.clip = None
    # the broken face: a darker facet along the lower right
    k = len(poly) // 2
    facet = [poly[k - 1], poly[k], poly[(k + 1) % len(poly)], ((poly[k][0] * 2 + W / 2) / 3, (poly[k][1] * 2 + H / 2) / 3)]
    s.poly(facet, pal.dark, op=0.6)


def glass_shard(s, rng, pal, op=0.6, frame=None, tri=True):
    W, H = s.W, s.H
    if tri:
        a = (rng.uniform(4, W * 0.4), 4)
        b = (W - 4, rng.uniform(H * 0.2, H * 0.5))
        c = (rng.uniform(W * 0.1, W * 0.6), H - 4)
        poly = [a, b, c]
        if rng.chance(0.5):
            poly = [a, (W - 4, 4), b, c]
    else:
        poly = shard(rng, 4, 4, W - 4, H - 4, n=6)
    g = s.linear([(0, pal.light, op), (0.5, pal.base, op), (1, pal.dark, op + 0.1)], 0, 0, 1, 1)
    s.poly(poly, g, stroke=pal.line, sw=2, sop=0.8)
    if frame:
        s.clip = poly
        s.rect(0, 0, 10, H, frame, op=1)
        s.clip = None
        s.poly(poly, None, stroke=pal.line, sw=2, sop=0.8)
    # light edges
    s.line(poly[0][0] + 3, poly[0][1] + 3, poly[-1][0] + 3, poly[-1][1] - 3, "#ffffff", 2, sop=0.8)
    cx = sum(p[0] for p in poly) / len(poly)
    cy = sum(p[1] for p in poly) / len(poly)
    s.line(cx - W * 0.12, cy + H * 0.1, cx + W * 0.08, cy - H * 0.12, "#ffffff", 3, sop=0.6)


def cube_cluster(s, rng, pal):
    """Tempered glass crumbles into small cubes."""
    W, H = s.W, s.H
    n = 0
    for r in range(5):
        for c in range(5):
            if rng.chance(0.35):
                continue
            x = 4 + c * (W - 8) / 5 + rng.uniform(-1, 1)
            y = 4 + r * (H - 8) / 5 + rng.uniform(-1, 1)
            w, h = (W - 8) / 5 - 1, (H - 8) / 5 - 1
            s.poly([(x, y + 1), (x + w - 1, y), (x + w, y + h - 1), (x + 1, y + h)], pal.base, fop=0.85, stroke=pal.line, sw=1.2)
            s.line(x + 2, y + 2, x + w - 3, y + 2, "#ffffff", 1.2, sop=0.7)
            n += 1
    if n == 0:
        s.rect(4, 4, W - 8, H - 8, pal.base, stroke=pal.line, sw=1.2)


# ---------------------------------------------------------------- wood

def broken_plank(s, rng, pal, vertical=True, both=False, x=4, y=4, w=None, h=None, teeth=5, lw=2.5):
    """A board with splintered end(s)."""
    W, H = s.W, s.H
    w = w or W - 8
    h = h or H - 8
    if vertical:
        depth = min(h * 0.25, 26)
        top = [(x, y + depth * 0.3), (x + w, y + depth * 0.3)] if not both else splinters(rng, x, x + w, y + depth, depth, teeth, down=False)
        bottom = splinters(rng, x + w, x, y + h - depth, depth, teeth)
        poly = top + bottom
        body = (x, y + depth, w, h - 2 * depth)
    else:
        depth = min(w * 0.2, 26)
        # splinters() runs along x; swap the axes for a horizontal board's ends
        left = [(x + depth * 0.3, y + h), (x + depth * 0.3, y)] if not both else \
            [(b, a) for a, b in splinters(rng, y + h, y, x + depth, depth, teeth, down=False)]
        right = [(b, a) for a, b in splinters(rng, y, y + h, x + w - depth, depth, teeth)]
        poly = left + right
        body = (x + depth, y, w - 2 * depth, h)
    s.poly(poly, pal.base, stroke=pal.line, sw=lw)
    bx, by, bw, bh = body
    if vertical:
        s.rect(bx + 2, by, 4, bh, pal.light)
        s.rect(bx + bw - 5, by, 3, bh, pal.dark)
    else:
        s.rect(bx, by + 2, bw, 4, pal.light)
        s.rect(bx, by + bh - 5, bw, 3, pal.dark)
    grain_lines(s, bx + 4, by, bw - 8, bh, pal, rng, vertical=vertical, n=2 if (bw if vertical else bh) < 40 else 3)
    # pale fresh wood at the break
    s.polyline(poly[len(poly) // 2:], lighten(pal.base, 0.45), 2)
    return poly


def door_piece(s, rng, pal, with_knob=False, panel=True):
    W, H = s.W, s.H
    poly = [(4, 4), (W - 4, 4), (W - 4, H - 30)] + splinters(rng, W - 4, 4, H - 26, 22, 6)[1:]
    s.poly(poly, pal.base, stroke=pal.line, sw=3)
    s.clip = convex_hull(poly)
    grain_lines(s, 8, 8, W - 16, H - 16, pal, rng, vertical=True, n=4, op=0.4)
    if panel:
        panel_raised(s, W * 0.18, 22, W * 0.64, H * 0.5, pal, b=5)
    s.clip = None
    s.rect(4, 4, W - 8, 6, pal.light)
    s.polyline(poly[3:], lighten(pal.base, 0.45), 2)
    if with_knob:
        knob(s, W - 26, H * 0.45, 9)


# ---------------------------------------------------------------- metal, appliances

def bent_panel(s, rng, pal, fold=True, holes=0, bolts=3, lw=3):
    W, H = s.W, s.H
    poly = shard(rng, 4, 4, W - 4, H - 4, n=7)
    g = s.linear([(0, pal.light), (0.5, pal.base), (1, pal.dark)], 0, 0, 1, 1)
    s.poly(poly, g, stroke=pal.line, sw=lw)
    if fold:
        a, b = poly[0], poly[len(poly) // 3]
        c = ((a[0] + b[0]) / 2 + W * 0.12, (a[1] + b[1]) / 2 + H * 0.15)
        s.poly([a, b, c], pal.dark, op=0.8, stroke=pal.line, sw=1.5)
        s.line(a[0], a[1], b[0], b[1], pal.light, 2)
    hull = poly
    for k in range(bolts):
        x = W * (0.3 + 0.4 * rng.random())
        y = H * (0.3 + 0.4 * rng.random())
        if point_in_convex((x, y), hull):
            rivet(s, x, y, 4, pal)
    return poly


def panel_outline(rng, W, H, m=6):
    """A roughly rectangular convex outline with unevenly torn-off corners."""
    pts = []
    corners = [(m, m), (W - m, m), (W - m, H - m), (m, H - m)]
    for i, (x, y) in enumerate(corners):
        a = rng.uniform(0.05, 0.3) * W
        b = rng.uniform(0.05, 0.3) * H
        sx = 1 if x < W / 2 else -1
        sy = 1 if y < H / 2 else -1
        first, second = ((x, y + sy * b), (x + sx * a, y)) if i in (0, 2) else ((x + sx * a, y), (x, y + sy * b))
        pts += [first, second]
    return pts


def corrugated_panel(s, rng, pal):
    """A torn-off quarter of a container wall with bent edges."""
    W, H = s.W, s.H
    poly = panel_outline(rng, W, H)
    s.poly(poly, pal.dark, stroke=pal.line, sw=6)
    s.clip = poly
    x = 0
    while x < W:
        s.rect(x, 0, 10, H, pal.light)
        s.rect(x + 10, 0, 6, H, pal.base)
        x += 24
    # a dent and rust
    s.ellipse(W * rng.uniform(0.35, 0.65), H * rng.uniform(0.35, 0.65), W * 0.16, H * 0.12, "#000000", op=0.22)
    for _ in range(3):
        s.rect(rng.uniform(W * 0.2, W * 0.8), H * 0.15, 5, H * 0.4, "#7a4a22", op=0.35)
    s.clip = None
    # bent-over strips along two torn edges
    for k in (1, 5):
        a, b = poly[k], poly[(k + 1) % len(poly)]
        cx, cy = W / 2, H / 2
        c = (a[0] + (cx - a[0]) * 0.18, a[1] + (cy - a[1]) * 0.18)
        d = (b[0] + (cx - b[0]) * 0.18, b[1] + (cy - b[1]) * 0.18)
        s.poly([a, b, d, c], darken(pal.dark, 0.3), stroke=pal.line, sw=3)
        s.line(c[0], c[1], d[0], d[1], pal.light, 3)
    s.poly(poly, None, stroke=pal.line, sw=6)


# ---------------------------------------------------------------- the list

PIECES = []


def piece(name, w, h):
    def deco(fn):
        PIECES.append((name, w, h, fn))
        return fn
    return deco


def reg(name, w, h, fn, *args):
    PIECES.append((name, w, h, lambda s, rng: fn(s, rng, *args)))


# Brick wall (0.64 x 4): three large chunks, three small fragments.
reg("BrickPart1", 0.72, 1.28, brick_part(6, 2, _stepped))
reg("BrickPart2", 0.72, 1.08, brick_part(5, 2, _stepped))
reg("BrickPart3", 0.72, 1.48, brick_part(7, 2, _stepped))
reg("BrickFakePart1", 0.48, 0.28, brick_part(1, 1, lambda r, rows, cols, rng: (0, 0)))
reg("BrickFakePart2", 0.48, 0.48, brick_part(2, 1, lambda r, rows, cols, rng: (0, 0) if r == 0 else (0, 1)))
reg("BrickFakePart3", 0.28, 0.28, brick_part(1, 1, lambda r, rows, cols, rng: (0, 0)))
# Brick block (1.7 x 1.7)
reg("BrickBlockPart1", 1.28, 1.08, brick_part(5, 3, _stepped))
reg("BrickBlockPart2", 1.28, 0.88, brick_part(4, 3, _stepped))
reg("BrickBlockFakePart1", 0.88, 0.28, brick_part(1, 2, lambda r, rows, cols, rng: (0, 1)))
reg("BrickBlockFakePart2", 0.48, 0.48, brick_part(2, 1, lambda r, rows, cols, rng: (0, 0) if r else (0, 1)))


def _stone(rows_spec):
    def draw(s, rng):
        stone_chunk(s, rng, stone_blocks(rng, s.W, s.H, rows_spec))
    return draw


reg("StoneWallPart1", 0.72, 1.3, _stone([(38, [30, 34]), (44, [64]), (40, [36, 28])]))
reg("StoneWallPart2", 0.72, 1.1, _stone([(36, [64]), (40, [28, 36]), (30, [40])]))
reg("StoneWallPart3", 0.72, 1.5, _stone([(34, [40]), (42, [30, 34]), (40, [64]), (28, [34, 30])]))
reg("StoneWallFakePart1", 0.44, 0.4, _stone([(32, [36])]))
reg("StoneWallFakePart2", 0.36, 0.3, _stone([(22, [28])]))
reg("StoneWallFakePart3", 0.6, 0.34, _stone([(26, [26, 26])]))


# Concrete pillar (0.36 x 4)
@piece("ConcretePillarPart1", 0.44, 1.6)
def _cp1(s, rng):
    # two vertical bars of rebar stick out of both broken ends
    for x in (14, 30):
        s.line(x, 2, x + rng.uniform(-3, 3), s.H - 2, "#5a3a26", 4)
    concrete_chunk(s, rng, rebar=0)


@piece("ConcretePillarPart2", 0.44, 1.3)
def _cp2(s, rng):
    concrete_chunk(s, rng, rebar=0)


@piece("ConcretePillarFakePart1", 0.34, 0.28)
def _cpf1(s, rng):
    concrete_chunk(s, rng, rebar=0)


@piece("ConcretePillarFakePart2", 0.26, 0.22)
def _cpf2(s, rng):
    concrete_chunk(s, rng, rebar=0)


# Glass and tempered glass (0.35 x 4)
reg("GlassPart1", 0.4, 1.6, glass_shard, GLASS, 0.6, "#eef1f3")
reg("GlassPart2", 0.4, 1.2, glass_shard, GLASS, 0.6, "#eef1f3")
reg("GlassFakePart1", 0.3, 0.36, glass_shard, GLASS, 0.6)
reg("GlassFakePart2", 0.22, 0.3, glass_shard, GLASS, 0.6)
reg("TemperedGlassPart1", 0.4, 1.5, glass_shard, TGLASS, 0.75, "#3c4a4d")
reg("TemperedGlassPart2", 0.4, 1.1, glass_shard, TGLASS, 0.75, "#3c4a4d")
reg("TemperedGlassFakePart1", 0.34, 0.34, cube_cluster, TGLASS)
reg("TemperedGlassFakePart2", 0.26, 0.26, cube_cluster, TGLASS)


# Timber
@piece("WoodenPolesPart1", 0.34, 2.1)
def _pole(s, rng):
    W, H = s.W, s.H
    poly = [(4, 14), (W - 4, 14)] + splinters(rng, W - 4, 4, H - 24, 20, 4)
    g = s.linear([(0, OAK.light), (0.35, OAK.base), (1, OAK.dark)], 0, 0, 1, 0)
    s.poly(poly, g, stroke=OAK.line, sw=3)
    s.ellipse(W / 2, 14, W / 2 - 4, 6, "#e2bf86", stroke=OAK.line, sw=1.6)
    s.ellipse(W / 2, 14, W / 4, 3, None, stroke=OAK.grain, sw=1.2)
    for k in range(3):
        bx = 9 + k * (W - 18) / 2
        s.line(bx, 30, bx + 1, H - 50, OAK.line, 1.5, sop=0.45)
    s.polyline(poly[2:], "#e8c890", 2)


@piece("WoodenWallPart1", 0.54, 2.2)
def _wwall(s, rng):
    W, H = s.W, s.H
    broken_plank(s, rng, OAK, True, True, x=4, y=4, w=(W - 8) / 2, h=H - 8, teeth=3)
    broken_plank(s, rng, Pal(OAK.tone(-0.15), line=OAK.line, grain=OAK.grain), True, True, x=W / 2, y=14,
                 w=(W - 8) / 2, h=H - 24, teeth=3)
    for y in (40, H / 2):
        for x in (W / 4 + 1, 3 * W / 4 - 1):
            s.circle(x, y, 2.3, "#3b3b3b")


@piece("WoodenChairsPart1", 0.7, 1.5)
def _chair(s, rng):
    W, H = s.W, s.H
    broken_plank(s, rng, OAK, True, False, x=6, y=4, w=18, h=H - 8, teeth=2)
    s.rect(6, 6, 52, 22, OAK.base, stroke=OAK.line, sw=2.5)
    s.rect(8, 8, 48, 5, OAK.light)
    for sy in (50, 90):
        s.rect(22, sy, 28, 14, OAK.base, stroke=OAK.line, sw=2)
    broken_plank(s, rng, OAK, False, True, x=18, y=H * 0.62, w=W - 22, h=18, teeth=3)


@piece("WoodenTablePart1", 1.3, 1.1)
def _table(s, rng):
    W, H = s.W, s.H
    broken_plank(s, rng, OAK, True, False, x=24, y=20, w=26, h=H - 24, teeth=2)
    broken_plank(s, rng, OAK, False, True, x=4, y=4, w=W - 8, h=26, teeth=4)
    s.rect(20, 28, W * 0.6, 20, OAK.dark, stroke=OAK.line, sw=2)


@piece("WoodenBoxPart1", 1.1, 1.0)
def _box(s, rng):
    W, H = s.W, s.H
    for k in range(3):
        broken_plank(s, rng, Pal(PINE.tone(rng.uniform(-0.2, 0.1)), line=PINE.line, grain=PINE.grain), False, True,
                     x=4, y=4 + k * 30, w=W - 8 - k * 14, h=30, teeth=3)
    s.rect(4, 4, 22, H - 8, PINE.tone(-0.15), stroke=PINE.line, sw=2.5)
    s.rect(6, 6, 6, H - 12, PINE.light)
    for y in (14, H / 2, H - 14):
        s.circle(15, y, 2.6, "#444")


@piece("WoodenBedPart1", 0.5, 2.0)
def _bed1(s, rng):
    W, H = s.W, s.H
    broken_plank(s, rng, OAK, True, False, x=6, y=14, w=W - 12, h=H - 18, teeth=3)
    s.rect(2, 4, W - 4, 14, OAK.light, rx=5, stroke=OAK.line, sw=2.5)
    panel_inset(s, 14, 40, W - 28, 70, OAK, b=3)


@piece("WoodenBedPart2", 2.3, 0.8)
def _bed2(s, rng):
    W, H = s.W, s.H
    s.rect(6, 10, W - 40, 40, "#f1efe8", rx=12, stroke="#8d8a80", sw=2.5)
    s.poly([(40, 6), (W - 30, 6), (W - 20, 30), (W - 40, 56), (60, 60), (30, 30)], "#3f74c4", stroke="#1d3c6e", sw=3)
    s.poly([(44, 10), (W - 34, 10), (W - 30, 20), (40, 22)], "#6b98db")
    broken_plank(s, rng, OAK, False, True, x=4, y=H - 30, w=W - 8, h=24, teeth=4)


# Door (1.88 x 3.07): three large pieces
reg("WoodenDoorPart1", 1.0, 1.3, door_piece, MAHOGANY, False, True)
reg("WoodenDoorPart2", 1.0, 1.2, door_piece, MAHOGANY, True, False)
reg("WoodenDoorPart3", 0.9, 1.1, door_piece, MAHOGANY, False, True)


# Bin (2.2 x 3.4)
CAN = Pal("#3f8a4a", "#62ad6a", "#2a6133", "#12321a")


@piece("CanPart1", 2.0, 0.6)
def _can_lid(s, rng):
    W, H = s.W, s.H
    s.ellipse(W / 2, H / 2 + 6, W / 2 - 6, H / 2 - 12, CAN.base, stroke=CAN.line, sw=3)
    s.ellipse(W / 2, H / 2 + 2, W / 2 - 22, H / 2 - 20, CAN.light, stroke=CAN.line, sw=2)
    s.rect(W / 2 - 30, 4, 60, 18, None, rx=8, stroke=CAN.line, sw=6)
    s.path(f"M{W * 0.7} {H / 2} l20 -6 l10 10 z", CAN.dark)


@piece("CanPart2", 1.2, 1.7)
def _can_body(s, rng):
    W, H = s.W, s.H
    poly = [(6, 16)] + splinters(rng, 6, W - 6, 18, 14, 6, down=False)[1:] + [(W - 14, H - 6), (14, H - 6)]
    g = s.linear([(0, CAN.light), (0.4, CAN.base), (1, CAN.dark)], 0, 0, 1, 0)
    s.poly(poly, g, stroke=CAN.line, sw=3)
    for k in range(1, 5):
        x = W * k / 5
        s.line(x, 30, x + 4, H - 12, CAN.dark, 4)
    s.ellipse(W * 0.45, H * 0.5, 22, 30, CAN.dark, op=0.6)  # a dent
    s.rect(12, H - 60, W - 26, 12, CAN.base, stroke=CAN.line, sw=2)


# Stairs
@piece("WoodenStairPart1", 1.6, 1.4)
def _stair1(s, rng):
    W, H = s.W, s.H
    steps = 3
    sw, sh = (W - 8) / steps, (H - 8) / steps
    s.poly([(4, H - 4), (4, H - 4 - sh), (W - 4 - sw, 4), (W - 4, 4), (W - 4, 40), (60, H - 4)], OAK.dark,
           stroke=OAK.line, sw=3)
    for k in range(steps):
        x = 4 + k * sw
        top = H - 4 - (k + 1) * sh
        s.rect(x, top, sw, sh, OAK.tone(-0.2), stroke=OAK.line, sw=2)
        s.rect(x - 2, top, sw + 2, 12, OAK.base, rx=3, stroke=OAK.line, sw=2.5)
        s.rect(x + 2, top + 2, sw - 4, 4, OAK.light, rx=2)
    s.polyline(splinters(rng, W - 4, W - 4 - 20, H * 0.5, 10, 3), "#e8c890", 2)


@piece("WoodenStairPart2", 2.0, 0.36)
def _stair2(s, rng):
    broken_plank(s, rng, OAK, False, True, teeth=4)


# Bottles: a curved shard of each bottle's glass
def _bottle_shard(key):
    colour, op = BOTTLE_GLASS[key]

    def draw(s, rng):
        W, H = s.W, s.H
        pal = Pal(colour, lighten(colour, 0.35), darken(colour, 0.35), darken(colour, 0.6))
        pts = [(4, H * 0.35), (W * 0.45, 4), (W - 4, H * 0.2), (W * 0.75, H * 0.55), (W - 6, H - 4), (W * 0.3, H * 0.8)]
        g = s.linear([(0, pal.light, op), (0.5, pal.base, op), (1, pal.dark, op)], 0, 0, 1, 1)
        s.poly(pts, g, stroke=pal.line, sw=2)
        s.path(f"M{W * 0.3} {H * 0.3} Q{W * 0.45} {H * 0.5} {W * 0.4} {H * 0.72}", None, stroke="#ffffff", sw=2.5, sop=0.7)
    return draw


for _i in range(1, 10):
    reg(f"Bottle{_i}Part1", 0.3, 0.3, _bottle_shard(f"Bottle{_i}"))


# Cabinets: door or drawer, shelf plank, side panel, each in the cabinet's wood
CABINET_WOOD = {1: (OAK, 2.8, 3), 2: (MAHOGANY, 1.9, 3.4), 3: (PINE, 5.3, 6.45), 4: (WALNUT, 2.68, 1.59),
                5: (OAK, 3.15, 3.16), 6: (MAHOGANY, 3.57, 4.55), 7: (WALNUT, 3.21, 4)}


def _cab_door(pal, glass=False, arch=False):
    def draw(s, rng):
        W, H = s.W, s.H
        poly = [(4, 4), (W - 4, 4), (W - 4, H * 0.7)] + splinters(rng, W - 4, 4, H - 20, 16, 5)[1:]
        s.poly(poly, pal.base, stroke=pal.line, sw=3)
        s.rect(6, 6, W - 12, 6, pal.light)
        if glass:
            g = s.linear([(0, GLASS.light, 0.5), (1, GLASS.dark, 0.5)], 0, 0, 1, 1)
            s.rect(18, 18, W - 36, H * 0.5, g, stroke=pal.line, sw=2)
            s.line(26, 24, 40, H * 0.5, "#ffffff", 3, sop=0.5)
        else:
            panel_inset(s, 16, 18, W - 32, H * 0.45, pal, b=4)
        knob(s, W - 16, H * 0.4, 5.5)
        s.polyline(poly[3:], lighten(pal.base, 0.45), 2)
    return draw


def _cab_drawer(pal):
    def draw(s, rng):
        W, H = s.W, s.H
        panel_raised(s, 4, 4, W - 8, H - 8, pal, b=4)
        s.poly([(W - 4, 4), (W - 4, H - 4), (W - 24, H - 4), (W - 12, H * 0.5), (W - 26, 4)], pal.dark, op=0.8)
        knob(s, W * 0.35, H / 2, 5.5)
    return draw


def _cab_shelf(pal):
    def draw(s, rng):
        broken_plank(s, rng, pal, False, True, teeth=4)
    return draw


def _cab_side(pal):
    def draw(s, rng):
        broken_plank(s, rng, pal, True, False, teeth=4)
    return draw


for _n, (_pal, _w, _h) in CABINET_WOOD.items():
    dw, dh = round(min(1.4, _w * 0.42), 2), round(min(2.0, _h * 0.42), 2)
    first = _cab_drawer(_pal) if _n in (4, 5) else _cab_door(_pal, glass=(_n == 6))
    reg(f"WoodenCabinet{_n}Part1", dw if _n not in (4, 5) else round(_w * 0.4, 2), dh if _n not in (4, 5) else 0.6, first)
    reg(f"WoodenCabinet{_n}Part2", round(min(2.2, _w * 0.55), 2), 0.3, _cab_shelf(_pal))
    reg(f"WoodenCabinet{_n}Part3", 0.34, round(min(2.4, _h * 0.5), 2), _cab_side(_pal))


# Gas bottle: a burning scrap of orange metal
@piece("GasPart1", 0.56, 0.56)
def _gas(s, rng):
    W, H = s.W, s.H
    pal = Pal("#ee7a1f", "#ffa14f", "#b4540e", "#5a2a06")
    poly = bent_panel(s, rng, pal, fold=True, bolts=0)
    s.clip = poly
    s.rect(0, H * 0.6, W, H, "#2a1a10", op=0.5)  # scorch
    s.clip = None
    for k in range(3):
        fx = W * (0.25 + 0.25 * k)
        s.path(f"M{fx - 8} {H * 0.45} Q{fx - 10} {H * 0.15} {fx} 4 Q{fx + 10} {H * 0.2} {fx + 8} {H * 0.45} Z", "#ff8a1a", op=0.9)
        s.path(f"M{fx - 4} {H * 0.45} Q{fx - 4} {H * 0.28} {fx} {H * 0.16} Q{fx + 4} {H * 0.3} {fx + 4} {H * 0.45} Z", "#ffe27a")


# Appliances
@piece("WashingMachineFakePart1", 0.9, 0.9)
def _wm1(s, rng):
    W, H = s.W, s.H
    cx, cy, r = W / 2, H / 2, W / 2 - 6
    s.circle(cx, cy, r, CHROME.base, stroke=CHROME.line, sw=3)
    s.circle(cx, cy, r - 7, CHROME.light)
    s.circle(cx, cy, r - 13, "#26323a", stroke=CHROME.line, sw=2)
    s.polyline([(cx - 10, cy - 20), (cx + 4, cy), (cx - 6, cy + 18), (cx + 16, cy - 8)], "#e8f4ff", 2)  # cracked glass
    s.path(f"M{cx - 20} {cy - 18} A{r - 18} {r - 18} 0 0 1 {cx + 8} {cy - 26}", None, stroke="#ffffff", sw=4, sop=0.45)


@piece("WashingMachineFakePart2", 1.2, 0.6)
def _wm2(s, rng):
    W, H = s.W, s.H
    bent_panel(s, rng, ENAMEL, bolts=0)
    s.rect(W * 0.2, H * 0.3, 36, 18, "#1c2a33", rx=3)
    s.rect(W * 0.2 + 6, H * 0.3 + 5, 18, 6, "#4ad6ff")
    s.circle(W * 0.65, H * 0.45, 12, CHROME.base, stroke=CHROME.line, sw=2)


@piece("OvenFakePart1", 1.1, 0.7)
def _oven1(s, rng):
    W, H = s.W, s.H
    s.rect(4, 4, W - 8, H - 8, CHROME.dark, rx=6, stroke=CHROME.line, sw=3)
    g = s.linear([(0, "#5a3a22"), (1, "#1a0f08")], 0, 0, 0, 1)
    s.rect(18, 20, W - 36, H - 36, g, rx=5, stroke="#111", sw=2.5)
    s.polyline([(30, 24), (50, 40), (40, 56), (70, 46)], "#e8f4ff", 2)
    s.rect(24, 8, W - 48, 8, CHROME.light, rx=4, stroke=CHROME.line, sw=1.5)
    s.poly([(W - 4, H * 0.5), (W - 4, H - 4), (W - 30, H - 4)], "#000000", op=0.3)


@piece("OvenFakePart2", 0.9, 0.44)
def _oven2(s, rng):
    W, H = s.W, s.H
    bent_panel(s, rng, CHROME, bolts=0)
    s.circle(W * 0.35, H * 0.5, 11, "#d8dde0", stroke="#333", sw=2)
    s.line(W * 0.35, H * 0.5, W * 0.35 + 5, H * 0.5 - 9, "#333", 3)
    s.ellipse(W * 0.68, H * 0.45, 16, 6, "#1a1a1a")


@piece("RefrigeratorFakePart1", 0.95, 0.7)
def _fr1(s, rng):
    W, H = s.W, s.H
    poly = [(4, 10), (W - 4, 4), (W - 8, H - 4)] + splinters(rng, W - 8, 8, H - 16, 12, 5)[1:]
    g = s.linear([(0, ENAMEL.light), (0.5, ENAMEL.base), (1, ENAMEL.dark)], 0, 0, 0.6, 1)
    s.poly(poly, g, stroke=ENAMEL.line, sw=3)
    s.rect(W - 28, 14, 12, H - 36, CHROME.base, rx=6, stroke=CHROME.line, sw=2)


@piece("RefrigeratorFakePart2", 0.8, 1.2)
def _fr2(s, rng):
    bent_panel(s, rng, ENAMEL, bolts=2)


@piece("RefrigeratorFakePart3", 0.95, 0.24)
def _fr3(s, rng):
    W, H = s.W, s.H
    s.rect(4, 4, W - 8, H - 8, None, stroke="#8a939a", sw=3)
    for k in range(1, 10):
        x = 4 + k * (W - 8) / 10
        s.line(x, 6, x + (6 if k > 6 else 0), H - 6, "#b9c1c7", 2)
    s.line(4, H / 2, W - 4, H / 2 + 4, "#6b747b", 2)


@piece("WallPaintingsFakePart1", 1.0, 0.8)
def _wp1(s, rng):
    W, H = s.W, s.H
    f = 14
    poly = [(4, 4), (W - 4, 4), (W - 20, H * 0.5), (W * 0.5, H - 10), (4, H - 4)]
    s.poly(poly, BRASS.base, stroke=BRASS.line, sw=3)
    inner = clip_polygon(rect_pts(4 + f, 4 + f, W, H), poly)
    sky = s.linear([(0, "#6fb5e8"), (1, "#d8eef8")], 0, 0, 0, 1)
    s.poly(inner, sky)
    s.clip = inner
    s.poly([(0, H), (30, H * 0.45), (60, H * 0.7), (W, H * 0.4), (W, H)], "#7c8fa8")
    s.path(f"M0 {H * 0.85} Q{W * 0.4} {H * 0.55} {W} {H * 0.8} L{W} {H} L0 {H} Z", "#5aa04a")
    s.clip = None
    s.rect(4, 4, W - 8, 6, BRASS.light)
    s.rect(4, 4, 6, H - 8, BRASS.light)


@piece("WallPaintingsFakePart2", 1.1, 0.24)
def _wp2(s, rng):
    W, H = s.W, s.H
    poly = [(4, 4), (W - 14, 4), (W - 4, H * 0.6), (W - 18, H - 4), (4, H - 4)]
    s.poly(poly, BRASS.base, stroke=BRASS.line, sw=3)
    s.rect(6, 6, W - 30, 5, BRASS.light)


@piece("FilingCabinetFakePart1", 0.9, 0.6)
def _fc1(s, rng):
    W, H = s.W, s.H
    panel_raised(s, 4, 4, W - 8, H - 8, GREY_STEEL, b=4)
    s.rect(W / 2 - 18, 14, 36, 14, "#f2f0e6", stroke=GREY_STEEL.line, sw=1.5)
    s.rect(W / 2 - 24, 36, 48, 10, GREY_STEEL.dark, rx=4, stroke=GREY_STEEL.line, sw=2)
    s.poly([(10, 4), (40, -4 + 8), (70, 4)], "#f6f6f0", stroke="#8a8a8a", sw=1.5)  # a sheet of paper


@piece("FilingCabinetFakePart2", 0.7, 0.9)
def _fc2(s, rng):
    bent_panel(s, rng, GREY_STEEL, bolts=2)


@piece("FilingCabinetFakePart3", 0.6, 0.4)
def _fc3(s, rng):
    W, H = s.W, s.H
    s.poly([(4, 8), (W - 6, 4), (W - 4, H - 8), (8, H - 4)], "#f6f6f0", stroke="#8a8a8a", sw=2)
    for k in range(3):
        s.line(12, 14 + k * 6, W - 14, 12 + k * 6, "#8a94b0", 1.5)
    s.rect(W * 0.4, 4, 24, 10, "#e2c84a", stroke="#6a5a10", sw=1)


@piece("CactusPotsFakePart1", 0.44, 0.36)
def _cactus(s, rng):
    W, H = s.W, s.H
    s.ellipse(W * 0.62, H * 0.32, 9, 12, CACTUS.base, stroke=CACTUS.line, sw=2)
    s.ellipse(W * 0.4, H * 0.45, 12, 6, SOIL.base, stroke=SOIL.line, sw=1.5)
    pts = [(4, H * 0.45), (W - 4, H * 0.4), (W - 10, H - 4), (W * 0.55, H - 8), (12, H - 4)]
    g = s.linear([(0, TERRACOTTA.light), (0.5, TERRACOTTA.base), (1, TERRACOTTA.dark)], 0, 0, 1, 0)
    s.poly(pts, g, stroke=TERRACOTTA.line, sw=2.5)
    s.rect(4, H * 0.42, W - 8, 5, TERRACOTTA.light)


@piece("FlowerBasketFakePart1", 0.5, 0.36)
def _fbasket(s, rng):
    W, H = s.W, s.H
    wicker = Pal("#c99a5a", "#e2bb7e", "#9a6e36", "#5a3c18")
    pts = [(4, 10), (W - 8, 6), (W - 4, H - 10), (10, H - 4)]
    s.poly(pts, wicker.dark, stroke=wicker.line, sw=2.5)
    s.clip = pts
    for r in range(3):
        for k in range(5):
            s.ellipse(8 + k * 10 + (5 if r % 2 else 0), 12 + r * 8, 5, 4, wicker.light if (k + r) % 2 else wicker.base,
                      stroke=wicker.line, sw=0.8)
    s.clip = None
    s.circle(W * 0.7, 10, 6, "#ff6a8a", stroke="#8a1f3a", sw=1)
    s.circle(W * 0.7, 10, 2.2, "#ffd23a")


@piece("ClothesBasketFakePart1", 0.52, 0.36)
def _cbasket(s, rng):
    W, H = s.W, s.H
    pal = Pal("#3f9ad8", "#7cc0ec", "#2a6f9f", "#113a5a")
    pts = [(4, 8), (W - 4, 4), (W - 10, H - 6), (8, H - 4)]
    s.poly(pts, pal.base, stroke=pal.line, sw=2.5)
    for k in range(3):
        s.rect(12 + k * 12, 14, 7, 6, pal.dark, rx=2)
    s.path(f"M{W * 0.6} 8 q10 -6 16 4 l-4 14 q-8 -2 -12 -6 z", "#e25a4a", stroke="#6a1a10", sw=1.5)


@piece("FlowerVaseFakePart1", 0.3, 0.3)
def _vase(s, rng):
    W, H = s.W, s.H
    pal = Pal("#3a6fc4", "#6a9be0", "#244a8a", "#10244a")
    pts = [(4, H * 0.3), (W * 0.6, 4), (W - 4, H * 0.5), (W * 0.5, H - 4), (8, H - 8)]
    g = s.linear([(0, pal.light), (0.5, pal.base), (1, pal.dark)], 0, 0, 1, 1)
    s.poly(pts, g, stroke=pal.line, sw=2)
    s.path(f"M{W * 0.3} {H * 0.35} Q{W * 0.45} {H * 0.45} {W * 0.4} {H * 0.7}", None, stroke="#ffffff", sw=2.5, sop=0.7)


# Containers: six corrugated panels each (the last two are never spawned)
CONTAINER_PALS = {"Turquoise": Pal("#1f9e9a", "#4fc4bf", "#147472", "#083a38"),
                  "Green": Pal("#3f8a3a", "#66ae5e", "#2c6628", "#123212"),
                  "Purple": Pal("#6e3f9a", "#9262bf", "#502a73", "#26103a")}
for _c, _pal in CONTAINER_PALS.items():
    for _k, (_w, _h) in enumerate(((3.6, 3.2), (3.2, 3.4), (3.8, 2.8), (3.0, 3.0), (3.4, 3.0), (3.6, 2.6)), start=1):
        reg(f"{_c}ContainerFakePart{_k}", _w, _h, corrugated_panel, _pal)


# Machines
@piece("SenselessFakePart1", 0.6, 0.46)
def _senseless1(s, rng):
    W, H = s.W, s.H
    bent_panel(s, rng, GREY_STEEL, bolts=3)
    s.path(f"M{W * 0.3} {H * 0.5} C{W * 0.5} {H * 0.9} {W * 0.8} {H * 0.1} {W - 4} {H * 0.6}", None, stroke="#d0201a", sw=3)
    s.path(f"M{W * 0.3} {H * 0.6} C{W * 0.45} {H} {W * 0.7} {H * 0.3} {W - 6} {H * 0.8}", None, stroke="#2a6ad0", sw=3)


@piece("SenselessFakePart2", 0.46, 0.36)
def _senseless2(s, rng):
    W, H = s.W, s.H
    pts = shard(rng, 4, 4, W - 4, H - 4, n=6)
    s.poly(pts, "#2f8a4a", stroke="#0f3a1e", sw=2.5)
    s.clip = pts
    for k in range(5):
        y = 8 + k * 6
        s.polyline([(0, y), (W * 0.4, y), (W * 0.5, y + 5), (W, y + 5)], "#d8b040", 1.5)
    s.rect(W * 0.3, H * 0.35, 14, 10, "#1a1a1a")
    s.clip = None


@piece("ConveyorFakePart1", 0.8, 0.3)
def _conveyor(s, rng):
    W, H = s.W, s.H
    s.poly([(4, 6), (W - 10, 4), (W - 4, 14), (W - 14, H - 4), (8, H - 6)], "#2a2a2c", stroke="#0a0a0a", sw=2.5)
    for k in range(6):
        s.line(12 + k * 11, 8, 12 + k * 11, 14, "#4a4a4e", 2)
    s.circle(W * 0.35, H * 0.62, 7, "#8a939a", stroke="#22272b", sw=1.5)


@piece("ElevatorMotorFakePart1", 0.6, 0.6)
def _elevator(s, rng):
    W, H = s.W, s.H
    cx, cy = W / 2, H / 2
    pts = []
    teeth = 12
    for k in range(teeth * 2):
        a = math.pi * k / teeth
        r = 26 if k % 2 == 0 else 21
        if k in (17, 18, 19, 20):
            r = 14  # broken teeth
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    s.poly(pts, GREY_STEEL.base, stroke=GREY_STEEL.line, sw=2.5)
    s.circle(cx, cy, 12, GREY_STEEL.dark, stroke=GREY_STEEL.line, sw=2)
    s.circle(cx, cy, 5, "#1e2226")
    s.path(f"M{cx - 18} {cy - 10} A20 20 0 0 1 {cx - 4} {cy - 20}", None, stroke="#ffffff", sw=2, sop=0.6)


@piece("IndustrialGasCylindersFakePart1", 0.5, 0.36)
def _gascyl(s, rng):
    W, H = s.W, s.H
    pal = Pal("#3f8f4f", "#6ab874", "#2a6336", "#10301a")
    pts = [(4, 8), (W * 0.62, 4), (W * 0.7, H * 0.3), (W * 0.6, H * 0.55), (W * 0.72, H - 4), (4, H - 8)]
    g = s.linear([(0, pal.light), (0.4, pal.base), (1, pal.dark)], 0, 0, 0, 1)
    s.poly(pts, g, stroke=pal.line, sw=2.5)
    s.rect(W * 0.7, H / 2 - 6, 10, 12, BRASS.base, stroke=BRASS.line, sw=1.5)
    s.rect(W * 0.7 + 10, H / 2 - 4, 6, 8, BRASS.dark)


@piece("RocketEnginePart1", 1.6, 1.4)
def _rocket(s, rng):
    W, H = s.W, s.H
    outer = [(8, 10), (W * 0.5, 4), (W - 8, 16), (W - 24, H * 0.5), (W - 6, H - 8), (W * 0.4, H - 24), (14, H - 6), (26, H * 0.5)]
    g = s.linear([(0, "#9a8a7c"), (0.35, "#5e5248"), (1, "#1a1614")], 0, 0, 1, 0.5)
    s.poly(outer, g, stroke="#0a0808", sw=4)
    s.clip = convex_hull(outer)
    for k in range(9):
        x = 16 + k * (W - 30) / 8
        s.path(f"M{x} 0 Q{x + 18} {H / 2} {x + 4} {H}", None, stroke="#000000", sw=2, sop=0.35)
    s.clip = None
    for _ in range(6):
        s.ellipse(rng.uniform(30, W - 30), rng.uniform(30, H - 30), rng.uniform(10, 24), rng.uniform(5, 10), "#000000", op=0.35)
    s.path(f"M14 {H - 6} Q{W * 0.4} {H - 40} {W - 6} {H - 8}", None, stroke="#c8501a", sw=4, sop=0.6)


for _name, _w, _h, _fn in PIECES:
    add(F, _name, _w, _h, _fn)
