"""Filling rooms: furniture on the floor, small things on furniture, lamps
under the ceiling and pictures, panels and machines on the walls.

Every helper places what fits and silently skips what does not, so a room
plan can list more than a narrow room holds.
"""

from builder import CLEARANCE, GAP, extent

SPACE = CLEARANCE + 0.02   # between neighbouring loose items

BOTTLES = ["Bottle%d" % i for i in range(1, 10)]
VASES = ["FlowerVase1", "FlowerVase2", "FlowerVase3", "FlowerVase4"]
CACTI = ["CactusPots1", "CactusPots2", "CactusPots3"]
CABINETS_LOW = ["WoodenCabinet4", "WoodenCabinet5"]
WARDROBES = ["WoodenCabinet1", "WoodenCabinet2"]   # low enough for a 4-high storey


def floor_row(m, room, plan, rng, from_right=False, spacing=(0.12, 0.5), fillers=None):
    """Stands the plan's items on the room floor in a row, then fills what
    is left of the row with random picks from `fillers`.

    plan entries: a kind, or (kind, [kinds to stand on top of it]).
    Returns the placed blocks.
    """
    placed = []
    order = list(plan)
    if fillers:
        order += [rng.choice(fillers) for _ in range(6)]
    x = room.x1 - rng.uniform(0.02, 0.3) if from_right else room.x0 + rng.uniform(0.02, 0.3)
    for entry in order:
        kind, tops = (entry, None) if isinstance(entry, str) else entry
        w, h = extent(kind)
        if h > room.clear - 0.05:
            continue
        if from_right:
            if x - w < room.x0:
                continue
            cx = x - w / 2.0
        else:
            if x + w > room.x1:
                continue
            cx = x + w / 2.0
        b = m.rest(kind, cx, room.floor)
        for _ in range(4):
            if b is not None:
                break
            # Nudge along past whatever is in the way (a lamp, stairs).
            cx += (-1 if from_right else 1) * 0.45
            if (cx - w / 2.0 < room.x0) or (cx + w / 2.0 > room.x1):
                break
            b = m.rest(kind, cx, room.floor)
        if b is None:
            continue
        placed.append(b)
        step = max(rng.uniform(*spacing), SPACE - GAP)
        x = (b.left - GAP - step) if from_right else (b.right + GAP + step)
        if tops:
            on_top(m, b, tops, rng)
    return placed


def on_top(m, support, items, rng):
    """Spreads small items along the top of `support`."""
    widths = [extent(k)[0] for k in items]
    free = support.right - support.left - 0.1
    chosen = []
    total = 0.0
    for k, w in zip(items, widths):
        if total + w + (SPACE if chosen else 0) > free:
            continue
        chosen.append((k, w))
        total += w + SPACE
    if not chosen:
        # One item a little wider than its support still stands centred on it.
        if items and widths[0] <= support.right - support.left + 0.4:
            b = m.rest(items[0], support.cx, support.top + GAP)
            return [b] if b is not None else []
        return []
    slack = free - total + SPACE
    x = support.left + 0.05 + rng.uniform(0, slack * 0.3)
    step_extra = slack * 0.7 / max(1, len(chosen))
    out = []
    for k, w in chosen:
        b = m.rest(k, x + w / 2.0, support.top + GAP)
        if b is not None:
            out.append(b)
        x += w + SPACE + rng.uniform(0, step_extra)
    return out


def ceiling(m, room, kind, cx=None, string=0.0):
    """A lamp under the ceiling, optionally on a HardString of that length.
    Lamps are hung before the furniture, towards the right-hand end of the
    room where a row of furniture ends in small things, then elsewhere."""
    mid = (room.x0 + room.x1) / 2.0 if cx is None else cx
    w, _ = extent(kind)
    half = max(0.0, (room.x1 - room.x0 - w) / 2.0)
    for f in (0.75, 0.4, 1.0, 0.0, -0.4, -0.8):
        x = mid + f * half
        lamp = _lamp(m, room, kind, x, string)
        if lamp is not None:
            return lamp
        if string > 0:
            lamp = _lamp(m, room, kind, x, 0.0)
            if lamp is not None:
                return lamp
    return None


def _lamp(m, room, kind, cx, string):
    top = room.ceiling
    if string > 0:
        s = m.hang("HardString", cx, top, sy=string / 3.0)
        if s is None:
            return None
        lamp = m.hang(kind, cx, s.bottom - GAP)
        if lamp is None:
            m.remove(s)
        return lamp
    return m.hang(kind, cx, top)


