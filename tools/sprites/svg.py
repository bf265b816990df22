"""A small SVG writer limited to what the game's rasteriser understands.

Coordinates are SVG pixels (100 per world unit), y pointing down. Output is
deterministic: numbers are rounded to one decimal and element order is the
order of the calls.

A canvas may carry a convex clip polygon (``clip``). While it is set, rects,
polygons and lines are clipped against it in Python (the rasteriser has no
clip paths); circles, ellipses and raw paths whose centre lies outside are
dropped, others are drawn as they are.
"""

import math
import random
import zlib

PPU = 100  # SVG pixels per world unit


def fmt(v):
    """Formats a number with at most one decimal, no trailing zeros."""
    r = round(float(v), 1)
    if r == 0:
        return "0"
    s = f"{r:.1f}"
    return s[:-2] if s.endswith(".0") else s


def pts_str(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


# ---------------------------------------------------------------- colours

def _rgb(hex_colour):
    h = hex_colour.lstrip("#")
    if len(h) == 3:
        h = "".join(c * 2 for c in h)
    return int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)


def _hex(r, g, b):
    c = lambda v: max(0, min(255, int(round(v))))
    return f"#{c(r):02x}{c(g):02x}{c(b):02x}"


def mix(a, b, t):
    """Blends colour a towards colour b by t (0..1)."""
    ra, ga, ba = _rgb(a)
    rb, gb, bb = _rgb(b)
    return _hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


# ---------------------------------------------------------------- randomness

class Rng:
    """Deterministic random numbers seeded from a text key."""

    def __init__(self, key):
        self._r = random.Random(zlib.crc32(key.encode("utf-8")))

    def random(self):
        return self._r.random()

    def uniform(self, a, b):
        return a + (b - a) * self._r.random()

    def int(self, a, b):
        """Integer in [a, b]."""
        return a + min(b - a, int(self._r.random() * (b - a + 1)))

    def chance(self, p):
        return self._r.random() < p

    def choice(self, seq):
        return seq[min(len(seq) - 1, int(self._r.random() * len(seq)))]


# ---------------------------------------------------------------- geometry

def rect_pts(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def _inside(p, a, b, sign):
    return sign * ((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])) >= -1e-9


def _intersect(p, q, a, b):
    x1, y1 = p
    x2, y2 = q
    x3, y3 = a
    x4, y4 = b
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-12:
        return q
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def _orientation(poly):
    area = 0.0
    for i in range(len(poly)):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % len(poly)]
        area += x1 * y2 - x2 * y1
    return 1 if area >= 0 else -1


def clip_polygon(subject, clip):
    """Sutherland-Hodgman: subject polygon clipped by a convex polygon."""
    sign = _orientation(clip)
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        s = inp[-1]
        for e in inp:
            if _inside(e, a, b, sign):
                if not _inside(s, a, b, sign):
                    out.append(_intersect(s, e, a, b))
                out.append(e)
            elif _inside(s, a, b, sign):
                out.append(_intersect(s, e, a, b))
            s = e
    return out


def clip_segment(p, q, clip):
    """Cyrus-Beck: the part of segment pq inside a convex polygon, or None."""
    sign = _orientation(clip)
    t0, t1 = 0.0, 1.0
    dx, dy = q[0] - p[0], q[1] - p[1]
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        ex, ey = b[0] - a[0], b[1] - a[1]
        num = sign * (ex * (p[1] - a[1]) - ey * (p[0] - a[0]))
        den = sign * (ex * dy - ey * dx)
        if abs(den) < 1e-12:
            if num < 0:
                return None
            continue
        t = -num / den
        if den > 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
        if t0 > t1:
            return None
    return (p[0] + dx * t0, p[1] + dy * t0), (p[0] + dx * t1, p[1] + dy * t1)


def point_in_convex(p, clip):
    sign = _orientation(clip)
    return all(_inside(p, clip[i], clip[(i + 1) % len(clip)], sign) for i in range(len(clip)))


def polygon_area(poly):
    return abs(_orientation_area(poly))


def _orientation_area(poly):
    a = 0.0
    for i in range(len(poly)):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % len(poly)]
        a += x1 * y2 - x2 * y1
    return a / 2.0


def convex_hull(points):
    pts = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(pts) <= 2:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def taper_polygon(points, w0, w1):
    """A filled outline around a polyline whose width goes from w0 to w1."""
    n = len(points)
    if n < 2:
        return []
    left, right = [], []
    for i, (x, y) in enumerate(points):
        if i == 0:
            dx, dy = points[1][0] - x, points[1][1] - y
        elif i == n - 1:
            dx, dy = x - points[i - 1][0], y - points[i - 1][1]
        else:
            dx, dy = points[i + 1][0] - points[i - 1][0], points[i + 1][1] - points[i - 1][1]
        ln = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * i / (n - 1)) / 2.0
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


# ---------------------------------------------------------------- canvas

