"""Rotated rectangles: corners, bounds and the separation of two of them."""

import math


class Box:
    """A rectangle of half extents (hw, hh) centred at (cx, cy), turned by
    `angle` degrees about its centre."""

    __slots__ = ("cx", "cy", "hw", "hh", "angle", "c", "s", "corners", "x0", "y0", "x1", "y1")

    def __init__(self, cx, cy, hw, hh, angle=0.0):
        self.cx, self.cy, self.hw, self.hh, self.angle = cx, cy, hw, hh, angle
        a = math.radians(angle)
        c, s = math.cos(a), math.sin(a)
        # Snap right angles so axis-aligned boxes stay exactly axis-aligned.
        if abs(c) < 1e-9:
            c = 0.0
        if abs(s) < 1e-9:
            s = 0.0
        self.c, self.s = c, s
        pts = []
        for lx, ly in ((-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh)):
            pts.append((cx + lx * c - ly * s, cy + lx * s + ly * c))
        self.corners = pts
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.x0, self.x1, self.y0, self.y1 = min(xs), max(xs), min(ys), max(ys)

    def axes(self):
        return ((self.c, self.s), (-self.s, self.c))

    def axis_aligned(self):
        return self.c == 0.0 or self.s == 0.0

    def to_local(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return (dx * self.c + dy * self.s, -dx * self.s + dy * self.c)

    def distance_to_point(self, x, y):
        """0 inside, else the Euclidean distance from the point to the box."""
        lx, ly = self.to_local(x, y)
        ex = max(abs(lx) - self.hw, 0.0)
        ey = max(abs(ly) - self.hh, 0.0)
        return math.hypot(ex, ey)


def separation(a, b):
    """Largest gap between the projections of a and b on their edge normals.

    Negative when they overlap. For two boxes this never exceeds their true
    distance, so requiring separation >= g guarantees a gap of at least g.
    """
    best = -math.inf
    for nx, ny in a.axes() + b.axes():
        pa = [x * nx + y * ny for x, y in a.corners]
        pb = [x * nx + y * ny for x, y in b.corners]
        gap = max(min(pb) - max(pa), min(pa) - max(pb))
        if gap > best:
            best = gap
    return best


class Grid:
    """Spatial hash of boxes by their bounds, for neighbour queries."""

    def __init__(self, cell=4.0):
        self.cell = cell
        self.cells = {}

    def _keys(self, x0, y0, x1, y1):
        c = self.cell
        for i in range(math.floor(x0 / c), math.floor(x1 / c) + 1):
            for j in range(math.floor(y0 / c), math.floor(y1 / c) + 1):
                yield (i, j)

    def insert(self, item, box):
        for k in self._keys(box.x0, box.y0, box.x1, box.y1):
            self.cells.setdefault(k, []).append(item)

    def remove(self, item, box):
        for k in self._keys(box.x0, box.y0, box.x1, box.y1):
            self.cells[k].remove(item)

    def query(self, x0, y0, x1, y1):
        seen = set()
        out = []
        for k in self._keys(x0, y0, x1, y1):
            for item in self.cells.get(k, ()):
                if id(item) not in seen:
                    seen.add(id(item))
                    out.append(item)
        return out
