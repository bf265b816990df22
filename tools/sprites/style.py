"""The shared look: material palettes and shading primitives.

Every sprite is lit from the upper left: top and left faces take the light
tone, bottom and right faces the dark tone, and the silhouette gets an
outline darker than the material.
"""

import math

from svg import clip_polygon, darken, lighten, mix, rect_pts

LW = 4        # outline width of large objects (px at 100 px per unit)
LW_SMALL = 3  # outline width of small objects


class Pal:
    """Three shading tones plus an outline colour for one material."""

    def __init__(self, base, light=None, dark=None, line=None, **extra):
        self.base = base
        self.light = light or lighten(base, 0.28)
        self.dark = dark or darken(base, 0.28)
        self.line = line or darken(base, 0.6)
        for k, v in extra.items():
            setattr(self, k, v)

    def tone(self, t):
        """t < 0 darkens towards dark, t > 0 lightens towards light."""
        return mix(self.base, self.light, t) if t >= 0 else mix(self.base, self.dark, -t)


# Materials
BRICK = Pal("#b4513a", "#d2714f", "#883726", "#4f1f14", mortar="#d8cbb4", mortar_dark="#a89a84")
STONE = Pal("#9b9a92", "#bcbab1", "#75746d", "#45443f", joint="#5f5e58")
CONCRETE = Pal("#b5b3ac", "#d0cec7", "#918f88", "#5a5853")
OAK = Pal("#c38b52", "#dba86f", "#96643a", "#57361b", grain="#a5713f")
PINE = Pal("#d3a566", "#e8c486", "#a87c45", "#66461f", grain="#b98a4f")
WALNUT = Pal("#6f4529", "#8d5f3c", "#4d2e1a", "#28170b", grain="#583520")
MAHOGANY = Pal("#8a4a2e", "#a9654a", "#62321d", "#33180c", grain="#6f3a22")
GLASS = Pal("#9fd2ea", "#e6f6ff", "#6aa6c8", "#5d7f95")
TGLASS = Pal("#3d8c90", "#8fd0cf", "#245e63", "#17393c")
RED_STEEL = Pal("#b8352c", "#d9604e", "#85211a", "#441010")
GREY_STEEL = Pal("#7e868d", "#a6aeb5", "#5b6268", "#30353a")
DARK_STEEL = Pal("#535b62", "#76808a", "#3a4046", "#1e2226")
ENAMEL = Pal("#eef0f0", "#ffffff", "#c7cccf", "#6d767c")
CHROME = Pal("#b9c1c7", "#e9eef1", "#8a949b", "#4a5258")
PLASTIC_BLACK = Pal("#2c3035", "#4a5058", "#1a1d20", "#0b0c0e")
BRASS = Pal("#d5a93a", "#f0d27a", "#a07a1e", "#5a4210")
TERRACOTTA = Pal("#c8673c", "#e08a5e", "#9a4a28", "#552612")
RUBBER = Pal("#2b2b2d", "#48484c", "#19191a", "#0a0a0a")
SOIL = Pal("#6b4a2f", "#876143", "#4c331f", "#2b1c10")
LEAF = Pal("#4f9a3c", "#74bd5a", "#35702a", "#1d4216")
CACTUS = Pal("#4e9a53", "#78c07a", "#357039", "#1b3f1e")


def band(w, h):
    """Width of the light and shadow bands of a box."""
    return max(3.0, min(14.0, min(w, h) * 0.12))


def bevel_box(s, x, y, w, h, pal, b=None, lw=LW, outline=True, base=None):
    """A box in three tones with its outline drawn inside the box."""
    if w <= 0 or h <= 0:
        return
    b = band(w, h) if b is None else b
    i = lw / 2.0 if outline else 0.0
    x0, y0, x1, y1 = x + i, y + i, x + w - i, y + h - i
    b = min(b, (x1 - x0) / 2.5, (y1 - y0) / 2.5)
    s.rect(x0, y0, x1 - x0, y1 - y0, base or pal.base)
    s.poly([(x0, y0), (x1, y0), (x1 - b, y0 + b), (x0 + b, y0 + b), (x0 + b, y1 - b), (x0, y1)], pal.light)
    s.poly([(x1, y0), (x1, y1), (x0, y1), (x0 + b, y1 - b), (x1 - b, y1 - b), (x1 - b, y0 + b)], pal.dark)
    if outline:
        s.rect(x0, y0, x1 - x0, y1 - y0, None, stroke=pal.line, sw=lw)


def soft_box(s, x, y, w, h, pal, rx=0, lw=LW, horizontal=False):
    """A box shaded with a smooth light-to-dark gradient (rounded objects)."""
    i = lw / 2.0
    if horizontal:
        g = s.linear([(0, pal.light), (0.45, pal.base), (1, pal.dark)], 0, 0, 1, 0)
    else:
        g = s.linear([(0, pal.light), (0.5, pal.base), (1, pal.dark)], 0, 0, 0.6, 1)
    s.rect(x + i, y + i, w - 2 * i, h - 2 * i, g, rx=rx, stroke=pal.line, sw=lw)


def panel_inset(s, x, y, w, h, pal, b=3, lw=2):
    """A recessed panel: dark top/left edge, light bottom/right edge."""
    s.rect(x, y, w, h, pal.tone(-0.15))
    s.poly([(x, y), (x + w, y), (x + w - b, y + b), (x + b, y + b), (x + b, y + h - b), (x, y + h)], pal.dark)
    s.poly([(x + w, y), (x + w, y + h), (x, y + h), (x + b, y + h - b), (x + w - b, y + h - b), (x + w - b, y + b)], pal.light)
    s.rect(x, y, w, h, None, stroke=pal.line, sw=lw, sop=0.6)


