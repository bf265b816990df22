"""Machines and electronics, with the child pictures their classes animate."""

import math

from registry import sprite
from style import (BRASS, DARK_STEEL, ENAMEL, GREY_STEEL, PLASTIC_BLACK, Pal, bevel_box, panel_inset, rivet,
                   soft_box, stripes_hazard)
from svg import lighten, mix

D = "Texture/decorated"

SCREEN_BG = "#0d1a24"
CODE_COLOURS = ["#6ad0ff", "#ffd36b", "#8cf08a", "#ff8ab0", "#c8a8ff", "#e8eef2"]


def screen(s, x, y, w, h, rng, lines=True, glow="#1f3a52"):
    """A dark lit screen with rows of code-like coloured dashes."""
    g = s.linear([(0, glow), (1, SCREEN_BG)], 0, 0, 0.4, 1)
    s.rect(x, y, w, h, g)
    if lines:
        rows = max(2, int(h / 14))
        for r in range(rows):
            ly = y + 8 + r * (h - 14) / max(1, rows - 1)
            lx = x + 8 + (rng.int(0, 3) * 8)
            while lx < x + w - 14:
                seg = rng.uniform(8, 30)
                seg = min(seg, x + w - 8 - lx)
                s.rect(lx, ly - 2, seg, 4, rng.choice(CODE_COLOURS), op=0.9)
                lx += seg + rng.uniform(4, 9)
                if rng.chance(0.25):
                    break
    s.poly([(x, y), (x + w * 0.45, y), (x + w * 0.2, y + h), (x, y + h)], "#ffffff", op=0.06)


def vents(s, x, y, w, h, n, pal, vertical=False):
    for k in range(n):
        if vertical:
            vx = x + k * w / n
            s.rect(vx + 2, y, w / n - 4, h, pal.dark, rx=2)
            s.line(vx + w / n - 3, y + 2, vx + w / n - 3, y + h - 1, pal.light, 1)
        else:
            vy = y + k * h / n
            s.rect(x, vy + 1.5, w, h / n - 3, pal.dark, rx=2)
            s.line(x + 2, vy + h / n - 1.5, x + w - 2, vy + h / n - 1.5, pal.light, 1)


def lamp(s, cx, cy, r, colour, lit=False):
    if lit:
        s.circle(cx, cy, r * 1.9, colour, op=0.25)
        s.circle(cx, cy, r * 1.4, colour, op=0.35)
    base = colour if lit else mix(colour, "#202020", 0.55)
    s.circle(cx, cy, r, base, stroke="#111", sw=2)
    s.circle(cx - r * 0.3, cy - r * 0.3, r * 0.35, lighten(base, 0.6), op=0.9)


# ---------------------------------------------------------------- wall units

@sprite(D, "AirConditioner", 2.31, 1.21)
def air_conditioner(s, rng):
    W, H = s.W, s.H
    soft_box(s, 0, 0, W, H - 10, ENAMEL, rx=16)
    s.rect(14, 10, W - 28, 6, "#ffffff", rx=3)
    # front grille and the swing flap
    for k in range(5):
        s.line(20, 24 + k * 9, W - 70, 24 + k * 9, ENAMEL.dark, 2.5)
    s.rect(14, H - 34, W - 28, 16, "#d3d8db", rx=6, stroke=ENAMEL.line, sw=2)
    for k in range(10):
        x = 26 + k * (W - 52) / 9
        s.line(x, H - 30, x - 6, H - 20, ENAMEL.line, 2)
    s.path(f"M20 {H - 18} Q{W / 2} {H + 2} {W - 20} {H - 18}", None, stroke=ENAMEL.line, sw=3)
    # blue LCD on the right with a status light
    s.rect(W - 62, 22, 44, 24, "#1b3550", rx=4, stroke="#0b1620", sw=2)
    s.rect(W - 58, 26, 36, 16, "#43b8ff", rx=2)
    s.rect(W - 54, 29, 8, 10, "#0b2a44")
    s.rect(W - 42, 29, 8, 10, "#0b2a44")
    s.circle(W - 28, 54, 3, "#4ae06a")


@sprite(D, "AirConditionerCover", 0.44, 0.24)
def air_conditioner_cover(s, rng):
    """'coverScreen' of the air conditioner: a panel that hides the LCD."""
    W, H = s.W, s.H
    s.rect(1, 1, W - 2, H - 2, "#dfe3e5", rx=4, stroke="#6d767c", sw=2)
    s.rect(4, 4, W - 8, 5, "#ffffff", rx=2)


