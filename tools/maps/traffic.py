"""Cars in the streets: once a map's buildings and props stand, cars are added
at street level, where they harm nothing by themselves (a map stays whole until
the player acts).

A parked lorry waits on the approach road left of the town, so the first view
shows one. Two cars stand on the road right of the town, facing right: they
drive out of the map at load and are switched off past its border (cars drive
right from the start, see the car templates). Inside the town a stretch is free
when nothing stands in the band a car needs (up to 5 units above the ground)
along its length; a stretch long enough gets a parked lorry. The cars are
appended after every other block, so the names of the blocks already placed do
not change, drawn from their own random source, and left out of the map's
centring (generate.py), so every other block stays where it was.
"""

import random

import kinds
from builder import Block

BAND = 5.0          # height above the ground a car needs free
MARGIN = 1.0        # to the blocks at either end of its stretch
CLEARANCE_Y = 0.05  # between the wheels and the ground
MAX_LORRIES = 3
SEED_BASE = 9100

CARS = ["Sedan", "TurquoiseSedan", "YellowSedan", "PoliceCar", "RedPickupTruck", "GreenPickupTruck",
        "YellowPickupTruck"]
LORRIES = ["TurquoiseTruck", "GreenTruck", "PurpleTruck"]
ROAD_GAP = 3.0     # between the town and the cars on its roads, and between those cars


def free_stretches(m):
    """(x0, x1) of the stretches with nothing in the car band, between the map's ends."""
    lo, hi = m.bounds()
    spans = sorted((b.box.x0, b.box.x1) for b in m.blocks if b.box.y0 < BAND)
    out, x = [], lo
    for x0, x1 in spans:
        if x0 > x:
            out.append((x, x0))
        x = max(x, x1)
    if hi > x:
        out.append((x, hi))
    return out


def place(m, kind, x_left):
    w, h = kinds.size(kind)
    b = Block(kind, x_left + w / 2.0, CLEARANCE_Y + h / 2.0, 0.0, 1.0, 1.0, None)
    m.blocks.append(b)
    m.grid.insert(b, b.box)
    return b


def approach(m, rng):
    """A parked lorry on the road left of the town."""
    kind = rng.choice(LORRIES)
    place(m, kind, m.bounds()[0] - ROAD_GAP - kinds.size(kind)[0])


def departure(m, rng, police):
    """Two cars on the road right of the town, leaving it."""
    x = m.bounds()[1] + ROAD_GAP
    for i in range(2):
        kind = "PoliceCar" if police and i == 0 else rng.choice(CARS)
        place(m, kind, x)
        x += kinds.size(kind)[0] + ROAD_GAP


def add_cars(m, number, police=False):
    """The approach and departure roads and the free stretches of map `number`
    (a police car where `police`)."""
    rng = random.Random(SEED_BASE + number)
    stretches = free_stretches(m)
    approach(m, rng)
    departure(m, rng, police)
    for x0, x1 in stretches[:MAX_LORRIES]:
        if x1 - x0 - 2 * MARGIN >= kinds.size(LORRIES[0])[0]:
            place(m, rng.choice(LORRIES), x0 + MARGIN)
