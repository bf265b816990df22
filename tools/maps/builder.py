"""Map construction: blocks, the joint tree and storey-by-storey buildings.

Coordinates inside the builder are world x and height above the ground
surface (y = 0 is the ground top). `MapBuilder.records` converts to record
positions (before the built-in offset).

Every placement goes through `place`, which refuses a block that would come
closer than FIT_GAP (BEARING for a building's columns and slabs) to one
already placed, so a finished map has no overlaps by construction; `attach`
also finds the block the new one touches on a given side and joints it
there, and keeps loose things (furniture, machines, small items) clear of
everything else.

Welded blocks do not collide with each other, so every load a building
carries runs through its joints; a joint breaks at a multiple of its own
template's weight. Hence: glass and doors never carry storeys (facade
features stand inside the rooms), lower storeys of tall buildings switch to
stronger kinds, and each column line carries only its own bay.
"""

import math

import geometry
import kinds
import mapfile

GAP = 0.02                 # designed gap between neighbouring blocks
FIT_GAP = GAP - 5e-4       # what `place` accepts (float32 rounding margin)
TOUCH = 0.05               # faces closer than this touch
# Furniture, machines and small things keep this much room from everything
# but what they stand on or hang from, so a slab that flexes when woken
# does not knock them (their joints are the weakest).
CLEARANCE = 0.1
# ... and this much under anything above them: a tall building's welds
# give a little while the solver builds up their load after waking, so the
# slab above comes down by up to about a tenth of a unit at first.
HEADROOM = 0.12
# Between two loose things on different slabs (a vase under a hung lamp)
# both that give and the two joints' own give add up.
LOOSE_HEADROOM = 0.25
FACADE_GAP = CLEARANCE     # facade features stand this far from the column
# Columns stand this far under and over slabs. Box2D keeps resting boxes
# about 0.015 apart (two polygon skins of 0.01 minus the 0.005 slop), so at
# 0.012 the bearings that are not welded (a slab's free end on its column,
# a column on the second slab of a junction) touch from the first step and
# share the load with the welds, which keeps tall frames from leaning.
BEARING = 0.012

RIGHT_ANGLE_QUAT = mapfile.quat_z(90.0)


class Block:
    __slots__ = ("kind", "cx", "cy", "angle", "sx", "sy", "box", "partner", "anchor",
                 "name", "group")

    def __init__(self, kind, cx, cy, angle, sx, sy, group):
        self.kind, self.cx, self.cy, self.angle, self.sx, self.sy = kind, cx, cy, angle, sx, sy
        w, h = kinds.size(kind)
        self.box = geometry.Box(cx, cy, w * sx / 2.0, h * sy / 2.0, angle)
        self.partner = None
        self.anchor = (0.0, -h / 2.0)
        self.name = ""
        self.group = group      # the Building it belongs to, or None

    @property
    def left(self):
        return self.box.x0

    @property
    def right(self):
        return self.box.x1

    @property
    def bottom(self):
        return self.box.y0

    @property
    def top(self):
        return self.box.y1

    def local_point(self, x, y):
        """World point -> this block's unscaled local frame."""
        lx, ly = self.box.to_local(x, y)
        return (lx / self.sx, ly / self.sy)


def extent(kind, angle=0.0, sx=1.0, sy=1.0):
    """World width and height of a kind at a right-angle turn and scale."""
    w, h = kinds.size(kind)
    w, h = w * sx, h * sy
    if round(angle / 90.0) % 2:
        return h, w
    return w, h


class PlacementError(Exception):
    pass


