"""Block kinds a map may name: size, layer group and material.

Sizes are the blocks' drawn sizes in world units (width x height, unrotated,
scale 1). Block pivots are at the visual centre; car kinds have their pivot
at the bottom centre (the wheels' contact line) and carry no fixed joint.
"""

# name: (width, height, layer, material)
# layer: building1 (structure), building2 (interactive), decorate, vehicle
KINDS = {
    "BrickWall": (0.64, 4.0, "building1", "brick"),
    "StoneWall": (0.64, 4.0, "building1", "stone"),
    "WoodenPoles": (0.3, 4.3, "building1", "timber"),
    "WoodenWall": (0.5, 4.0, "building1", "timber"),
    "ConcretePillar": (0.36, 4.0, "building1", "concrete"),
    "RedIronPillar": (0.4, 8.0, "building1", "steel"),
    "GrayIronPillar": (0.4, 8.0, "building1", "steel"),
    "Glass": (0.35, 4.0, "building1", "glass"),
    "TemperedGlass": (0.35, 4.0, "building1", "glass"),
    "BrickBlock": (1.7, 1.7, "building1", "brick"),
    "SteelBlock": (1.5, 1.5, "building1", "steel"),
    "WoodenTable": (3.6, 2.0, "decorate", "furniture"),
    "WoodenChairs": (1.28, 2.74, "decorate", "furniture"),
    "WoodenDoor": (1.88, 3.07, "decorate", "furniture"),
    "WoodenBed": (4.69, 2.04, "decorate", "furniture"),
    "LEDLight": (3.61, 0.84, "building2", "machine"),
    "Light": (1.73, 1.62, "building2", "machine"),
    "Petro": (2.67, 3.79, "decorate", "fuel"),
    "TV": (2.4, 1.6, "decorate", "furniture"),
    "Can": (2.2, 3.4, "decorate", "furniture"),
    "Sedan": (9.2, 2.7, "vehicle", "car"),
    "WoodenBox": (2.0, 2.0, "decorate", "furniture"),
    "WoodenStairShort": (2.5, 2.3, "decorate", "timber"),
    "WoodenStairNormal": (5.0, 4.6, "decorate", "timber"),
    "WoodenStairLong": (7.5, 4.6, "decorate", "timber"),
    "Bottle1": (0.35, 0.9, "decorate", "small"),
    "Bottle2": (0.4, 1.0, "decorate", "small"),
    "Bottle3": (0.45, 0.8, "decorate", "small"),
    "Bottle4": (0.5, 0.7, "decorate", "small"),
    "Bottle5": (0.35, 1.1, "decorate", "small"),
    "Bottle6": (0.4, 0.9, "decorate", "small"),
    "Bottle7": (0.5, 1.0, "decorate", "small"),
    "Bottle8": (0.3, 0.8, "decorate", "small"),
    "Bottle9": (0.45, 1.2, "decorate", "small"),
    "WoodenCabinet1": (2.8, 3.0, "decorate", "furniture"),
    "WoodenCabinet2": (1.9, 3.4, "decorate", "furniture"),
    "WoodenCabinet3": (5.3, 6.45, "decorate", "furniture"),
    "WoodenCabinet4": (2.68, 1.59, "decorate", "furniture"),
    "WoodenCabinet5": (3.15, 3.16, "decorate", "furniture"),
    "WoodenCabinet6": (3.57, 4.55, "decorate", "furniture"),
    "WoodenCabinet7": (3.21, 4.0, "decorate", "furniture"),
    "RedPickupTruck": (10.0, 3.4, "vehicle", "car"),
    "GreenPickupTruck": (10.0, 3.4, "vehicle", "car"),
    "YellowPickupTruck": (10.0, 3.4, "vehicle", "car"),
    "TurquoiseTruck": (18.0, 4.6, "vehicle", "car"),
    "GreenTruck": (18.0, 4.6, "vehicle", "car"),
    "PurpleTruck": (18.0, 4.6, "vehicle", "car"),
    "PoliceCar": (9.2, 2.9, "vehicle", "car"),
    "Gas": (1.1, 1.8, "decorate", "fuel"),
    "WashingMachine": (2.66, 3.0, "decorate", "furniture"),
    "Oven": (2.3, 2.3, "decorate", "furniture"),
    "Refrigerator": (1.91, 3.84, "decorate", "furniture"),
    "WallPaintings": (2.2, 1.6, "decorate", "small"),
    "FilingCabinet": (1.5, 2.7, "decorate", "furniture"),
    "CactusPots1": (0.8, 1.2, "decorate", "small"),
    "CactusPots2": (0.7, 1.5, "decorate", "small"),
    "CactusPots3": (1.0, 1.0, "decorate", "small"),
    "FlowerBasket": (1.4, 1.0, "decorate", "small"),
    "ClothesBasket": (1.3, 1.1, "decorate", "small"),
    "FlowerVase1": (0.6, 1.3, "decorate", "small"),
    "FlowerVase2": (0.6, 1.5, "decorate", "small"),
    "FlowerVase3": (0.7, 1.1, "decorate", "small"),
    "FlowerVase4": (0.5, 1.6, "decorate", "small"),
    "TurquoiseSedan": (9.2, 2.7, "vehicle", "car"),
    "YellowSedan": (9.2, 2.7, "vehicle", "car"),
    "TurquoiseContainer": (14.6, 6.8, "building1", "container"),
    "GreenContainer": (14.6, 6.8, "building1", "container"),
    "PurpleContainer": (14.6, 6.8, "building1", "container"),
    "MagnifyingGlass": (1.0, 1.6, "decorate", "small"),
    "HardString": (0.12, 3.0, "decorate", "cable"),
    "SedanTire": (1.79, 1.56, "decorate", "carpart"),
    "YellowSedanFront": (3.15, 1.83, "decorate", "carpart"),
    "YellowSedanBack": (2.2, 2.0, "decorate", "carpart"),
    "YellowSedanFrontDoor": (2.55, 2.32, "decorate", "carpart"),
    "YellowSedanBackDoor": (2.46, 2.43, "decorate", "carpart"),
    "YellowSedanFrame": (9.18, 2.63, "decorate", "carpart"),
    "TruckEngine": (2.4, 1.8, "decorate", "carpart"),
    "AirConditioner": (2.31, 1.21, "building2", "machine"),
    "CentrifugalFurnace": (4.63, 3.24, "building2", "machine"),
    "ComputerTree": (2.2, 3.24, "building2", "machine"),
    "ElectricChargeRemover": (2.2, 2.2, "building2", "machine"),
    "ElectrictTower": (2.2, 2.2, "building2", "machine"),
    "TechnocomCompute": (2.6, 2.0, "building2", "machine"),
    "Teleprompter": (2.6, 4.62, "building2", "machine"),
    "TelevisionWall": (2.87, 2.3, "building2", "machine"),
    "TeslaEmit": (1.8, 6.9, "building2", "machine"),
    "VilaEngine": (5.72, 2.7, "building2", "machine"),
    "WallDashboard": (2.0, 1.7, "building2", "machine"),
    "EliteRedIron": (1.05, 8.37, "building1", "steel"),
    "Conveyor": (4.13, 1.24, "building2", "machine"),
    "ElevatorMotor": (2.38, 1.85, "building2", "machine"),
    "IndustrialGasCylinders": (2.44, 1.5, "building2", "machine"),
    "RocketEngine": (5.0, 8.69, "building2", "machine"),
    "Cable": (0.73, 2.84, "decorate", "cable"),
    "RedCable": (0.73, 2.84, "decorate", "cable"),
}

CAR_KINDS = frozenset(k for k, v in KINDS.items() if v[3] == "car")

# Suggested densities per material (the templates own the real values); used
# by the physics check only.
DENSITY = {
    "brick": 2.0, "stone": 2.4, "concrete": 2.4, "timber": 0.8, "glass": 1.2,
    "steel": 4.0, "container": 1.5, "furniture": 1.0, "small": 0.6,
    "machine": 1.5, "fuel": 1.0, "cable": 0.5, "carpart": 1.0, "car": 1.0,
}

# Joint break force and torque as multiples of the block's weight W and W * L.
BREAK = {
    "brick": (150, 60), "stone": (200, 80), "concrete": (200, 80),
    "timber": (120, 40), "glass": (80, 20), "steel": (300, 120),
    "container": (200, 80), "furniture": (60, 20), "small": (40, 10),
    "machine": (100, 40), "fuel": (80, 30), "cable": (40, 10),
    "carpart": (60, 20), "car": (60, 20),
}


def size(kind):
    w, h, _, _ = KINDS[kind]
    return w, h


def layer(kind):
    return KINDS[kind][2]


def material(kind):
    return KINDS[kind][3]
