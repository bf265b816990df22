"""Cars, pickups, lorries, their parts, the tyre, the lorry engine and containers.

Car parts are drawn in the coordinates of the whole car (px, origin at the
car's top left, facing +x) and cut out as separate sprites by translating
the drawing; PART_BOXES gives each part's box in those coordinates so the
templates can place the parts (see README.md).
"""

import math

from registry import add, sprite, with_cracked
from style import CHROME, LW, RUBBER, Pal, rivet, stripes_hazard
from svg import darken, lighten, mix

D = "Texture/decorated"

TYRE_R = 78
ARCH_R = 92


# ---------------------------------------------------------------- helpers

def arch_edge(x0, x1, y, wheels, step=4):
    """Points along a bottom edge from x0 to x1 at height y, lifted over wheel arches."""
    pts = []
    n = max(1, int(abs(x1 - x0) / step))
    for k in range(n + 1):
        x = x0 + (x1 - x0) * k / n
        yy = y
        for cx, cy in wheels:
            dx = x - cx
            if abs(dx) < ARCH_R:
                top = cy - math.sqrt(ARCH_R * ARCH_R - dx * dx)
                yy = min(yy, top)
        pts.append((x, yy))
    return pts


def body_paint(s, colour, y0, y1):
    return s.linear([(0, lighten(colour, 0.3)), (0.35, colour), (1, darken(colour, 0.35))], 0, y0, 0, y1, user=True)


def window_glass(s, pts):
    g = s.linear([(0, "#cfeaf7", 0.9), (1, "#5d8aa8", 0.9)], 0, 0, 0.6, 1)
    s.poly(pts, g, stroke="#1e2226", sw=3)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    x0, y0, y1 = min(xs), min(ys), max(ys)
    w = max(xs) - x0
    s.poly([(x0 + w * 0.25, y1 - 2), (x0 + w * 0.45, y0 + 2), (x0 + w * 0.58, y0 + 2), (x0 + w * 0.38, y1 - 2)], "#ffffff", op=0.35)


def tyre(s, cx, cy, r=TYRE_R):
    s.circle(cx, cy, r - 1.5, RUBBER.base, stroke=RUBBER.line, sw=3)
    for k in range(24):
        a = 2 * math.pi * k / 24
        s.line(cx + (r - 10) * math.cos(a), cy + (r - 10) * math.sin(a), cx + (r - 2) * math.cos(a),
               cy + (r - 2) * math.sin(a), RUBBER.light, 4, cap="butt")
    s.circle(cx, cy, r * 0.62, "#3a3a3d")
    g = s.radial([(0, "#f2f5f7"), (0.6, "#b9c1c7"), (1, "#6b747b")], 0.4, 0.35, 0.7)
    s.circle(cx, cy, r * 0.5, g, stroke="#30353a", sw=2.5)
    for k in range(5):
        a = 2 * math.pi * k / 5 - math.pi / 2
        s.circle(cx + r * 0.26 * math.cos(a), cy + r * 0.26 * math.sin(a), 4, "#5b6268")
    s.circle(cx, cy, r * 0.12, "#8a939a", stroke="#30353a", sw=1.5)
    s.path(f"M{cx - r * 0.75} {cy - r * 0.3} A{r * 0.8} {r * 0.8} 0 0 1 {cx - r * 0.2} {cy - r * 0.78}", None,
           stroke="#ffffff", sw=4, sop=0.25, cap="round")


@sprite(D, "SedanTire", 1.79, 1.56)
def sedan_tire(s, rng):
    tyre(s, s.W / 2, s.H / 2)


def cut(w, h, x0, y0, draw):
    """Renders the part of a car drawing that falls in the box at (x0, y0)."""
    def fn(s, rng):
        s.begin(f"translate({-x0} {-y0})")
        draw(s, rng)
        s.end()
    return fn


# ---------------------------------------------------------------- sedans

