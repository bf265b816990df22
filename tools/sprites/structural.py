"""Structural blocks: walls, pillars, glass, beams and solid blocks."""

from registry import sprite, with_cracked
from style import (BRICK, CONCRETE, DARK_STEEL, GLASS, GREY_STEEL, LW, OAK, RED_STEEL, STONE, TGLASS,
                   bevel_box, glass_pane, grain_lines, rivet)
from svg import darken, lighten, mix

B = "Texture/Building"


# ---------------------------------------------------------------- masonry

def brick_courses(s, x, y, w, h, rng, course=20, length=40, mortar=4, pal=BRICK, offset=0):
    """Running-bond bricks over a mortar bed filling the box."""
    s.rect(x, y, w, h, pal.mortar)
    rows = max(1, round(h / course))
    ch = h / rows
    for r in range(rows):
        by = y + r * ch
        shift = (length / 2) * ((r + offset) % 2)
        bx = x - shift
        while bx < x + w:
            x0 = max(x, bx + mortar / 2)
            x1 = min(x + w, bx + length - mortar / 2)
            if x1 - x0 > 3:
                brick(s, x0, by + mortar / 2, x1 - x0, ch - mortar, pal, rng)
            bx += length
        s.line(x, by + ch - 0.8, x + w, by + ch - 0.8, pal.mortar_dark, 1.6, sop=0.8)


def brick(s, x, y, w, h, pal, rng):
    t = rng.uniform(-0.45, 0.35)
    base = pal.tone(t)
    if rng.chance(0.08):
        base = mix(base, "#5a2a1c", 0.45)  # an over-fired brick
    s.rect(x, y, w, h, base)
    hb = max(2.0, h * 0.2)
    s.rect(x, y, w, hb, lighten(base, 0.22))
    s.rect(x, y + h - hb, w, hb, darken(base, 0.22))
    if rng.chance(0.35):
        s.circle(x + w * rng.uniform(0.2, 0.8), y + h * rng.uniform(0.35, 0.65), 1.3, darken(base, 0.35))


def masonry_shade(s, W, H, lw=LW, line="#000"):
    """Light on the left face, shade on the right face, and the outline."""
    s.rect(lw / 2, lw / 2, 5, H - lw, "#ffffff", op=0.16)
    s.rect(W - lw / 2 - 6, lw / 2, 6, H - lw, "#000000", op=0.16)
    s.rect(lw / 2, lw / 2, W - lw, H - lw, None, stroke=line, sw=lw)


@with_cracked(B, "BrickWall", 0.64, 4, chip_corners=2, chip_colour="#7a3324")
def brick_wall(s, rng):
    brick_courses(s, 0, 0, s.W, s.H, rng)
    masonry_shade(s, s.W, s.H, line=BRICK.line)


@with_cracked(B, "BrickBlock", 1.7, 1.7, chip_corners=2, chip_colour="#7a3324")
def brick_block(s, rng):
    brick_courses(s, 0, 0, s.W, s.H, rng, course=21.25, length=42.5)
    masonry_shade(s, s.W, s.H, line=BRICK.line)
    s.rect(LW / 2, LW / 2, s.W - LW, 6, "#ffffff", op=0.14)
    s.rect(LW / 2, s.H - LW / 2 - 7, s.W - LW, 7, "#000000", op=0.14)


def stone(s, pts, pal, rng):
    t = rng.uniform(-0.4, 0.4)
    base = pal.tone(t)
    s.poly(pts, base)
    # lit upper-left edges, shaded lower-right edges
    n = len(pts)
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        nx, ny = b[1] - a[1], a[0] - b[0]  # outward normal for clockwise order
        lit = (-nx - ny) > 0
        s.line(a[0], a[1], b[0], b[1], lighten(base, 0.3) if lit else darken(base, 0.3), 3, cap="round")
    if rng.chance(0.5):
        cx = sum(p[0] for p in pts) / n
        cy = sum(p[1] for p in pts) / n
        s.circle(cx + rng.uniform(-4, 4), cy + rng.uniform(-4, 4), 1.5, darken(base, 0.3))