def panel_raised(s, x, y, w, h, pal, b=4, lw=2):
    """A raised panel: light top/left edge, dark bottom/right edge."""
    s.rect(x, y, w, h, pal.base)
    s.poly([(x, y), (x + w, y), (x + w - b, y + b), (x + b, y + b), (x + b, y + h - b), (x, y + h)], pal.light)
    s.poly([(x + w, y), (x + w, y + h), (x, y + h), (x + b, y + h - b), (x + w - b, y + h - b), (x + w - b, y + b)], pal.dark)
    s.rect(x, y, w, h, None, stroke=pal.line, sw=lw, sop=0.7)


def rivet(s, cx, cy, r, pal):
    s.circle(cx, cy, r, pal.dark)
    s.circle(cx - r * 0.25, cy - r * 0.25, r * 0.7, pal.light)
    s.circle(cx - r * 0.35, cy - r * 0.35, r * 0.3, lighten(pal.light, 0.4))




def grain_lines(s, x, y, w, h, pal, rng, vertical=True, n=None, sw=1.6, op=0.55):
    """Wavy wood grain lines inside a box, running along its length."""
    if vertical:
        n = n or max(2, int(w / 9))
        for k in range(n):
            gx = x + (k + 0.5 + rng.uniform(-0.3, 0.3)) * w / n
            amp = rng.uniform(0.6, 2.2)
            ph = rng.uniform(0, 6.28)
            steps = max(4, int(h / 25))
            pts = [(gx + amp * math.sin(ph + t * 0.9), y + 3 + (h - 6) * t / steps) for t in range(steps + 1)]
            s.polyline(pts, pal.grain, sw, sop=op)
        if h > 60 and rng.chance(0.7):
            kx = x + w * rng.uniform(0.25, 0.75)
            ky = y + h * rng.uniform(0.2, 0.8)
            s.ellipse(kx, ky, min(w * 0.16, 5), min(h * 0.05, 9), pal.dark, op=0.7)
    else:
        n = n or max(2, int(h / 9))
        for k in range(n):
            gy = y + (k + 0.5 + rng.uniform(-0.3, 0.3)) * h / n
            amp = rng.uniform(0.6, 2.2)
            ph = rng.uniform(0, 6.28)
            steps = max(4, int(w / 25))
            pts = [(x + 3 + (w - 6) * t / steps, gy + amp * math.sin(ph + t * 0.9)) for t in range(steps + 1)]
            s.polyline(pts, pal.grain, sw, sop=op)
        if w > 60 and rng.chance(0.7):
            kx = x + w * rng.uniform(0.2, 0.8)
            ky = y + h * rng.uniform(0.25, 0.75)
            s.ellipse(kx, ky, min(w * 0.05, 9), min(h * 0.16, 5), pal.dark, op=0.7)


def plank(s, x, y, w, h, pal, rng, vertical=True, lw=2.5):
    """One wooden board with grain, light and shadow edges."""
    s.rect(x, y, w, h, pal.base)
    b = max(2.0, min(5.0, (w if vertical else h) * 0.15))
    if vertical:
        s.rect(x, y, b, h, pal.light)
        s.rect(x + w - b, y, b, h, pal.dark)
    else:
        s.rect(x, y, w, b, pal.light)
        s.rect(x, y + h - b, w, b, pal.dark)
    grain_lines(s, x + b, y, w - 2 * b, h, pal, rng, vertical) if vertical else \
        grain_lines(s, x, y + b, w, h - 2 * b, pal, rng, vertical)
    s.rect(x, y, w, h, None, stroke=pal.line, sw=lw)


def glass_pane(s, x, y, w, h, pal, op=0.6, streaks=True):
    """A translucent pane with a gradient and diagonal light streaks."""
    g = s.linear([(0, pal.light, op), (0.35, pal.base, op), (1, pal.dark, op + 0.1)], 0, 0, 1, 1)
    s.rect(x, y, w, h, g)
    if streaks:
        k = min(w, h)
        # two parallel streaks running from lower left to upper right
        for off, wid, o in ((0.18, 0.22, 0.55), (0.48, 0.09, 0.45)):
            y0 = y + h * off
            x0, x1 = x, x + w
            rise = w * 1.1
            pts = [(x0, y0 + rise), (x1, y0), (x1, y0 + wid * max(k, h * 0.25)), (x0, y0 + rise + wid * max(k, h * 0.25))]
            s.poly(pts, "#ffffff", op=o)
        s.line(x + 3, y + 3, x + 3, y + h - 3, "#ffffff", 2, sop=0.7)






def stripes_hazard(s, x, y, w, h, n=5, a="#f2c11d", b="#1f1f1f"):
    """Yellow and black warning stripes filling a box."""
    s.rect(x, y, w, h, a)
    saved = s.clip
    s.clip = clip_polygon(rect_pts(x, y, w, h), saved) if saved else rect_pts(x, y, w, h)
    step = w / n
    for k in range(-2, n + 2):
        px = x + k * step
        s.poly([(px, y + h), (px + step * 0.5, y + h), (px + step * 0.5 + h * 0.6, y), (px + h * 0.6, y)], b)
    s.clip = saved