class Sedan:
    """Geometry of the four-door sedans (9.2 x 2.7; the police car 0.2 taller)."""

    W, H = 920, 270
    REAR, FRONT = (150, 192), (770, 192)

    def __init__(self, colour, top=0, stripe=None, police=False, taxi=False):
        self.colour = colour
        self.top = top          # extra room above the roof (police light bar)
        self.stripe = stripe
        self.police = police
        self.taxi = taxi
        self.H = Sedan.H + top

    def y(self, v):
        return v + self.top

    def wheels(self):
        return [(self.REAR[0], self.y(self.REAR[1])), (self.FRONT[0], self.y(self.FRONT[1]))]

    def outline(self):
        y = self.y
        top = [(14, y(238)), (6, y(228)), (4, y(172)), (10, y(128)), (26, y(104)), (70, y(96)), (186, y(92)),
               (268, y(16)), (290, y(10)), (580, y(10)), (604, y(18)), (694, y(92)), (730, y(98)), (860, y(106)),
               (894, y(116)), (912, y(136)), (918, y(178)), (916, y(228)), (906, y(238))]
        return top + arch_edge(896, 22, y(238), self.wheels())

    def paint(self, s):
        return body_paint(s, self.colour, self.y(10), self.y(240))

    # parts, each drawn in car coordinates
    def frame(self, s, rng):
        y = self.y
        out = self.outline()
        s.poly(out, self.paint(s), stroke=darken(self.colour, 0.6), sw=LW)
        # window openings and pillars
        s.poly([(196, y(92)), (270, y(24)), (600, y(24)), (680, y(92))], "#1e2a33")
        s.rect(432, y(20), 10, 74, "#1e2226")
        # rocker panel and arch shadows
        s.poly(arch_edge(30, 890, y(226), self.wheels()) + arch_edge(890, 30, y(238), self.wheels()),
               darken(self.colour, 0.45))
        for cx, cy in self.wheels():
            s.circle(cx, cy, ARCH_R - 4, "#15181b")
        if self.police:
            self.light_bar(s)
        if self.taxi:
            s.rect(400, y(-4), 90, 16, "#f5e27a", rx=4, stroke="#4a3a06", sw=2)
            s.rect(406, y(-1), 78, 4, "#fff6c0", rx=2)

    def light_bar(self, s):
        y = self.y
        s.rect(380, y(-2), 160, 14, "#2c3035", rx=3, stroke="#111", sw=2)
        s.rect(384, y(-18), 74, 18, "#b8201a", rx=6, stroke="#3a0806", sw=2)
        s.rect(462, y(-18), 74, 18, "#1a4ab8", rx=6, stroke="#06163a", sw=2)
        s.rect(390, y(-15), 30, 5, "#ff8a80", rx=2)
        s.rect(468, y(-15), 30, 5, "#80a8ff", rx=2)

    def front(self, s, rng):
        y = self.y
        pts = [(605, y(98)), (694, y(92)), (730, y(98)), (860, y(106)), (894, y(116)), (912, y(136)), (918, y(178)),
               (916, y(228)), (906, y(238))] + arch_edge(896, 605, y(238), self.wheels())
        s.poly(pts, self.paint(s), stroke=darken(self.colour, 0.6), sw=LW)
        s.polyline([(700, y(104)), (860, y(114)), (900, y(128))], lighten(self.colour, 0.5), 3)
        # headlight, grille, bumper and indicator
        s.poly([(872, y(124)), (910, y(134)), (914, y(156)), (880, y(152))], "#fff6c8", stroke="#3a3a3a", sw=2.5)
        s.rect(896, y(162), 20, 26, "#2a2d30", rx=3)
        s.rect(870, y(198), 48, 34, CHROME.base, rx=6, stroke=CHROME.line, sw=2.5)
        s.rect(874, y(201), 40, 6, CHROME.light, rx=3)
        s.rect(866, y(170), 10, 10, "#ffa02a", rx=2)
        self.rocker(s, 605, 896)

    def back(self, s, rng):
        y = self.y
        pts = [(14, y(238)), (6, y(228)), (4, y(172)), (10, y(128)), (26, y(104)), (70, y(96)), (186, y(92)),
               (220, y(92))] + arch_edge(220, 22, y(238), self.wheels())
        pts = pts[:8] + [(220, y(238))] + pts[8:]
        s.poly(pts, self.paint(s), stroke=darken(self.colour, 0.6), sw=LW)
        s.polyline([(30, y(108)), (186, y(100))], lighten(self.colour, 0.5), 3)
        s.rect(6, y(118), 22, 34, "#d0201a", rx=4, stroke="#3a0806", sw=2)
        s.rect(9, y(122), 8, 12, "#ff8a80", rx=2)
        s.rect(4, y(196), 40, 34, CHROME.base, rx=6, stroke=CHROME.line, sw=2.5)
        s.rect(8, y(199), 32, 6, CHROME.light, rx=3)
        self.rocker(s, 22, 220)

    def rocker(self, s, x0, x1):
        y = self.y
        s.poly(arch_edge(x0, x1, y(226), self.wheels()) + arch_edge(x1, x0, y(236), self.wheels()),
               darken(self.colour, 0.45))

    def door(self, s, pts, window, handle_x):
        y = self.y
        s.poly(pts, self.paint(s), stroke=darken(self.colour, 0.6), sw=3)
        window_glass(s, window)
        xs = [p[0] for p in pts]
        s.polyline([(min(xs) + 4, y(128)), (max(xs) - 4, y(128))], lighten(self.colour, 0.5), 3)
        s.rect(handle_x, y(110), 34, 9, "#2a2d30", rx=4)
        s.rect(handle_x + 2, y(111), 20, 3, "#8a939a", rx=1.5)
        if self.stripe:
            self.stripe_band(s, min(xs) + 2, max(xs) - 2)

    def stripe_band(self, s, x0, x1):
        y = self.y
        if self.stripe == "checker":
            n = int((x1 - x0) / 16)
            for k in range(n):
                for r in range(2):
                    c = "#111111" if (k + r) % 2 else "#f4f4f4"
                    s.rect(x0 + k * 16, y(150 + r * 14), 16, 14, c)
        else:
            s.rect(x0, y(146), x1 - x0, 30, self.stripe)
            s.rect(x0, y(146), x1 - x0, 5, lighten(self.stripe, 0.4))

    def back_door(self, s, rng):
        y = self.y
        pts = [(192, y(92)), (266, y(22)), (436, y(22))] + arch_edge(436, 192, y(230), self.wheels())
        pts = pts[:3] + [(436, y(230))] + pts[3:]
        self.door(s, pts, [(214, y(86)), (274, y(32)), (426, y(32)), (426, y(88))], 392)

    def front_door(self, s, rng):
        y = self.y
        pts = [(436, y(22)), (598, y(22)), (688, y(92)), (690, y(100))] + arch_edge(690, 436, y(230), self.wheels())
        self.door(s, pts, [(446, y(32)), (594, y(32)), (668, y(88)), (446, y(88))], 640)

    def whole(self, s, rng):
        self.frame(s, rng)
        self.back(s, rng)
        self.front(s, rng)
        self.back_door(s, rng)
        self.front_door(s, rng)
        if self.police:
            self.light_bar(s)
        for cx, cy in self.wheels():
            tyre(s, cx, cy)

    def boxes(self):
        """Part boxes (x, y, w, h) in car px."""
        t = self.top
        return {"Frame": (1, 7, 918, 263 + t), "Front": (605, 70 + t, 315, 183), "Back": (0, 60 + t, 220, 200),
                "FrontDoor": (436, 12 + t, 255, 232), "BackDoor": (190, 8 + t, 246, 243)}


