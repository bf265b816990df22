"""Household things: screens, lamps, appliances, bins, bottles, pots, vases."""

import math

from registry import add, sprite, with_cracked
from style import (BRASS, CACTUS, CHROME, ENAMEL, GREY_STEEL, LEAF, LW, LW_SMALL, OAK, PLASTIC_BLACK, TERRACOTTA,
                   Pal, bevel_box, panel_inset, panel_raised, soft_box)
from svg import arc_pts, darken, lighten

D = "Texture/decorated"


# ---------------------------------------------------------------- screens and lamps

@with_cracked(D, "TV", 2.4, 1.6, shatter_region=(16, 14, 208, 98), n=1, chips=1, crack_colour="#9fb4c4")
def tv(s, rng):
    W, H = s.W, s.H
    # stand
    s.poly([(W / 2 - 16, 124), (W / 2 + 16, 124), (W / 2 + 10, 146), (W / 2 - 10, 146)], PLASTIC_BLACK.base,
           stroke=PLASTIC_BLACK.line, sw=2)
    s.rect(W / 2 - 62, 144, 124, 12, PLASTIC_BLACK.base, rx=5, stroke=PLASTIC_BLACK.line, sw=2.5)
    s.rect(W / 2 - 58, 146, 116, 3, PLASTIC_BLACK.light, rx=1)
    # bezel and screen
    s.rect(2, 2, W - 4, 124, PLASTIC_BLACK.base, rx=6, stroke=PLASTIC_BLACK.line, sw=3)
    s.rect(5, 5, W - 10, 4, PLASTIC_BLACK.light, rx=2)
    g = s.linear([(0, "#2d4a63"), (0.5, "#16222e"), (1, "#0b1117")], 0, 0, 0.7, 1)
    s.rect(16, 14, 208, 98, g)
    s.poly([(16, 14), (120, 14), (60, 112), (16, 112)], "#ffffff", op=0.08)
    s.poly([(130, 14), (150, 14), (90, 112), (70, 112)], "#ffffff", op=0.06)
    s.circle(W - 16, 119, 2.5, "#e04040")
    return [(16, 14, 208, 98), (2, 2, W - 4, 124)]


@with_cracked(D, "LEDLight", 3.61, 0.84, chips=1, chip_colour="#9aa3aa")
def led_light(s, rng):
    W, H = s.W, s.H
    # hanger rods from the ceiling
    for rx in (60, W - 60):
        s.line(rx, 0, rx, 28, "#5b6268", 4, cap="butt")
        s.rect(rx - 10, 0, 20, 6, "#7e868d", stroke="#30353a", sw=1.5)
    # aluminium housing
    s.rect(4, 26, W - 8, 30, CHROME.base, rx=5, stroke=CHROME.line, sw=3)
    s.rect(8, 29, W - 16, 7, CHROME.light, rx=3)
    s.rect(8, 47, W - 16, 6, CHROME.dark)
    # diffuser with lit cells
    g = s.linear([(0, "#ffffff"), (1, "#d6ecff")], 0, 0, 0, 1)
    s.rect(14, 54, W - 28, 26, g, rx=6, stroke="#7b8d9c", sw=2.5)
    for k in range(9):
        cx = 36 + k * (W - 72) / 8
        s.ellipse(cx, 67, 14, 7, "#fffbe6")
        s.ellipse(cx, 66, 8, 3.5, "#ffffff")
    return [(4, 26, W - 8, 30), (14, 54, W - 28, 26)]


@sprite(D, "LEDLightGlow", 4.4, 4)
def led_light_glow(s, rng):
    """The 'light' child of LEDLight: a soft white cone below the panel."""
    W, H = s.W, s.H
    g = s.linear([(0, "#f4fbff", 0.55), (0.6, "#e6f3ff", 0.18), (1, "#e6f3ff", 0)], 0, 0, 0, 1)
    s.poly([(40, 0), (W - 40, 0), (W, H), (0, H)], g)
    g2 = s.linear([(0, "#ffffff", 0.5), (1, "#ffffff", 0)], 0, 0, 0, 1)
    s.poly([(70, 0), (W - 70, 0), (W - 60, H * 0.5), (60, H * 0.5)], g2)


def dome(cx, top, rx, ry, steps=16):
    return arc_pts(cx, top + ry, rx, ry, 180, 360, steps)


@with_cracked(D, "Light", 1.73, 1.62, chips=1, chip_colour="#6d2a24")
def light(s, rng):
    W, H = s.W, s.H
    cx = W / 2
    # cord and ceiling cap
    s.rect(cx - 18, 0, 36, 8, "#44484c", rx=3, stroke="#1e2226", sw=1.5)
    s.line(cx, 8, cx, 62, "#2a2a2a", 4)
    s.rect(cx - 12, 56, 24, 16, "#8a7a52", rx=3, stroke="#3e3520", sw=2)
    # the shade: an enamel dome, rim at y=118
    top, rim = 64, 118
    pts = dome(cx, top, W / 2 - 8, rim - top) + [(W - 8, rim + 6), (8, rim + 6)]
    g = s.linear([(0, "#d9645a"), (0.5, "#b3372e"), (1, "#7a1f19")], 0, 0, 1, 0.6)
    s.poly(pts, g, stroke="#441010", sw=3)
    s.poly(dome(cx - 14, top + 8, W / 2 - 40, rim - top - 20, 10)[2:7] + [(cx - 30, top + 30)], "#ffffff", op=0.35)
    s.rect(6, rim, W - 12, 10, "#e6e6e0", rx=4, stroke="#5a5a55", sw=2)
    # bulb under the shade
    s.circle(cx, rim + 22, 20, "#fff3b0", stroke="#b69a3a", sw=2)
    s.circle(cx - 7, rim + 16, 6, "#ffffff")
    return [pts]


@sprite(D, "LightGlow", 4, 4)
def light_glow(s, rng):
    """The 'light' child of Light: a warm yellow glow under the lamp."""
    W, H = s.W, s.H
    g = s.radial([(0, "#fff2a8", 0.75), (0.35, "#ffd66b", 0.35), (1, "#ffc04a", 0)], 0.5, 0.12, 0.9, 0.5, 0.05)
    s.poly([(W / 2 - 60, 0), (W / 2 + 60, 0), (W, H), (0, H)], g)


# ---------------------------------------------------------------- fuel