def stone_courses(s, x, y, w, h, rng, pal=STONE, joint=4):
    s.rect(x, y, w, h, pal.joint)
    cy = y
    while cy < y + h - 1:
        rh = rng.uniform(30, 46)
        if y + h - (cy + rh) < 22:
            rh = y + h - cy
        cx = x
        while cx < x + w - 1:
            sw = rng.uniform(w * 0.35, w * 0.8) if w < 100 else rng.uniform(30, 60)
            if x + w - (cx + sw) < 16:
                sw = x + w - cx
            j = joint / 2
            jit = lambda: rng.uniform(-2.2, 2.2)
            x0, y0, x1, y1 = cx + j, cy + j, cx + sw - j, cy + rh - j
            pts = [(x0 + 3 + jit(), y0 + jit()), (x1 - 3 + jit(), y0 + jit()), (x1 + jit() * 0.5, y0 + 4),
                   (x1 + jit() * 0.5, y1 - 4), (x1 - 3 + jit(), y1 + jit() * 0.5), (x0 + 3 + jit(), y1 + jit() * 0.5),
                   (x0 + jit() * 0.5, y1 - 4), (x0 + jit() * 0.5, y0 + 4)]
            pts = [(min(max(px, x + 1), x + w - 1), min(max(py, y + 1), y + h - 1)) for px, py in pts]
            stone(s, pts, pal, rng)
            cx += sw
        cy += rh


@with_cracked(B, "StoneWall", 0.64, 4, chip_corners=2, chip_colour="#6a6963")
def stone_wall(s, rng):
    stone_courses(s, 0, 0, s.W, s.H, rng)
    masonry_shade(s, s.W, s.H, line=STONE.line)


# ---------------------------------------------------------------- concrete

def concrete_body(s, x, y, w, h, rng, pal=CONCRETE, lift=60):
    g = s.linear([(0, pal.light), (0.3, pal.base), (1, pal.dark)], 0, 0, 1, 0)
    s.rect(x, y, w, h, g)
    # formwork joints and tie holes
    ly = y + lift
    while ly < y + h - 10:
        s.line(x + 2, ly, x + w - 2, ly, pal.dark, 2, sop=0.7)
        s.line(x + 2, ly + 2, x + w - 2, ly + 2, pal.light, 1.2, sop=0.7)
        for tx in (x + w * 0.28, x + w * 0.72):
            s.circle(tx, ly - lift / 2, 2.4, darken(pal.dark, 0.2))
        ly += lift
    for _ in range(int(w * h / 220)):
        px, py = x + rng.uniform(4, w - 4), y + rng.uniform(4, h - 4)
        s.circle(px, py, rng.uniform(0.7, 1.5), pal.dark if rng.chance(0.6) else pal.light, op=0.8)


@with_cracked(B, "ConcretePillar", 0.36, 4, chip_corners=2, chip_colour="#85837c")
def concrete_pillar(s, rng):
    concrete_body(s, 0, 0, s.W, s.H, rng)
    s.rect(LW / 2, LW / 2, s.W - LW, 5, "#ffffff", op=0.25)
    s.rect(LW / 2, LW / 2, s.W - LW, s.H - LW, None, stroke=CONCRETE.line, sw=LW)


# ---------------------------------------------------------------- timber

@sprite(B, "WoodenPoles", 0.3, 4.3)
def wooden_poles(s, rng):
    W, H = s.W, s.H
    pal = OAK
    g = s.linear([(0, pal.light), (0.35, pal.base), (0.8, pal.dark), (1, darken(pal.dark, 0.2))], 0, 0, 1, 0)
    s.rect(2, 2, W - 4, H - 4, g, rx=6)
    # bark: long streaks and knots
    for k in range(5):
        bx = 5 + k * (W - 10) / 4 + rng.uniform(-1.5, 1.5)
        y0 = rng.uniform(10, 60)
        while y0 < H - 20:
            y1 = min(H - 12, y0 + rng.uniform(50, 140))
            s.line(bx, y0, bx + rng.uniform(-1.5, 1.5), y1, pal.line, 1.6, sop=0.45)
            y0 = y1 + rng.uniform(15, 40)
    for _ in range(3):
        ky = rng.uniform(60, H - 60)
        kx = rng.uniform(W * 0.3, W * 0.7)
        s.ellipse(kx, ky, 4, 7, pal.dark, stroke=pal.line, sw=1.2)
    # rings of the sawn ends and lashing bands near them
    for ey in (14, H - 14):
        s.rect(2, ey - 6, W - 4, 12, darken(pal.base, 0.35))
        s.line(2, ey - 6, W - 2, ey - 6, pal.light, 1.5, sop=0.6)
    s.ellipse(W / 2, 8, W / 2 - 3, 6, "#e2bf86", stroke=pal.line, sw=1.6)
    s.ellipse(W / 2, 8, W / 4, 3, None, stroke=pal.grain, sw=1.2)
    s.rect(2, 2, W - 4, H - 4, None, rx=6, stroke=pal.line, sw=3.5)