SEDANS = {
    "Sedan": Sedan("#2f62c4"),
    "TurquoiseSedan": Sedan("#1fa6a0"),
    "YellowSedan": Sedan("#f2c21a", stripe="checker", taxi=True),
    "PoliceCar": Sedan("#f4f6f7", top=20, stripe="#1f4ab0", police=True),
}
PART_BOXES = {}

for _kind, _car in SEDANS.items():
    _b = _car.boxes()
    add(D, _kind, _car.W / 100, _car.H / 100, _car.whole)
    for _part, _fn in (("Frame", _car.frame), ("Front", _car.front), ("Back", _car.back),
                       ("FrontDoor", _car.front_door), ("BackDoor", _car.back_door)):
        x, y, w, h = _b[_part]
        add(D, _kind + _part, w / 100, h / 100, cut(w, h, x, y, _fn))
        PART_BOXES[_kind + _part] = (x, y, w, h, _car.W, _car.H)


def _police_lamp(colour):
    def draw(s, rng):
        W, H = s.W, s.H
        g = s.radial([(0, "#ffffff", 0.95), (0.3, colour, 0.8), (1, colour, 0)], 0.5, 0.5, 0.5)
        s.ellipse(W / 2, H / 2, W / 2, H / 2, g)
        s.rect(W / 2 - 36, H / 2 - 9, 72, 18, colour, rx=6)
        s.rect(W / 2 - 30, H / 2 - 6, 30, 5, "#ffffff", rx=2, op=0.8)
    return draw