@sprite(D, "Petro", 2.67, 3.79)
def petro(s, rng):
    """A red fuel dispenser with hose, nozzle and a hazard label."""
    W, H = s.W, s.H
    red = Pal("#c8302a", "#e45a48", "#8c1d18", "#450d0b")
    bx, bw = 20, W - 70
    # plinth
    s.rect(4, H - 26, W - 30, 24, "#8d8d88", stroke="#3e3e3b", sw=3)
    s.rect(8, H - 23, W - 38, 5, "#b8b8b2")
    # body
    bevel_box(s, bx, 36, bw, H - 60, red, b=10)
    # head with a display
    s.rect(bx - 6, 6, bw + 12, 40, "#f2f2ee", rx=8, stroke="#555", sw=3)
    s.rect(bx, 10, bw, 8, "#ffffff", rx=4)
    panel_inset(s, bx + 18, 60, bw - 36, 78, Pal("#263238"), b=4)
    for row in range(2):
        for k in range(5):
            # seven-segment style digits as bars
            x = bx + 30 + k * (bw - 60) / 5
            y = 70 + row * 34
            c = "#7cfc8a" if row == 0 else "#ffd36b"
            s.rect(x, y, 16, 4, c)
            s.rect(x + 12, y, 4, 22, c)
            s.rect(x, y + 10, 16, 4, c, op=0.9 if k % 2 else 0.3)
            s.rect(x, y + 20, 16, 4, c)
    # hazard label: yellow triangle with a flame
    tx, ty = bx + bw / 2, 170
    s.poly([(tx, ty), (tx + 52, ty + 88), (tx - 52, ty + 88)], "#f5c518", stroke="#222", sw=4)
    s.path(f"M{tx} {ty + 30} C{tx + 22} {ty + 48} {tx + 20} {ty + 78} {tx} {ty + 80} "
           f"C{tx - 20} {ty + 78} {tx - 22} {ty + 56} {tx - 6} {ty + 44} C{tx - 4} {ty + 56} {tx + 4} {ty + 58} {tx} {ty + 30} Z",
           "#222222")
    # white stripe and a pump grill
    s.rect(bx + 4, H - 120, bw - 8, 14, "#f2f2ee")
    for k in range(5):
        s.rect(bx + 24, H - 96 + k * 10, bw - 48, 4, red.dark)
    # hose loop and the nozzle in its holster on the right side
    hx = bx + bw
    s.path(f"M{hx - 4} {120} C{W + 10} {150} {W - 6} {H - 40} {W - 28} {H - 70} C{W - 40} {H - 90} {W - 26} {200} {W - 22} {190}",
           None, stroke="#1e1e1e", sw=9, cap="round")
    s.path(f"M{hx - 4} {120} C{W + 10} {150} {W - 6} {H - 40} {W - 28} {H - 70}", None, stroke="#4a4a4a", sw=3, cap="round")
    s.rect(hx, 150, 22, 70, "#555a5f", rx=4, stroke="#222", sw=2)
    s.poly([(hx + 4, 156), (hx + 40, 164), (hx + 40, 176), (hx + 4, 184)], "#2a2a2a", stroke="#111", sw=2)
    s.rect(hx + 2, 180, 14, 28, "#e0e0e0", rx=3, stroke="#444", sw=1.5)


@sprite(D, "Gas", 1.1, 1.8)
def gas(s, rng):
    """An orange propane bottle with a valve guard and a hazard diamond."""
    W, H = s.W, s.H
    pal = Pal("#ee7a1f", "#ffa14f", "#b4540e", "#5a2a06")
    # foot ring
    s.rect(14, H - 20, W - 28, 18, pal.dark, rx=3, stroke=pal.line, sw=2.5)
    # body: rounded cylinder
    g = s.linear([(0, pal.light), (0.3, pal.base), (1, pal.dark)], 0, 0, 1, 0)
    s.rect(4, 42, W - 8, H - 58, g, rx=34, stroke=pal.line, sw=3)
    s.rect(16, 56, 8, H - 96, "#ffffff", rx=4, op=0.35)
    s.line(8, 96, W - 8, 96, pal.dark, 2)
    s.line(8, H - 40, W - 8, H - 40, pal.dark, 2)
    # collar with handle holes and the valve
    s.rect(W / 2 - 8, 18, 16, 26, "#b9c1c7", stroke="#4a5258", sw=2)
    s.rect(W / 2 - 22, 12, 44, 10, "#d8a531", rx=3, stroke="#5a4210", sw=2)
    s.poly([(20, 48), (26, 4), (W - 26, 4), (W - 20, 48)], None, stroke=pal.line, sw=3)
    s.poly([(22, 46), (28, 6), (W - 28, 6), (W - 22, 46)], None, stroke=pal.base, sw=5)
    s.poly([(30, 44), (34, 14), (W - 34, 14), (W - 30, 44)], None, stroke=pal.line, sw=1.5)
    # hazard diamond
    cx, cy = W / 2, 118
    s.poly([(cx, cy - 26), (cx + 26, cy), (cx, cy + 26), (cx - 26, cy)], "#d62a22", stroke="#ffffff", sw=3)
    s.path(f"M{cx} {cy - 14} C{cx + 10} {cy - 4} {cx + 10} {cy + 10} {cx} {cy + 12} C{cx - 10} {cy + 10} {cx - 10} {cy} {cx - 3} {cy - 6} "
           f"C{cx - 2} {cy} {cx + 2} {cy + 1} {cx} {cy - 14} Z", "#ffffff")


# ---------------------------------------------------------------- bin

