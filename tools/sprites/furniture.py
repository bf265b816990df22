"""Wooden furniture: table, chair, door, bed, crate, stairs and cabinets."""

import math

from registry import sprite, with_cracked
from style import (BRASS, MAHOGANY, OAK, PINE, WALNUT, GLASS, LW, Pal, glass_pane, grain_lines, panel_inset,
    panel_raised, plank)
from svg import darken, lighten

D = "Texture/decorated"
WOOD_CHIP = dict(chip_colour="#5a3a22")


def knob(s, cx, cy, r, pal=BRASS):
    s.circle(cx + 1.5, cy + 1.5, r, "#000000", op=0.25)
    s.circle(cx, cy, r, pal.base, stroke=pal.line, sw=1.5)
    s.circle(cx - r * 0.3, cy - r * 0.3, r * 0.45, pal.light)


def bar_handle(s, cx, cy, w, pal=BRASS, vertical=False):
    if vertical:
        s.rect(cx - 3, cy - w / 2, 6, w, pal.base, rx=3, stroke=pal.line, sw=1.5)
        s.line(cx - 1, cy - w / 2 + 3, cx - 1, cy + w / 2 - 3, pal.light, 1.5)
    else:
        s.rect(cx - w / 2, cy - 3, w, 6, pal.base, rx=3, stroke=pal.line, sw=1.5)
        s.line(cx - w / 2 + 3, cy - 1, cx + w / 2 - 3, cy - 1, pal.light, 1.5)


def leg(s, x, y, w, h, pal, taper=0.25):
    """A tapered leg, wider at the top."""
    t = w * taper
    pts = [(x, y), (x + w, y), (x + w - t, y + h), (x + t, y + h)]
    s.poly(pts, pal.base, stroke=pal.line, sw=2.5)
    s.poly([(x + 2, y + 2), (x + w * 0.4, y + 2), (x + t + w * 0.25, y + h - 2), (x + t + 1, y + h - 2)], pal.light)


# ---------------------------------------------------------------- table, chair

@with_cracked(D, "WoodenTable", 3.6, 2, **WOOD_CHIP)
def wooden_table(s, rng):
    W, H = s.W, s.H
    pal = OAK
    # legs with a stretcher between them
    s.rect(46, 138, W - 92, 14, pal.dark, stroke=pal.line, sw=2.5)
    s.line(48, 141, W - 48, 141, pal.base, 2)
    leg(s, 26, 40, 26, H - 42, pal)
    leg(s, W - 52, 40, 26, H - 42, pal)
    # apron with a drawer front
    plank(s, 22, 28, W - 44, 26, pal, rng, vertical=False)
    panel_inset(s, W / 2 - 50, 32, 100, 18, pal, b=2)
    knob(s, W / 2, 41, 4)
    # thick top with a lit front edge
    s.rect(2, 4, W - 4, 26, pal.base, rx=4, stroke=pal.line, sw=3)
    s.rect(6, 6, W - 12, 6, pal.light, rx=2)
    s.rect(6, 22, W - 12, 5, pal.dark)
    grain_lines(s, 10, 10, W - 20, 12, pal, rng, vertical=False, n=2)
    return [(2, 4, W - 4, 26), (22, 28, W - 44, 26), (26, 40, 26, H - 42), (W - 52, 40, 26, H - 42)]


@with_cracked(D, "WoodenChairs", 1.28, 2.74, **WOOD_CHIP)
def wooden_chairs(s, rng):
    W, H = s.W, s.H
    pal = OAK
    seat_y = 150
    # back legs continue as the backrest post on the left; front leg on the right
    leg(s, 8, seat_y + 10, 18, H - seat_y - 12, pal, taper=0.15)
    leg(s, W - 28, seat_y + 10, 18, H - seat_y - 12, pal, taper=0.15)
    s.rect(20, seat_y + 62, W - 44, 10, pal.dark, stroke=pal.line, sw=2)
    plank(s, 8, 4, 18, seat_y + 8, pal, rng)
    # top rail and two slats
    plank(s, 6, 6, 46, 22, pal, rng, vertical=False)
    for sy in (52, 92):
        s.rect(20, sy, 26, 14, pal.base, stroke=pal.line, sw=2)
        s.rect(22, sy + 2, 22, 4, pal.light)
    # seat, thick, seen from the side
    s.rect(4, seat_y, W - 8, 20, pal.base, rx=3, stroke=pal.line, sw=3)
    s.rect(7, seat_y + 3, W - 14, 5, pal.light, rx=2)
    s.rect(7, seat_y + 14, W - 14, 4, pal.dark)
    return [(8, 4, 18, seat_y + 8), (6, 6, 46, 22), (4, seat_y, W - 8, 20),
            (8, seat_y + 10, 18, H - seat_y - 12), (W - 28, seat_y + 10, 18, H - seat_y - 12)]