sprite(D, "PoliceCarLightRed", 1.4, 0.6)(_police_lamp("#ff2a1a"))
sprite(D, "PoliceCarLightBlue", 1.4, 0.6)(_police_lamp("#2a6aff"))


@sprite(D, "CarFuelTank", 0.9, 0.45)
def car_fuel_tank(s, rng):
    W, H = s.W, s.H
    g = s.linear([(0, "#b9c1c7"), (0.4, "#7e868d"), (1, "#3a4046")], 0, 0, 0, 1)
    s.rect(2, 4, W - 4, H - 8, g, rx=14, stroke="#1e2226", sw=3)
    s.rect(12, 8, W - 24, 6, "#ffffff", rx=3, op=0.4)
    s.rect(W - 22, 0, 12, 10, "#2a2d30", rx=2)
    for x in (W * 0.33, W * 0.66):
        s.line(x, 5, x, H - 5, "#30353a", 3)


# ---------------------------------------------------------------- pickups

class Pickup:
    W, H = 1000, 340
    REAR, FRONT = (210, 262), (800, 262)

    def __init__(self, colour):
        self.colour = colour

    def wheels(self):
        return [self.REAR, self.FRONT]

    def paint(self, s):
        return body_paint(s, self.colour, 20, 300)

    def line(self):
        return darken(self.colour, 0.6)

    def chassis(self, s, rng):
        wl = self.wheels()
        s.poly(arch_edge(30, 970, 246, wl) + arch_edge(970, 30, 290, wl), "#2a2d30", stroke="#0e0f10", sw=3)
        s.rect(0, 250, 52, 36, CHROME.base, rx=6, stroke=CHROME.line, sw=2.5)
        s.rect(948, 250, 52, 36, CHROME.base, rx=6, stroke=CHROME.line, sw=2.5)
        s.rect(4, 253, 44, 6, CHROME.light, rx=3)
        s.rect(952, 253, 44, 6, CHROME.light, rx=3)
        for cx, cy in wl:
            s.circle(cx, cy, ARCH_R - 6, "#15181b")

    def cab(self, s, rng):
        wl = self.wheels()
        top = [(560, 262), (560, 44), (580, 30), (760, 30), (780, 40), (850, 120), (966, 134), (990, 150), (998, 190),
               (996, 250)]
        pts = top + arch_edge(990, 562, 262, wl)
        s.poly(pts, self.paint(s), stroke=self.line(), sw=LW)
        window_glass(s, [(590, 118), (590, 50), (758, 50), (824, 118)])
        s.rect(676, 48, 10, 72, "#1e2226")
        s.polyline([(566, 136), (850, 136), (980, 146)], lighten(self.colour, 0.5), 3)
        s.line(690, 126, 690, 240, darken(self.colour, 0.5), 2.5)
        s.rect(720, 140, 34, 9, "#2a2d30", rx=4)
        s.poly([(950, 140), (994, 150), (996, 176), (956, 172)], "#fff6c8", stroke="#3a3a3a", sw=2.5)
        s.rect(968, 180, 30, 40, "#2a2d30", rx=3)
        for k in range(3):
            s.line(972, 188 + k * 10, 994, 188 + k * 10, "#8a939a", 2)
        s.poly(arch_edge(562, 990, 236, wl) + arch_edge(990, 562, 250, wl), darken(self.colour, 0.45))

    def bed(self, s, rng):
        wl = self.wheels()
        pts = [(40, 122), (560, 122)] + arch_edge(560, 40, 262, wl)
        pts = pts[:2] + [(560, 262)] + pts[2:]
        s.poly(pts, self.paint(s), stroke=self.line(), sw=LW)
        s.rect(40, 118, 520, 14, darken(self.colour, 0.2), stroke=self.line(), sw=2.5)
        s.rect(44, 120, 512, 4, lighten(self.colour, 0.45))
        for k in range(5):
            x = 80 + k * 100
            bottom = min(200, arch_edge(x, x, 262, wl)[0][1] - 12)
            if bottom > 150:
                s.line(x, 140, x, bottom, darken(self.colour, 0.3), 4)
                s.line(x - 3, 140, x - 3, bottom, lighten(self.colour, 0.35), 2)
        s.poly(arch_edge(42, 558, 236, wl) + arch_edge(558, 42, 250, wl), darken(self.colour, 0.45))

    def tailgate(self, s, rng):
        s.rect(6, 118, 38, 146, self.paint(s), rx=4, stroke=self.line(), sw=3)
        s.rect(10, 134, 24, 34, "#d0201a", rx=3, stroke="#3a0806", sw=2)
        s.rect(13, 138, 8, 12, "#ff8a80", rx=2)
        s.rect(14, 200, 18, 8, "#2a2d30", rx=3)

    def whole(self, s, rng):
        self.chassis(s, rng)
        self.bed(s, rng)
        self.tailgate(s, rng)
        self.cab(s, rng)
        for cx, cy in self.wheels():
            tyre(s, cx, cy)

    def boxes(self):
        return {"Chassis": (0, 150, 1000, 150), "Cab": (556, 26, 444, 240), "Bed": (36, 114, 528, 152),
                "Tailgate": (4, 116, 42, 150)}