@with_cracked(D, "Can", 2.2, 3.4, chip_colour="#234f2a")
def can(s, rng):
    """A big green metal dustbin with a lid."""
    W, H = s.W, s.H
    pal = Pal("#3f8a4a", "#62ad6a", "#2a6133", "#12321a")
    top, bot = 70, H - 6
    body = [(16, top), (W - 16, top), (W - 30, bot), (30, bot)]
    g = s.linear([(0, pal.light), (0.35, pal.base), (1, pal.dark)], 0, 0, 1, 0)
    s.poly(body, g, stroke=pal.line, sw=LW)
    # corrugation ribs
    n = 9
    for k in range(1, n):
        t = k / n
        x0 = 16 + (W - 32) * t
        x1 = 30 + (W - 60) * t
        s.line(x0, top + 6, x1, bot - 6, pal.dark, 4, cap="butt")
        s.line(x0 - 4, top + 6, x1 - 4, bot - 6, pal.light, 2, cap="butt", sop=0.6)
    for by in (top + 40, bot - 60):
        f = (by - top) / (bot - top)
        x0 = 16 + 14 * f
        s.rect(x0 - 4, by, W - 2 * x0 + 8, 14, pal.base, rx=3, stroke=pal.line, sw=2.5)
        s.rect(x0, by + 2, W - 2 * x0, 4, pal.light)
    # side handles
    for hx, d in ((19, -1), (W - 19, 1)):
        s.path(f"M{hx} {top + 24} h{d * 11} v22 h{-d * 8}", None, stroke=pal.line, sw=5, cap="round")
        s.path(f"M{hx} {top + 24} h{d * 11} v22 h{-d * 8}", None, stroke=pal.light, sw=1.5, cap="round")
    # lid with a handle
    s.poly([(8, top + 4), (W - 8, top + 4), (W - 14, 44), (14, 44)], pal.base, stroke=pal.line, sw=3)
    s.ellipse(W / 2, 44, W / 2 - 14, 14, pal.light, stroke=pal.line, sw=3)
    s.rect(4, top - 4, W - 8, 14, pal.dark, rx=5, stroke=pal.line, sw=3)
    s.rect(W / 2 - 36, 10, 72, 32, None, rx=12, stroke=pal.line, sw=8)
    s.rect(W / 2 - 36, 10, 72, 32, None, rx=12, stroke=pal.light, sw=3)
    return [body, (14, 30, W - 28, 40)]


# ---------------------------------------------------------------- bottles

def profile_outline(cx, prof):
    """Symmetric outline from (y, half-width) pairs listed top to bottom."""
    right = [(cx + hw, y) for y, hw in prof]
    left = [(cx - hw, y) for y, hw in reversed(prof)]
    return right + left


def bottle(s, rng, prof, colour, op=0.9, cap=None, label=None, liquid=None, neck_ring=None, lw=LW_SMALL,
           highlight=True, cap_h=None):
    """A turned vessel: glass body from a profile, optional liquid, label and cap."""
    W, H = s.W, s.H
    cx = W / 2
    pts = profile_outline(cx, prof)
    line = darken(colour, 0.6)
    g = s.linear([(0, lighten(colour, 0.35), op), (0.35, colour, op), (1, darken(colour, 0.35), op)], 0, 0, 1, 0)
    s.poly(pts, g)
    if liquid:
        ly, lcol = liquid
        # the part of the outline below the liquid level
        s.poly([(x, max(y, ly)) for x, y in pts], lcol, op=0.85)
        hw = _hw_at(prof, ly)
        s.line(cx - hw + 2, ly, cx + hw - 2, ly, lighten(lcol, 0.4), 2)
    if label:
        ly0, ly1, lcol = label
        hw0 = _hw_at(prof, ly0)
        hw1 = _hw_at(prof, ly1)
        hw = min(hw0, hw1) - 0.5
        s.rect(cx - hw, ly0, 2 * hw, ly1 - ly0, lcol, stroke=darken(lcol, 0.45), sw=1.5)
        s.rect(cx - hw, ly0 + (ly1 - ly0) * 0.35, 2 * hw, (ly1 - ly0) * 0.3, lighten(lcol, 0.55), op=0.8)
    if highlight:
        ys = [y for y, hw in prof]
        y0 = ys[0] + (ys[-1] - ys[0]) * 0.35
        y1 = ys[-1] - 6
        s.rect(cx - _hw_at(prof, (y0 + y1) / 2) * 0.62, y0, max(2.5, W * 0.08), y1 - y0, "#ffffff", rx=2, op=0.55)
    if neck_ring:
        ry, rh = neck_ring
        hw = _hw_at(prof, ry) + 1.5
        s.rect(cx - hw, ry, 2 * hw, rh, darken(colour, 0.15), stroke=line, sw=1.2)
    s.poly(pts, None, stroke=line, sw=lw)
    if cap:
        ch = cap_h or 10
        hw = prof[0][1] + 1.5
        s.rect(cx - hw, 1.5, 2 * hw, ch, cap, rx=2, stroke=darken(cap, 0.55), sw=2)
        s.rect(cx - hw + 2, 3, hw * 0.6, ch - 3, lighten(cap, 0.4), op=0.8)


def _hw_at(prof, y):
    for (y0, w0), (y1, w1) in zip(prof, prof[1:]):
        if y0 <= y <= y1:
            t = 0 if y1 == y0 else (y - y0) / (y1 - y0)
            return w0 + (w1 - w0) * t
    return prof[-1][1]


def _wine(s, rng):
    W, H = s.W, s.H
    prof = [(2, 5), (30, 5), (40, 6), (52, 14), (60, 15.5), (H - 3, 15.5)]
    bottle(s, rng, prof, "#2e6b2e", op=0.92, cap="#8a1f2a", cap_h=16, label=(54, 76, "#efe6c8"),
           liquid=(56, "#3a1018"))


def _beer(s, rng):
    W, H = s.W, s.H
    prof = [(2, 5.5), (34, 6), (48, 12), (58, 17.5), (H - 3, 17.5)]
    bottle(s, rng, prof, "#7a4414", op=0.92, cap="#d0a030", cap_h=8, label=(62, 86, "#2f5f9f"),
           neck_ring=(24, 6), liquid=(40, "#b8761c"))


def _water(s, rng):
    W, H = s.W, s.H
    prof = [(2, 7), (14, 7), (22, 16), (30, 20), (40, 19), (46, 20.5), (H - 3, 20.5)]
    bottle(s, rng, prof, "#cfeaf7", op=0.55, cap="#2f6fd0", cap_h=11, label=(44, 58, "#2f9fd8"),
           liquid=(28, "#9fd6f2"))


def _jam(s, rng):
    W, H = s.W, s.H
    prof = [(12, 17), (18, 19), (24, 22), (H - 6, 22), (H - 3, 20)]
    bottle(s, rng, prof, "#e7f2f5", op=0.55, label=(38, 56, "#f7f2de"), liquid=(22, "#b0202e"), highlight=True)
    # a gingham cloth over the lid
    cx = W / 2
    s.poly([(cx - 24, 16), (cx + 24, 16), (cx + 20, 4), (cx - 20, 4)], "#e23c3c", stroke="#6a1010", sw=2)
    for k in range(4):
        s.rect(cx - 18 + k * 10, 6, 5, 9, "#ffffff", op=0.7)
    s.line(cx - 22, 16, cx + 22, 16, "#7a5a2a", 2.5)


def _oil(s, rng):
    W, H = s.W, s.H
    prof = [(2, 4), (40, 4.5), (56, 11), (66, 14), (H - 3, 15)]
    bottle(s, rng, prof, "#a8b83a", op=0.8, cap="#2a2a2a", cap_h=10, label=(70, 92, "#2f5a26"),
           liquid=(58, "#c9b02a"))