@sprite(D, "WallDashboard", 2, 1.7)
def wall_dashboard(s, rng):
    W, H = s.W, s.H
    pal = GREY_STEEL
    bevel_box(s, 0, 0, W, H, pal, b=8)
    for x, y in ((12, 12), (W - 12, 12), (12, H - 12), (W - 12, H - 12)):
        rivet(s, x, y, 3.5, pal)
    # small screen with a trace
    panel_inset(s, 24, 22, 90, 56, Pal("#1a2a30"), b=3)
    s.rect(27, 25, 84, 50, "#0f2a22")
    s.polyline([(30, 60), (44, 52), (56, 62), (70, 36), (84, 48), (96, 40), (108, 54)], "#5cf08a", 2.5)
    # two dials
    for cx in (146, 178):
        s.circle(cx, 42, 15, "#f4f2ea", stroke=pal.line, sw=2.5)
        s.line(cx, 42, cx + 8, 32, "#c02020", 2.5)
        s.circle(cx, 42, 2.5, "#222")
    # lamps (off; the red and green lamp sprites sit over them)
    lamp(s, 146, 90, 11, "#e02a22")
    lamp(s, 178, 90, 11, "#2ad04a")
    # switches and a button row
    for k in range(5):
        x = 34 + k * 18
        s.rect(x - 5, 100, 10, 22, "#2c3035", rx=2)
        s.rect(x - 4, 100 + (3 if k % 2 else 11), 8, 8, "#d8dde0", rx=2)
    for k, c in enumerate(("#e0b020", "#3f7fd0", "#d04040", "#2ab060")):
        s.rect(30 + k * 28, 136, 20, 14, c, rx=3, stroke="#111", sw=1.5)
    s.rect(140, 122, 50, 30, "#2c3035", rx=3)
    stripes_hazard(s, 142, 124, 46, 26, n=4)


@sprite(D, "WallDashboardRedLight", 0.3, 0.3)
def wall_dashboard_red(s, rng):
    lamp(s, s.W / 2, s.H / 2, 10, "#ff3a2a", lit=True)


@sprite(D, "WallDashboardGreenLight", 0.3, 0.3)
def wall_dashboard_green(s, rng):
    lamp(s, s.W / 2, s.H / 2, 10, "#3aff5a", lit=True)


# ---------------------------------------------------------------- computers and screens

@sprite(D, "ComputerTree", 2.2, 3.24)
def computer_tree(s, rng):
    """A server rack: rack units, a column of lights and a pulsing bar."""
    W, H = s.W, s.H
    pal = PLASTIC_BLACK
    for fx in (16, W - 36):
        s.rect(fx, H - 12, 20, 12, "#111", rx=2)
    bevel_box(s, 0, 0, W, H - 10, pal, b=8)
    s.rect(8, 8, W - 16, 14, pal.light, rx=3)
    # rack units on the left two thirds
    x0, x1 = 18, W - 62
    y = 32
    k = 0
    while y < H - 130:
        uh = 26 if k % 3 else 40
        s.rect(x0, y, x1 - x0, uh - 4, "#3a4048", rx=2, stroke="#0b0c0e", sw=1.5)
        s.rect(x0 + 2, y + 2, x1 - x0 - 4, 3, "#586068")
        for b in range(4 if uh > 30 else 6):
            bx = x0 + 8 + b * ((x1 - x0 - 30) / (4 if uh > 30 else 6))
            s.rect(bx, y + 8, 14 if uh > 30 else 10, uh - 18, "#22272d", rx=1.5)
        s.circle(x1 - 12, y + uh / 2 - 2, 3, rng.choice(("#3aff5a", "#3aff5a", "#ffb02a", "#4ab0ff")))
        y += uh
        k += 1
    # the light column (off) where the button lights sit
    s.rect(W - 52, 30, 36, H - 170, "#15181b", rx=4, stroke="#000", sw=2)
    n = 8
    for i in range(n):
        lamp(s, W - 34, 48 + i * (H - 210) / (n - 1), 8, ["#3aff5a", "#4ab0ff", "#ffb02a", "#ff3a5a"][i % 4])
    # the engine bar slot near the bottom
    s.rect(18, H - 126, W - 36, 100, "#15181b", rx=4, stroke="#000", sw=2)
    for k in range(6):
        s.rect(26 + k * (W - 52) / 6, H - 118, (W - 52) / 6 - 6, 84, "#20262b", rx=2)
    vents(s, 30, H - 32, W - 60, 14, 2, pal)


def _button(colour):
    def draw(s, rng):
        lamp(s, s.W / 2, s.H / 2, 8, colour, lit=True)
    return draw


for _n, _c in (("Green", "#3aff5a"), ("Blue", "#4ab0ff"), ("Amber", "#ffb02a"), ("Red", "#ff3a5a")):
    sprite(D, "ComputerTreeButton" + _n, 0.24, 0.24)(_button(_c))


@sprite(D, "ComputerTreeEngineBar", 0.22, 1)
def computer_tree_engine_bar(s, rng):
    """'engineBar': a bottom-anchored glowing level bar."""
    W, H = s.W, s.H
    g = s.linear([(0, "#ff4a3a"), (0.35, "#ffd23a"), (1, "#3aff6a")], 0, 0, 0, 1)
    s.rect(2, 2, W - 4, H - 4, g, rx=4, stroke="#0b3a16", sw=2)
    for k in range(1, 10):
        s.line(3, k * H / 10, W - 3, k * H / 10, "#000000", 2, sop=0.35)
    s.rect(5, 5, 4, H - 10, "#ffffff", rx=2, op=0.45)


def _code_line(k):
    def draw(s, rng):
        W, H = s.W, s.H
        x = 0
        while x < W - 4:
            seg = min(rng.uniform(10, 34), W - x)
            s.rect(x, 2, seg, H - 4, rng.choice(CODE_COLOURS), rx=2)
            x += seg + rng.uniform(5, 10)
    return draw


for _k in range(1, 7):
    sprite(D, f"CodeLine{_k}", 1.2, 0.08)(_code_line(_k))