# ---------------------------------------------------------------- door

@with_cracked(D, "WoodenDoor", 1.88, 3.07, **WOOD_CHIP)
def wooden_door(s, rng):
    W, H = s.W, s.H
    pal = MAHOGANY
    s.rect(0, 0, W, H, pal.base)
    grain_lines(s, 6, 6, W - 12, H - 12, pal, rng, vertical=True, n=9, op=0.4)
    s.rect(0, 0, W, 8, pal.light)
    s.rect(0, 0, 8, H, pal.light)
    s.rect(W - 8, 0, 8, H, pal.dark)
    s.rect(0, H - 8, W, 8, pal.dark)
    # four panels: two tall above, two short below the lock rail
    m, g = 24, 18
    pw = (W - 2 * m - g) / 2
    for col in range(2):
        x = m + col * (pw + g)
        panel_raised(s, x, 26, pw, 140, pal, b=6)
        panel_raised(s, x, 196, pw, H - 196 - 26, pal, b=6)
    # brass knob, rose and keyhole
    s.rect(W - 30, 160, 14, 44, BRASS.base, rx=5, stroke=BRASS.line, sw=1.5)
    knob(s, W - 23, 172, 9)
    s.rect(W - 25, 188, 4, 9, "#2a1d0d", rx=2)
    s.rect(2, 2, W - 4, H - 4, None, stroke=pal.line, sw=LW)


# ---------------------------------------------------------------- bed

@with_cracked(D, "WoodenBed", 4.69, 2.04, **WOOD_CHIP)
def wooden_bed(s, rng):
    W, H = s.W, s.H
    pal = OAK
    rail_y = 140
    # legs
    for lx in (14, W - 36):
        s.rect(lx, rail_y + 20, 22, H - rail_y - 22, pal.dark, stroke=pal.line, sw=2.5)
    # mattress and the blue blanket falling over its side
    s.rect(40, 96, W - 70, 52, "#f1efe8", rx=14, stroke="#8d8a80", sw=2.5)
    s.rect(48, 100, W - 90, 8, "#ffffff", rx=4)
    blanket = [(170, 92), (W - 30, 92), (W - 24, 100), (W - 26, 164), (W - 60, 170), (W - 140, 164),
               (W - 220, 170), (180, 166), (160, 120)]
    s.poly(blanket, "#3f74c4", stroke="#1d3c6e", sw=3)
    s.poly([(174, 96), (W - 34, 96), (W - 34, 110), (172, 112)], "#6b98db")
    for k in range(4):
        fx = 220 + k * 55
        s.line(fx, 118, fx + 12, 160, "#2c5aa0", 2.5, sop=0.8)
    s.rect(160, 90, 46, 20, "#e9eef6", rx=6, stroke="#1d3c6e", sw=2)  # folded sheet edge
    # pillow
    s.ellipse(92, 88, 54, 20, "#ffffff", stroke="#8d8a80", sw=2.5)
    s.ellipse(82, 82, 34, 9, "#ffffff")
    s.line(60, 94, 120, 96, "#cfcbc0", 2)
    # side rail
    plank(s, 30, rail_y, W - 56, 24, pal, rng, vertical=False)
    # headboard (tall) and footboard (low), with posts
    plank(s, 4, 6, 36, H - 8, pal, rng)
    s.rect(0, 0, 44, 14, pal.light, rx=5, stroke=pal.line, sw=2.5)
    plank(s, W - 36, 80, 32, H - 82, pal, rng)
    s.rect(W - 40, 74, 40, 12, pal.light, rx=5, stroke=pal.line, sw=2.5)
    panel_inset(s, 12, 30, 20, 80, pal, b=3)
    return [(4, 6, 36, H - 8), (W - 36, 80, 32, H - 82), (30, rail_y, W - 56, 24), (170, 96, W - 200, 66)]


# ---------------------------------------------------------------- crate

