"""The twenty built-in maps, one function per map.

Each function lays a street out from x = 0 to the right (the generator
centres the finished map) and returns nothing; buildings are separated by
streets of at least 5 units.
"""

import builder
import furnish
import props
from builder import GAP, Building, Storey

# Column style and window material per building material.
MATERIALS = {
    "brick": ("brick", "brick"),
    "stone": ("stone", "stone"),
    "wood": ("wood", "wood"),
    "concrete": ("concrete", "concrete"),
    "glass": ("concrete", "concrete"),
    "steel": ("iron", None),
}


def building(m, x0, pitches, n, rng, mat="brick", slab="brick", door="left", shop=False,
             plans=None, stairs=True, roof=None, bays=None, heights=None, inner=None, outer=None,
             facade=None, name="building"):
    """A building of n storeys over bays of the given pitches.

    plans(k, bay, room) -> a furnish plan name or None; roof(m, building)
    decorates the roof; bays(k) -> active bays of storey k (None = all);
    heights(k) -> wall height of storey k (4 by default); inner/outer(k, i)
    -> column style of inner / outer lines; facade(k, line) -> facade
    feature (see builder.Storey) or False for the default: windows (a glass
    curtain for glass buildings) and the door(s) on the ground floor.
    """
    col_style, win_mat = MATERIALS[mat]
    last = len(pitches)
    upper = "curtain" if mat == "glass" else "win"

    def columns_for(k):
        def col(i, ncols):
            if i in (0, last):
                if outer is not None:
                    return strengthen(outer(k, i), n - k)
            elif inner is not None:
                return strengthen(inner(k, i) if callable(inner) else inner, n - k)
            return strengthen(col_style, n - k)
        return col

    def slab_for(k):
        return strengthen(slab(k) if callable(slab) else slab, n - k, slab=True)

    def facade_for(k):
        def f(line):
            if facade is not None:
                r = facade(k, line)
                if r is not False:
                    return r
            if win_mat is None:
                return None
            if k == 0:
                is_door = door == "both" or (door == "left" and line == 0) or (door == "right" and line == last)
                if is_door:
                    return ("shop" if shop else "door", win_mat)
                return ("curtain" if shop else upper, win_mat)
            return (upper, win_mat)
        return f

    storeys = []
    for k in range(n):
        h = heights(k) if heights else 4.0
        storeys.append(Storey(h, slab_for(k), columns_for(k),
                              bays(k) if bays else None, facade_for(k)))
    b = Building(m, x0, pitches, storeys, name)
    prev = m.group
    m.group = b
    for k in range(n):
        rooms = b.rooms[k]
        stair_bay = None
        if stairs and k < n - 1 and rooms:
            order = sorted(rooms)
            inner_bays = order[1:-1] or order
            stair_bay = inner_bays[0] if k % 2 == 0 else inner_bays[-1]
        for bay in sorted(rooms):
            room = rooms[bay]
            if bay == stair_bay and (k + 1) < n and bay in b.bays_at(k + 1):
                st = furnish.stairs(m, room, rng, from_right=(k % 2 == 1))
                if st is not None:
                    room = _shrunk(room, st, k % 2 == 1)
            plan = plans(k, bay, room) if plans else None
            if plan:
                furnish.furnish(m, room, plan, rng)
    if roof:
        roof(m, b)
    m.group = prev
    return b


# How many storeys (this one included) a column line of each style carries
# before the style below is swapped for a stronger one. A joint breaks at a
# multiple of its own template's weight, so light kinds hold little.
CARRY = {"wood": 3, "poles": 2, "brick": 8, "concrete": 6, "stone": 13}
STRONGER = {"wood": "brick", "poles": "wood", "brick": "stone", "concrete": "iron", "stone": "iron"}


def strengthen(style, storeys_carried, slab=False):
    while style in CARRY and storeys_carried > CARRY[style]:
        style = STRONGER[style]
    return style


def _shrunk(room, stair, from_right):
    r = builder.Room(room.building, room.k, room.bay, room.x0, room.x1, room.floor, room.ceiling,
                     room.left_col, room.right_col)
    if from_right:
        r.x1 = stair.left - builder.CLEARANCE
    else:
        r.x0 = stair.right + builder.CLEARANCE
    return r


def roof_items(m, b, rng, kinds, count=3):
    """Stands up to `count` items from `kinds` on the building's roof."""
    slabs = b.roof_slabs()
    if not slabs:
        return []
    out = []
    tries = 0
    while len(out) < count and tries < count * 6:
        tries += 1
        s = rng.choice(slabs)
        k = rng.choice(kinds)
        w, _ = builder.extent(k)
        lo, hi = s.left + w / 2.0, s.right - w / 2.0
        if hi < lo:
            lo = hi = s.cx
        blk = m.rest(k, rng.uniform(lo, hi), s.top + GAP)
        if blk is not None:
            out.append(blk)
    return out