def on_wall(m, room, kind, side="left", height=2.4):
    """A picture, panel or small machine on a wall of the room, its centre
    `height` above the floor."""
    cy = room.floor + height
    if side == "left":
        face = max(s.right for s in room.left_col)
        return m.mount(kind, face, cy, "right")
    face = min(s.left for s in room.right_col)
    return m.mount(kind, face, cy, "left")


def cables(m, room, rng, n=2):
    out = []
    for _ in range(n):
        kind = rng.choice(["Cable", "RedCable"])
        cx = rng.uniform(room.x0 + 0.5, room.x1 - 0.5)
        c = m.hang(kind, cx, room.ceiling, sy=rng.uniform(0.35, 0.6))
        if c is not None:
            out.append(c)
    return out


# -- room plans ------------------------------------------------------------

def home_lamp(m, room, rng):
    return ceiling(m, room, "Light" if rng.random() < 0.5 else "LEDLight")


def living(m, room, rng):
    plan = [
        (rng.choice(CABINETS_LOW), ["TV"] if rng.random() < 0.6 else [rng.choice(VASES), rng.choice(BOTTLES)]),
        "WoodenChairs",
        ("WoodenTable", [rng.choice(VASES), rng.choice(BOTTLES), rng.choice(BOTTLES)]),
        "WoodenChairs",
        rng.choice(CACTI),
    ]
    if rng.random() < 0.5:
        plan = plan[1:] + plan[:1]
    home_lamp(m, room, rng)
    floor_row(m, room, plan, rng, fillers=CACTI + ["FlowerBasket", "FlowerVase2", "ClothesBasket"])
    on_wall(m, room, "WallPaintings", rng.choice(["left", "right"]), 2.9)


def kitchen(m, room, rng):
    appliances = ["Refrigerator", ("WashingMachine", [rng.choice(BOTTLES)]), ("Oven", [rng.choice(BOTTLES)])]
    rng.shuffle(appliances)
    plan = appliances + ["Gas", "WoodenChairs",
                         ("WoodenTable", [rng.choice(BOTTLES), rng.choice(VASES), rng.choice(BOTTLES)])]
    if rng.random() < 0.5:
        plan = ["Refrigerator", "WoodenChairs", ("WoodenTable", [rng.choice(BOTTLES), rng.choice(BOTTLES)]),
                ("Oven", []), "Gas", "ClothesBasket"]
    home_lamp(m, room, rng)
    floor_row(m, room, plan, rng, spacing=(0.12, 0.25), fillers=["ClothesBasket", "WoodenCabinet4", "Can", "CactusPots1"])
    on_wall(m, room, "WallPaintings", "right", 3.0)


def bedroom(m, room, rng):
    plan = [WARDROBES[(room.k + room.bay) % len(WARDROBES)], ("WoodenBed", []),
            (rng.choice(CABINETS_LOW), [rng.choice(VASES)]), "ClothesBasket", rng.choice(CACTI)]
    home_lamp(m, room, rng)
    floor_row(m, room, plan, rng, fillers=CACTI + ["ClothesBasket", "FlowerVase1"])
    on_wall(m, room, "WallPaintings", "right", 3.0)


def office(m, room, rng, tech=False):
    plan = ["FilingCabinet", "WoodenChairs",
            ("WoodenTable", [rng.choice(CACTI), rng.choice(BOTTLES)]),
            ("WoodenCabinet4", ["TechnocomCompute"] if tech or rng.random() < 0.7 else [rng.choice(VASES)]),
            "WoodenChairs", rng.choice(CACTI), "FilingCabinet"]
    ceiling(m, room, "LEDLight")
    floor_row(m, room, plan, rng, spacing=(0.12, 0.35), fillers=CACTI + ["FilingCabinet", "WoodenCabinet2"])
    if rng.random() < 0.6:
        on_wall(m, room, "AirConditioner", rng.choice(["left", "right"]), 3.2)


def shop(m, room, rng):
    plan = [("WoodenCabinet4", [rng.choice(BOTTLES), rng.choice(BOTTLES), rng.choice(BOTTLES), rng.choice(BOTTLES)]),
            rng.choice(["FlowerBasket", "ClothesBasket"]), "WoodenCabinet2",
            ("WoodenCabinet5", [rng.choice(VASES), rng.choice(VASES)]), rng.choice(CACTI), "Can"]
    rng.shuffle(plan)
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, spacing=(0.12, 0.3), fillers=VASES + ["FlowerBasket", "Can"])