@sprite(D, "WoodenBox", 2, 2)
def wooden_box(s, rng):
    W, H = s.W, s.H
    pal = PINE
    n = 5
    ph = H / n
    for k in range(n):
        tone = rng.uniform(-0.25, 0.2)
        p = Pal(pal.tone(tone), line=pal.line, grain=pal.grain)
        plank(s, 0, k * ph, W, ph, p, rng, vertical=False, lw=2)
    # diagonal brace and the frame
    f = 22
    s.poly([(f, H - f - 12), (W - f - 12, f), (W - f, f + 12), (f + 12, H - f)], pal.tone(-0.35), stroke=pal.line, sw=2.5)
    s.line(f + 3, H - f - 14, W - f - 14, f + 3, pal.light, 2)
    for x, y, w, h in ((0, 0, W, f), (0, H - f, W, f), (0, 0, f, H), (W - f, 0, f, H)):
        s.rect(x, y, w, h, pal.tone(-0.15))
    s.rect(0, 0, W, 5, pal.light)
    s.rect(0, 0, 5, H, pal.light)
    s.rect(0, H - 5, W, 5, pal.dark)
    s.rect(W - 5, 0, 5, H, pal.dark)
    s.rect(f, f, W - 2 * f, H - 2 * f, None, stroke=pal.line, sw=2)
    for x, y in ((f / 2, f / 2), (W - f / 2, f / 2), (f / 2, H - f / 2), (W - f / 2, H - f / 2),
                 (W / 2, f / 2), (W / 2, H - f / 2), (f / 2, H / 2), (W - f / 2, H / 2)):
        s.circle(x, y, 2.6, "#444444")
        s.circle(x - 0.8, y - 0.8, 1, "#aaaaaa")
    s.rect(2, 2, W - 4, H - 4, None, stroke=pal.line, sw=LW)


# ---------------------------------------------------------------- stairs

def staircase(s, rng, steps):
    """A flight rising to the right: treads, risers, a stringer and posts."""
    W, H = s.W, s.H
    pal = OAK
    sw, sh = W / steps, H / steps
    thick = max(26.0, min(W, H) * 0.16)
    # the stringer: a diagonal board under the nosings
    a = math.atan2(H, W)
    off = thick / math.cos(a)
    stringer = [(0, H), (0, H - sh), (W - sw, 0), (W, 0), (W, min(H, off)), (min(W, off * W / H), H)]
    s.poly(stringer, pal.dark, stroke=pal.line, sw=3)
    s.line(4, H - sh - 2, W - sw, 4, pal.base, 3)
    regions = [stringer]
    for k in range(steps):
        x = k * sw
        top = H - (k + 1) * sh
        # riser and tread of step k
        rpal = Pal(pal.tone(-0.2), line=pal.line, grain=pal.grain)
        s.rect(x, top, sw, sh, rpal.base, stroke=pal.line, sw=2)
        grain_lines(s, x + 3, top + 10, sw - 6, sh - 12, rpal, rng, vertical=False, n=1)
        tread = max(10.0, sh * 0.28)
        s.rect(x - 2 if k else x, top, sw + 2 if k else sw, tread, pal.base, rx=3, stroke=pal.line, sw=2.5)
        s.rect(x + 2, top + 2, sw - 4, tread * 0.35, pal.light, rx=2)
        regions.append((x, top, sw, sh))
    # a newel post at the top end
    s.rect(W - 16, 0, 14, H * 0.5, pal.base, stroke=pal.line, sw=2.5)
    s.rect(W - 14, 2, 5, H * 0.5 - 4, pal.light)
    s.rect(1.5, H - sh, 12, sh - 1.5, pal.base, stroke=pal.line, sw=2)
    return regions


@with_cracked(D, "WoodenStairShort", 2.5, 2.3, **WOOD_CHIP)
def stair_short(s, rng):
    return staircase(s, rng, 4)


@with_cracked(D, "WoodenStairNormal", 5, 4.6, **WOOD_CHIP)
def stair_normal(s, rng):
    return staircase(s, rng, 8)


@with_cracked(D, "WoodenStairLong", 7.5, 4.6, **WOOD_CHIP)
def stair_long(s, rng):
    return staircase(s, rng, 10)


# ---------------------------------------------------------------- cabinets