def _sauce(s, rng):
    W, H = s.W, s.H
    prof = [(2, 6), (14, 6), (20, 9), (30, 12), (40, 17), (H - 3, 18)]
    bottle(s, rng, prof, "#d22a22", op=0.96, cap="#f5f5f0", cap_h=14, label=(48, 70, "#f5f0d8"))


def _milk(s, rng):
    W, H = s.W, s.H
    prof = [(3, 12), (16, 13), (34, 21), (44, 22.5), (H - 4, 22.5), (H - 2, 21)]
    bottle(s, rng, prof, "#f6f6f2", op=0.95, label=(54, 72, "#3f7fd0"), highlight=True)
    cx = W / 2
    s.rect(cx - 14, 1.5, 28, 8, "#c8ccd0", rx=3, stroke="#6a7075", sw=1.5)


def _perfume(s, rng):
    W, H = s.W, s.H
    cx = W / 2
    body = [(cx - 13, 30), (cx + 13, 30), (cx + 14, 36), (cx + 13, H - 4), (cx - 13, H - 4), (cx - 14, 36)]
    g = s.linear([(0, "#c79ae6", 0.85), (0.4, "#8a3fbf", 0.85), (1, "#4e1e73", 0.9)], 0, 0, 1, 0)
    s.poly(body, g)
    s.poly([(cx - 13, 50), (cx + 13, 50), (cx + 13, H - 4), (cx - 13, H - 4)], "#6a2a9a", op=0.5)
    s.line(cx - 7, 36, cx - 7, H - 12, "#ffffff", 3, sop=0.6)
    s.line(cx + 4, 36, cx + 4, H - 12, "#ffffff", 1.2, sop=0.4)
    s.poly(body, None, stroke="#2e0e45", sw=2.5)
    s.rect(cx - 5, 20, 10, 11, "#d8b040", stroke="#5a4210", sw=1.5)
    s.circle(cx, 12, 9.5, "#c79ae6", stroke="#2e0e45", sw=2)
    s.circle(cx - 3, 9, 3, "#ffffff", op=0.8)


def _cleaner(s, rng):
    W, H = s.W, s.H
    cx = W / 2
    pal = Pal("#f2cc24", "#ffe56a", "#c49a0a", "#5e4a06")
    # jug with a handle loop on the right shoulder
    body = [(cx - 8, 22), (cx + 2, 22), (cx + 6, 30), (W - 4, 42), (W - 3, H - 6), (W - 8, H - 2), (6, H - 2),
            (2, H - 6), (2, 46), (cx - 8, 34)]
    g = s.linear([(0, pal.light), (0.35, pal.base), (1, pal.dark)], 0, 0, 1, 0)
    s.poly(body, g, stroke=pal.line, sw=LW_SMALL)
    s.path(f"M{cx + 4} 34 Q{W - 6} 34 {W - 6} 58 L{W - 12} 58 Q{W - 12} 42 {cx + 6} 42 Z", pal.dark, stroke=pal.line, sw=2)
    s.rect(6, 66, W - 12, 34, "#2a7ad0", rx=3, stroke="#123a66", sw=1.5)
    s.poly([(cx - 8, 72), (cx + 8, 72), (cx, 92)], "#ffffff")
    s.rect(7, 50, 4, 60, "#ffffff", rx=2, op=0.5)
    s.rect(cx - 11, 6, 18, 17, "#d22a22", rx=2, stroke="#5a0e0a", sw=2)
    s.rect(cx - 8, 8, 5, 13, "#ff6a5a", op=0.8)


BOTTLES = [("Bottle1", 0.35, 0.9, _wine), ("Bottle2", 0.4, 1.0, _beer), ("Bottle3", 0.45, 0.8, _water),
           ("Bottle4", 0.5, 0.7, _jam), ("Bottle5", 0.35, 1.1, _oil), ("Bottle6", 0.4, 0.9, _sauce),
           ("Bottle7", 0.5, 1.0, _milk), ("Bottle8", 0.3, 0.8, _perfume), ("Bottle9", 0.45, 1.2, _cleaner)]
for _name, _w, _h, _fn in BOTTLES:
    add(D, _name, _w, _h, _fn)

# Colours of each bottle's glass, for its shard.
BOTTLE_GLASS = {"Bottle1": ("#2e6b2e", 0.9), "Bottle2": ("#7a4414", 0.9), "Bottle3": ("#cfeaf7", 0.6),
                "Bottle4": ("#e7f2f5", 0.6), "Bottle5": ("#a8b83a", 0.8), "Bottle6": ("#d22a22", 0.95),
                "Bottle7": ("#f6f6f2", 0.95), "Bottle8": ("#8a3fbf", 0.85), "Bottle9": ("#f2cc24", 1.0)}


# ---------------------------------------------------------------- appliances

@sprite(D, "WashingMachine", 2.66, 3)
def washing_machine(s, rng):
    W, H = s.W, s.H
    soft_box(s, 0, 0, W, H - 10, ENAMEL, rx=14)
    for fx in (18, W - 40):
        s.rect(fx, H - 14, 22, 14, "#555a5f", rx=3, stroke="#222", sw=2)
    # control strip
    s.rect(10, 10, W - 20, 52, "#dfe3e5", rx=8, stroke=ENAMEL.line, sw=2)
    s.rect(18, 20, 62, 30, "#e8eef0", rx=5, stroke="#8a949b", sw=1.5)  # soap drawer
    s.rect(24, 26, 50, 6, "#c3cbd0", rx=3)
    s.rect(100, 22, 56, 26, "#1c2a33", rx=4, stroke="#0b1014", sw=2)
    s.rect(108, 30, 28, 8, "#4ad6ff")
    s.circle(W - 50, 36, 18, CHROME.base, stroke=CHROME.line, sw=2.5)
    s.circle(W - 54, 32, 7, CHROME.light)
    s.line(W - 50, 36, W - 50, 22, CHROME.line, 3)
    for k in range(3):
        s.circle(176 + k * 16, 36, 5, "#9aa3aa", stroke="#4a5258", sw=1.2)
    # round door: chrome ring, dark glass, water and laundry
    cx, cy, r = W / 2, 168, 88
    s.circle(cx + 3, cy + 4, r + 4, "#000000", op=0.15)
    s.circle(cx, cy, r, CHROME.base, stroke=CHROME.line, sw=3)
    s.circle(cx, cy, r - 8, CHROME.light)
    s.circle(cx, cy, r - 16, "#26323a", stroke=CHROME.line, sw=2)
    s.path(f"M{cx - r + 18} {cy + 10} Q{cx} {cy - 4} {cx + r - 18} {cy + 10} A{r - 18} {r - 18} 0 0 1 {cx - r + 18} {cy + 10} Z",
           "#3f8fd0", op=0.85)
    s.circle(cx - 20, cy + 26, 18, "#e25a4a", op=0.9)
    s.circle(cx + 18, cy + 34, 16, "#f2d24a", op=0.9)
    s.circle(cx + 4, cy + 10, 12, "#ffffff", op=0.85)
    s.path(f"M{cx - 40} {cy - 40} A{r - 26} {r - 26} 0 0 1 {cx + 10} {cy - 56}", None, stroke="#ffffff", sw=6, sop=0.45, cap="round")
    s.rect(cx + r - 14, cy - 14, 18, 28, CHROME.base, rx=4, stroke=CHROME.line, sw=2)
    # kick plate
    s.rect(14, H - 40, W - 28, 18, "#dfe3e5", rx=3, stroke=ENAMEL.line, sw=1.5)