class MapBuilder:
    def __init__(self, title, rng):
        self.title = title
        self.rng = rng
        self.blocks = []
        self.grid = geometry.Grid(4.0)
        self.buildings = []
        self.group = None   # tag given to new blocks (the building they belong to)

    # -- placing -------------------------------------------------------

    def fits(self, kind, cx, cy, angle=0.0, sx=1.0, sy=1.0):
        w, h = kinds.size(kind)
        box = geometry.Box(cx, cy, w * sx / 2.0, h * sy / 2.0, angle)
        return self._fits(box)

    def _fits(self, box, g=FIT_GAP):
        if box.y0 < -1e-9:
            return False
        for other in self.grid.query(box.x0 - g, box.y0 - g, box.x1 + g, box.y1 + g):
            ob = other.box
            if ob.x0 >= box.x1 + g or ob.x1 <= box.x0 - g or ob.y0 >= box.y1 + g or ob.y1 <= box.y0 - g:
                continue
            if geometry.separation(box, ob) < g:
                return False
        return True

    def place(self, kind, cx, cy, angle=0.0, sx=1.0, sy=1.0, strict=True, gap=FIT_GAP):
        """Adds a block (not yet jointed). With strict, a conflict raises;
        otherwise it returns None."""
        b = Block(kind, cx, cy, angle, sx, sy, self.group)
        if not self._fits(b.box, gap):
            if strict:
                raise PlacementError("%s: %s at (%.3f, %.3f) collides" % (self.title, kind, cx, cy))
            return None
        self.blocks.append(b)
        self.grid.insert(b, b.box)
        return b

    def neighbour(self, b, side):
        """The block touching b on `side` ('down', 'up', 'left', 'right')
        with the longest shared edge, or None. 'down' at the ground gives
        the string 'ground'."""
        box = b.box
        if side == "down" and box.y0 <= TOUCH:
            return "ground"
        best, best_len = None, 0.04
        for o in self.grid.query(box.x0 - TOUCH, box.y0 - TOUCH, box.x1 + TOUCH, box.y1 + TOUCH):
            if o is b:
                continue
            ob = o.box
            if side == "down":
                gap, shared = box.y0 - ob.y1, min(box.x1, ob.x1) - max(box.x0, ob.x0)
            elif side == "up":
                gap, shared = ob.y0 - box.y1, min(box.x1, ob.x1) - max(box.x0, ob.x0)
            elif side == "left":
                gap, shared = box.x0 - ob.x1, min(box.y1, ob.y1) - max(box.y0, ob.y0)
            else:
                gap, shared = ob.x0 - box.x1, min(box.y1, ob.y1) - max(box.y0, ob.y0)
            if -1e-6 <= gap <= TOUCH and shared > best_len:
                best, best_len = o, shared
        return best

    def joint(self, b, partner):
        """Joints b to partner (a Block, or None / 'ground'), anchored at the
        middle of the edge they share."""
        if partner is None or partner == "ground":
            b.partner = None
            w, h = kinds.size(b.kind)
            # The loader keeps the template's anchor for ground joints; the
            # record still names the block's bottom centre.
            b.anchor = b.local_point(b.cx, b.box.y0) if b.box.axis_aligned() else (0.0, -h / 2.0)
            return
        box, ob = b.box, partner.box
        if abs(box.y0 - ob.y1) <= TOUCH:
            p = ((max(box.x0, ob.x0) + min(box.x1, ob.x1)) / 2.0, box.y0)
        elif abs(ob.y0 - box.y1) <= TOUCH:
            p = ((max(box.x0, ob.x0) + min(box.x1, ob.x1)) / 2.0, box.y1)
        elif abs(box.x0 - ob.x1) <= TOUCH:
            p = (box.x0, (max(box.y0, ob.y0) + min(box.y1, ob.y1)) / 2.0)
        elif abs(ob.x0 - box.x1) <= TOUCH:
            p = (box.x1, (max(box.y0, ob.y0) + min(box.y1, ob.y1)) / 2.0)
        else:
            raise PlacementError("%s: %s at (%.2f, %.2f) does not touch its partner %s"
                                 % (self.title, b.kind, b.cx, b.cy, partner.kind))
        b.partner = partner
        b.anchor = b.local_point(*p)

    def attach(self, kind, cx, cy, side="down", angle=0.0, sx=1.0, sy=1.0, strict=False,
               partner=None):
        """Places a block and joints it to what it touches on `side` (or to
        the given partner). Returns None (nothing placed) when it does not
        fit or touches nothing there, unless strict."""
        b = self.place(kind, cx, cy, angle, sx, sy, strict)
        if b is None:
            return None
        p = partner if partner is not None else self.neighbour(b, side)
        if p is None or (kinds.layer(kind) != "building1" and not self._clear_of_others(b, p, side == "down")):
            self.remove(b)
            if strict:
                raise PlacementError("%s: %s at (%.2f, %.2f) has nothing to hold on %s"
                                     % (self.title, kind, cx, cy, side))
            return None
        self.joint(b, p)
        return b

    def _clear_of_others(self, b, partner, standing):
        """True when b keeps CLEARANCE beside and HEADROOM above and below
        every block except its partner and, when it stands, the other
        blocks it stands on."""
        box, c = b.box, CLEARANCE
        reach = LOOSE_HEADROOM
        for o in self.grid.query(box.x0 - c, box.y0 - reach, box.x1 + c, box.y1 + reach):
            if o is b or o is partner:
                continue
            ob = o.box
            hr = HEADROOM if kinds.layer(o.kind) == "building1" else LOOSE_HEADROOM
            over_x = min(ob.x1, box.x1) - max(ob.x0, box.x0) > -c
            if ob.y1 <= box.y0 + 1e-6 and over_x:
                if standing and box.y0 - ob.y1 <= TOUCH:
                    continue  # a second support under it
                if box.y0 - ob.y1 < hr - 1e-6:
                    return False
                continue
            if ob.y0 >= box.y1 - 1e-6 and over_x:
                if ob.y0 - box.y1 < hr - 1e-6:
                    return False
                continue
            if geometry.separation(box, ob) < c - 1e-6:
                return False
        return True

    def rest(self, kind, cx, bottom, sx=1.0, sy=1.0, angle=0.0, strict=False):
        """A block standing with its bottom at `bottom`, centred at cx."""
        w, h = extent(kind, angle, sx, sy)
        return self.attach(kind, cx, bottom + h / 2.0, "down", angle, sx, sy, strict)

    def rest_left(self, kind, x_left, bottom, **kw):
        w, _ = extent(kind, kw.get("angle", 0.0), kw.get("sx", 1.0), kw.get("sy", 1.0))
        return self.rest(kind, x_left + w / 2.0, bottom, **kw)

    def on(self, kind, support, cx=None, **kw):
        """A block standing on top of `support`."""
        return self.rest(kind, support.cx if cx is None else cx, support.top + GAP, **kw)

    def hang(self, kind, cx, top, sx=1.0, sy=1.0):
        """A block hanging with its top at `top` from what is above it."""
        w, h = extent(kind, 0.0, sx, sy)
        return self.attach(kind, cx, top - h / 2.0, "up", 0.0, sx, sy)

    def mount(self, kind, wall_face_x, cy, facing):
        """A block hung on the face of a wall: facing 'right' means the wall
        is on its left."""
        w, h = kinds.size(kind)
        if facing == "right":
            return self.attach(kind, wall_face_x + GAP + w / 2.0, cy, "left")
        return self.attach(kind, wall_face_x - GAP - w / 2.0, cy, "right")

    def remove(self, b):
        """Takes back a block placed last (nothing may be jointed to it)."""
        self.blocks.remove(b)
        self.grid.remove(b, b.box)

    # -- output ----------------------------------------------------------

    def bounds(self):
        return (min(b.box.x0 for b in self.blocks), max(b.box.x1 for b in self.blocks))

    def records(self, shift_x=0.0):
        for i, b in enumerate(self.blocks):
            b.name = "block_%d" % (i + 1)
        out = []
        g = mapfile.GROUND_RECORD_Y
        for b in self.blocks:
            a = round(b.angle) % 360
            if a == 0:
                rot = (0.0, 0.0, 0.0, 1.0)
            elif a == 90:
                rot = RIGHT_ANGLE_QUAT
            else:
                rot = mapfile.quat_z(b.angle)
            out.append({
                "objName": b.name,
                "iD": b.kind,
                "pos": {"x": b.cx + shift_x, "y": (b.cy - b.box.hh if b.kind in kinds.CAR_KINDS else b.cy) + g},
                "rot": dict(zip("xyzw", rot)),
                "scale": {"x": b.sx, "y": b.sy, "z": 1.0},
                "connectedRbName": b.partner.name if b.partner is not None else "",
                "connectedAnchor": {"x": _clean(b.anchor[0]), "y": _clean(b.anchor[1])},
            })
        return out