def cafe(m, room, rng):
    plan = ["WoodenChairs", ("WoodenTable", [rng.choice(BOTTLES), rng.choice(VASES), rng.choice(BOTTLES)]),
            "WoodenChairs", ("WoodenCabinet4", [rng.choice(BOTTLES), rng.choice(BOTTLES), rng.choice(BOTTLES)]),
            "Gas"]
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, spacing=(0.05, 0.3))


def tavern(m, room, rng):
    plan = ["WoodenChairs", ("WoodenTable", rng.sample(BOTTLES, 4)), "WoodenChairs",
            ("WoodenCabinet4", rng.sample(BOTTLES, 4)), "WoodenBox"]
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, spacing=(0.05, 0.25))


def storage(m, room, rng, fuel=True):
    plan = [("WoodenBox", ["WoodenBox"] if room.clear > 4.2 else [rng.choice(BOTTLES)]), "WoodenBox",
            "Gas" if fuel else "Can", ("WoodenBox", []), "Can", "Petro" if fuel else "WoodenBox"]
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, spacing=(0.05, 0.2))


def servers(m, room, rng):
    plan = ["ComputerTree", "ComputerTree", ("WoodenCabinet4", ["TechnocomCompute"]), "ComputerTree",
            "WoodenChairs", "ComputerTree"]
    cables(m, room, rng, 2)
    floor_row(m, room, plan, rng, spacing=(0.12, 0.25), fillers=["ComputerTree", "ElectricChargeRemover"])
    on_wall(m, room, "AirConditioner", rng.choice(["left", "right"]), 3.3)


def control(m, room, rng):
    plan = [("WoodenCabinet4", ["TechnocomCompute"]), "WoodenChairs", "ElectricChargeRemover", "FilingCabinet"]
    ceiling(m, room, "LEDLight")
    floor_row(m, room, plan, rng, spacing=(0.05, 0.3))
    on_wall(m, room, "WallDashboard", rng.choice(["left", "right"]), 3.0)


def studio(m, room, rng):
    plan = ["Teleprompter", "WoodenChairs", ("WoodenCabinet4", ["TechnocomCompute"]), "WoodenChairs",
            rng.choice(CACTI)]
    on_wall(m, room, "TelevisionWall", "right", room.clear - 1.6)
    ceiling(m, room, "LEDLight")
    floor_row(m, room, plan, rng, spacing=(0.12, 0.4))


def grand_lobby(m, room, rng):
    """A tall entrance hall: display cabinets, wardrobes, plants."""
    rest = [("WoodenCabinet6", []), "WoodenChairs", ("WoodenTable", [rng.choice(VASES), rng.choice(VASES)]),
            "WoodenChairs", "FlowerBasket", rng.choice(CACTI)]
    rng.shuffle(rest)
    plan = [("WoodenCabinet7", "WoodenCabinet6", "WoodenCabinet3", "WoodenCabinet6")[room.bay % 4]] + rest
    floor_row(m, room, plan, rng, spacing=(0.2, 0.6), fillers=VASES + CACTI)
    ceiling(m, room, "Light")
    on_wall(m, room, "WallPaintings", rng.choice(["left", "right"]), room.clear - 1.2)


def hotel_room(m, room, rng):
    plan = [WARDROBES[(room.k + room.bay) % len(WARDROBES)], ("WoodenBed", []),
            ("WoodenCabinet4", ["TV"] if rng.random() < 0.5 else [rng.choice(VASES)]), "WoodenChairs"]
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, fillers=VASES + CACTI)
    on_wall(m, room, "WallPaintings", rng.choice(["left", "right"]), 3.0)


def stairs(m, room, rng, from_right=False):
    """A staircase rising towards the ceiling, scaled to the room."""
    kind = "WoodenStairLong" if room.width >= 7.6 else ("WoodenStairNormal" if room.width >= 5.2 else "WoodenStairShort")
    w, h = extent(kind)
    sy = min(1.0, (room.clear - 0.15) / h) if kind != "WoodenStairShort" else 1.0
    sx = min(1.0, (room.width - 0.3) / w)
    x = room.x1 - 0.1 - w * sx / 2.0 if from_right else room.x0 + 0.1 + w * sx / 2.0
    return m.rest(kind, x, room.floor, sx=sx, sy=sy)