@sprite(B, "WoodenWall", 0.5, 4)
def wooden_wall(s, rng):
    W, H = s.W, s.H
    pal = OAK
    n = 2
    pw = W / n
    for k in range(n):
        x = k * pw
        tone = rng.uniform(-0.2, 0.15)
        p = type(pal)(pal.tone(tone), line=pal.line, grain=pal.grain)
        s.rect(x, 0, pw, H, p.base)
        s.rect(x, 0, 4, H, p.light)
        s.rect(x + pw - 4, 0, 4, H, p.dark)
        grain_lines(s, x + 4, 0, pw - 8, H, p, rng, True, n=3)
        for ny in (22, H / 2, H - 22):
            s.circle(x + pw / 2, ny, 2.3, "#3b3b3b")
            s.circle(x + pw / 2 - 0.7, ny - 0.7, 0.9, "#9a9a9a")
        s.line(x + pw, 0, x + pw, H, pal.line, 2)
    s.rect(LW / 2, LW / 2, W - LW, H - LW, None, stroke=pal.line, sw=LW)


# ---------------------------------------------------------------- glass

def glass_block(s, pal, frame, frame_line, bars, rng, frame_w=6, op=0.55):
    W, H = s.W, s.H
    glass_pane(s, frame_w, frame_w, W - 2 * frame_w, H - 2 * frame_w, pal, op=op)
    fpal = frame
    for by in bars:
        y = H * by
        s.rect(0, y - frame_w / 2, W, frame_w, fpal)
        s.line(0, y - frame_w / 2, W, y - frame_w / 2, "#ffffff", 1.2, sop=0.8)
    # frame: four bars with a lit top/left
    s.rect(0, 0, W, frame_w, fpal)
    s.rect(0, H - frame_w, W, frame_w, darken(fpal, 0.15))
    s.rect(0, 0, frame_w, H, lighten(fpal, 0.15))
    s.rect(W - frame_w, 0, frame_w, H, darken(fpal, 0.12))
    s.rect(frame_w, frame_w, W - 2 * frame_w, H - 2 * frame_w, None, stroke=frame_line, sw=1.5)
    s.rect(1, 1, W - 2, H - 2, None, stroke=frame_line, sw=2)


@sprite(B, "Glass", 0.35, 4)
def glass(s, rng):
    glass_block(s, GLASS, "#eef1f3", "#7b8a95", (0.5,), rng)


@sprite(B, "TemperedGlass", 0.35, 4)
def tempered_glass(s, rng):
    W, H = s.W, s.H
    g = s.linear([(0, "#6fb7b6", 0.8), (0.45, TGLASS.base, 0.78), (1, TGLASS.dark, 0.85)], 0, 0, 1, 1)
    s.rect(3, 3, W - 6, H - 6, g)
    # a wide diagonal sheen and the reflection of distant buildings
    s.poly([(3, H * 0.42), (W - 3, H * 0.3), (W - 3, H * 0.4), (3, H * 0.52)], "#ffffff", op=0.35)
    s.poly([(3, H * 0.56), (W - 3, H * 0.44), (W - 3, H * 0.47), (3, H * 0.59)], "#ffffff", op=0.3)
    for k in range(3):
        bx = 6 + k * 9
        s.rect(bx, H * (0.78 - 0.04 * k), 7, H * (0.22 + 0.04 * k) - 4, TGLASS.dark, op=0.35)
    s.line(5, 5, 5, H - 5, "#d8f2f1", 1.6, sop=0.8)
    s.rect(1.5, 1.5, W - 3, H - 3, None, stroke="#1d2f31", sw=3)
    s.rect(0, 0, W, 4, "#3c4a4d")
    s.rect(0, H - 4, W, 4, "#2a3335")


# ---------------------------------------------------------------- steel

def i_beam(s, pal, rng, flange=9, stiffener=100):
    W, H = s.W, s.H
    web = s.linear([(0, pal.dark), (0.5, darken(pal.base, 0.1)), (1, pal.dark)], 0, 0, 1, 0)
    s.rect(0, 0, W, H, web)
    # flanges at both sides catch the light on their left half
    for fx in (0, W - flange):
        s.rect(fx, 0, flange, H, pal.base)
        s.rect(fx, 0, flange * 0.45, H, pal.light)
        s.line(fx + flange, 0, fx + flange, H, pal.line, 1.5) if fx == 0 else s.line(fx, 0, fx, H, pal.line, 1.5)
    # stiffener plates with bolts
    y = stiffener / 2
    while y < H:
        s.rect(flange, y - 5, W - 2 * flange, 10, pal.base)
        s.rect(flange, y - 5, W - 2 * flange, 3, pal.light)
        s.rect(flange, y + 3, W - 2 * flange, 2, pal.dark)
        y += stiffener
    # rivets down both flanges
    y = 14
    while y < H - 8:
        for fx in (flange / 2, W - flange / 2):
            rivet(s, fx, y, 2.6, pal)
        y += 28
    # end caps
    for ey in (0, H - 8):
        s.rect(0, ey, W, 8, darken(pal.base, 0.15))
        s.line(0, ey + 1, W, ey + 1, pal.light, 1.5, sop=0.7)
    # a few scuffs
    for _ in range(5):
        sx, sy = rng.uniform(4, W - 4), rng.uniform(30, H - 30)
        s.line(sx, sy, sx + rng.uniform(-3, 3), sy + rng.uniform(4, 10), lighten(pal.base, 0.45), 1.2, sop=0.6)
    s.rect(1.5, 1.5, W - 3, H - 3, None, stroke=pal.line, sw=3)


