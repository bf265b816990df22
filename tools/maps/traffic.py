"""Cars in the streets: once a map's buildings and props stand, cars are added
at street level.

Two cars wait on the approach road left of the first building, facing right
(cars drive right from the start, see the car templates), so the first view
shows them driving into town. Inside the town a stretch is free when nothing
stands in the band a car needs (up to 5 units above the ground) along its
length; each stretch long enough gets a car at its left end, or a parked lorry.
The cars are appended after every other block, so the names of the blocks
already placed do not change, drawn from their own random source, and left out
of the map's centring (generate.py), so every other block stays where it was.
"""

import random

import kinds
from builder import Block

BAND = 5.0          # height above the ground a car needs free
MARGIN = 1.0        # to the blocks at either end of its stretch
CLEARANCE_Y = 0.05  # between the wheels and the ground
MAX_CARS = 6
SEED_BASE = 9100

CARS = ["Sedan", "TurquoiseSedan", "YellowSedan", "PoliceCar", "RedPickupTruck", "GreenPickupTruck",
        "YellowPickupTruck"]
LORRIES = ["TurquoiseTruck", "GreenTruck", "PurpleTruck"]
# Room ahead of a car that drives: it should show driving before it meets the next
# building.
RUN = 6.0
APPROACH_RUN = 4.0  # between the first car of the approach road and the town
APPROACH_GAP = 3.0  # between the two cars there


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


def approach(m, rng, police):
    """Two cars on the road left of the map, the first APPROACH_RUN short of the town."""
    x = m.bounds()[0] - APPROACH_RUN
    for i in range(2):
        kind = "PoliceCar" if police and i == 0 else rng.choice(CARS)
        w = kinds.size(kind)[0]
        place(m, kind, x - w)
        x -= w + APPROACH_GAP


def add_cars(m, number, police=False):
    """The approach road and the free stretches of map `number` (police cars where
    `police`)."""
    rng = random.Random(SEED_BASE + number)
    stretches = free_stretches(m)
    approach(m, rng, police)
    placed = 0
    for x0, x1 in stretches:
        if placed >= MAX_CARS:
            break
        room = x1 - x0 - 2 * MARGIN
        lorry_w = kinds.size(LORRIES[0])[0]
        if room >= lorry_w and rng.random() < 0.3:
            place(m, rng.choice(LORRIES), x0 + MARGIN)
        elif room >= kinds.size("RedPickupTruck")[0] + RUN:
            kind = "PoliceCar" if police and placed % 2 == 0 else rng.choice(CARS)
            place(m, kind, x0 + MARGIN)
        else:
            continue
        placed += 1
    return placed