@sprite(D, "Oven", 2.3, 2.3)
def oven(s, rng):
    W, H = s.W, s.H
    steel = CHROME
    # hob with four burners along the top
    s.rect(2, 24, W - 4, 16, "#2a2d30", rx=3, stroke="#0e0f10", sw=2)
    for k in range(4):
        cx = 32 + k * (W - 64) / 3
        r = 20 if k % 2 == 0 else 16
        s.ellipse(cx, 24, r, 6, "#1a1a1a", stroke="#000", sw=1.5)
        s.ellipse(cx, 21, r * 0.6, 3.5, "#5a5f64")
        for j in (-1, 1):
            s.rect(cx + j * r * 0.7 - 2, 10, 4, 12, "#3a3d40")
        s.rect(cx - r, 8, 2 * r, 4, "#3a3d40", rx=2)
    # body
    soft_box(s, 4, 38, W - 8, H - 48, steel, rx=8)
    for fx in (16, W - 36):
        s.rect(fx, H - 12, 20, 12, "#2a2d30", rx=2)
    # knob panel
    s.rect(12, 46, W - 24, 34, "#2f3438", rx=5, stroke="#111", sw=2)
    for k in range(4):
        cx = 40 + k * 40
        s.circle(cx, 63, 11, "#d8dde0", stroke="#333", sw=2)
        s.line(cx, 63, cx + 5, 54, "#333", 3)
    s.rect(W - 48, 54, 28, 16, "#111820", rx=3)
    s.rect(W - 44, 58, 20, 8, "#ff8a2a")
    # door with a window on a warm glow
    s.rect(18, 96, W - 36, 86, steel.dark, rx=6, stroke=steel.line, sw=2.5)
    g = s.linear([(0, "#ffcf6a"), (0.5, "#e0701e"), (1, "#5a1f08")], 0, 0, 0, 1)
    s.rect(36, 118, W - 72, 52, g, rx=6, stroke="#111", sw=3)
    s.rect(44, 148, W - 88, 4, "#3a3a3a")
    s.poly([(40, 122), (90, 122), (70, 166), (40, 166)], "#ffffff", op=0.18)
    s.rect(40, 100, W - 80, 10, steel.light, rx=5, stroke=steel.line, sw=2)
    # drawer
    s.rect(18, 188, W - 36, 26, steel.base, rx=4, stroke=steel.line, sw=2)
    s.rect(W / 2 - 30, 198, 60, 6, steel.dark, rx=3)


@sprite(D, "Refrigerator", 1.91, 3.84)
def refrigerator(s, rng):
    W, H = s.W, s.H
    for fx in (14, W - 30):
        s.rect(fx, H - 14, 16, 14, "#444", rx=2)
    soft_box(s, 0, 0, W, H - 10, ENAMEL, rx=18)
    split = 128
    s.line(6, split, W - 6, split, ENAMEL.line, 4)
    s.line(8, split + 3, W - 8, split + 3, "#ffffff", 2)
    # handles
    for y0, y1 in ((40, 112), (split + 18, split + 150)):
        s.rect(W - 30, y0, 12, y1 - y0, CHROME.base, rx=6, stroke=CHROME.line, sw=2)
        s.rect(W - 28, y0 + 4, 4, y1 - y0 - 8, CHROME.light, rx=2)
    # door gasket shadows and a note held by a magnet
    s.rect(8, 6, W - 16, split - 10, None, rx=14, stroke=ENAMEL.dark, sw=2)
    s.rect(8, split + 8, W - 16, H - split - 28, None, rx=14, stroke=ENAMEL.dark, sw=2)
    s.poly([(40, 190), (86, 184), (90, 232), (44, 238)], "#fff6a8", stroke="#b8a040", sw=1.5)
    for k in range(3):
        s.line(48, 200 + k * 10, 80, 196 + k * 10, "#6a7ab0", 2)
    s.circle(64, 188, 6, "#e04040", stroke="#6a1010", sw=1.5)
    s.rect(28, 20, 36, 8, ENAMEL.dark, rx=3)  # badge
    s.rect(14, 14, 8, split - 30, "#ffffff", rx=4, op=0.7)
    s.rect(14, split + 20, 8, H - split - 60, "#ffffff", rx=4, op=0.7)


@sprite(D, "WallPaintings", 2.2, 1.6)
def wall_paintings(s, rng):
    W, H = s.W, s.H
    frame = BRASS
    f = 16
    s.rect(2, 2, W - 4, H - 4, frame.base, stroke=frame.line, sw=3)
    s.poly([(2, 2), (W - 2, 2), (W - 2 - f, 2 + f), (2 + f, 2 + f), (2 + f, H - 2 - f), (2, H - 2)], frame.light)
    s.poly([(W - 2, 2), (W - 2, H - 2), (2, H - 2), (2 + f, H - 2 - f), (W - 2 - f, H - 2 - f), (W - 2 - f, 2 + f)], frame.dark)
    x0, y0, x1, y1 = 2 + f, 2 + f, W - 2 - f, H - 2 - f
    sky = s.linear([(0, "#6fb5e8"), (1, "#d8eef8")], 0, 0, 0, 1)
    s.rect(x0, y0, x1 - x0, y1 - y0, sky)
    s.circle(x1 - 40, y0 + 30, 14, "#ffe27a")
    s.poly([(x0, y1 - 40), (x0 + 50, y0 + 34), (x0 + 90, y1 - 48), (x0 + 130, y0 + 48), (x1, y1 - 36), (x1, y1), (x0, y1)], "#7c8fa8")
    s.poly([(x0 + 44, y0 + 42), (x0 + 50, y0 + 34), (x0 + 57, y0 + 44)], "#ffffff")
    s.path(f"M{x0} {y1 - 26} Q{x0 + 60} {y1 - 56} {x0 + 120} {y1 - 30} T{x1} {y1 - 34} L{x1} {y1} L{x0} {y1} Z", "#5aa04a")
    s.path(f"M{x0} {y1 - 10} Q{x0 + 80} {y1 - 30} {x1} {y1 - 12} L{x1} {y1} L{x0} {y1} Z", "#3f7f35")
    s.rect(x0 + 34, y1 - 44, 5, 18, "#5a3a1e")
    s.circle(x0 + 36, y1 - 50, 12, "#2f6f2a")
    s.rect(x0, y0, x1 - x0, y1 - y0, None, stroke=frame.line, sw=2)


