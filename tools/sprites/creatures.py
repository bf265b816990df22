"""Creature skills: the vine tile that overgrows blocks, the nut that plants it, the leaves it sheds."""

import math

from registry import sprite
from style import LEAF, WALNUT

SK = "Texture/Skills"
FX = "Texture/Effects"

STEM = "#3f6b22"
STEM_LINE = "#1d3310"


def leaf(s, x, y, angle, size, tone=0.0):
    """A pointed leaf whose base sits at (x, y), pointing along angle (degrees)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    tip = (x + ux * size, y + uy * size)
    w = size * 0.42
    c1 = (x + ux * size * 0.35 + px * w, y + uy * size * 0.35 + py * w)
    c2 = (x + ux * size * 0.35 - px * w, y + uy * size * 0.35 - py * w)
    d = (f"M{x:.1f} {y:.1f} Q{c1[0]:.1f} {c1[1]:.1f} {tip[0]:.1f} {tip[1]:.1f} "
         f"Q{c2[0]:.1f} {c2[1]:.1f} {x:.1f} {y:.1f} Z")
    s.path(d, LEAF.tone(tone), stroke=LEAF.line, sw=2)
    s.line(x, y, x + ux * size * 0.7, y + uy * size * 0.7, LEAF.dark, 1.2)


@sprite(SK, "VinesTile", 0.64, 1.28)
def vines_tile(s, rng):
    """Repeats up and across: two stems meet the top and bottom edges at the same x."""
    W, H = s.W, s.H
    for phase, x0 in ((0.0, W * 0.3), (math.pi, W * 0.68)):
        pts = [(x0 + math.sin(phase + t / 24 * 2 * math.pi) * W * 0.16, t / 24 * H) for t in range(25)]
        s.polyline(pts, STEM_LINE, 7)
        s.polyline(pts, STEM, 4)
    # Leaves kept inside the tile so that neighbouring tiles never cut one.
    for k in range(7):
        y = 10 + k * (H - 20) / 6
        x = W * (0.3 if k % 2 else 0.68) + rng.uniform(-4, 4)
        ang = (200 if k % 2 == 0 else -20) + rng.uniform(-25, 25)
        leaf(s, x, y, ang, rng.uniform(18, 24), rng.uniform(-0.4, 0.5))
    for k in range(3):
        s.circle(rng.uniform(10, W - 10), rng.uniform(12, H - 12), 2.2, LEAF.light)


@sprite(SK, "NutOfVines", 0.6, 0.66)
def nut(s, rng):
    W, H = s.W, s.H
    shell = s.radial([(0, WALNUT.light), (0.7, WALNUT.base), (1, WALNUT.dark)], 0.4, 0.35, 0.7)
    s.ellipse(W / 2, H * 0.58, W * 0.4, H * 0.38, shell, stroke=WALNUT.line, sw=3)
    for dx in (-9, 0, 9):
        s.path(f"M{W / 2 + dx:.1f} {H * 0.28:.1f} Q{W / 2 + dx * 1.6:.1f} {H * 0.6:.1f} {W / 2 + dx:.1f} {H * 0.92:.1f}",
               stroke=WALNUT.dark, sw=1.6)
    # the sprout
    s.path(f"M{W / 2:.1f} {H * 0.22:.1f} Q{W / 2 - 2:.1f} {H * 0.1:.1f} {W / 2 + 6:.1f} 4", stroke=STEM_LINE, sw=5,
           cap="round")
    s.path(f"M{W / 2:.1f} {H * 0.22:.1f} Q{W / 2 - 2:.1f} {H * 0.1:.1f} {W / 2 + 6:.1f} 4", stroke=STEM, sw=2.6,
           cap="round")
    leaf(s, W / 2 + 6, 6, -30, 18, 0.3)
    leaf(s, W / 2 + 2, 10, 200, 14, -0.2)


@sprite(SK, "NutOfVinesRoot", 0.9, 0.24)
def nut_root(s, rng):
    """One root, from the nut at the left edge outwards."""
    W, H = s.W, s.H
    pts = [(t / 12 * (W - 6), H / 2 + math.sin(t / 12 * 5) * H * 0.25) for t in range(13)]
    s.polyline(pts, STEM_LINE, 8)
    s.polyline(pts, "#5b3b22", 5)
    for t in (4, 8):
        x, y = pts[t]
        s.line(x, y, x + 10, y - 7, "#5b3b22", 2.5)


@sprite(FX, "Leaf", 0.24, 0.24)
def fx_leaf(s, rng):
    W = s.W
    leaf(s, 3, W - 3, -45, W * 1.2, 0.2)


# ---- the dragon: parts of a skeleton facing right, each drawn around its joint ----

SCALE = "#b8322a"
SCALE_LIGHT = "#e0583e"
SCALE_DARK = "#7e1c18"
SCALE_LINE = "#3a0c0a"
BELLY = "#f0c060"
MEMBRANE = "#d86a3c"


@sprite(SK, "DragonBody", 3.4, 1.6)
def dragon_body(s, rng):
    W, H = s.W, s.H
    g = s.linear([(0, SCALE_LIGHT), (0.55, SCALE), (1, SCALE_DARK)], 0, 0, 0, 1)
    s.path(f"M8 {H * 0.55:.0f} C30 18 {W * 0.55:.0f} 10 {W - 40:.0f} 30 C{W - 6:.0f} 44 {W - 6:.0f} 90 {W - 46:.0f} 112 "
           f"C{W * 0.55:.0f} {H - 8:.0f} 40 {H - 14:.0f} 8 {H * 0.55:.0f} Z", g, stroke=SCALE_LINE, sw=4)
    # the belly plates
    s.path(f"M40 {H - 40:.0f} C{W * 0.4:.0f} {H - 12:.0f} {W * 0.7:.0f} {H - 16:.0f} {W - 50:.0f} {H - 54:.0f} "
           f"C{W * 0.7:.0f} {H - 34:.0f} {W * 0.4:.0f} {H - 30:.0f} 40 {H - 40:.0f} Z", BELLY, stroke=SCALE_LINE, sw=2.5)
    for k in range(6):
        x = 80 + k * 36
        s.line(x, H - 44 + abs(k - 2.5) * 2, x + 6, H - 24, "#c8943c", 2)
    # spines along the back
    for k in range(7):
        x = 40 + k * 38
        y = 26 - math.sin(k / 6 * math.pi) * 10
        s.poly([(x, y + 8), (x + 12, y - 14), (x + 22, y + 8)], SCALE_DARK, stroke=SCALE_LINE, sw=2)
    for k in range(5):
        s.circle(rng.uniform(60, W - 80), rng.uniform(40, H - 60), 3, SCALE_DARK, op=0.6)


@sprite(SK, "DragonHead", 1.6, 1.0)
def dragon_head(s, rng):
    W, H = s.W, s.H
    g = s.linear([(0, SCALE_LIGHT), (0.6, SCALE), (1, SCALE_DARK)], 0, 0, 0, 1)
    # horns
    s.path("M34 30 Q10 4 2 2 Q22 20 26 40 Z", "#efe4c8", stroke=SCALE_LINE, sw=2.5)
    s.path("M52 26 Q40 0 30 -2 Q46 22 44 40 Z", "#e2d4b2", stroke=SCALE_LINE, sw=2.5)
    # skull and snout, the jaw open a little
    s.path(f"M10 50 C14 22 60 16 96 30 L{W - 6} 46 C{W - 2} 56 {W - 12} 62 {W - 24} 60 L80 62 C60 70 22 74 10 50 Z", g,
           stroke=SCALE_LINE, sw=3.5)
    s.path(f"M30 66 C50 78 90 76 {W - 30} 70 L{W - 40} 84 C100 96 50 94 30 66 Z", BELLY, stroke=SCALE_LINE, sw=3)
    # teeth, nostril, eye
    for x in (104, 118, 132):
        s.poly([(x, 61), (x + 5, 70), (x + 9, 61)], "#ffffff", stroke=SCALE_LINE, sw=1.2)
    s.circle(W - 18, 46, 3, SCALE_LINE)
    s.ellipse(62, 38, 10, 7, "#ffe040", stroke=SCALE_LINE, sw=2)
    s.ellipse(64, 38, 3, 6, "#201008")
    s.path("M48 28 L78 30", stroke=SCALE_LINE, sw=3, cap="round")


@sprite(SK, "DragonNeck", 1.4, 0.8)
def dragon_neck(s, rng):
    W, H = s.W, s.H
    g = s.linear([(0, SCALE_LIGHT), (0.6, SCALE), (1, SCALE_DARK)], 0, 0, 0, 1)
    s.path(f"M4 {H - 10} C30 {H - 30} 80 20 {W - 6} 8 L{W - 4} 46 C90 50 50 {H - 4} 10 {H - 2} Z", g, stroke=SCALE_LINE,
           sw=3.5)
    s.path(f"M14 {H - 6} C50 {H - 14} 90 48 {W - 8} 40 L{W - 8} 46 C90 56 50 {H - 2} 14 {H - 6} Z", BELLY)


@sprite(SK, "DragonWing", 2.8, 2.2)
def dragon_wing(s, rng):
    """Hangs from its joint at the bottom left; the fingers spread up and back."""
    W, H = s.W, s.H
    j = (W - 40, H - 20)
    tips = [(14, 40), (70, 8), (150, 4), (W - 30, 30)]
    mem = s.linear([(0, "#f08c50"), (1, MEMBRANE)], 0, 0, 1, 1)
    pts = [j]
    for a, b in zip(tips, tips[1:] + [j]):
        pts.append(a)
        pts.append(((a[0] + b[0]) / 2 + 6, (a[1] + b[1]) / 2 + 26))
    s.poly(pts[:-1], mem, stroke=SCALE_LINE, sw=3)
    for t in tips:
        s.line(j[0], j[1], t[0], t[1], SCALE_DARK, 7)
        s.line(j[0], j[1], t[0], t[1], SCALE, 3.5)
    s.circle(j[0], j[1], 12, SCALE, stroke=SCALE_LINE, sw=3)


@sprite(SK, "DragonTail", 2.6, 0.9)
def dragon_tail(s, rng):
    """Joins the body at its right edge and tapers left to a spade."""
    W, H = s.W, s.H
    g = s.linear([(0, SCALE_LIGHT), (0.6, SCALE), (1, SCALE_DARK)], 0, 0, 0, 1)
    s.path(f"M{W - 2} 20 C{W * 0.6:.0f} 24 {W * 0.3:.0f} 40 30 {H / 2:.0f} L{W * 0.32:.0f} {H / 2 + 14:.0f} "
           f"C{W * 0.6:.0f} {H - 14} {W - 20} {H - 20} {W - 2} {H - 12} Z", g, stroke=SCALE_LINE, sw=3.5)
    s.poly([(36, H / 2 - 2), (4, H / 2 - 26), (12, H / 2 + 4), (4, H / 2 + 30), (40, H / 2 + 12)], SCALE_DARK,
           stroke=SCALE_LINE, sw=2.5)


@sprite(SK, "DragonLeg", 0.6, 0.8)
def dragon_leg(s, rng):
    W, H = s.W, s.H
    s.path(f"M10 4 C{W - 4} 0 {W - 4} 30 40 50 L46 {H - 14} L20 {H - 10} L26 48 C6 40 2 20 10 4 Z", SCALE,
           stroke=SCALE_LINE, sw=3)
    for x in (16, 30, 44):
        s.poly([(x, H - 14), (x + 4, H - 2), (x + 8, H - 14)], "#efe4c8", stroke=SCALE_LINE, sw=1.5)