class Svg:
    def __init__(self, w_units, h_units):
        self.W = int(round(w_units * PPU))
        self.H = int(round(h_units * PPU))
        self._defs = []
        self._body = []
        self._depth = 1
        self._gid = 0
        self.clip = None

    # -- attributes
    @staticmethod
    def _paint(fill=None, stroke=None, sw=None, op=None, fop=None, sop=None,
               join="round", cap=None, rule=None):
        a = []
        a.append(f'fill="{fill}"' if fill else 'fill="none"')
        if fop is not None:
            a.append(f'fill-opacity="{fmt_op(fop)}"')
        if stroke:
            a.append(f'stroke="{stroke}"')
            a.append(f'stroke-width="{fmt(sw if sw is not None else 4)}"')
            if join:
                a.append(f'stroke-linejoin="{join}"')
            if cap:
                a.append(f'stroke-linecap="{cap}"')
            if sop is not None:
                a.append(f'stroke-opacity="{fmt_op(sop)}"')
        if op is not None:
            a.append(f'opacity="{fmt_op(op)}"')
        if rule:
            a.append(f'fill-rule="{rule}"')
        return " ".join(a)

    def _emit(self, text):
        self._body.append("  " * self._depth + text)

    # -- gradients
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=None):
        """Linear gradient; stops are (offset, colour[, opacity]).

        Coordinates are fractions of the shape's box unless user=True.
        """
        self._gid += 1
        gid = f"g{self._gid}"
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        fx = fmt if user else _pc
        lines = [f'<linearGradient id="{gid}" x1="{fx(x1)}" y1="{fx(y1)}" x2="{fx(x2)}" y2="{fx(y2)}"{units}>']
        lines += [_stop(s) for s in stops]
        lines.append("</linearGradient>")
        self._defs.append("\n".join("    " + l for l in lines))
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=None):
        self._gid += 1
        gid = f"g{self._gid}"
        f = fmt if user else _pc
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = ""
        if fx is not None:
            focus = f' fx="{f(fx)}" fy="{f(fy)}"'
        lines = [f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{focus}{units}>']
        lines += [_stop(s) for s in stops]
        lines.append("</radialGradient>")
        self._defs.append("\n".join("    " + l for l in lines))
        return f"url(#{gid})"

    # -- groups
    def begin(self, transform=None, op=None):
        a = []
        if transform:
            a.append(f'transform="{transform}"')
        if op is not None:
            a.append(f'opacity="{fmt_op(op)}"')
        self._emit("<g" + ("" if not a else " " + " ".join(a)) + ">")
        self._depth += 1

    def end(self):
        self._depth -= 1
        self._emit("</g>")

    # -- shapes
    def rect(self, x, y, w, h, fill=None, rx=None, **paint):
        if w <= 0 or h <= 0:
            return
        if self.clip is not None:
            if rx:
                pts = rounded_rect_pts(x, y, w, h, rx)
            else:
                pts = rect_pts(x, y, w, h)
            self.poly(pts, fill, **paint)
            return
        r = f' rx="{fmt(rx)}"' if rx else ""
        self._emit(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}"{r} {self._paint(fill, **paint)}/>')

    def poly(self, points, fill=None, **paint):
        if self.clip is not None:
            points = clip_polygon(points, self.clip)
            if len(points) < 3 or polygon_area(points) < 0.5:
                return
        self._emit(f'<polygon points="{pts_str(points)}" {self._paint(fill, **paint)}/>')

    def polyline(self, points, stroke, sw=3, **paint):
        if self.clip is not None:
            for a, b in zip(points, points[1:]):
                self.line(a[0], a[1], b[0], b[1], stroke, sw, **paint)
            return
        paint.setdefault("cap", "round")
        self._emit(f'<polyline points="{pts_str(points)}" {self._paint(None, stroke, sw, **paint)}/>')

    def line(self, x1, y1, x2, y2, stroke, sw=3, **paint):
        if self.clip is not None:
            seg = clip_segment((x1, y1), (x2, y2), self.clip)
            if seg is None:
                return
            (x1, y1), (x2, y2) = seg
        paint.setdefault("cap", "round")
        self._emit(f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" {self._paint(None, stroke, sw, **paint)}/>')

    def circle(self, cx, cy, r, fill=None, **paint):
        if self.clip is not None and not point_in_convex((cx, cy), self.clip):
            return
        self._emit(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {self._paint(fill, **paint)}/>')

    def ellipse(self, cx, cy, rx, ry, fill=None, **paint):
        if self.clip is not None and not point_in_convex((cx, cy), self.clip):
            return
        self._emit(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" {self._paint(fill, **paint)}/>')

    def path(self, d, fill=None, at=None, **paint):
        """Raw path data. 'at' is a reference point used against the clip."""
        if self.clip is not None and at is not None and not point_in_convex(at, self.clip):
            return
        self._emit(f'<path d="{d}" {self._paint(fill, **paint)}/>')

    # -- output
    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.W}" height="{self.H}" '
                f'viewBox="0 0 {self.W} {self.H}">')
        parts = [head]
        if self._defs:
            parts.append("  <defs>")
            parts += self._defs
            parts.append("  </defs>")
        parts += self._body
        parts.append("</svg>")
        return "\n".join(parts) + "\n"


def _pc(v):
    # the rasteriser reads unitless bounding-box fractions as pixels: use percentages
    return fmt(v * 100) + "%"


def fmt_op(v):
    r = round(float(v), 3)
    s = f"{r:.3f}".rstrip("0").rstrip(".")
    return s or "0"


def _stop(s):
    off, col = s[0], s[1]
    op = f' stop-opacity="{fmt_op(s[2])}"' if len(s) > 2 else ""
    return f'  <stop offset="{fmt_op(off)}" stop-color="{col}"{op}/>'


def rounded_rect_pts(x, y, w, h, r, steps=3):
    r = min(r, w / 2, h / 2)
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90), (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_pts(cx, cy, rx, ry, a0, a1, steps=12):
    """Points along an elliptical arc, angles in degrees (0 = +x, 90 = down)."""
    out = []
    for k in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * k / steps)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out