@sprite(D, "FilingCabinet", 1.5, 2.7)
def filing_cabinet(s, rng):
    W, H = s.W, s.H
    pal = GREY_STEEL
    bevel_box(s, 0, 0, W, H - 8, pal, b=6)
    s.rect(6, H - 10, W - 12, 10, pal.line)
    n = 3
    dh = (H - 8 - 24 - (n - 1) * 6) / n
    for k in range(n):
        y = 12 + k * (dh + 6)
        panel_raised(s, 10, y, W - 20, dh, pal, b=4)
        s.rect(W / 2 - 18, y + 16, 36, 16, "#f2f0e6", stroke=pal.line, sw=1.5)
        s.line(W / 2 - 12, y + 24, W / 2 + 12, y + 24, "#8a8a8a", 1.5)
        s.rect(W / 2 - 26, y + 42, 52, 12, pal.dark, rx=5, stroke=pal.line, sw=2)
        s.rect(W / 2 - 22, y + 44, 44, 3, pal.light, rx=1)


# ---------------------------------------------------------------- plants and pots

def pot(s, x0, x1, top, bottom, pal, rim=10, taper=0.14):
    w = x1 - x0
    t = w * taper
    s.poly([(x0 + 2, top + rim), (x1 - 2, top + rim), (x1 - t, bottom), (x0 + t, bottom)],
           s.linear([(0, pal.light), (0.35, pal.base), (1, pal.dark)], 0, 0, 1, 0), stroke=pal.line, sw=LW_SMALL)
    s.rect(x0, top, w, rim + 2, pal.base, rx=3, stroke=pal.line, sw=LW_SMALL)
    s.rect(x0 + 3, top + 2, w - 6, 3, pal.light, rx=1)


def spines(s, pts, colour="#f5f0d0"):
    for x, y, dx, dy in pts:
        s.line(x, y, x + dx, y + dy, colour, 1.2)


@sprite(D, "CactusPots1", 0.8, 1.2)
def cactus_pots1(s, rng):
    W, H = s.W, s.H
    cx = W / 2
    s.ellipse(cx, 58, 30, 34, s.linear([(0, CACTUS.light), (0.5, CACTUS.base), (1, CACTUS.dark)], 0, 0, 1, 0.6),
              stroke=CACTUS.line, sw=LW_SMALL)
    for k in range(-2, 3):
        s.path(f"M{cx + k * 11} 26 Q{cx + k * 15} 58 {cx + k * 11} 90", None, stroke=CACTUS.dark, sw=2)
    spines(s, [(cx + k * 11, 36 + j * 14, 4 * (1 if k >= 0 else -1), -3) for k in range(-2, 3) for j in range(4)])
    s.circle(cx + 6, 26, 6, "#ff6aa0", stroke="#8a1f4a", sw=1.5)
    pot(s, 14, W - 14, 80, H - 3, TERRACOTTA)


@sprite(D, "CactusPots2", 0.7, 1.5)
def cactus_pots2(s, rng):
    W, H = s.W, s.H
    cx = W / 2
    g = s.linear([(0, CACTUS.light), (0.45, CACTUS.base), (1, CACTUS.dark)], 0, 0, 1, 0)
    s.rect(cx - 14, 6, 28, 104, g, rx=14, stroke=CACTUS.line, sw=LW_SMALL)
    s.path(f"M{cx - 12} 62 L{cx - 22} 62 Q{cx - 28} 62 {cx - 28} 54 L{cx - 28} 36 Q{cx - 28} 28 {cx - 22} 28 Q{cx - 16} 28 {cx - 16} 36 L{cx - 16} 52 L{cx - 12} 52 Z",
           CACTUS.base, stroke=CACTUS.line, sw=2.5)
    s.path(f"M{cx + 12} 74 L{cx + 22} 74 Q{cx + 28} 74 {cx + 28} 66 L{cx + 28} 52 Q{cx + 28} 44 {cx + 22} 44 Q{cx + 16} 44 {cx + 16} 52 L{cx + 16} 64 L{cx + 12} 64 Z",
           CACTUS.dark, stroke=CACTUS.line, sw=2.5)
    s.line(cx, 12, cx, 104, CACTUS.dark, 2)
    spines(s, [(cx + d * 12, 18 + j * 12, d * 4, -2) for d in (-1, 1) for j in range(8)])
    pot(s, 10, W - 10, 104, H - 3, Pal("#3f6fc0", "#6a95dc", "#284c8c", "#12264a"))


@sprite(D, "CactusPots3", 1.0, 1.0)
def cactus_pots3(s, rng):
    W, H = s.W, s.H
    cx = W / 2
    g = s.linear([(0, CACTUS.light), (0.5, CACTUS.base), (1, CACTUS.dark)], 0, 0, 1, 0.6)
    for ox, oy, rx, ry in ((-20, 46, 16, 22), (20, 48, 15, 20), (0, 40, 20, 28)):
        s.ellipse(cx + ox, oy, rx, ry, g, stroke=CACTUS.line, sw=2.5)
        spines(s, [(cx + ox + rx * 0.6 * math.cos(a), oy + ry * 0.6 * math.sin(a), 3 * math.cos(a), 3 * math.sin(a))
                   for a in (3.6, 4.2, 4.8, 5.4, 6.0)])
    for fx, fy in ((cx - 4, 14), (cx + 14, 24), (cx - 24, 24)):
        for k in range(6):
            a = k * math.pi / 3
            s.ellipse(fx + 5 * math.cos(a), fy + 5 * math.sin(a), 4.5, 4.5, "#ff5f9a", stroke="#8a1f4a", sw=1)
        s.circle(fx, fy, 3.5, "#ffd84a")
    pot(s, 16, W - 16, 64, H - 3, Pal("#f2f2ee", "#ffffff", "#c5c8c8", "#5e6466"))