def chimney(m, b, rng, height=2):
    slabs = b.roof_slabs()
    s = rng.choice(slabs)
    below = None
    for _ in range(height):
        if below is None:
            below = m.rest("BrickBlock", s.cx, s.top + GAP)
        else:
            below = m.on("BrickBlock", below)
        if below is None:
            break


# -- building types ---------------------------------------------------------

HOME = ("kitchen", "living", "bedroom")


def apartment(m, x0, pitches, n, rng, mat="brick", door="left", shop=True, ground=("shop", "cafe"),
              rooms=HOME, chimneys=1, roof_kinds=("AirConditioner", "WoodenBox"), bays=None, lobby_height=4.0):
    def plans(k, b, r):
        if k == 0:
            return ground[b % len(ground)]
        return rooms[(k + b) % len(rooms)]

    def roof(m, bb):
        for _ in range(chimneys):
            chimney(m, bb, rng, rng.choice([1, 2]))
        roof_items(m, bb, rng, list(roof_kinds), 2)

    slab = "stone" if mat == "stone" else ("wood" if mat == "wood" else "brick")
    return building(m, x0, pitches, n, rng, mat=mat, slab=slab, door=door, shop=shop, plans=plans,
                    roof=roof, bays=bays, heights=lambda k: lobby_height if k == 0 else 4.0,
                    name="%s apartment" % mat)


def glass_tower(m, x0, nbays, n, rng, plan="office", ground="lobby", bays=None,
                crown=("AirConditioner", "ElectrictTower"), mat="glass", lobby_height=4.0):
    """Concrete pillars inside, a tempered-glass skin, steel floor beams."""
    def plans(k, b, r):
        if k == 0:
            return ground
        return plan if not callable(plan) else plan(k, b, r)

    return building(m, x0, [8.02] * nbays, n, rng, mat=mat, slab="iron", door="both", shop=True, plans=plans,
                    bays=bays, heights=lambda k: lobby_height if k == 0 else 4.0,
                    roof=lambda m, bb: roof_items(m, bb, rng, list(crown), 3), name="glass tower")


def hall(m, x0, nbays, rng, plan, upper=0, upper_plan="office", height=8.0, wall="brick", upper_mat="brick"):
    """An industrial hall: a tall ground storey on steel columns with a
    steel-beam roof, optionally with office storeys above."""
    plain, _ = MATERIALS[upper_mat]

    def inner(k, i):
        return "iron" if k == 0 else plain

    def outer(k, i):
        return wall if k == 0 else plain

    return building(m, x0, [8.02] * nbays, 1 + upper, rng, mat=upper_mat,
                    slab=lambda k: "rediron" if k == 0 else "brick",
                    heights=lambda k: height if k == 0 else 4.0, inner=inner, outer=outer,
                    plans=lambda k, b, r: (plan if isinstance(plan, str) else plan[b % len(plan)]) if k == 0 else upper_plan,
                    stairs=False,
                    roof=lambda m, bb: roof_items(m, bb, rng, ["AirConditioner", "IndustrialGasCylinders"], 2),
                    name="hall")


def house(m, x0, pitches, n, rng, mat="wood", rooms=("living", "bedroom", "kitchen")):
    slab = {"wood": "wood", "stone": "stone", "brick": "brick"}[mat]

    def plans(k, b, r):
        return rooms[(k * 2 + b) % len(rooms)]

    def roof(m, bb):
        if mat != "wood":
            chimney(m, bb, rng, 1)
        roof_items(m, bb, rng, ["FlowerBasket", "CactusPots3", "FlowerVase2"], 2)

    return building(m, x0, pitches, n, rng, mat=mat, slab=slab, door=rng.choice(["left", "right"]),
                    plans=plans, roof=roof, name="%s house" % mat)


def lamps(m, xs):
    for x in xs:
        props.street_lamp(m, x)


# -- the maps ----------------------------------------------------------------