def _clean(v):
    return 0.0 if abs(v) < 1e-9 else v


# -- buildings -------------------------------------------------------------

# Column styles: the structural kind of a column line; one column per storey
# (split into pieces near the kind's own height for tall storeys).
COLUMN_STYLES = {
    "brick": "BrickWall",
    "stone": "StoneWall",
    "wood": "WoodenWall",
    "poles": "WoodenPoles",
    "concrete": "ConcretePillar",
    "iron": "GrayIronPillar",
    "rediron": "RedIronPillar",
    "elite": "EliteRedIron",
}

# Slab styles: walls or beams turned 90 degrees.
SLAB_STYLES = {
    "brick": "BrickWall",
    "stone": "StoneWall",
    "wood": "WoodenWall",
    "iron": "GrayIronPillar",
    "rediron": "RedIronPillar",
    "elite": "EliteRedIron",
}

# Facade features stand inside a room against an outer column, so glass and
# doors never carry the storeys above: parapet kind and pane kind per wall
# material.
WINDOW_PARTS = {
    "brick": ("BrickWall", "Glass"),
    "stone": ("StoneWall", "Glass"),
    "wood": ("WoodenWall", "Glass"),
    "concrete": ("ConcretePillar", "TemperedGlass"),
}


def slab_thickness(style):
    return kinds.size(SLAB_STYLES[style])[0]