def carcass(s, x, y, w, h, pal, rng, crown=14, plinth=16, feet=0):
    """Cabinet body: side frame, crown moulding, plinth and optional feet."""
    body_h = h - feet
    s.rect(x, y, w, body_h, pal.base)
    grain_lines(s, x + 4, y + 4, w - 8, body_h - 8, pal, rng, vertical=True, n=max(3, int(w / 30)), op=0.35)
    if crown:
        s.rect(x - 0, y, w, crown, pal.light, stroke=pal.line, sw=2.5)
        s.rect(x + 4, y + crown, w - 8, 5, pal.dark)
    if plinth:
        s.rect(x + 3, y + body_h - plinth, w - 6, plinth, pal.dark, stroke=pal.line, sw=2.5)
    if feet:
        for fx in (x + 10, x + w - 10 - feet * 1.2):
            s.rect(fx, y + body_h - 2, feet * 1.2, feet + 2, pal.dark, rx=3, stroke=pal.line, sw=2)
    s.rect(x, y, 7, body_h, pal.light, op=0.6)
    s.rect(x + w - 7, y, 7, body_h, pal.dark, op=0.6)
    s.rect(x + 1.5, y + 1.5, w - 3, body_h - 3, None, stroke=pal.line, sw=3.5)


def drawer(s, x, y, w, h, pal, knobs=2):
    panel_raised(s, x, y, w, h, pal, b=4)
    if knobs == 1:
        knob(s, x + w / 2, y + h / 2, min(6, h * 0.18))
    elif knobs == 2:
        for kx in (x + w * 0.25, x + w * 0.75):
            knob(s, kx, y + h / 2, min(5.5, h * 0.16))
    else:
        bar_handle(s, x + w / 2, y + h / 2, min(50, w * 0.35))


def door_panel(s, x, y, w, h, pal, knob_side="right", arch=False):
    panel_raised(s, x, y, w, h, pal, b=4)
    m = max(8, w * 0.14)
    if arch:
        ix, iy, iw, ih = x + m, y + m + 10, w - 2 * m, h - 2 * m - 10
        pts = [(ix, iy + ih), (ix, iy + iw * 0.3)]
        for k in range(9):
            ang = math.pi + math.pi * k / 8
            pts.append((ix + iw / 2 + math.cos(ang) * iw / 2, iy + iw * 0.3 + math.sin(ang) * iw * 0.3))
        pts += [(ix + iw, iy + ih)]
        s.poly(pts, pal.dark)
        s.poly([(p[0] + 3, p[1] + 3) for p in pts[1:-1]] + [(ix + iw - 3, iy + ih - 3), (ix + 3, iy + ih - 3)], pal.tone(-0.1))
    else:
        panel_inset(s, x + m, y + m, w - 2 * m, h - 2 * m, pal, b=4)
    kx = x + w - 10 if knob_side == "right" else x + 10
    knob(s, kx, y + h * 0.5, 5.5)


@with_cracked(D, "WoodenCabinet1", 2.8, 3, **WOOD_CHIP)
def cabinet1(s, rng):
    """Two-door wardrobe in light oak."""
    W, H = s.W, s.H
    pal = OAK
    carcass(s, 0, 0, W, H, pal, rng, crown=16, plinth=0, feet=14)
    dw = (W - 30) / 2
    door_panel(s, 12, 24, dw, H - 60, pal, "right")
    door_panel(s, 18 + dw, 24, dw, H - 60, pal, "left")
    return [(0, 0, W, H - 14)]


@with_cracked(D, "WoodenCabinet2", 1.9, 3.4, **WOOD_CHIP)
def cabinet2(s, rng):
    """Narrow bookcase with books."""
    W, H = s.W, s.H
    pal = MAHOGANY
    carcass(s, 0, 0, W, H, pal, rng, crown=14, plinth=18)
    inner_x, inner_w = 14, W - 28
    s.rect(inner_x, 20, inner_w, H - 46, pal.dark)
    shelves = 4
    sh = (H - 46) / shelves
    colours = ["#b23a3a", "#2f6fa8", "#3f8f4f", "#d8a235", "#6e3f8f", "#e0e0d0", "#2b2b2b", "#c76a2a"]
    for k in range(shelves):
        top = 20 + k * sh
        base = top + sh
        bx = inner_x + 3
        while bx < inner_x + inner_w - 10:
            bw = rng.uniform(8, 14)
            bh = sh * rng.uniform(0.55, 0.85)
            c = rng.choice(colours)
            if bx + bw > inner_x + inner_w - 3:
                break
            if rng.chance(0.12) and bx + bh < inner_x + inner_w - 3:
                # a book lying flat
                s.rect(bx, base - 12 - bw, bh, bw, c, stroke=darken(c, 0.5), sw=1.5)
                bx += bh + 2
                continue
            s.rect(bx, base - 6 - bh, bw, bh, c, stroke=darken(c, 0.5), sw=1.5)
            s.rect(bx + 1.5, base - 6 - bh * 0.8, bw - 3, 3, lighten(c, 0.5))
            s.rect(bx + 1.5, base - 6 - bh * 0.3, bw - 3, 2, darken(c, 0.3))
            bx += bw + rng.uniform(0.5, 2)
        s.rect(inner_x - 2, base - 8, inner_w + 4, 10, pal.light, stroke=pal.line, sw=2)
    return [(0, 0, W, H)]