@sprite(D, "TechnocomCompute", 2.6, 2)
def technocom_compute(s, rng):
    """A desktop computer: monitor with code, keyboard and a tower case."""
    W, H = s.W, s.H
    # tower case on the right
    tx = W - 62
    soft_box(s, tx, 58, 58, H - 60, Pal("#3a3f46", "#5a616a", "#24282d", "#0e1012"), rx=6)
    s.rect(tx + 10, 70, 38, 8, "#1a1d20", rx=2)
    s.rect(tx + 10, 84, 38, 8, "#1a1d20", rx=2)
    s.circle(tx + 29, 116, 7, "#1a1d20", stroke="#4ab0ff", sw=2)
    vents(s, tx + 10, H - 60, 38, 40, 5, PLASTIC_BLACK)
    # monitor on a stand
    mx, mw, mh = 6, tx - 16, 130
    s.poly([(mx + mw / 2 - 12, mh), (mx + mw / 2 + 12, mh), (mx + mw / 2 + 16, H - 40), (mx + mw / 2 - 16, H - 40)],
           "#3a3f46", stroke="#0e1012", sw=2)
    s.rect(mx + mw / 2 - 46, H - 44, 92, 10, "#3a3f46", rx=4, stroke="#0e1012", sw=2)
    s.rect(mx, 4, mw, mh, PLASTIC_BLACK.base, rx=8, stroke=PLASTIC_BLACK.line, sw=3)
    s.rect(mx + 4, 7, mw - 8, 4, PLASTIC_BLACK.light, rx=2)
    screen(s, mx + 12, 16, mw - 24, mh - 30, rng)
    s.circle(mx + mw / 2, mh - 7, 2.5, "#4ae06a")
    # keyboard seen edge-on in front
    s.rect(mx + 14, H - 26, mw - 28, 22, "#d8dde0", rx=4, stroke="#5a6268", sw=2)
    for k in range(12):
        s.rect(mx + 22 + k * (mw - 44) / 12, H - 22, (mw - 44) / 12 - 3, 7, "#f4f6f7", rx=1.5, stroke="#8a939a", sw=1)


@sprite(D, "Teleprompter", 2.6, 4.62)
def teleprompter(s, rng):
    """A teleprompter head with text on a tall tripod stand."""
    W, H = s.W, s.H
    cx = W / 2
    # tripod
    for dx in (-1, 1):
        s.line(cx, 230, cx + dx * (W / 2 - 20), H - 8, "#30353a", 10)
        s.line(cx, 230, cx + dx * (W / 2 - 20), H - 8, "#7e868d", 3)
    s.line(cx, 230, cx, H - 8, "#30353a", 9)
    for dx in (-1, 0, 1):
        s.rect(cx + dx * (W / 2 - 20) - 12, H - 12, 24, 10, "#1e2226", rx=3)
    s.rect(cx - 12, 180, 24, 70, "#7e868d", stroke="#30353a", sw=2.5)
    s.rect(cx - 8, 184, 6, 62, "#a6aeb5")
    s.rect(cx - 26, 246, 52, 16, "#44494e", rx=4, stroke="#1e2226", sw=2)
    # the head: hood, angled glass and the monitor below it
    s.rect(10, 20, W - 20, 160, PLASTIC_BLACK.base, rx=10, stroke=PLASTIC_BLACK.line, sw=3)
    s.rect(14, 24, W - 28, 6, PLASTIC_BLACK.light, rx=3)
    screen(s, 26, 38, W - 52, 118, rng)
    g = s.linear([(0, "#bfe6ff", 0.35), (1, "#6aa6c8", 0.15)], 0, 0, 1, 1)
    s.poly([(20, 30), (W - 20, 30), (W - 32, 166), (32, 166)], g)
    s.line(24, 34, 40, 160, "#ffffff", 3, sop=0.5)
    s.rect(10, 164, W - 20, 18, "#2c3035", rx=4, stroke=PLASTIC_BLACK.line, sw=2)
    s.rect(cx - 40, 2, 80, 22, "#2c3035", rx=6, stroke=PLASTIC_BLACK.line, sw=2)
    s.circle(cx + 28, 13, 4, "#ff3a2a")