PICKUPS = {"RedPickupTruck": Pickup("#c8302a"), "GreenPickupTruck": Pickup("#3f8f3a"),
           "YellowPickupTruck": Pickup("#f0b81a")}

for _kind, _car in PICKUPS.items():
    _b = _car.boxes()
    add(D, _kind, _car.W / 100, _car.H / 100, _car.whole)
    for _part, _fn in (("Chassis", _car.chassis), ("Cab", _car.cab), ("Bed", _car.bed), ("Tailgate", _car.tailgate)):
        x, y, w, h = _b[_part]
        add(D, _kind + _part, w / 100, h / 100, cut(w, h, x, y, _fn))
        PART_BOXES[_kind + _part] = (x, y, w, h, _car.W, _car.H)


# ---------------------------------------------------------------- lorries

class Lorry:
    W, H = 1800, 460
    WHEELS = [(330, 382), (520, 382), (1530, 382)]

    def __init__(self, colour):
        self.colour = colour

    def paint(self, s, y0=20, y1=380):
        return body_paint(s, self.colour, y0, y1)

    def line(self):
        return darken(self.colour, 0.6)

    def chassis(self, s, rng):
        s.rect(20, 300, 1700, 40, "#2a2d30", stroke="#0e0f10", sw=3)
        s.rect(24, 302, 1692, 6, "#4a4f54")
        # fuel tank and underrun guard
        g = s.linear([(0, "#e9eef1"), (0.4, "#9aa3aa"), (1, "#4a5258")], 0, 0, 0, 1)
        s.rect(760, 330, 300, 60, g, rx=26, stroke="#30353a", sw=3)
        for x in (800, 1020):
            s.rect(x, 328, 8, 64, "#30353a")
        s.rect(620, 346, 120, 12, "#8a939a", stroke="#30353a", sw=2)
        s.rect(1100, 346, 300, 12, "#8a939a", stroke="#30353a", sw=2)
        # mudguards over the wheels
        for cx, cy in self.WHEELS:
            s.path(f"M{cx - 96} {cy} A96 96 0 0 1 {cx + 96} {cy} L{cx + 84} {cy} A84 84 0 0 0 {cx - 84} {cy} Z", "#1e2226")
        # rear bumper with lights
        s.rect(10, 330, 60, 30, "#2a2d30", stroke="#0e0f10", sw=2)
        s.rect(14, 334, 22, 12, "#d0201a")
        stripes_hazard(s, 10, 352, 60, 8, n=3, a="#e02020", b="#f4f4f4")

    def cab(self, s, rng):
        x0 = 1420
        pts = [(x0, 372), (x0, 40), (x0 + 20, 22), (1720, 22), (1770, 40), (1790, 90), (1794, 300), (1790, 372)]
        s.poly(pts, self.paint(s), stroke=self.line(), sw=LW)
        # sleeper roof fairing
        s.poly([(x0 + 10, 22), (x0 + 40, 4), (1700, 4), (1730, 22)], darken(self.colour, 0.15), stroke=self.line(), sw=3)
        window_glass(s, [(1640, 60), (1760, 60), (1780, 96), (1780, 200), (1640, 200)])
        window_glass(s, [(1480, 60), (1610, 60), (1610, 170), (1480, 170)])
        s.rect(1630, 50, 160, 14, darken(self.colour, 0.4), rx=4)  # visor
        s.line(1620, 56, 1620, 330, darken(self.colour, 0.5), 3)
        s.line(1460, 56, 1460, 330, darken(self.colour, 0.5), 3)
        s.rect(1570, 220, 40, 10, "#2a2d30", rx=4)
        # grille, headlights, bumper, steps and mirror
        s.rect(1730, 220, 60, 90, "#2a2d30", rx=4, stroke="#0e0f10", sw=2)
        for k in range(6):
            s.line(1736, 232 + k * 13, 1784, 232 + k * 13, "#8a939a", 3)
        s.rect(1740, 318, 52, 26, "#fff6c8", rx=5, stroke="#3a3a3a", sw=2.5)
        s.rect(1700, 344, 96, 26, CHROME.base, rx=5, stroke=CHROME.line, sw=2.5)
        for k in range(2):
            s.rect(1630, 300 + k * 30, 50, 10, "#4a4f54", stroke="#111", sw=1.5)
        s.rect(1782, 96, 12, 80, "#2a2d30", rx=3)
        s.rect(x0 + 6, 250, 8, 100, lighten(self.colour, 0.3), rx=3)

    def cargo(self, s, rng):
        x0, x1, y0, y1 = 20, 1400, 20, 300
        s.rect(x0, y0, x1 - x0, y1 - y0, self.paint(s, y0, y1), stroke=self.line(), sw=LW)
        s.rect(x0, y0, x1 - x0, 20, lighten(self.colour, 0.25), stroke=self.line(), sw=2.5)
        s.rect(x0, y1 - 22, x1 - x0, 22, darken(self.colour, 0.3), stroke=self.line(), sw=2.5)
        for k in range(1, 14):
            x = x0 + k * (x1 - x0) / 14
            s.rect(x - 5, y0 + 20, 10, y1 - y0 - 42, darken(self.colour, 0.15))
            s.line(x - 5, y0 + 22, x - 5, y1 - 24, lighten(self.colour, 0.4), 2)
            for yy in (y0 + 30, y1 - 32):
                rivet(s, x, yy, 3, Pal(self.colour))
        s.rect(x0 + 40, 130, x1 - x0 - 80, 40, "#f4f4f0", op=0.9)
        s.rect(x0 + 40, 140, x1 - x0 - 80, 10, darken(self.colour, 0.2), op=0.9)
        s.rect(x0, y0, 10, y1 - y0, "#ffffff", op=0.2)

    def whole(self, s, rng):
        self.cargo(s, rng)
        self.chassis(s, rng)
        self.cab(s, rng)
        for cx, cy in self.WHEELS:
            tyre(s, cx, cy)

    def boxes(self):
        return {"Chassis": (0, 280, 1800, 120), "Cab": (1416, 0, 384, 376), "Cargo": (16, 16, 1388, 288)}