@with_cracked(D, "WoodenCabinet3", 5.3, 6.45, **WOOD_CHIP)
def cabinet3(s, rng):
    """Kitchen dresser: open plate shelves above, drawers and doors below."""
    W, H = s.W, s.H
    pal = PINE
    low_top = 360
    # upper hutch, a little narrower
    carcass(s, 24, 0, W - 48, low_top, pal, rng, crown=22, plinth=0)
    s.rect(44, 30, W - 88, low_top - 30, darken(pal.base, 0.3))
    s.rect(44, 30, W - 88, 10, darken(pal.base, 0.45))
    for k, sy in enumerate((140, 250, low_top - 4)):
        # a row of plates leaning on the back with a rail in front
        n = 5
        for i in range(n):
            cx = 84 + i * (W - 168) / (n - 1)
            r = 40 if k < 2 else 34
            col = ["#f4f4f0", "#dfe9f4", "#f4e6d0"][k]
            s.circle(cx, sy - r - 6, r, col, stroke="#6f7f90", sw=2.5)
            s.circle(cx, sy - r - 6, r * 0.62, None, stroke="#3f74c4", sw=3)
            s.circle(cx - r * 0.3, sy - r * 1.3 - 6, r * 0.15, "#ffffff")
        if k < 2:
            s.rect(40, sy - 4, W - 80, 12, pal.light, stroke=pal.line, sw=2.5)
            s.rect(40, sy - 26, W - 80, 5, pal.dark, stroke=pal.line, sw=1.5)
    # cups hanging on hooks under the top
    for i in range(6):
        cx = 80 + i * 74
        s.line(cx, 40, cx, 52, "#555555", 2)
        s.rect(cx - 10, 52, 20, 18, ["#c84d3a", "#3f8f4f", "#e0b040"][i % 3], rx=4, stroke="#3a2a1a", sw=1.5)
    # lower cupboard
    carcass(s, 0, low_top, W, H - low_top, pal, rng, crown=0, plinth=20)
    s.rect(-2 + 2, low_top - 6, W, 24, pal.light, rx=3, stroke=pal.line, sw=3)
    dw = (W - 40) / 3
    for i in range(3):
        drawer(s, 14 + i * (dw + 6), low_top + 26, dw, 54, pal, knobs=3)
    for i in range(3):
        door_panel(s, 14 + i * (dw + 6), low_top + 88, dw, H - low_top - 118, pal, "right" if i < 2 else "left")
    return [(24, 0, W - 48, 30), (0, low_top, W, H - low_top), (24, 30, 20, low_top - 30), (W - 44, 30, 20, low_top - 30)]


@with_cracked(D, "WoodenCabinet4", 2.68, 1.59, **WOOD_CHIP)
def cabinet4(s, rng):
    """Low sideboard with two rows of drawers on short legs."""
    W, H = s.W, s.H
    pal = WALNUT
    legs = 18
    for lx in (12, W - 26):
        s.rect(lx, H - legs - 2, 14, legs + 2, pal.dark, stroke=pal.line, sw=2)
    carcass(s, 0, 0, W, H - legs, pal, rng, crown=12, plinth=0)
    cols, rows = 3, 2
    dw = (W - 24 - (cols - 1) * 5) / cols
    dh = (H - legs - 32 - (rows - 1) * 5) / rows
    for r in range(rows):
        for c in range(cols):
            drawer(s, 12 + c * (dw + 5), 20 + r * (dh + 5), dw, dh, pal, knobs=3)
    return [(0, 0, W, H - legs)]