@sprite(D, "TelevisionWall", 2.87, 2.3)
def television_wall(s, rng):
    """A 2 x 2 video wall on a mounting frame."""
    W, H = s.W, s.H
    s.rect(20, 10, W - 40, H - 20, "#5b6268", stroke="#30353a", sw=3)
    for k in range(3):
        s.rect(30 + k * (W - 60) / 2 - 6, 14, 12, H - 28, "#7e868d")
    gw, gh = (W - 14) / 2, (H - 14) / 2
    for i in range(2):
        for j in range(2):
            x, y = 4 + i * (gw + 6), 4 + j * (gh + 6)
            s.rect(x, y, gw, gh, PLASTIC_BLACK.base, rx=4, stroke=PLASTIC_BLACK.line, sw=2.5)
            sx, sy, sw, sh = x + 6, y + 6, gw - 12, gh - 12
            kind = i + 2 * j
            if kind == 0:
                screen(s, sx, sy, sw, sh, rng)
            elif kind == 1:
                g = s.linear([(0, "#1a3350"), (1, "#0b1622")], 0, 0, 0, 1)
                s.rect(sx, sy, sw, sh, g)
                for b in range(6):
                    bh = rng.uniform(0.2, 0.85) * (sh - 16)
                    s.rect(sx + 10 + b * (sw - 20) / 6, sy + sh - 8 - bh, (sw - 20) / 6 - 6, bh,
                           ["#4ab0ff", "#3aff8a", "#ffd23a"][b % 3])
            elif kind == 2:
                g = s.linear([(0, "#1f5f8a"), (1, "#103048")], 0, 0, 0, 1)
                s.rect(sx, sy, sw, sh, g)
                s.path(f"M{sx + 12} {sy + sh * 0.6} q20 -30 44 -12 q18 12 30 -10 q14 -16 30 4 l0 30 l-104 0 Z",
                       "#4aa05a")
                s.circle(sx + sw * 0.7, sy + sh * 0.35, 9, "#ff4a3a")
                s.circle(sx + sw * 0.7, sy + sh * 0.35, 16, None, stroke="#ff4a3a", sw=2)
            else:
                g = s.linear([(0, "#2a1a3a"), (1, "#0f0b16")], 0, 0, 0, 1)
                s.rect(sx, sy, sw, sh, g)
                s.circle(sx + sw * 0.35, sy + sh * 0.42, 20, "#e0a880")
                s.rect(sx + sw * 0.35 - 28, sy + sh * 0.6, 56, sh * 0.4, "#3a5aa0")
                s.rect(sx, sy + sh - 22, sw, 16, "#d02a22")
                s.rect(sx + 6, sy + sh - 17, sw * 0.5, 6, "#ffffff", op=0.85)
            s.poly([(sx, sy), (sx + sw * 0.4, sy), (sx + sw * 0.15, sy + sh), (sx, sy + sh)], "#ffffff", op=0.06)


# ---------------------------------------------------------------- electrical

@sprite(D, "ElectricChargeRemover", 2.2, 2.2)
def electric_charge_remover(s, rng):
    """A grey box with a big warning lamp on top."""
    W, H = s.W, s.H
    pal = GREY_STEEL
    top = 70
    bevel_box(s, 0, top, W, H - top, pal, b=8)
    stripes_hazard(s, 10, H - 34, W - 20, 22, n=7)
    s.rect(10, H - 34, W - 20, 22, None, stroke=pal.line, sw=2)
    # lightning sign
    cx, cy = W / 2 - 30, 140
    s.poly([(cx, cy - 38), (cx + 34, cy + 30), (cx - 34, cy + 30)], "#f5c518", stroke="#222", sw=3)
    s.poly([(cx + 4, cy - 20), (cx - 10, cy + 6), (cx, cy + 6), (cx - 6, cy + 24), (cx + 12, cy - 2), (cx + 2, cy - 2)], "#222")
    # meter and vents
    s.circle(W - 50, 130, 24, "#f4f2ea", stroke=pal.line, sw=3)
    s.line(W - 50, 130, W - 36, 116, "#c02020", 3)
    vents(s, W - 80, 170, 60, 24, 3, pal)
    # the lamp: a cage over a red dome
    cx = W / 2
    s.rect(cx - 50, top - 12, 100, 16, pal.dark, rx=4, stroke=pal.line, sw=2.5)
    g = s.radial([(0, "#ff9a8a"), (0.6, "#d0281e"), (1, "#6a0e0a")], 0.35, 0.35, 0.7)
    s.path(f"M{cx - 42} {top - 10} A42 52 0 0 1 {cx + 42} {top - 10} Z", g, stroke="#3a0806", sw=3)
    for dx in (-22, 0, 22):
        s.path(f"M{cx + dx} {top - 10} Q{cx + dx * 1.1} {top - 70} {cx + dx * 0.2} {top - 62}", None, stroke="#30353a", sw=3)
    s.path(f"M{cx - 42} {top - 36} Q{cx} {top - 52} {cx + 42} {top - 36}", None, stroke="#30353a", sw=3)
    s.ellipse(cx - 16, top - 40, 8, 12, "#ffffff", op=0.55)


@sprite(D, "ElectricChargeRemoverGlow", 2.4, 2.4)
def electric_charge_remover_glow(s, rng):
    """'lightT': the red lamp glow."""
    g = s.radial([(0, "#ffd0c0", 0.9), (0.25, "#ff4a2a", 0.55), (1, "#ff2a0a", 0)], 0.5, 0.5, 0.5)
    s.circle(s.W / 2, s.H / 2, s.W / 2, g)