LORRIES = {"TurquoiseTruck": Lorry("#1fa6a0"), "GreenTruck": Lorry("#3f8f3a"), "PurpleTruck": Lorry("#7a3fa8")}

for _kind, _car in LORRIES.items():
    folder = "SingleResource/" + _kind
    _b = _car.boxes()
    add(folder, _kind, _car.W / 100, _car.H / 100, _car.whole)
    for _part, _fn in (("Chassis", _car.chassis), ("Cab", _car.cab), ("Cargo", _car.cargo)):
        x, y, w, h = _b[_part]
        add(folder, _kind + _part, w / 100, h / 100, cut(w, h, x, y, _fn))
        PART_BOXES[_kind + _part] = (x, y, w, h, _car.W, _car.H)


@sprite(D, "TruckEngine", 2.4, 1.8)
def truck_engine(s, rng):
    """A greasy lorry engine block."""
    W, H = s.W, s.H
    block = Pal("#5b6268", "#7e868d", "#3a4046", "#1a1d20")
    # oil pan
    s.poly([(40, H - 46), (W - 50, H - 46), (W - 64, H - 6), (54, H - 6)], block.dark, stroke=block.line, sw=3)
    # block with ribs
    s.rect(30, 60, W - 70, H - 104, block.base, rx=6, stroke=block.line, sw=3)
    s.rect(34, 64, W - 78, 8, block.light, rx=3)
    for k in range(5):
        s.rect(50 + k * 30, 80, 14, H - 132, block.dark, rx=3)
    # red valve cover and cylinder head
    s.rect(40, 40, W - 100, 24, block.dark, stroke=block.line, sw=2)
    s.rect(48, 14, W - 116, 30, "#c8302a", rx=8, stroke="#441010", sw=3)
    s.rect(56, 18, W - 132, 6, "#e86a5a", rx=3)
    for k in range(6):
        s.circle(64 + k * 22, 34, 3.5, "#8a939a")
    # pulleys and belt at the front (right)
    s.circle(W - 30, 80, 22, "#2a2d30", stroke="#111", sw=3)
    s.circle(W - 30, 80, 8, "#8a939a")
    s.circle(W - 36, H - 70, 16, "#2a2d30", stroke="#111", sw=3)
    s.line(W - 52, 80, W - 52, H - 70, "#111", 5)
    s.line(W - 8, 80, W - 20, H - 70, "#111", 5)
    # exhaust manifold on the left and oil stains
    s.path(f"M30 90 Q6 90 6 120 L6 {H - 60}", None, stroke="#6a3a1e", sw=12)
    s.path(f"M30 90 Q6 90 6 120 L6 {H - 60}", None, stroke="#9a5a2e", sw=5)
    for _ in range(7):
        x, y = rng.uniform(50, W - 70), rng.uniform(76, H - 50)
        s.ellipse(x, y, rng.uniform(6, 16), rng.uniform(3, 8), "#0a0a0a", op=0.35)