def flower(s, cx, cy, r, petal, centre="#ffd23a", n=6):
    for k in range(n):
        a = 2 * math.pi * k / n
        s.ellipse(cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a), r * 0.5, r * 0.5, petal,
                  stroke=darken(petal, 0.45), sw=1)
    s.circle(cx, cy, r * 0.4, centre, stroke=darken(centre, 0.45), sw=1)


def stem(s, x0, y0, x1, y1, bend=0):
    s.path(f"M{x0} {y0} Q{(x0 + x1) / 2 + bend} {(y0 + y1) / 2} {x1} {y1}", None, stroke="#2f7a2a", sw=3, cap="round")


def leafy(s, x, y, ang, size=10):
    a = math.radians(ang)
    tx, ty = x + math.cos(a) * size * 1.6, y + math.sin(a) * size * 1.6
    nx, ny = -math.sin(a) * size * 0.5, math.cos(a) * size * 0.5
    s.path(f"M{x} {y} Q{(x + tx) / 2 + nx} {(y + ty) / 2 + ny} {tx} {ty} Q{(x + tx) / 2 - nx} {(y + ty) / 2 - ny} {x} {y} Z",
           LEAF.base, stroke=LEAF.line, sw=1)


def vase(s, prof, pal, pattern=None):
    W = s.W
    pts = profile_outline(W / 2, prof)
    g = s.linear([(0, pal.light), (0.35, pal.base), (1, pal.dark)], 0, 0, 1, 0)
    s.poly(pts, g, stroke=pal.line, sw=LW_SMALL)
    if pattern:
        pattern()
    y0, y1 = prof[1][0], prof[-1][0]
    s.rect(W / 2 - _hw_at(prof, (y0 + y1) / 2) * 0.6, y0 + (y1 - y0) * 0.25, 3, (y1 - y0) * 0.5, "#ffffff", rx=1.5, op=0.55)


@sprite(D, "FlowerVase1", 0.6, 1.3)
def flower_vase1(s, rng):
    """Blue vase with tulips."""
    W, H = s.W, s.H
    cx = W / 2
    for k, (tx, ty, c) in enumerate(((cx - 16, 18, "#e2304a"), (cx + 2, 8, "#f5c31a"), (cx + 18, 22, "#e2304a"))):
        stem(s, cx + (k - 1) * 4, 80, tx, ty + 12, bend=(k - 1) * 6)
        s.path(f"M{tx - 9} {ty} L{tx - 4} {ty + 5} L{tx} {ty - 2} L{tx + 4} {ty + 5} L{tx + 9} {ty} Q{tx + 10} {ty + 18} {tx} {ty + 18} Q{tx - 10} {ty + 18} {tx - 9} {ty} Z",
               c, stroke=darken(c, 0.5), sw=1.5)
    leafy(s, cx - 2, 72, 235, 12)
    leafy(s, cx + 2, 70, 300, 12)
    vase(s, [(64, 12), (72, 10), (84, 20), (110, 24), (H - 3, 16)], Pal("#3a6fc4", "#6a9be0", "#244a8a", "#10244a"))


@sprite(D, "FlowerVase2", 0.6, 1.5)
def flower_vase2(s, rng):
    """White vase with roses."""
    W, H = s.W, s.H
    cx = W / 2
    for k, (tx, ty) in enumerate(((cx - 14, 24), (cx + 4, 12), (cx + 17, 30))):
        stem(s, cx + (k - 1) * 3, 84, tx, ty + 8, bend=(k - 1) * 5)
        s.circle(tx, ty, 10, "#d8223a", stroke="#5a0a16", sw=1.5)
        s.path(f"M{tx - 5} {ty} Q{tx} {ty - 7} {tx + 5} {ty} Q{tx} {ty + 5} {tx - 2} {ty}", None, stroke="#7a0f1e", sw=1.5)
    leafy(s, cx, 66, 220, 10)
    leafy(s, cx, 60, 320, 10)
    vase(s, [(70, 8), (80, 9), (96, 22), (122, 22), (H - 3, 13)], Pal("#f2f2ee", "#ffffff", "#c0c4c4", "#5a6062"))


@sprite(D, "FlowerVase3", 0.7, 1.1)
def flower_vase3(s, rng):
    """Round pink vase with daisies."""
    W, H = s.W, s.H
    cx = W / 2
    for k, (tx, ty) in enumerate(((cx - 18, 20), (cx + 2, 12), (cx + 20, 22))):
        stem(s, cx + (k - 1) * 4, 56, tx, ty, bend=(k - 1) * 4)
        flower(s, tx, ty, 11, "#ffffff", n=8)
    vase(s, [(50, 10), (56, 12), (62, 22), (70, 29), (80, 31), (90, 29), (98, 24), (H - 3, 16)], Pal("#e76fa0", "#f59cc2", "#b8477a", "#5e1e3c"))


@sprite(D, "FlowerVase4", 0.5, 1.6)
def flower_vase4(s, rng):
    """Slim green vase with one sunflower."""
    W, H = s.W, s.H
    cx = W / 2
    stem(s, cx, 84, cx + 2, 30, bend=-4)
    leafy(s, cx, 62, 320, 11)
    flower(s, cx + 2, 24, 20, "#f5c31a", centre="#6a3a12", n=10)
    vase(s, [(80, 7), (88, 7), (100, 13), (140, 15), (H - 3, 11)], Pal("#3f9a5a", "#6ac080", "#286a3c", "#113a1e"))


def weave(s, x0, y0, x1, y1, pal, rows=4):
    h = (y1 - y0) / rows
    for r in range(rows):
        y = y0 + r * h
        n = int((x1 - x0) / 14) + 1
        for k in range(n):
            x = x0 + k * 14 + (7 if r % 2 else 0)
            if x + 12 > x1 + 4:
                continue
            s.ellipse(x + 6, y + h / 2, 7, h / 2 - 1, pal.base if (k + r) % 2 else pal.light, stroke=pal.line, sw=1)