class Storey:
    def __init__(self, height=4.0, slab="brick", columns="brick", bays=None, facade=None):
        self.height = height
        self.slab = slab
        # columns: a style name, or f(i, ncols) -> style name
        self.columns = columns
        self.bays = bays      # None = every bay
        # facade: f(line) -> None or (feature, material) for the outer lines
        # of this storey; features: "win", "curtain", "door", "shop"
        self.facade = facade


class Room:
    """The space of one bay on one storey."""

    def __init__(self, building, k, bay, x0, x1, floor, ceiling, left_col, right_col):
        self.building, self.k, self.bay = building, k, bay
        self.x0, self.x1 = x0, x1            # free interior (GAP from the walls)
        self.floor, self.ceiling = floor, ceiling  # standing level, hanging level
        self.left_col, self.right_col = left_col, right_col

    @property
    def width(self):
        return self.x1 - self.x0

    @property
    def clear(self):
        return self.ceiling - self.floor


class Building:
    """A grid of column lines and storeys: each storey has columns on the
    lines next to its active bays and a slab (its ceiling) over them.

    Slabs are walls or beams turned 90 degrees, in pieces welded end to end;
    a bay's slab is welded to the column under its outer end (left in the
    left half of the storey, right in the right half) and rests on the
    other. Upper columns are welded to the slab piece that is welded to the
    column below them, ground-floor columns to the ground. Outer lines get
    the storey's facade features (windows, glass curtain, doors) inside the
    room next to them."""

    def __init__(self, m, x0, pitches, storeys, name="building"):
        self.m = m
        self.name = name
        self.pitches = pitches
        self.xs = [x0]
        for p in pitches:
            self.xs.append(self.xs[-1] + p)
        self.storeys = storeys
        self.rooms = []          # per storey: {bay: Room}
        self.columns = []        # per storey: {line: [segments bottom-up]}
        self.slabs = []          # per storey: {bay: [slab pieces left-right]}
        self.levels = []         # per storey: floor height
        self.roof = 0.0
        self._build()
        m.buildings.append(self)

    @property
    def x0(self):
        return self.xs[0]

    @property
    def x1(self):
        return self.xs[-1]

    def bays_at(self, k):
        n = len(self.pitches)
        if k >= len(self.storeys):
            return set()
        b = self.storeys[k].bays
        return set(range(n)) if b is None else set(b)

    def _style(self, k, i):
        c = self.storeys[k].columns
        return c(i, len(self.xs)) if callable(c) else c

    def _build(self):
        m = self.m
        prev_group = m.group
        m.group = self
        floor = 0.0
        for k, st in enumerate(self.storeys):
            here, above = self.bays_at(k), self.bays_at(k + 1)
            slab_bays = here | above
            lines = set()
            for b in slab_bays:
                lines.add(b)
                lines.add(b + 1)
            self.levels.append(floor)
            cols = {}
            for i in sorted(lines):
                cols[i] = self._column(k, i, floor, st)
            self.columns.append(cols)
            slab_y = floor + BEARING + st.height + BEARING
            slabs = {}
            for b in sorted(slab_bays):
                slabs[b] = self._slab_chain(k, b, slab_y, st.slab, cols)
            self.slabs.append(slabs)
            rooms = {}
            for b in sorted(here):
                lc, rc = cols[b], cols[b + 1]
                x0 = max(s.right for s in lc) + GAP
                x1 = min(s.left for s in rc) - GAP
                room = Room(self, k, b, x0, x1, floor + GAP, slab_y - GAP, lc, rc)
                if b - 1 not in here:
                    room.x0 = self._facade(k, room, b, "left")
                if b + 1 not in here:
                    room.x1 = self._facade(k, room, b + 1, "right")
                rooms[b] = room
            self.rooms.append(rooms)
            floor = slab_y + slab_thickness(st.slab)
        self.roof = floor
        m.group = prev_group

    def _column(self, k, i, floor, st):
        m = self.m
        x = self.xs[i]
        kind = COLUMN_STYLES[self._style(k, i)]
        nat = kinds.size(kind)[1]
        n = max(1, round(st.height / nat))
        piece = (st.height - GAP * (n - 1)) / n
        segs = []
        y = floor + BEARING
        for j in range(n):
            b = m.place(kind, x, y + piece / 2.0, 0.0, 1.0, piece / nat, strict=True,
                        gap=BEARING - 5e-4)
            if j > 0:
                m.joint(b, segs[-1])
            elif k == 0:
                m.joint(b, "ground")
            else:
                m.joint(b, self._seat(k - 1, i))
            segs.append(b)
            y += piece + GAP
        return segs

    def _facade(self, k, room, line, side):
        """Places the storey's facade feature for an outer line inside the
        room; returns the room edge left free."""
        st = self.storeys[k]
        wanted = st.facade(line) if st.facade else None
        edge = room.x0 if side == "left" else room.x1
        if not wanted:
            return edge
        feature, mat = wanted
        m = self.m
        parapet, pane = WINDOW_PARTS[mat]
        sign = 1.0 if side == "left" else -1.0

        edge += sign * (FACADE_GAP - GAP)

        def stand(kind, x_edge, bottom, height):
            w, h = kinds.size(kind)
            b = m.rest(kind, x_edge + sign * w / 2.0, bottom, sy=height / h, strict=True)
            return b

        clear = room.ceiling - room.floor
        if feature == "win":
            p = stand(parapet, edge, room.floor, 1.1)
            g = m.rest(pane, p.cx, p.top + GAP, sy=min(2.3, clear - 1.1 - GAP - 0.5) / 4.0, strict=True)
            return (max(p.right, g.right) + GAP) if side == "left" else (min(p.left, g.left) - GAP)
        if feature == "curtain":
            g = stand(pane, edge, room.floor, clear - HEADROOM)
            return (g.right + GAP) if side == "left" else (g.left - GAP)
        if feature in ("door", "shop"):
            x = edge
            if feature == "shop":
                g = stand(pane, x, room.floor, clear - HEADROOM)
                x = (g.right + FACADE_GAP) if side == "left" else (g.left - FACADE_GAP)
            d = stand("WoodenDoor", x, room.floor, kinds.size("WoodenDoor")[1])
            return (d.right + GAP) if side == "left" else (d.left - GAP)
        raise PlacementError("unknown facade feature %r" % feature)

    def _seat(self, k, i):
        """The slab piece of storey k's ceiling that the column on line i
        above should be welded to: the piece welded to the column below."""
        slabs = self.slabs[k]
        right = slabs.get(i)        # bay to the right of the line
        left = slabs.get(i - 1)     # bay to the left
        if right and right[0].partner in self.columns[k].get(i, ()):
            return right[0]
        if left and left[-1].partner in self.columns[k].get(i, ()):
            return left[-1]
        if right:
            return right[0]
        if left:
            return left[-1]
        raise PlacementError("%s: column on line %d of storey %d stands on nothing" % (self.name, i, k + 1))

    def _slab_chain(self, k, b, y, style, cols):
        m = self.m
        kind = SLAB_STYLES[style]
        thick, nat = kinds.size(kind)
        xa, xb = self.xs[b] + GAP / 2.0, self.xs[b + 1] - GAP / 2.0
        span = xb - xa
        n = max(1, math.ceil(span / (nat * 1.26)))
        piece = (span - GAP * (n - 1)) / n
        pieces = []
        x = xa
        for _ in range(n):
            s = m.place(kind, x + piece / 2.0, y + thick / 2.0, 90.0, 1.0, piece / nat, strict=True,
                        gap=BEARING - 5e-4)
            pieces.append(s)
            x += piece + GAP
        lc, rc = cols.get(b), cols.get(b + 1)
        if lc is None and rc is None:
            raise PlacementError("%s: slab over bay %d of storey %d has no column" % (self.name, b, k + 1))
        # Bays in the left half of the storey weld to their left column, the
        # others to their right one: each column line carries one bay
        # straight down, and the bending of the welds (each holds a slab
        # that reaches away from it) is mirrored about the middle, so the
        # building does not lean.
        active = sorted(self.bays_at(k) | self.bays_at(k + 1))
        pos, half = active.index(b), (len(active) - 1) / 2.0
        left_half = pos < half or (pos == half and k % 2 == 0)
        if lc is not None and (left_half or rc is None):
            m.joint(pieces[0], lc[-1])
            for p, q in zip(pieces[1:], pieces):
                m.joint(p, q)
        else:
            m.joint(pieces[-1], rc[-1])
            for p, q in zip(pieces[:-1], pieces[1:]):
                m.joint(p, q)
        return pieces

    # -- queries used by themes -----------------------------------------

    def roof_slabs(self):
        """Top slab pieces with nothing built on them (the roof surface)."""
        out = []
        for k, slabs in enumerate(self.slabs):
            above = self.bays_at(k + 1)
            for b, pieces in slabs.items():
                if b not in above:
                    out.extend(pieces)
        return out

    def blocks(self):
        return [b for b in self.m.blocks if b.group is self]

    def height(self):
        return max(b.top for b in self.blocks())

    def storey_count(self):
        return len(self.storeys)