def main_street(m, rng):
    props.street_lamp(m, 0.0)
    building(m, 6.0, [6.02, 4.02], 2, rng, mat="wood", slab="wood", door="right",
             plans=lambda k, b, r: "shop" if k == 0 else "bedroom", stairs=False,
             roof=lambda m, bb: roof_items(m, bb, rng, ["FlowerBasket", "CactusPots1"], 2))
    props.fuel_row(m, 23.0, 2, rng)
    building(m, 40.0, [6.02, 4.02, 6.02], 5, rng, mat="brick", door="left", shop=True,
             plans=lambda k, b, r: ("cafe" if b != 1 else "storage") if k == 0 else HOME[(k + b) % 3],
             roof=lambda m, bb: (chimney(m, bb, rng), roof_items(m, bb, rng, ["AirConditioner"], 1)))
    props.street_lamp(m, 63.0)
    props.wreck(m, 76.0)
    building(m, 90.0, [8.04], 2, rng, mat="brick", door="right", shop=True,
             plans=lambda k, b, r: "tavern" if k == 0 else "living", stairs=False,
             roof=lambda m, bb: chimney(m, bb, rng))
    building(m, 106.0, [4.02, 4.02], 3, rng, mat="wood", slab="wood", door="left",
             plans=lambda k, b, r: ("storage", "kitchen", "bedroom")[k] if b == 1 else None)
    props.garden(m, 119.0, 128.0, rng, ["FlowerBasket", "CactusPots2", "FlowerVase1"])
    props.street_lamp(m, 132.0)


def fence(m, x_left, x_right, rng):
    x = x_left
    while x < x_right:
        m.rest("WoodenPoles", x, GAP, sy=0.35)
        x += rng.uniform(0.9, 1.2)


def suburbia(m, rng):
    props.street_lamp(m, 0.0)
    house(m, 5.0, [6.02, 4.02], 2, rng)
    props.garden(m, 17.0, 24.0, rng, ["FlowerBasket", "CactusPots1", "CactusPots2"])
    props.fuel_row(m, 25.0, 2, rng)
    apartment(m, 40.0, [6.02, 4.02, 6.02], 5, rng, mat="brick", ground=("cafe", "shop", "storage"))
    x = 63.0
    for i in range(6):
        fence(m, x, x + 4.0, rng)
        x += 6.0
        pitches = rng.choice([[6.02, 4.02], [4.02, 6.02], [6.02], [4.02, 4.02, 4.02]])
        h = house(m, x, pitches, rng.choice([2, 2, 3]), rng)
        x = h.x1 + 2.0
        props.garden(m, x, x + 5.0, rng, ["FlowerBasket", "CactusPots3", "FlowerVase3", "FlowerVase4"])
        x += 6.0
        if i == 2:
            props.wreck(m, x + 6.0)
            x += 16.0
        if i % 2 == 1:
            props.street_lamp(m, x)
            x += 2.0
    props.tyre_stack(m, x + 1.0, 3)


def downtown(m, rng):
    lamps(m, [0.0])
    apartment(m, 5.0, [4.02, 6.02], 3, rng, ground=("cafe", "shop"))
    glass_tower(m, 38.0, 3, 12, rng)
    lamps(m, [76.0])
    glass_tower(m, 82.0, 4, 10, rng, plan=lambda k, b, r: "office" if (k + b) % 3 else "control")
    props.fuel_row(m, 121.0, 3, rng)
    glass_tower(m, 134.0, 3, 11, rng, mat="concrete")
    lamps(m, [163.0])
    building(m, 168.0, [6.02, 6.02], 2, rng, mat="brick", shop=True,
             plans=lambda k, b, r: "cafe" if k == 0 else "office", stairs=False)
    props.wreck(m, 192.0)