@sprite(D, "ElectrictTower", 2.2, 2.2)
def electrict_tower(s, rng):
    """A signal mast head: lattice mast, a cross-arm and a row of lamps."""
    W, H = s.W, s.H
    pal = Pal("#8a939a", "#b9c1c7", "#5b6268", "#2a2f33")
    cx = W / 2
    # lattice mast
    l, r, top = cx - 34, cx + 34, 60
    s.line(l, H, cx - 14, top, pal.line, 7)
    s.line(r, H, cx + 14, top, pal.line, 7)
    s.line(l, H, cx - 14, top, pal.base, 4)
    s.line(r, H, cx + 14, top, pal.base, 4)
    n = 5
    for k in range(n):
        y0 = H - k * (H - top) / n
        y1 = H - (k + 1) * (H - top) / n
        xl0 = l + (cx - 14 - l) * k / n
        xr0 = r - (r - cx - 14) * k / n
        xl1 = l + (cx - 14 - l) * (k + 1) / n
        xr1 = r - (r - cx - 14) * (k + 1) / n
        s.line(xl0, y0, xr1, y1, pal.dark, 3)
        s.line(xr0, y0, xl1, y1, pal.dark, 3)
        s.line(xl1, y1, xr1, y1, pal.base, 3)
    # cross-arm with insulators and lamps
    s.rect(6, top - 8, W - 12, 16, pal.base, stroke=pal.line, sw=2.5)
    s.rect(8, top - 6, W - 16, 4, pal.light)
    for k in range(6):
        x = 20 + k * (W - 40) / 5
        s.rect(x - 5, top + 8, 10, 14, "#5a3a1e")
        lamp(s, x, top + 32, 11, "#ff3a2a")
    s.line(cx, top - 8, cx, 6, pal.line, 5)
    lamp(s, cx, 10, 8, "#ff3a2a")


@sprite(D, "ElectrictTowerLamp", 0.34, 0.34)
def electrict_tower_lamp(s, rng):
    """A lit lamp of the mast ('lightParent' children)."""
    lamp(s, s.W / 2, s.H / 2, 11, "#ff3a2a", lit=True)


@sprite(D, "TeslaEmit", 1.8, 6.9)
def tesla_emit(s, rng):
    """A Tesla coil: a vented base, a copper-wound column and a torus."""
    W, H = s.W, s.H
    cx = W / 2
    # base cabinet
    bevel_box(s, 8, H - 120, W - 16, 118, DARK_STEEL, b=8)
    vents(s, 24, H - 100, W - 48, 40, 4, DARK_STEEL)
    stripes_hazard(s, 18, H - 44, W - 36, 20, n=5)
    s.rect(cx - 30, H - 140, 60, 22, "#d8dde0", rx=4, stroke="#4a5258", sw=2)
    # insulated column with copper windings
    top, bottom = 140, H - 140
    cw = 44
    g = s.linear([(0, "#f0b070"), (0.35, "#c8743a"), (1, "#6a3410")], 0, 0, 1, 0)
    s.rect(cx - cw / 2, top, cw, bottom - top, g, stroke="#3a1a06", sw=3)
    y = top + 6
    while y < bottom - 4:
        s.line(cx - cw / 2 + 2, y, cx + cw / 2 - 2, y + 2, "#5a2a0a", 1.5, sop=0.8)
        y += 6
    s.rect(cx - cw / 2 + 6, top + 4, 6, bottom - top - 8, "#ffffff", op=0.3)
    for y in (top, bottom - 14):
        s.rect(cx - cw / 2 - 8, y, cw + 16, 14, "#d8dde0", rx=4, stroke="#4a5258", sw=2)
    # the torus on top, a chrome doughnut seen from the side
    ty = 96
    g = s.linear([(0, "#ffffff"), (0.4, "#b9c1c7"), (1, "#4a5258")], 0, 0, 0, 1)
    s.ellipse(cx, ty, W / 2 - 4, 42, g, stroke="#2a3036", sw=3)
    s.ellipse(cx, ty - 8, W / 2 - 40, 12, "#4a5258", op=0.7)
    s.ellipse(cx - 30, ty - 20, 28, 8, "#ffffff", op=0.8)
    s.rect(cx - 8, ty + 30, 16, top - ty - 28, "#8a939a", stroke="#2a3036", sw=2)
    s.circle(cx, 26, 16, "#d8dde0", stroke="#2a3036", sw=2.5)
    s.circle(cx - 5, 21, 5, "#ffffff")
    s.rect(cx - 4, 38, 8, 24, "#8a939a", stroke="#2a3036", sw=1.5)


# ---------------------------------------------------------------- heavy machines

def gauge_panel(s, x, y, w, rows, pal):
    h = 26 * rows + 10
    panel_inset(s, x, y, w, h, Pal("#20262b"), b=3)
    for r in range(rows):
        s.rect(x + 8, y + 8 + r * 26, w - 16, 16, "#0b0e10", rx=3)
        for k in range(1, 8):
            s.line(x + 8 + k * (w - 16) / 8, y + 8 + r * 26, x + 8 + k * (w - 16) / 8, y + 12 + r * 26, "#4a5258", 1.5)