@sprite(B, "RedIronPillar", 0.4, 8)
def red_iron_pillar(s, rng):
    i_beam(s, RED_STEEL, rng)


@sprite(B, "GrayIronPillar", 0.4, 8)
def gray_iron_pillar(s, rng):
    i_beam(s, GREY_STEEL, rng)


@sprite(B, "EliteRedIron", 1.05, 8.37)
def elite_red_iron(s, rng):
    W, H = s.W, s.H
    pal = RED_STEEL
    chord = 20
    s.rect(0, 0, W, H, darken(pal.dark, 0.25))
    # the web panels: recessed plate with embossed X bracing
    panel = (W - 2 * chord) * 1.4
    y = 10
    while y < H - 10:
        y1 = min(H - 10, y + panel)
        x0, x1 = chord, W - chord
        s.rect(x0, y, x1 - x0, y1 - y, pal.dark)
        for a, b in (((x0, y), (x1, y1)), ((x1, y), (x0, y1))):
            s.line(a[0], a[1], b[0], b[1], pal.base, 9, cap="butt")
            s.line(a[0], a[1] - 3, b[0], b[1] - 3, pal.light, 2, cap="butt", sop=0.8)
        s.rect(x0 + (x1 - x0) / 2 - 9, y + (y1 - y) / 2 - 9, 18, 18, pal.base, stroke=pal.line, sw=1.5)
        rivet(s, x0 + (x1 - x0) / 2, y + (y1 - y) / 2, 3.5, pal)
        s.rect(x0, y1 - 3, x1 - x0, 8, pal.base)
        s.rect(x0, y1 - 3, x1 - x0, 3, pal.light)
        y = y1 + 5
    # the two heavy chords
    for cx in (0, W - chord):
        s.rect(cx, 0, chord, H, pal.base)
        s.rect(cx, 0, chord * 0.4, H, pal.light)
        s.rect(cx + chord * 0.8, 0, chord * 0.2, H, pal.dark)
        yy = 16
        while yy < H - 10:
            rivet(s, cx + chord / 2, yy, 3, pal)
            yy += 32
    for ey in (0, H - 12):
        s.rect(0, ey, W, 12, darken(pal.base, 0.1), stroke=pal.line, sw=2)
        for bx in (10, W / 2, W - 10):
            rivet(s, bx, ey + 6, 3, pal)
    s.rect(2, 2, W - 4, H - 4, None, stroke=pal.line, sw=LW)


@sprite(B, "SteelBlock", 1.5, 1.5)
def steel_block(s, rng):
    W, H = s.W, s.H
    pal = DARK_STEEL
    bevel_box(s, 0, 0, W, H, pal, b=12)
    # an inner plate with a welded diagonal cross
    m = 26
    s.rect(m, m, W - 2 * m, H - 2 * m, darken(pal.base, 0.12), stroke=pal.line, sw=2)
    for a, b in (((m, m), (W - m, H - m)), ((W - m, m), (m, H - m))):
        s.line(a[0], a[1], b[0], b[1], pal.base, 12, cap="butt")
        s.line(a[0], a[1] - 4, b[0], b[1] - 4, pal.light, 2, cap="butt", sop=0.6)
    s.circle(W / 2, H / 2, 12, pal.base, stroke=pal.line, sw=2)
    rivet(s, W / 2, H / 2, 5, pal)
    for k in range(6):
        t = 12 + k * (W - 24) / 5
        for (x, y) in ((t, 18), (t, H - 18), (18, t), (W - 18, t)):
            rivet(s, x, y, 3.2, pal)
    for _ in range(6):
        x, y = rng.uniform(20, W - 20), rng.uniform(20, H - 20)
        s.line(x, y, x + rng.uniform(-12, 12), y + rng.uniform(-4, 4), lighten(pal.base, 0.4), 1.2, sop=0.5)