def apartments(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    apartment(m, 12.0, [6.02, 4.02, 6.02, 4.02], 6, rng, ground=("shop", "cafe", "storage", "cafe"), chimneys=2)
    apartment(m, 45.0, [6.02, 6.02, 4.02], 8, rng, ground=("cafe", "storage", "shop"), chimneys=2)
    lamps(m, [72.0])
    apartment(m, 78.0, [4.02, 6.02, 4.02], 7, rng, ground=("shop", "kitchen", "living"), chimneys=1)
    props.wreck(m, 109.0)
    apartment(m, 124.0, [6.02, 4.02, 6.02, 4.02], 5, rng, mat="brick", chimneys=3)
    lamps(m, [153.0])
    apartment(m, 158.0, [6.02, 6.02], 6, rng, ground=("storage", "cafe"), chimneys=1)
    props.garden(m, 173.0, 180.0, rng, ["FlowerBasket", "CactusPots1", "FlowerVase2"])


def harbour(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 3, rng)
    props.crate_pile(m, 14.0, 3, rng)
    apartment(m, 30.0, [6.02, 4.02, 6.02, 4.02], 5, rng, ground=("storage", "cafe", "storage", "shop"),
              rooms=("office", "kitchen", "living"))
    props.container_stack(m, 58.0, [3, 2, 1], rng)
    hall(m, 108.0, 3, rng, "warehouse", upper=0)
    props.crane(m, 141.0, 3, 2, rng)
    props.container_stack(m, 164.0, [2, 2, 2], rng)
    props.container_stack(m, 196.0, [3, 2], rng)
    props.pipe_rack(m, 244.0, 1, 4.0, rng, load=["WoodenBox", "Gas"])
    lamps(m, [256.0])


def gas_station(m, rng):
    lamps(m, [0.0])
    hall(m, 5.0, 2, rng, "garage", upper=0, height=5.0)
    props.tyre_stack(m, 24.0, 4)
    apartment(m, 38.0, [6.02, 4.02, 6.02], 5, rng, ground=("cafe", "storage", "shop"))
    props.canopy(m, 65.0, 3, 7.0, rng)
    lamps(m, [93.0])
    props.wreck(m, 104.0, doors=True)
    building(m, 116.0, [6.02, 4.02], 2, rng, mat="brick", shop=True,
             plans=lambda k, b, r: ("shop", "garage")[b] if k == 0 else "living", stairs=False,
             roof=lambda m, bb: roof_items(m, bb, rng, ["IndustrialGasCylinders"], 1))
    props.fuel_row(m, 131.0, 4, rng)
    props.tyre_stack(m, 146.0, 3)
    lamps(m, [150.0])


def chimney_stack(m, x, rows, width=2):
    w = 1.7
    bottom = GAP
    for r in range(rows):
        for j in range(width):
            m.rest("BrickBlock", x + j * (w + GAP) + w / 2.0, bottom, strict=True)
        bottom += w + GAP


def steelworks(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    hall(m, 12.0, 3, rng, "factory", upper=0)
    apartment(m, 42.0, [6.02, 4.02, 6.02], 6, rng, ground=("storage", "garage", "storage"),
              rooms=("office", "control", "office"))
    chimney_stack(m, 66.0, 9)
    hall(m, 74.0, 4, rng, "factory", upper=2, upper_plan="control")
    props.crate_pile(m, 112.0, 3, rng, extra="SteelBlock")
    hall(m, 124.0, 3, rng, "factory", upper=1, upper_plan="office", wall="stone")
    props.pipe_rack(m, 156.0, 3, 5.0, rng, kind="GrayIronPillar",
                    load=["IndustrialGasCylinders", "SteelBlock", "IndustrialGasCylinders"])
    for i in range(3):
        m.rest("EliteRedIron", 185.0 + i * 1.2, GAP, strict=True)
    chimney_stack(m, 190.0, 6)
    hall(m, 196.0, 5, rng, "factory", upper=0)
    lamps(m, [238.0])


def studio(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    building(m, 12.0, [8.04, 8.04], 2, rng, mat="concrete", slab="stone", heights=lambda k: 6.0,
             plans=lambda k, b, r: "studio", stairs=False,
             roof=lambda m, bb: roof_items(m, bb, rng, ["ElectrictTower", "AirConditioner"], 3))
    glass_tower(m, 40.0, 3, 7, rng, plan=lambda k, b, r: ("studio", "office", "control")[(k + b) % 3])
    lamps(m, [70.0])
    building(m, 76.0, [8.04, 8.04, 8.04], 1, rng, mat="concrete", slab="stone", heights=lambda k: 6.0,
             plans=lambda k, b, r: "studio", roof=lambda m, bb: roof_items(m, bb, rng, ["ElectrictTower"], 2))
    props.wreck(m, 113.0)
    glass_tower(m, 126.0, 2, 5, rng, plan="studio", mat="concrete")
    building(m, 150.0, [6.02, 6.02], 3, rng, mat="brick", shop=True,
             plans=lambda k, b, r: "cafe" if k == 0 else "office")
    props.pylon(m, 168.0, 2)
    building(m, 172.0, [8.04, 8.04], 2, rng, mat="concrete", slab="stone", heights=lambda k: 6.0,
             plans=lambda k, b, r: "studio" if k else "lobby", stairs=False)
    lamps(m, [192.0])


def power_station(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    props.pylon(m, 12.0, 2)
    apartment(m, 16.0, [6.02, 4.02, 6.02], 1, rng, mat="concrete", ground=("control",), shop=False)
    apartment(m, 42.0, [6.02, 4.02, 6.02], 6, rng, mat="brick", ground=("control", "storage", "control"),
              rooms=("control", "office", "servers"))
    hall(m, 68.0, 4, rng, "turbines", upper=0)
    for x in (106.0, 111.0, 116.0):
        props.tesla(m, x)
    props.pylon(m, 121.0, 2)
    hall(m, 126.0, 3, rng, "turbines", upper=1, upper_plan="control", wall="stone", upper_mat="stone")
    props.pipe_rack(m, 156.0, 2, 4.0, rng, kind="GrayIronPillar", load=["ElectricChargeRemover", "IndustrialGasCylinders"])
    for x in (176.0, 182.0):
        props.pylon(m, x, 3)
    hall(m, 188.0, 4, rng, "turbines", upper=0)
    props.pylon(m, 225.0, 2)
    lamps(m, [230.0])


def rocket(m, x_left, rng, rows=7):
    pad = []
    x = x_left
    for i in range(4):
        pad.append(m.rest("SteelBlock", x + 0.75, GAP, strict=True))
        x += 1.5 + GAP
    eng = m.on("RocketEngine", pad[1], cx=(pad[1].right + pad[2].left) / 2.0)
    bottom = eng.top + GAP
    cx = eng.cx
    for r in range(rows):
        n = 3 if r < rows - 1 else 2
        row = []
        x0 = cx - (n * 1.5 + (n - 1) * GAP) / 2.0
        for j in range(n):
            row.append(m.rest("SteelBlock", x0 + j * (1.5 + GAP) + 0.75, bottom, strict=True))
        bottom = row[0].top + GAP
    m.rest("SteelBlock", cx, bottom, strict=True)
    return eng


def rocket_complex(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 4, rng)
    apartment(m, 20.0, [6.02, 4.02, 6.02, 4.02], 6, rng, mat="concrete", ground=("control", "storage"),
              rooms=("control", "servers", "office"), shop=False)
    props.pylon(m, 48.0, 2)
    building(m, 60.0, [8.02, 8.02, 8.02], 8, rng, mat="steel", slab="rediron", inner="elite", outer=lambda k, i: "elite",
             heights=lambda k: 8.37 * (k != 7) + 4.0 * (k == 7), stairs=False,
             plans=lambda k, b, r: "lit" if b == 2 else None,
             roof=lambda m, bb: roof_items(m, bb, rng, ["ElectrictTower"], 1), name="gantry")
    rocket(m, 87.2, rng, rows=8)
    props.crane(m, 100.0, 3, 1, rng)
    props.fuel_row(m, 112.0, 6, rng, petro_every=1)
    hall(m, 134.0, 3, rng, "factory", upper=1, upper_plan="control")
    props.tesla(m, 164.0)
    rocket(m, 170.0, rng, rows=4)
    props.pylon(m, 180.0, 2)
    glass_tower(m, 186.0, 3, 5, rng, plan=lambda k, b, r: ("control", "servers", "office")[(k + b) % 3], mat="concrete")
    props.fuel_row(m, 216.0, 5, rng)
    lamps(m, [232.0])


def old_town(m, rng):
    lamps(m, [0.0])
    house(m, 4.0, [6.02, 4.02], 3, rng, mat="stone", rooms=("tavern", "bedroom", "kitchen"))
    props.fuel_row(m, 20.0, 2, rng)
    building(m, 28.0, [6.02], 2, rng, mat="wood", slab="wood", inner="poles",
             outer=lambda k, i: "poles", plans=lambda k, b, r: "storage", stairs=False, name="shed")
    apartment(m, 40.0, [6.02, 4.02, 6.02], 5, rng, mat="stone", ground=("tavern", "storage", "tavern"),
              rooms=("kitchen", "bedroom", "living"))
    # Clock tower: two narrow bays of stone, nine storeys, lamps inside.
    building(m, 65.0, [3.02, 3.02], 9, rng, mat="stone", slab="stone", door="left", stairs=False,
             plans=lambda k, b, r: "lit" if k in (2, 5, 8) else None,
             roof=lambda m, bb: roof_items(m, bb, rng, ["ElectrictTower"], 1), name="clock tower")
    building(m, 78.0, [8.04, 6.02], 3, rng, mat="stone", slab="stone", door="right",
             plans=lambda k, b, r: "tavern" if k == 0 else ("kitchen", "bedroom")[b],
             roof=lambda m, bb: chimney(m, bb, rng, 2))
    props.crate_pile(m, 95.0, 2, rng)
    house(m, 102.0, [6.02, 4.02], 4, rng, mat="stone", rooms=("living", "tavern", "bedroom"))
    building(m, 120.0, [8.04], 2, rng, mat="wood", slab="wood", inner="poles", outer=lambda k, i: "poles",
             plans=lambda k, b, r: "storage", stairs=False, name="shed")
    props.wreck(m, 137.0)
    house(m, 150.0, [4.02, 6.02, 4.02], 3, rng, mat="stone", rooms=("bedroom", "tavern", "kitchen"))
    building(m, 172.0, [8.04, 4.02], 2, rng, mat="wood", slab="wood", stairs=False,
             plans=lambda k, b, r: "tavern" if b == 0 else "storage")
    lamps(m, [190.0])


def twin_towers(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    apartment(m, 12.0, [6.02, 6.02], 3, rng, ground=("cafe", "shop"), rooms=("office", "living"))
    tower_bays = lambda k: {0, 1, 2, 4, 5, 6} | ({3} if k in (9, 10) else set())
    glass_tower(m, 34.0, 7, 15, rng, bays=tower_bays,
                plan=lambda k, b, r: "lobby" if b == 3 else ("office", "office", "control")[(k + b) % 3])
    lamps(m, [95.0])
    props.wreck(m, 108.0)
    glass_tower(m, 120.0, 3, 8, rng, mat="concrete")
    lamps(m, [150.0])
    building(m, 155.0, [6.02, 4.02], 3, rng, mat="brick", shop=True,
             plans=lambda k, b, r: "cafe" if k == 0 else "office")


def mall(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    props.garden(m, 14.0, 34.0, rng, ["FlowerBasket", "FlowerVase1", "FlowerVase2", "CactusPots1"])
    apartment(m, 40.0, [6.02, 4.02, 6.02, 4.02], 6, rng, ground=("cafe", "shop", "boutique", "cafe"),
              rooms=("hotel", "living", "office"))
    glass_tower(m, 68.0, 24, 3, rng, plan=lambda k, b, r: ("boutique", "shop", "cafe", "boutique")[(k + b) % 4],
                ground="boutique", crown=("AirConditioner", "FlowerBasket", "CactusPots2"), lobby_height=7.0)
    lamps(m, [264.0])
    props.wreck(m, 276.0)
    lamps(m, [288.0])


def police_hq(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    apartment(m, 12.0, [6.02, 4.02, 6.02, 4.02, 6.02], 6, rng, ground=("police", "lobby", "police"),
              rooms=("police", "office", "control"))
    # Car park: concrete pillars, stone decks, wrecks parked on each deck.
    car_park(m, 52.0, 4, 4, rng)
    lamps(m, [100.0])
    building(m, 106.0, [6.02, 6.02, 6.02], 4, rng, mat="brick", door="right",
             plans=lambda k, b, r: ("police", "office")[b % 2] if k else "garage")
    props.tyre_stack(m, 132.0, 3)
    apartment(m, 138.0, [6.02, 4.02, 6.02], 5, rng, mat="stone", ground=("police", "storage", "police"),
              rooms=("police", "office"))
    lamps(m, [162.0])
    props.wreck(m, 176.0)
    car_park(m, 188.0, 2, 3, rng)
    lamps(m, [210.0])


def car_park(m, x0, nbays, n, rng):
    """Open decks on concrete pillars with wrecks parked on them."""
    park = building(m, x0, [10.04] * nbays, n, rng, mat="concrete", slab="stone", door="none",
                    heights=lambda k: 4.6, facade=lambda k, line: None, stairs=False,
                    plans=lambda k, b, r: "lit" if b % 2 else None, name="car park")
    m.group = park
    for k in range(n):
        for b in range(0, nbays, 2):
            props.wreck(m, park.xs[b] + 5.02 + rng.uniform(-0.2, 0.2), bottom=park.levels[k] + GAP)
    m.group = None
    return park


def construction(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    props.crate_pile(m, 12.0, 3, rng, extra="SteelBlock")
    # A steel frame going up: fewer bays on the higher storeys.
    frame = building(m, 30.0, [8.02] * 4, 10, rng, mat="steel", slab="iron",
                     bays=lambda k: set(range(4)) if k < 5 else ({0, 1, 2} if k < 8 else {0, 1}),
                     inner=lambda k, i: "rediron" if k % 2 else "iron", outer=lambda k, i: "concrete" if k < 3 else "iron",
                     stairs=False, plans=lambda k, b, r: "warehouse" if k == 0 else ("lit" if b == 1 and k < 4 else None),
                     name="steel frame")
    for beam in frame.slabs[6].get(0, []):
        m.hang("HardString", beam.cx - 1.0, beam.bottom - GAP, sy=0.6)
    props.crane(m, 66.0, 4, 2, rng)
    m.rest("SteelBlock", 92.0, GAP)
    building(m, 96.0, [6.02, 6.02], 6, rng, mat="concrete", slab="stone",
             bays=lambda k: {0, 1} if k < 4 else {0}, stairs=False,
             plans=lambda k, b, r: "storage" if k == 0 else None, name="concrete frame")
    props.crate_pile(m, 115.0, 2, rng)
    building(m, 122.0, [6.02, 4.02], 2, rng, mat="wood", slab="wood",
             plans=lambda k, b, r: "cafe" if b == 0 else "office", stairs=False, name="site office")
    props.pipe_rack(m, 135.0, 2, 4.0, rng, kind="GrayIronPillar", load=["SteelBlock", "WoodenBox", "SteelBlock"])
    props.tyre_stack(m, 156.0, 2)
    building(m, 162.0, [8.02, 8.02], 7, rng, mat="steel", slab="rediron", inner="rediron", outer=lambda k, i: "rediron",
             bays=lambda k: {0, 1} if k < 6 else {1}, stairs=False, plans=lambda k, b, r: None, name="red frame")
    lamps(m, [182.0])


def market(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    for i in range(3):
        props.market_stall(m, 12.0 + i * 6.5, rng)
    apartment(m, 34.0, [6.02, 4.02, 6.02, 4.02], 5, rng, ground=("shop", "cafe", "boutique", "shop"))
    for i in range(2):
        props.market_stall(m, 64.0 + i * 6.5, rng)
    b = building(m, 78.0, [6.02, 6.02], 3, rng, mat="wood", slab="wood", shop=True,
                 plans=lambda k, b, r: "shop" if k == 0 else ("bedroom", "kitchen")[b], name="shop")
    props.shop_sign(m, b, 1, "left")
    props.garden(m, 93.0, 100.0, rng, ["Can", "WoodenBox", "FlowerBasket"])
    building(m, 102.0, [6.02, 4.02], 2, rng, mat="brick", shop=True, stairs=False,
             plans=lambda k, b, r: "boutique" if k == 0 else "living")
    for i in range(2):
        props.market_stall(m, 117.0 + i * 6.5, rng)
    building(m, 132.0, [6.02, 6.02], 3, rng, mat="wood", slab="wood", shop=True,
             plans=lambda k, b, r: "cafe" if k == 0 else "bedroom")
    props.garden(m, 147.0, 158.0, rng, ["CactusPots1", "CactusPots2", "CactusPots3", "FlowerBasket"])
    lamps(m, [162.0])


def server_farm(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    building(m, 12.0, [6.02, 6.02, 6.02], 2, rng, mat="concrete", slab="stone", plans=lambda k, b, r: "servers",
             roof=lambda m, bb: roof_items(m, bb, rng, ["AirConditioner", "ElectrictTower"], 3))
    glass_tower(m, 38.0, 3, 5, rng, plan=lambda k, b, r: ("servers", "servers", "control")[(k + b) % 3], mat="concrete")
    lamps(m, [66.0])
    hall(m, 72.0, 4, rng, "servers", upper=2, upper_plan="servers", height=4.0, upper_mat="concrete")
    m.rest("SteelBlock", 108.0, GAP)
    m.rest("SteelBlock", 110.0, GAP)
    glass_tower(m, 114.0, 2, 4, rng, plan="servers")
    props.pylon(m, 136.0, 2)
    building(m, 142.0, [6.02, 6.02, 6.02, 6.02], 3, rng, mat="concrete", slab="stone",
             plans=lambda k, b, r: ("servers", "office", "servers", "control")[b],
             roof=lambda m, bb: roof_items(m, bb, rng, ["AirConditioner", "ElectrictTower"], 4))
    lamps(m, [171.0])
    props.wreck(m, 184.0)


def hotel(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 2, rng)
    building(m, 12.0, [6.02, 6.02], 2, rng, mat="brick", shop=True, stairs=False,
             plans=lambda k, b, r: "cafe" if k == 0 else "living")
    apartment(m, 32.0, [6.02, 6.02, 6.02, 6.02, 6.02], 13, rng,
              ground=("grand_lobby", "cafe", "grand_lobby", "cafe", "grand_lobby"), lobby_height=6.0,
              rooms=("hotel", "hotel", "bedroom"), chimneys=0, roof_kinds=("AirConditioner", "FlowerBasket"))
    # Pool terrace: a low deck with loungers, flowers and lamps.
    building(m, 68.0, [8.04, 8.04, 8.04], 1, rng, mat="concrete", slab="stone", door="none",
             plans=lambda k, b, r: "cafe", stairs=False,
             roof=lambda m, bb: roof_items(m, bb, rng, ["WoodenChairs", "FlowerBasket", "FlowerVase1", "CactusPots2"], 8))
    lamps(m, [96.0])
    apartment(m, 102.0, [6.02, 4.02, 6.02], 7, rng, rooms=("hotel", "bedroom", "living"))
    props.wreck(m, 134.0)
    apartment(m, 148.0, [6.02, 6.02, 6.02], 9, rng, rooms=("hotel", "hotel", "living"), chimneys=0)
    lamps(m, [172.0])
    house(m, 178.0, [6.02, 4.02], 2, rng, mat="brick")
    lamps(m, [194.0])


def refinery(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 5, rng)
    apartment(m, 22.0, [6.02, 4.02, 6.02, 4.02, 6.02], 6, rng, mat="concrete", shop=False,
              ground=("control", "storage", "garage"), rooms=("control", "office"))
    props.pipe_rack(m, 52.0, 4, 4.0, rng, load=["IndustrialGasCylinders", "Gas", "IndustrialGasCylinders"])
    for row in range(4):
        props.fuel_row(m, 86.0 + row * 12.5, 4, rng, petro_every=1 + row % 2)
    props.container_stack(m, 136.0, [3, 2, 1], rng)
    props.pipe_rack(m, 184.0, 3, 5.0, rng, load=["Petro", "Gas", "IndustrialGasCylinders"])
    hall(m, 212.0, 3, rng, "warehouse", upper=0)
    props.container_stack(m, 242.0, [2, 2, 1], rng)
    props.fuel_row(m, 274.0, 6, rng)
    props.pylon(m, 296.0, 2)
    lamps(m, [300.0])


def metropolis(m, rng):
    lamps(m, [0.0])
    props.fuel_row(m, 3.0, 3, rng)
    apartment(m, 16.0, [6.02, 4.02, 6.02, 4.02], 4, rng)
    glass_tower(m, 42.0, 4, 15, rng, lobby_height=7.0, ground="grand_lobby")
    lamps(m, [77.5])
    apartment(m, 81.0, [6.02, 6.02, 4.02, 6.02], 12, rng, rooms=("hotel", "kitchen", "living", "bedroom"))
    glass_tower(m, 112.0, 5, 14, rng, plan=lambda k, b, r: ("office", "control", "servers", "office", "studio")[(k + b) % 5],
                mat="concrete")
    lamps(m, [158.0])
    props.wreck(m, 168.0, doors=True)
    building(m, 180.0, [8.04, 8.04], 2, rng, mat="concrete", slab="stone", heights=lambda k: 6.0,
             plans=lambda k, b, r: "studio" if k else "boutique", stairs=False)
    glass_tower(m, 203.0, 4, 13, rng, plan=lambda k, b, r: ("office", "control")[(k + b) % 2])
    props.container_stack(m, 240.0, [1, 1, 1], rng,
                          kinds=["GreenContainer", "PurpleContainer", "TurquoiseContainer"])
    apartment(m, 258.0, [6.02, 4.02, 6.02, 4.02, 6.02], 10, rng, mat="stone", rooms=("kitchen", "bedroom", "tavern"))
    hall(m, 290.0, 3, rng, "factory", upper=3, upper_plan="servers")
    props.tesla(m, 318.0)
    glass_tower(m, 324.0, 4, 12, rng, plan=lambda k, b, r: ("hotel", "office")[(k + b) % 2])
    props.fuel_row(m, 360.0, 2, rng)
    shop = house(m, 368.0, [4.02, 6.02], 2, rng, mat="brick")
    props.shop_sign(m, shop, 1, "right")
    props.market_stall(m, 384.0, rng)
    # The industrial edge of town.
    hall(m, 392.0, 2, rng, ("garage", "turbines"), upper=0)
    for i in range(2):
        m.rest("EliteRedIron", 410.5 + i * 1.3, GAP, strict=True)
    rocket(m, 414.5, rng, rows=2)
    props.pylon(m, 424.0, 2)
    lamps(m, [428.0])


MAPS = [
    ("Main Street", main_street),
    ("Suburbia", suburbia),
    ("Downtown offices", downtown),
    ("Apartment row", apartments),
    ("Harbour docks", harbour),
    ("Gas station crossroads", gas_station),
    ("Steelworks", steelworks),
    ("TV studio and media centre", studio),
    ("Power station", power_station),
    ("Rocket launch complex", rocket_complex),
    ("Old town", old_town),
    ("Twin towers with a sky bridge", twin_towers),
    ("Shopping mall", mall),
    ("Police headquarters and car park", police_hq),
    ("Construction site", construction),
    ("Market street", market),
    ("Server farm", server_farm),
    ("Hotel tower", hotel),
    ("Refinery harbour", refinery),
    ("Metropolis skyline", metropolis),
]