@sprite(D, "VilaEngine", 5.72, 2.7)
def vila_engine(s, rng):
    """A large generator set on a skid with two bar gauges.

    The two gauge slots for the power bars are at y = +0.56 and +0.30 world
    units above the sprite's centre and run from x = -0.37 to +1.17, which
    holds a 0.5 wide bar at x = 0.088 through its tween to x = 0.4113 and
    x scale 2.29.
    """
    W, H = s.W, s.H
    pal = Pal("#e0a020", "#f5c85a", "#a87210", "#4a3206")
    # skid
    s.rect(4, H - 34, W - 8, 30, DARK_STEEL.base, stroke=DARK_STEEL.line, sw=3)
    s.rect(8, H - 31, W - 16, 6, DARK_STEEL.light)
    for k in range(6):
        s.circle(40 + k * (W - 80) / 5, H - 16, 5, DARK_STEEL.dark)
    # alternator drum on the left
    g = s.linear([(0, "#c8ced3"), (0.4, "#8a939a"), (1, "#3a4046")], 0, 0, 0, 1)
    s.rect(16, 86, 150, H - 124, g, rx=20, stroke="#22272b", sw=3)
    for k in range(7):
        s.line(40 + k * 18, 92, 40 + k * 18, H - 44, "#3a4046", 3)
    s.circle(92, 150, 44, "#5b6268", stroke="#22272b", sw=3)
    s.circle(92, 150, 30, "#8a939a", stroke="#22272b", sw=2)
    for k in range(6):
        a = k * math.pi / 3
        s.line(92, 150, 92 + 28 * math.cos(a), 150 + 28 * math.sin(a), "#3a4046", 4)
    s.circle(92, 150, 8, "#d8dde0", stroke="#22272b", sw=2)
    # engine housing
    hx = 170
    bevel_box(s, hx, 40, W - hx - 14, H - 76, pal, b=10)
    for k in range(4):
        x = hx + 20 + k * 46
        s.rect(x, 16, 36, 30, "#5b6268", rx=4, stroke="#22272b", sw=2.5)
        s.rect(x + 4, 19, 28, 6, "#8a939a", rx=2)
    s.rect(hx + 14, 10, 190, 10, "#44494e", rx=4, stroke="#22272b", sw=2)
    # exhaust stack
    s.rect(W - 62, 2, 24, 42, "#4a4f54", stroke="#1e2226", sw=2.5)
    s.rect(W - 66, 2, 32, 8, "#2a2d30", rx=2)
    # gauges and panel
    cx, cy = W / 2, H / 2
    gauge_panel(s, cx - 45, cy - 72, 170, 2, pal)
    vents(s, hx + 20, H - 110, 130, 60, 5, pal)
    s.rect(W - 150, H - 110, 120, 60, "#2c3035", rx=4, stroke="#111", sw=2)
    for k in range(3):
        s.circle(W - 126 + k * 36, H - 80, 10, ["#3aff5a", "#ffb02a", "#ff3a2a"][k], stroke="#111", sw=2)
    stripes_hazard(s, hx + 10, H - 44, W - hx - 34, 10, n=20)


@sprite(D, "VilaEnginePowerBar", 0.5, 0.16)
def vila_engine_power_bar(s, rng):
    """'powerBar1'/'powerBar2': a left-anchored gauge bar of width 0.5."""
    W, H = s.W, s.H
    g = s.linear([(0, "#3aff6a"), (0.6, "#ffe23a"), (1, "#ff5a2a")], 0, 0, 1, 0)
    s.rect(1, 1, W - 2, H - 2, g, rx=3, stroke="#0b2a10", sw=1.5)
    s.rect(3, 3, W - 6, 4, "#ffffff", rx=2, op=0.5)


def drum(s, cx, cy, rx, ry, pal):
    g = s.linear([(0, pal.light), (0.4, pal.base), (1, pal.dark)], 0, 0, 0, 1)
    s.rect(cx - rx, cy - ry, 2 * rx, 2 * ry, g, rx=ry * 0.3, stroke=pal.line, sw=3)


def furnace_drum(s, ox, oy):
    """The rotating drum of the furnace, drawn at offset (ox, oy)."""
    pal = Pal("#7a4a3a", "#9a6a52", "#4a2a1e", "#22120a")
    cx, cy = ox + 230, oy + 130
    g = s.linear([(0, "#9aa3aa"), (0.35, "#6b747b"), (1, "#2a2f33")], 0, 0, 0, 1)
    s.rect(cx - 160, cy - 86, 320, 172, g, rx=40, stroke="#1a1d20", sw=4)
    for k in range(5):
        x = cx - 120 + k * 60
        s.rect(x - 8, cy - 90, 16, 180, "#4a5258", stroke="#1a1d20", sw=2)
        for yy in (cy - 76, cy + 76):
            s.circle(x, yy, 3, "#9aa3aa")
    # glowing window
    gl = s.radial([(0, "#fff6b0"), (0.4, "#ffb02a"), (1, "#c0300a")], 0.45, 0.4, 0.6)
    s.circle(cx, cy, 50, "#2a2f33", stroke="#1a1d20", sw=3)
    s.circle(cx, cy, 40, gl)
    s.line(cx - 40, cy, cx + 40, cy, "#3a1a08", 3)
    s.line(cx, cy - 40, cx, cy + 40, "#3a1a08", 3)
    s.circle(cx - 14, cy - 14, 8, "#ffffff", op=0.5)
    return pal


@sprite(D, "CentrifugalFurnace", 4.63, 3.24)
def centrifugal_furnace(s, rng):
    """An industrial drum furnace on a frame, with a glowing window."""
    W, H = s.W, s.H
    pal = DARK_STEEL
    # frame and legs
    for lx in (40, W - 70):
        s.rect(lx, 170, 30, H - 172, pal.base, stroke=pal.line, sw=3)
        s.rect(lx + 3, 172, 8, H - 176, pal.light)
        s.rect(lx - 10, H - 16, 50, 14, pal.dark, stroke=pal.line, sw=2)
    s.line(55, H - 60, W - 55, H - 60, pal.line, 10)
    s.line(55, H - 60, W - 55, H - 60, pal.base, 6)
    # chimney and pipes
    s.rect(W - 110, 2, 40, 60, "#5b6268", stroke="#1a1d20", sw=3)
    s.rect(W - 116, 2, 52, 10, "#3a4046", rx=3)
    s.path(f"M40 120 Q10 120 10 160 L10 {H - 40}", None, stroke="#1a1d20", sw=16)
    s.path(f"M40 120 Q10 120 10 160 L10 {H - 40}", None, stroke="#b8352c", sw=10)
    furnace_drum(s, 0, 0)
    # control box
    s.rect(W / 2 - 60, H - 96, 120, 50, "#c8a030", rx=4, stroke="#4a3206", sw=2.5)
    for k in range(3):
        s.circle(W / 2 - 34 + k * 34, H - 71, 9, ["#3aff5a", "#ffb02a", "#ff3a2a"][k], stroke="#111", sw=2)