@sprite(D, "FlowerBasket", 1.4, 1.0)
def flower_basket(s, rng):
    """A wicker basket full of flowers."""
    W, H = s.W, s.H
    wicker = Pal("#c99a5a", "#e2bb7e", "#9a6e36", "#5a3c18")
    for k in range(9):
        fx = 20 + k * (W - 40) / 8
        fy = 30 + (k % 3) * 7 + rng.uniform(-4, 4)
        leafy(s, fx, fy + 10, 200 + k * 17, 9)
    for k in range(7):
        fx = 24 + k * (W - 48) / 6
        fy = 22 + (k % 2) * 10
        flower(s, fx, fy, 10, ["#ff6a8a", "#ffffff", "#f5c31a", "#a66ae0", "#ff8a3a"][k % 5])
    body = [(8, 44), (W - 8, 44), (W - 20, H - 3), (20, H - 3)]
    s.poly(body, wicker.dark, stroke=wicker.line, sw=LW_SMALL)
    weave(s, 12, 50, W - 12, H - 6, wicker, rows=4)
    s.poly(body, None, stroke=wicker.line, sw=LW_SMALL)
    s.rect(4, 38, W - 8, 12, wicker.base, rx=5, stroke=wicker.line, sw=2.5)
    s.rect(8, 40, W - 16, 3, wicker.light, rx=1)


@sprite(D, "ClothesBasket", 1.3, 1.1)
def clothes_basket(s, rng):
    """A plastic laundry basket with clothes spilling over the rim."""
    W, H = s.W, s.H
    pal = Pal("#3f9ad8", "#7cc0ec", "#2a6f9f", "#113a5a")
    # clothes
    s.path(f"M14 40 Q26 6 58 18 Q80 4 104 20 Q120 22 118 40 Z", "#f2f2f2", stroke="#8a8a8a", sw=2)
    s.path(f"M52 36 Q60 12 86 24 L96 40 Z", "#e25a4a", stroke="#6a1a10", sw=2)
    s.path(f"M96 30 Q118 24 124 44 L114 62 Q110 46 100 44 Z", "#f2d24a", stroke="#6a5a10", sw=2)
    s.rect(20, 24, 30, 16, "#4a6fd0", rx=6, stroke="#1a2a6a", sw=2)
    # the basket with rows of slots
    body = [(6, 42), (W - 6, 42), (W - 16, H - 3), (16, H - 3)]
    g = s.linear([(0, pal.light), (0.4, pal.base), (1, pal.dark)], 0, 0, 1, 0)
    s.poly(body, g, stroke=pal.line, sw=LW_SMALL)
    for r in range(3):
        y = 58 + r * 16
        for k in range(6):
            x = 22 + k * 16 + (r % 2) * 6
            if x < W - 24:
                s.rect(x, y, 10, 8, pal.dark, rx=3)
    s.rect(2, 36, W - 4, 12, pal.base, rx=5, stroke=pal.line, sw=2.5)
    s.rect(6, 38, W - 12, 3, pal.light, rx=1)
    s.rect(W / 2 - 16, 40, 32, 5, pal.line, rx=2)


# ---------------------------------------------------------------- signs, strings and cables

@sprite(D, "MagnifyingGlass", 1.0, 1.6)
def magnifying_glass(s, rng):
    """A big magnifying-glass shop sign."""
    W, H = s.W, s.H
    cx, cy, r = W / 2, 46, 42
    # handle
    s.poly([(cx - 10, cy + r - 4), (cx + 10, cy + r - 4), (cx + 12, H - 6), (cx - 12, H - 6)], OAK.dark, stroke=OAK.line, sw=3)
    s.rect(cx - 12, H - 16, 24, 12, OAK.base, rx=5, stroke=OAK.line, sw=2.5)
    s.rect(cx - 6, cy + r, 5, H - cy - r - 20, OAK.light)
    s.rect(cx - 14, cy + r - 6, 28, 16, BRASS.base, rx=3, stroke=BRASS.line, sw=2)
    # lens
    g = s.radial([(0, "#e8f7ff", 0.7), (0.7, "#9fd2ea", 0.6), (1, "#6aa6c8", 0.75)], 0.4, 0.4, 0.6)
    s.circle(cx, cy, r - 6, g)
    s.path(f"M{cx - 26} {cy - 6} A28 28 0 0 1 {cx - 4} {cy - 28}", None, stroke="#ffffff", sw=6, sop=0.8, cap="round")
    s.circle(cx, cy, r - 3, None, stroke=CHROME.line, sw=8)
    s.circle(cx, cy, r - 3, None, stroke=BRASS.base, sw=5)
    s.path(f"M{cx - r + 6} {cy} A{r - 6} {r - 6} 0 0 1 {cx} {cy - r + 6}", None, stroke=BRASS.light, sw=2)


@sprite(D, "HardString", 0.12, 3)
def hard_string(s, rng):
    """A taut steel cable with clamps at both ends."""
    W, H = s.W, s.H
    cx = W / 2
    s.line(cx, 6, cx, H - 6, "#3a3f44", 6, cap="butt")
    s.line(cx - 1, 6, cx - 1, H - 6, "#a6aeb5", 2, cap="butt")
    y = 10
    while y < H - 10:
        s.line(cx - 3, y, cx + 3, y + 5, "#1e2226", 1.2)
        y += 7
    for ey in (0, H - 14):
        s.rect(1, ey, W - 2, 14, "#7e868d", rx=3, stroke="#30353a", sw=1.5)
        s.circle(cx, ey + 7, 2, "#30353a")


def cable(s, colour, line):
    W, H = s.W, s.H
    d = f"M18 10 C12 {H * 0.45} 4 {H - 70} {W / 2} {H - 10} C{W - 4} {H - 70} {W - 12} {H * 0.45} {W - 18} 10"
    s.path(d, None, stroke=line, sw=12, cap="round")
    s.path(d, None, stroke=colour, sw=8, cap="round")
    d2 = f"M16 14 C10 {H * 0.45} 6 {H - 74} {W / 2 - 4} {H - 16}"
    s.path(d2, None, stroke=lighten(colour, 0.45), sw=2.5, sop=0.8, cap="round")
    for x in (18, W - 18):
        s.rect(x - 9, 0, 18, 16, "#4a4f54", rx=3, stroke="#1e2226", sw=1.5)
        s.rect(x - 6, 2, 4, 12, "#8a939a", rx=1)


@sprite(D, "Cable", 0.73, 2.84)
def cable_black(s, rng):
    cable(s, "#2c2f33", "#0a0b0c")


@sprite(D, "RedCable", 0.73, 2.84)
def cable_red(s, rng):
    cable(s, "#c8302a", "#4a0e0b")
