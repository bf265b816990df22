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