@sprite(D, "CentrifugalFurnaceDrum", 3.3, 1.8)
def centrifugal_furnace_drum(s, rng):
    """The drum alone, for the node the furnace shakes ('vibrateAxis')."""
    furnace_drum(s, -230 + 165, -130 + 90)


@sprite(D, "Conveyor", 4.13, 1.24)
def conveyor(s, rng):
    """A conveyor belt on rollers with a side rail and legs."""
    W, H = s.W, s.H
    pal = Pal("#e0b020", "#f5d05a", "#a87e10", "#4a3606")
    # legs
    for lx in (30, W / 2 - 10, W - 50):
        s.rect(lx, 60, 20, H - 62, DARK_STEEL.base, stroke=DARK_STEEL.line, sw=2.5)
        s.rect(lx - 6, H - 10, 32, 8, DARK_STEEL.dark, rx=2)
    s.line(40, H - 30, W - 40, H - 30, DARK_STEEL.line, 6)
    # belt loop
    s.rect(4, 4, W - 8, 56, "#2a2a2c", rx=28, stroke="#0a0a0a", sw=3)
    for k in range(24):
        x = 24 + k * (W - 48) / 23
        s.line(x, 6, x, 14, "#4a4a4e", 2.5)
    # rollers visible through the side frame
    n = 5
    for k in range(n):
        x = 32 + k * (W - 64) / (n - 1)
        s.circle(x, 32, 18, "#8a939a", stroke="#22272b", sw=2.5)
        s.circle(x, 32, 6, "#d8dde0", stroke="#22272b", sw=1.5)
    # side rail
    s.rect(10, 22, W - 20, 12, pal.base, stroke=pal.line, sw=2)
    s.rect(12, 23, W - 24, 4, pal.light)


@sprite(D, "ConveyorWheel", 0.4, 0.4)
def conveyor_wheel(s, rng):
    """A spinning roller ('wheelParent' children)."""
    W, H = s.W, s.H
    cx, cy = W / 2, H / 2
    s.circle(cx, cy, 18, "#8a939a", stroke="#22272b", sw=2.5)
    s.circle(cx, cy, 13, "#6b747b")
    for k in range(4):
        a = k * math.pi / 2 + 0.3
        s.line(cx, cy, cx + 13 * math.cos(a), cy + 13 * math.sin(a), "#d8dde0", 3)
    s.circle(cx, cy, 5, "#d8dde0", stroke="#22272b", sw=1.5)
    s.path(f"M{cx - 12} {cy - 8} A14 14 0 0 1 {cx + 2} {cy - 14}", None, stroke="#ffffff", sw=2, sop=0.6)


@sprite(D, "ElevatorMotor", 2.38, 1.85)
def elevator_motor(s, rng):
    """A hoist: finned electric motor, gearbox and a drum wound with cable."""
    W, H = s.W, s.H
    # base plate
    s.rect(4, H - 22, W - 8, 20, DARK_STEEL.base, stroke=DARK_STEEL.line, sw=2.5)
    s.rect(8, H - 20, W - 16, 5, DARK_STEEL.light)
    # motor with cooling fins on the left
    mp = Pal("#3f6fa0", "#6a95c4", "#284a6e", "#10223a")
    g = s.linear([(0, mp.light), (0.4, mp.base), (1, mp.dark)], 0, 0, 0, 1)
    s.rect(8, 48, 96, H - 74, g, rx=14, stroke=mp.line, sw=3)
    for k in range(8):
        x = 18 + k * 10
        s.line(x, 52, x, H - 30, mp.dark, 3)
    s.rect(30, 34, 40, 16, "#2c3035", rx=3, stroke="#111", sw=2)
    # gearbox
    bevel_box(s, 104, 60, 44, H - 86, GREY_STEEL, b=5)
    # drum with cable turns and two flanges
    dx = 150
    drum(s, dx + 40, H / 2 + 6, 40, 52, Pal("#8a939a"))
    for k in range(9):
        y = H / 2 - 40 + k * 10
        s.line(dx + 4, y, dx + 76, y + 3, "#2a2d30", 3)
        s.line(dx + 4, y - 2, dx + 76, y + 1, "#9aa3aa", 1)
    for fx in (dx - 4, dx + 76):
        s.rect(fx, H / 2 - 56, 10, 126, GREY_STEEL.dark, rx=3, stroke=GREY_STEEL.line, sw=2)
    s.line(dx + 40, H / 2 - 46, dx + 40, 0, "#2a2d30", 4)
    s.line(dx + 58, H / 2 - 46, dx + 58, 0, "#2a2d30", 4)
    stripes_hazard(s, 112, H - 34, 28, 10, n=2)