@with_cracked(D, "WoodenCabinet5", 3.15, 3.16, **WOOD_CHIP)
def cabinet5(s, rng):
    """Square chest of four drawers."""
    W, H = s.W, s.H
    pal = OAK
    carcass(s, 0, 0, W, H, pal, rng, crown=14, plinth=0, feet=16)
    n = 4
    dh = (H - 16 - 30 - (n - 1) * 6) / n
    for k in range(n):
        drawer(s, 14, 22 + k * (dh + 6), W - 28, dh, pal, knobs=2)
    return [(0, 0, W, H - 16)]


@with_cracked(D, "WoodenCabinet6", 3.57, 4.55, **WOOD_CHIP)
def cabinet6(s, rng):
    """Tall display cabinet with glass doors and things on its shelves."""
    W, H = s.W, s.H
    pal = MAHOGANY
    carcass(s, 0, 0, W, H, pal, rng, crown=20, plinth=0, feet=14)
    gx, gy, gw, gh = 14, 28, W - 28, H - 14 - 28 - 80
    s.rect(gx, gy, gw, gh, darken(pal.base, 0.45))
    shelves = 3
    sh = gh / shelves
    for k in range(shelves):
        base = gy + (k + 1) * sh
        if k == 0:
            for i in range(4):
                cx = gx + 34 + i * (gw - 68) / 3
                s.ellipse(cx, base - 26, 16, 22, ["#e6e0d0", "#6aa0d8", "#d87a6a", "#9ac07a"][i], stroke="#333", sw=1.5)
                s.rect(cx - 6, base - 56, 12, 12, ["#e6e0d0", "#6aa0d8", "#d87a6a", "#9ac07a"][i], stroke="#333", sw=1.5)
        elif k == 1:
            for i in range(6):
                cx = gx + 26 + i * (gw - 52) / 5
                s.rect(cx - 10, base - 30, 20, 22, "#f0f0f0", rx=3, stroke="#555", sw=1.5)
                s.rect(cx + 9, base - 26, 6, 12, None, stroke="#555", sw=2)
        else:
            for i in range(3):
                cx = gx + 50 + i * (gw - 100) / 2
                s.circle(cx, base - 40, 30, "#f4f4f0", stroke="#6f7f90", sw=2)
                s.circle(cx, base - 40, 18, None, stroke="#b3403a", sw=3)
        s.rect(gx, base - 8, gw, 8, pal.light)
    # glass doors over the shelves
    half = gw / 2
    for i in range(2):
        x = gx + i * half
        glass_pane(s, x + 6, gy + 6, half - 12, gh - 12, GLASS, op=0.3)
        s.rect(x, gy, half, gh, None, stroke=pal.base, sw=12)
        s.rect(x + 6, gy + 6, half - 12, gh - 12, None, stroke=pal.line, sw=2)
        knob(s, x + (half - 14 if i == 0 else 14), gy + gh / 2, 5)
    s.line(gx + half, gy, gx + half, gy + gh, pal.line, 2)
    # drawer row
    drawer(s, 14, H - 14 - 74, (W - 34) / 2, 54, pal, knobs=3)
    drawer(s, 20 + (W - 34) / 2, H - 14 - 74, (W - 34) / 2, 54, pal, knobs=3)
    return [(0, 0, W, 28), (0, 0, 14, H - 14), (W - 14, 0, 14, H - 14), (0, H - 100, W, 86), (gx, gy, gw, gh)]


@with_cracked(D, "WoodenCabinet7", 3.21, 4, **WOOD_CHIP)
def cabinet7(s, rng):
    """Dark walnut wardrobe with arched door panels and a carved crown."""
    W, H = s.W, s.H
    pal = WALNUT
    # carved crown: a raised pediment above the body
    s.poly([(4, 34), (W / 2, 4), (W - 4, 34)], pal.base, stroke=pal.line, sw=3)
    s.poly([(24, 32), (W / 2, 14), (W - 24, 32)], pal.dark)
    carcass(s, 0, 30, W, H - 30, pal, rng, crown=18, plinth=0, feet=16)
    dw = (W - 30) / 2
    door_panel(s, 12, 56, dw, H - 30 - 16 - 40, pal, "right", arch=True)
    door_panel(s, 18 + dw, 56, dw, H - 30 - 16 - 40, pal, "left", arch=True)
    s.rect(W / 2 - 3, 56, 6, H - 30 - 16 - 40, pal.line)
    return [(0, 30, W, H - 46)]
