"""Things that stand in the street or on roofs: lamps, containers, fuel,
crates, tyres, wrecks, pipe racks, canopies, pylons."""

from builder import CLEARANCE, GAP, extent
from furnish import BOTTLES


def shop_sign(m, building, storey=1, side="left"):
    """The magnifying-glass sign hung outside a facade column."""
    col = building.columns[storey][0 if side == "left" else len(building.xs) - 1][-1]
    face = col.left if side == "left" else col.right
    y = building.levels[storey] + 2.4
    return m.mount("MagnifyingGlass", face, y, "left" if side == "left" else "right")


def street_lamp(m, x, height=6.0):
    pole = m.rest("GrayIronPillar", x, GAP, sy=height / 8.0, strict=True)
    m.mount("Light", pole.right, pole.top - 0.95, "right")
    return pole


def container_stack(m, x_left, layout, rng, kinds=None):
    """Containers in layers: layout[i] = how many in layer i; each upper
    layer is centred over the one below (a pyramid when counts shrink).
    Colours are drawn at random, or taken in turn from `kinds`."""
    order = list(kinds) if kinds else None
    palette = ["TurquoiseContainer", "GreenContainer", "PurpleContainer"]
    w, h = extent("TurquoiseContainer")
    pitch = w + 0.3
    base_w = layout[0] * pitch - 0.3
    bottom = GAP
    placed = []
    for count in layout:
        row_w = count * pitch - 0.3
        x = x_left + (base_w - row_w) / 2.0
        row = []
        for _ in range(count):
            kind = order.pop(0) if order else rng.choice(palette)
            b = m.rest(kind, x + w / 2.0, bottom)
            if b is not None:
                row.append(b)
            x += pitch
        if not row:
            break
        placed.extend(row)
        bottom = row[0].top + GAP
    return placed


def crate_pile(m, x_left, base, rng, extra=None):
    """A pyramid of WoodenBox crates, `base` wide at the bottom."""
    w, h = extent("WoodenBox")
    bottom = GAP
    out = []
    for layer in range(base):
        n = base - layer
        x = x_left + layer * (w + 0.1) / 2.0
        for _ in range(n):
            b = m.rest(extra if (extra and rng.random() < 0.2) else "WoodenBox", x + w / 2.0, bottom)
            if b is not None:
                out.append(b)
            x += w + 0.1
        bottom += h + GAP
    return out


def fuel_row(m, x_left, n, rng, petro_every=2):
    """Petrol drums with propane bottles between them."""
    x = x_left
    out = []
    for i in range(n):
        kind = "Petro" if i % petro_every == 0 else "Gas"
        w, _ = extent(kind)
        b = m.rest(kind, x + w / 2.0, GAP)
        if b is not None:
            out.append(b)
            x = b.right + GAP + rng.uniform(0.2, 0.8)
    return out


def tyre_stack(m, x, n):
    out = []
    bottom = GAP
    for _ in range(n):
        b = m.rest("SedanTire", x, bottom)
        if b is None:
            break
        out.append(b)
        bottom = b.top + GAP
    return out


def wreck(m, x, doors=False, bottom=GAP):
    """A parked wreck: body shell on two tyres, bonnet and boot at its ends.
    Places nothing (returns None) unless the shell and both tyres fit."""
    fw, fh = extent("YellowSedanFrame")
    t1 = m.rest("SedanTire", x - fw / 2.0 + 1.6, bottom)
    t2 = m.rest("SedanTire", x + fw / 2.0 - 1.6, bottom)
    frame = m.rest("YellowSedanFrame", x, t1.top + GAP) if t1 and t2 else None
    if frame is None:
        for t in (t1, t2):
            if t is not None:
                m.remove(t)
        return None
    m.rest_left("YellowSedanFront", frame.right + CLEARANCE, bottom)
    bw, _ = extent("YellowSedanBack")
    m.rest("YellowSedanBack", frame.left - CLEARANCE - bw / 2.0, bottom)
    if doors:
        m.on("YellowSedanFrontDoor", frame, cx=frame.cx + 1.6)
        m.on("YellowSedanBackDoor", frame, cx=frame.cx - 1.4)
    return frame


