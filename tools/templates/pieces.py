"""The 113 broken-piece templates, in the order of `PrefabsBuildingName`.

Folders: values 0-41 and 72 in "BuildingObject/BrokenParts", 42-50 in
".../BrokenParts2", 51-71 and 73-88 in ".../BrokenParts3", 89-112 in
".../BrokenParts4". Each piece's sprite is "Texture/BrokenParts/<name>".
"""

NAMES = (
    ["BrickFakePart1", "BrickFakePart2", "BrickFakePart3", "BrickPart1", "BrickPart2", "BrickPart3",
     "StoneWallFakePart1", "StoneWallFakePart2", "StoneWallFakePart3", "StoneWallPart1", "StoneWallPart2",
     "StoneWallPart3", "WoodenPolesPart1", "WoodenWallPart1", "ConcretePillarFakePart1", "ConcretePillarFakePart2",
     "ConcretePillarPart1", "ConcretePillarPart2", "GlassFakePart1", "GlassFakePart2", "GlassPart1", "GlassPart2",
     "TemperedGlassFakePart1", "TemperedGlassFakePart2", "TemperedGlassPart1", "TemperedGlassPart2",
     "BrickBlockFakePart1", "BrickBlockFakePart2", "BrickBlockPart1", "BrickBlockPart2", "WoodenChairsPart1",
     "WoodenTablePart1", "WoodenBoxPart1", "WoodenBedPart1", "WoodenBedPart2", "WoodenDoorPart1", "WoodenDoorPart2",
     "WoodenDoorPart3", "CanPart1", "CanPart2", "WoodenStairPart1", "WoodenStairPart2"]
    + ["Bottle%dPart1" % i for i in range(1, 10)]
    + ["WoodenCabinet%dPart%d" % (c, p) for c in range(1, 8) for p in range(1, 4)]
    + ["GasPart1",
       "WashingMachineFakePart1", "WashingMachineFakePart2", "OvenFakePart1", "OvenFakePart2",
       "RefrigeratorFakePart1", "RefrigeratorFakePart2", "RefrigeratorFakePart3", "WallPaintingsFakePart1",
       "WallPaintingsFakePart2", "FilingCabinetFakePart1", "FilingCabinetFakePart2", "FilingCabinetFakePart3",
       "CactusPotsFakePart1", "FlowerBasketFakePart1", "ClothesBasketFakePart1", "FlowerVaseFakePart1"]
    + ["%sContainerFakePart%d" % (c, p) for c in ("Turquoise", "Green", "Purple") for p in range(1, 7)]
    + ["SenselessFakePart1", "SenselessFakePart2", "ConveyorFakePart1", "ElevatorMotorFakePart1",
       "IndustrialGasCylindersFakePart1", "RocketEnginePart1"]
)
assert len(NAMES) == 113, len(NAMES)

# Pieces of the catalogue's real lists (`partsNameInPool`) land on floors
# (layer "shards1"); the rest, light pieces used four times in five, fall
# through to the ground ("shards2"). The never-spawned pieces follow their
# names.
REAL = set(
    ["BrickPart1", "BrickPart2", "BrickPart3", "StoneWallPart1", "StoneWallPart2", "StoneWallPart3",
     "WoodenPolesPart1", "WoodenWallPart1", "ConcretePillarPart1", "ConcretePillarPart2", "GlassPart1",
     "GlassPart2", "TemperedGlassPart1", "TemperedGlassPart2", "BrickBlockPart1", "BrickBlockPart2",
     "WoodenChairsPart1", "WoodenTablePart1", "WoodenBoxPart1", "WoodenBedPart1", "WoodenBedPart2",
     "WoodenDoorPart1", "WoodenDoorPart2", "WoodenDoorPart3", "CanPart1", "CanPart2", "WoodenStairPart1",
     "WoodenStairPart2", "GasPart1",
     "WashingMachineFakePart1", "WashingMachineFakePart2", "OvenFakePart1", "OvenFakePart2",
     "RefrigeratorFakePart1", "RefrigeratorFakePart2", "RefrigeratorFakePart3", "WallPaintingsFakePart1",
     "WallPaintingsFakePart2", "FilingCabinetFakePart1", "FilingCabinetFakePart2", "FilingCabinetFakePart3",
     "CactusPotsFakePart1", "FlowerBasketFakePart1", "ClothesBasketFakePart1", "FlowerVaseFakePart1"]
    + ["Bottle%dPart1" % i for i in range(1, 10)]
    + ["WoodenCabinet%dPart%d" % (c, p) for c in range(1, 8) for p in range(1, 4)])


def folder(index):
    if index <= 41 or index == 72:
        return "BuildingObject/BrokenParts"
    if index <= 50:
        return "BuildingObject/BrokenParts2"
    if index <= 88:
        return "BuildingObject/BrokenParts3"
    return "BuildingObject/BrokenParts4"


# Material of a piece, by the start of its name.
_MATERIAL_PREFIXES = [
    ("BrickBlock", "brick"), ("Brick", "brick"), ("StoneWall", "stone"), ("WoodenPoles", "timber"),
    ("WoodenWall", "timber"), ("WoodenStair", "timber"), ("ConcretePillar", "concrete"), ("TemperedGlass", "glass"),
    ("Glass", "glass"), ("Bottle", "glass"), ("Wooden", "furniture"), ("Can", "furniture"), ("Gas", "fuel"),
    ("WashingMachine", "furniture"), ("Oven", "furniture"), ("Refrigerator", "furniture"),
    ("WallPaintings", "small"), ("FilingCabinet", "furniture"), ("CactusPots", "small"),
    ("FlowerBasket", "small"), ("ClothesBasket", "small"), ("FlowerVase", "small"),
    ("TurquoiseContainer", "container"), ("GreenContainer", "container"), ("PurpleContainer", "container"),
    ("Senseless", "machine"), ("Conveyor", "machine"), ("ElevatorMotor", "machine"),
    ("IndustrialGasCylinders", "machine"), ("RocketEngine", "machine"),
]


def material(name):
    for prefix, mat in _MATERIAL_PREFIXES:
        if name.startswith(prefix):
            return mat
    raise KeyError(name)


PIECES = [(i, name, folder(i) + "/" + name, material(name), name in REAL) for i, name in enumerate(NAMES)]