def factory(m, room, rng):
    plan = [("Conveyor", ["WoodenBox"]), "IndustrialGasCylinders", ("SteelBlock", ["SteelBlock"]),
            "ElevatorMotor", ("Conveyor", ["WoodenBox", "WoodenBox"]), "Gas"]
    rng.shuffle(plan)
    if room.clear > 6.0:
        # A hoist motor under the roof beam, clear of the machines below.
        m.hang("ElevatorMotor", (room.x0 + room.x1) / 2.0 + rng.uniform(-1.5, 1.5), room.ceiling)
    first = ["CentrifugalFurnace"] if room.bay % 2 == 0 else [("Conveyor", ["WoodenBox", "WoodenBox"]), "TruckEngine"]
    ceiling(m, room, "Light")
    floor_row(m, room, first + plan, rng, spacing=(0.12, 0.6),
              fillers=["WoodenBox", "SteelBlock", "Gas", "TruckEngine"])
    for _ in range(6):
        if m.hang("HardString", rng.uniform(room.x0 + 0.3, room.x1 - 0.3), room.ceiling, sy=0.4):
            break
    on_wall(m, room, "WallDashboard", rng.choice(["left", "right"]), 5.0 if room.clear > 6 else 2.6)


def turbines(m, room, rng):
    plan = ["VilaEngine", "ElectricChargeRemover", "TeslaEmit", ("VilaEngine", []), "IndustrialGasCylinders"]
    ceiling(m, room, "LEDLight")
    floor_row(m, room, plan, rng, spacing=(0.2, 0.8))
    on_wall(m, room, "WallDashboard", rng.choice(["left", "right"]), 3.0)


def warehouse(m, room, rng):
    plan = [("WoodenBox", ["WoodenBox"]), ("WoodenBox", ["WoodenBox"]), "Petro", "Gas",
            ("WoodenBox", ["WoodenBox"]), ("SteelBlock", ["SteelBlock"]), "Can"]
    rng.shuffle(plan)
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, spacing=(0.12, 0.3), fillers=["WoodenBox", "Gas", "Can"])


def garage(m, room, rng):
    plan = ["IndustrialGasCylinders", "TruckEngine", ("WoodenCabinet4", ["Bottle9", "Bottle6"]),
            ("SedanTire", ["SedanTire"]), "Can", "Gas"]
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, spacing=(0.05, 0.3))


def lobby(m, room, rng):
    plan = [rng.choice(CACTI), "WoodenChairs", ("WoodenTable", [rng.choice(VASES)]), "WoodenChairs",
            ("FlowerBasket", []), rng.choice(VASES)]
    ceiling(m, room, "LEDLight")
    floor_row(m, room, plan, rng, spacing=(0.2, 0.6))
    on_wall(m, room, "TelevisionWall" if rng.random() < 0.4 else "WallPaintings", rng.choice(["left", "right"]), 2.8)


def boutique(m, room, rng):
    plan = [("WoodenCabinet3", [rng.choice(VASES), rng.choice(VASES)]), ("WoodenCabinet6", []), ("WoodenCabinet4", rng.sample(VASES, 2) + [rng.choice(BOTTLES)]),
            "FlowerBasket", "ClothesBasket", rng.choice(CACTI), ("WoodenCabinet5", [rng.choice(BOTTLES)] * 2)]
    rng.shuffle(plan)
    floor_row(m, room, plan, rng, spacing=(0.1, 0.4))
    ceiling(m, room, "LEDLight")


def police(m, room, rng):
    plan = ["FilingCabinet", ("WoodenCabinet4", ["TechnocomCompute"]), "WoodenChairs", "FilingCabinet"]
    ceiling(m, room, "Light")
    floor_row(m, room, plan, rng, spacing=(0.05, 0.35))
    on_wall(m, room, "WallDashboard", rng.choice(["left", "right"]), 3.0)


def empty_lit(m, room, rng):
    ceiling(m, room, "Light")


PLANS = {
    "living": living, "kitchen": kitchen, "bedroom": bedroom, "office": office,
    "shop": shop, "cafe": cafe, "tavern": tavern, "storage": storage,
    "servers": servers, "control": control, "studio": studio, "hotel": hotel_room,
    "factory": factory, "turbines": turbines, "warehouse": warehouse, "garage": garage,
    "lobby": lobby, "boutique": boutique, "police": police, "lit": empty_lit,
    "grand_lobby": grand_lobby,
}


def furnish(m, room, plan, rng):
    prev = m.group
    m.group = room.building
    PLANS[plan](m, room, rng)
    m.group = prev