def pipe_rack(m, x_left, bays, height, rng, kind="RedIronPillar", load=None):
    """Posts every 8 units with beams across their tops; `load` kinds stand
    on the beams."""
    post_sy = height / 8.0
    posts = []
    x = x_left
    for i in range(bays + 1):
        posts.append(m.rest(kind, x, GAP, sy=post_sy, strict=True))
        x += 8.02
    beams = []
    for i in range(bays):
        cx = (posts[i].cx + posts[i + 1].cx) / 2.0
        b = m.place(kind, cx, posts[i].top + GAP + 0.2, 90.0, 1.0, 8.0 / 8.0, strict=True)
        m.joint(b, posts[i])
        beams.append(b)
    if load:
        for beam in beams:
            x = beam.left + 0.4
            for k in load:
                w, _ = extent(k)
                if x + w > beam.right - 0.2:
                    break
                if m.rest(k, x + w / 2.0, beam.top + GAP) is not None:
                    x += w + rng.uniform(0.3, 1.0)
    return posts, beams


def canopy(m, x_left, bays, height, rng):
    """A fuel-station canopy: tall red posts, a beam roof, lamps under it and
    pumps below."""
    posts, beams = pipe_rack(m, x_left, bays, height, rng)
    for beam in beams:
        m.hang("LEDLight", beam.cx, beam.bottom - GAP)
    for i in range(bays):
        cx = (posts[i].cx + posts[i + 1].cx) / 2.0
        m.rest("Petro", cx - 1.6, GAP)
        m.rest("Gas", cx + 1.2, GAP)
    return posts, beams


def crane(m, x_left, sections, jib_bays, rng):
    """A lattice crane: two red iron legs 4 apart tied by beams at every
    section, a jib reaching right and a cable hanging from it."""
    legs = [[], []]
    ties = []
    bottom = GAP
    for s in range(sections):
        for j, x in enumerate((x_left, x_left + 4.02)):
            p = m.place("RedIronPillar", x, bottom + 4.0, strict=True)
            m.joint(p, "ground" if s == 0 else ties[-1])
            legs[j].append(p)
        tie = m.place("RedIronPillar", x_left + 2.01, bottom + 8.0 + GAP + 0.2, 90.0, 1.0, 0.5, strict=True)
        m.joint(tie, legs[0][-1])
        ties.append(tie)
        bottom = tie.top + GAP
    jibs = []
    x = x_left - 0.3
    for i in range(jib_bays):
        jb = m.place("RedIronPillar", x + 4.0, bottom + 0.2, 90.0, strict=True)
        m.joint(jb, ties[-1] if i == 0 else jibs[-1])
        jibs.append(jb)
        x += 8.02
    m.hang("Cable", jibs[-1].right - 1.0, jibs[-1].bottom - GAP)
    m.hang("Cable", jibs[-1].right - 1.0 - 0.75, jibs[-1].bottom - GAP)
    m.on("ElevatorMotor", jibs[0], cx=x_left + 1.5)
    return legs, jibs


def pylon(m, x, sections=2):
    """A steel mast of stacked iron pillars with a lamp head on top."""
    below = None
    for i in range(sections):
        bottom = GAP if below is None else below.top + GAP
        p = m.place("GrayIronPillar", x, bottom + 4.0, strict=True)
        m.joint(p, below if below is not None else "ground")
        below = p
    return m.on("ElectrictTower", below)


def tesla(m, x):
    pad = m.rest("SteelBlock", x, GAP, strict=True)
    return m.on("TeslaEmit", pad)


def garden(m, x_left, x_right, rng, kinds):
    x = x_left
    out = []
    while True:
        k = rng.choice(kinds)
        w, _ = extent(k)
        if x + w > x_right:
            break
        b = m.rest(k, x + w / 2.0, GAP)
        if b is not None:
            out.append(b)
        x += w + rng.uniform(0.3, 1.2)
    return out


def market_stall(m, x_left, rng):
    """Two poles with a plank roof and a counter of goods under it."""
    p1 = m.rest("WoodenPoles", x_left, GAP, sy=0.9, strict=True)
    p2 = m.rest("WoodenPoles", x_left + 4.02, GAP, sy=0.9, strict=True)
    roof = m.place("WoodenWall", (p1.cx + p2.cx) / 2.0, p1.top + GAP + 0.25, 90.0, strict=True)
    m.joint(roof, p1)
    m.hang("Light", roof.cx, roof.bottom - GAP, sy=0.7)
    counter = m.rest("WoodenCabinet4", (p1.cx + p2.cx) / 2.0, GAP)
    if counter is not None:
        goods = [rng.choice(BOTTLES), "FlowerVase%d" % rng.randint(1, 4), rng.choice(BOTTLES)]
        x = counter.left + 0.2
        for k in goods:
            w, _ = extent(k)
            if m.rest(k, x + w / 2.0, counter.top + GAP) is not None:
                x += w + 0.35
    return p1, p2