# ---------------------------------------------------------------- containers

CONTAINERS = {"TurquoiseContainer": Pal("#1f9e9a", "#4fc4bf", "#147472", "#083a38"),
              "GreenContainer": Pal("#3f8a3a", "#66ae5e", "#2c6628", "#123212"),
              "PurpleContainer": Pal("#6e3f9a", "#9262bf", "#502a73", "#26103a")}


def container(s, rng, pal):
    """A corrugated shipping container seen from its long side."""
    W, H = s.W, s.H
    rail, post = 30, 36
    s.rect(0, 0, W, H, pal.dark)
    # corrugation: repeated trapezoid ribs lit from the left
    pitch = 24
    x = post
    while x < W - post:
        s.rect(x, rail, 10, H - 2 * rail, pal.light)
        s.rect(x + 10, rail, 6, H - 2 * rail, pal.base)
        s.rect(x + 16, rail, 8, H - 2 * rail, pal.dark)
        x += pitch
    # rust streaks and grime
    for _ in range(10):
        rx = rng.uniform(post + 10, W - post - 10)
        ry = rail + rng.uniform(0, 40)
        s.rect(rx, ry, rng.uniform(3, 6), rng.uniform(40, 160), "#7a4a22", op=0.35)
    # top and bottom rails, corner posts and castings
    for y, tone in ((0, pal.light), (H - rail, pal.dark)):
        s.rect(0, y, W, rail, mix(tone, pal.base, 0.4), stroke=pal.line, sw=3)
        s.rect(0, y + 3, W, 5, lighten(pal.base, 0.3))
    for x in (0, W - post):
        s.rect(x, 0, post, H, pal.base, stroke=pal.line, sw=3)
        s.rect(x + 4, 0, 8, H, pal.light)
        for y in (0, H - 36):
            s.rect(x, y, post, 36, "#5b6268", stroke="#1e2226", sw=2.5)
            s.rect(x + 9, y + 11, 18, 14, "#111", rx=6)
    # data plate and vents
    s.rect(post + 40, rail + 30, 150, 60, "#f4f4f0", op=0.9, stroke=pal.line, sw=2)
    for k in range(4):
        s.rect(post + 52, rail + 40 + k * 12, 90 + 30 * (k % 2), 6, pal.dark)
    for vx in (post + 20, W - post - 80):
        s.rect(vx, rail + 6, 60, 18, "#3a4046", rx=3)
        for k in range(5):
            s.line(vx + 6 + k * 12, rail + 9, vx + 6 + k * 12, rail + 21, "#8a939a", 2)
    s.rect(1.5, 1.5, W - 3, H - 3, None, stroke=pal.line, sw=LW)