@sprite(D, "IndustrialGasCylinders", 2.44, 1.5)
def industrial_gas_cylinders(s, rng):
    """Three horizontal green gas cylinders in a rack."""
    W, H = s.W, s.H
    pal = Pal("#3f8f4f", "#6ab874", "#2a6336", "#10301a")
    rack = DARK_STEEL
    s.rect(6, 4, 12, H - 6, rack.base, stroke=rack.line, sw=2)
    s.rect(W - 30, 4, 12, H - 6, rack.base, stroke=rack.line, sw=2)
    ch = (H - 20) / 3
    for k in range(3):
        y = 8 + k * (ch + 2)
        g = s.linear([(0, pal.light), (0.35, pal.base), (1, pal.dark)], 0, 0, 0, 1)
        s.rect(10, y, W - 52, ch, g, rx=ch / 2, stroke=pal.line, sw=2.5)
        s.rect(30, y + ch * 0.3, W - 110, ch * 0.28, "#f2f2ee", rx=3, op=0.9)
        s.rect(34, y + ch * 0.36, 40, ch * 0.14, "#d02a22")
        # valve on the right end
        s.rect(W - 44, y + ch / 2 - 7, 16, 14, BRASS.base, stroke=BRASS.line, sw=1.5)
        s.rect(W - 28, y + ch / 2 - 12, 8, 24, "#2c3035", rx=2)
        s.rect(W - 18, y + ch / 2 - 4, 14, 8, BRASS.dark, rx=2)
    for y in (6, H - 12):
        s.rect(4, y, W - 20, 8, rack.dark, rx=2, stroke=rack.line, sw=1.5)


@sprite(D, "RocketEngine", 5, 8.69)
def rocket_engine(s, rng):
    """A big rocket engine: thrust frame, turbopumps, chamber and bell nozzle."""
    W, H = s.W, s.H
    cx = W / 2
    # thrust frame struts
    for dx in (-1, 1):
        s.line(cx + dx * 40, 120, cx + dx * (W / 2 - 30), 10, "#30353a", 14)
        s.line(cx + dx * 40, 120, cx + dx * (W / 2 - 30), 10, "#8a939a", 6)
    s.rect(20, 0, W - 40, 26, "#5b6268", rx=4, stroke="#1a1d20", sw=3)
    s.rect(24, 3, W - 48, 6, "#8a939a")
    # turbopumps and pipes around the chamber
    for dx, c in ((-1, "#c8743a"), (1, "#b9c1c7")):
        x = cx + dx * 150
        s.rect(x - 36, 120, 72, 120, c, rx=20, stroke="#1a1d20", sw=3)
        s.rect(x - 30, 126, 16, 108, "#ffffff", rx=8, op=0.35)
        s.path(f"M{x} 240 Q{x} 300 {cx + dx * 70} 320", None, stroke="#1a1d20", sw=20)
        s.path(f"M{x} 240 Q{x} 300 {cx + dx * 70} 320", None, stroke=c, sw=14)
    # combustion chamber
    g = s.linear([(0, "#e8eef1"), (0.35, "#9aa3aa"), (1, "#3a4046")], 0, 0, 1, 0)
    s.rect(cx - 70, 90, 140, 260, g, rx=30, stroke="#1a1d20", sw=4)
    for y in (140, 200, 260):
        s.rect(cx - 74, y, 148, 12, "#5b6268", rx=4, stroke="#1a1d20", sw=2)
    # throat and bell nozzle, flaring down to the bottom
    top = 340
    bell = [(cx - 50, top)]
    for k in range(1, 13):
        t = k / 12
        bell.append((cx - 50 - (W / 2 - 58) * (t ** 1.6), top + (H - 10 - top) * t))
    right = [(2 * cx - x, y) for x, y in bell]
    pts = bell + right[::-1]
    g = s.linear([(0, "#9a8a7c"), (0.3, "#5e5248"), (0.7, "#342d28"), (1, "#1a1614")], 0, 0, 1, 0)
    s.poly(pts, g, stroke="#0a0808", sw=4)
    # cooling tubes down the bell
    for k in range(-6, 7):
        f = k / 7
        path = [(cx + f * 50, top + 4)] + [(cx + f * (50 + (W / 2 - 58) * (t / 12) ** 1.6), top + (H - 10 - top) * t / 12)
                                           for t in range(1, 13)]
        s.polyline(path, "#ffffff" if k < -3 else "#000000", 1.5, sop=0.18 if k < -3 else 0.35)
    # scorched rim and heat tint at the throat
    s.rect(cx - 54, top - 6, 108, 18, "#8a5a3a", rx=6, stroke="#1a1d20", sw=2)
    s.ellipse(cx, H - 12, W / 2 - 10, 10, "#2a1a10", stroke="#0a0808", sw=3)
    s.ellipse(cx, H - 14, W / 2 - 30, 5, "#c8501a", op=0.6)
    for _ in range(10):
        x = cx + rng.uniform(-W / 2 + 40, W / 2 - 40)
        y = H - rng.uniform(20, 120)
        s.ellipse(x, y, rng.uniform(10, 26), rng.uniform(4, 10), "#000000", op=0.25)