def _register_container(kind, pal):
    colour = kind.replace("Container", "")
    folder = f"SingleResource/{colour}Truck"

    def draw(s, rng):
        container(s, rng, pal)
        return [(36, 30, s.W - 72, s.H - 60)]

    with_cracked(folder, kind, 14.6, 6.8, chip_corners=1, n=12, width=12, chips=8, chip_colour=pal.dark)(draw)


for _kind, _pal in CONTAINERS.items():
    _register_container(_kind, _pal)


def layout():
    """Where each car part sprite sits, for the car templates.

    Centres are in world units relative to the car's bottom centre (the wheels'
    contact line), y up.
    """
    cars = {}
    for kind, car in list(SEDANS.items()) + list(PICKUPS.items()) + list(LORRIES.items()):
        W, H = car.W, car.H
        wheels = car.wheels() if hasattr(car, "wheels") else car.WHEELS
        parts = {}
        for name, (x, y, w, h, _, _) in PART_BOXES.items():
            if name.startswith(kind) and name[len(kind):] in car.boxes():
                parts[name] = {"centre": [round((x + w / 2 - W / 2) / 100, 3), round((H - (y + h / 2)) / 100, 3)],
                               "size": [w / 100, h / 100]}
        cars[kind] = {"size": [W / 100, H / 100], "parts": parts,
                      "wheels": [[round((cx - W / 2) / 100, 3), round((H - cy) / 100, 3)] for cx, cy in wheels],
                      "wheelSprite": "SedanTire", "wheelRadius": TYRE_R / 100}
    return cars
