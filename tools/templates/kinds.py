"""The 95 block kinds: class, layer, drawn size, material and children.

Sizes are the blocks' drawn sizes (width x height at scale 1, pivot at the
centre; car kinds: pivot at the bottom centre). They must equal the sizes of
the sprites (checked when generating) and are the sizes the maps assume
(tools/maps/kinds.py).
"""

BUILDING = "Texture/Building"
DECORATED = "Texture/decorated"

# Sorting layers (assets/ProjectSettings/SortingLayers.json) and orders, back
# to front: walls and slabs, steel, glass; furniture, doors, machines, lamps,
# and small things standing on furniture in front of it.
SORT = {
    "wall": ("Building", 0),
    "steel": ("Building", 1),
    "container": ("Building", 2),
    "glass": ("Building", 4),
    "cable": ("Decor", 0),
    "wallmount": ("Decor", 2),
    "stairs": ("Decor", 4),
    "furniture": ("Decor", 10),
    "door": ("Decor", 8),
    "machine": ("Decor", 12),
    "lamp": ("Decor", 16),
    "small": ("Decor", 20),
    "carpart": ("Decor", 10),
    "car": ("Actors", 0),
}

# The classes of block kinds that another part of the game implements later.
# Until it does, their templates carry PENDING_STAND_IN (with the same children),
# so maps load and stand; remove a class from this set when it is registered and
# regenerate. The stand-in shows no crack stage: the plain BlockBase would log a
# missing cracked sprite for these kinds and lose its picture when it cracks.
PENDING_CLASSES = {
    # cars
    "VehicleControl",
}

PENDING_STAND_IN = "NotCrackAndBrockenNoPartsNode"

SIX_WORLD_LAYERS = ["building1", "building2", "vehicle", "human", "decorate", "humanInCage"]


class Kind:
    def __init__(self, name, cls, layer, w, h, material, sort, health=None, points=0, burn=False,
                 vines=False, folder=DECORATED, shape="box", fields=None, extras=None, car=False):
        self.name = name
        self.cls = cls
        self.layer = layer
        self.w, self.h = w, h
        self.material = material
        self.sort = SORT[sort]
        self.health = health
        self.points = points          # children of "breakHolderPos"
        self.burn = burn              # has "burnEffectPos"
        self.vines = vines            # has "vinesHolderPos"
        self.folder = folder          # sprite folder
        self.shape = shape            # collider: "box", "stairs" (a wedge rising to the right) or
                                      # "chair" (back on the left, seat, front leg)
        self.fields = fields or {}    # class fields, once the class is registered
        self.extras = extras          # name of the interactive children builder (children.py)
        self.car = car                # pivot at the bottom centre, no fixed joint

    @property
    def sprite(self):
        return self.folder + "/" + self.name


def truck(colour):
    return "SingleResource/%sTruck" % colour


K = Kind
KINDS = [
    K("BrickWall", "BrickWallNode", "building1", 0.64, 4, "brick", "wall", 100, 3, True, True, BUILDING),
    K("StoneWall", "StoneWallNode", "building1", 0.64, 4, "stone", "wall", 160, 3, False, True, BUILDING),
    K("WoodenPoles", "WoodenPolesNode", "building1", 0.3, 4.3, "timber", "wall", 50, 2, True, True, BUILDING),
    K("WoodenWall", "WoodenWallNode", "building1", 0.5, 4, "timber", "wall", 60, 1, True, True, BUILDING),
    K("ConcretePillar", "ConcretePillarNode", "building1", 0.36, 4, "concrete", "wall", 180, 2, False, True,
      BUILDING),
    K("RedIronPillar", "SteelCanBrockenNode", "building1", 0.4, 8, "steel", "steel", 400, 0, False, True, BUILDING,
      fields={"ratioCanDetruction": 40}),
    K("GrayIronPillar", "SteelCanBrockenNode", "building1", 0.4, 8, "steel", "steel", 400, 0, False, True, BUILDING,
      fields={"ratioCanDetruction": 40}),
    K("Glass", "GlassNode", "building1", 0.35, 4, "glass", "glass", 20, 2, True, True, BUILDING,
      fields={"brokenSound": True}),
    K("TemperedGlass", "GlassNode", "building1", 0.35, 4, "glass", "glass", 40, 2, True, True, BUILDING,
      fields={"brokenSound": True}),
    K("BrickBlock", "BrickBlockNode", "building1", 1.7, 1.7, "brick", "wall", 130, 2, True, True, BUILDING),
    K("SteelBlock", "SteelNode", "building1", 1.5, 1.5, "steel", "steel", 400, 0, False, True, BUILDING),
    K("WoodenTable", "WoodenTable", "decorate", 3.6, 2, "furniture", "furniture", 50, 0, True, True),
    K("WoodenChairs", "WoodenChairs", "decorate", 1.28, 2.74, "furniture", "furniture", 40, 1, True, True,
      shape="chair"),
    K("WoodenDoor", "WoodenDoor", "decorate", 1.88, 3.07, "furniture", "door", 60, 3, True, True),
    K("WoodenBed", "WoodenBed", "decorate", 4.69, 2.04, "furniture", "furniture", 70, 2, True, True),
    K("LEDLight", "LEDLightNode", "building2", 3.61, 0.84, "machine", "lamp", 60, 0, False, True,
      extras="led_light"),
    K("Light", "LightNode", "building2", 1.73, 1.62, "machine", "lamp", 60, 0, False, True, extras="light"),
    K("Petro", "Petro", "decorate", 2.67, 3.79, "fuel", "machine", 40, 0, True, True),
    K("TV", "TVNode", "decorate", 2.4, 1.6, "furniture", "small", 40, 0, True, False),
    K("Can", "Can", "decorate", 2.2, 3.4, "furniture", "furniture", 60, 2, True, True),
    K("Sedan", "VehicleControl", "vehicle", 9.2, 2.7, "car", "car", car=True, burn=True),
    K("WoodenBox", "RubberNode", "decorate", 2, 2, "furniture", "furniture", 50, 1, True, True),
    K("WoodenStairShort", "WoodenStair", "decorate", 2.5, 2.3, "timber", "stairs", 60, 2, True, False,
      shape="stairs"),
    K("WoodenStairNormal", "WoodenStair", "decorate", 5, 4.6, "timber", "stairs", 60, 2, True, False,
      shape="stairs"),
    K("WoodenStairLong", "WoodenStair", "decorate", 7.5, 4.6, "timber", "stairs", 60, 2, True, False,
      shape="stairs"),
    K("Bottle1", "RubberNode", "decorate", 0.35, 0.9, "small", "small", 5, 1),
    K("Bottle2", "RubberNode", "decorate", 0.4, 1.0, "small", "small", 5, 1),
    K("Bottle3", "RubberNode", "decorate", 0.45, 0.8, "small", "small", 5, 1),
    K("Bottle4", "RubberNode", "decorate", 0.5, 0.7, "small", "small", 5, 1),
    K("Bottle5", "RubberNode", "decorate", 0.35, 1.1, "small", "small", 5, 1),
    K("Bottle6", "RubberNode", "decorate", 0.4, 0.9, "small", "small", 5, 1),
    K("Bottle7", "RubberNode", "decorate", 0.5, 1.0, "small", "small", 5, 1),
    K("Bottle8", "RubberNode", "decorate", 0.3, 0.8, "small", "small", 5, 1),
    K("Bottle9", "RubberNode", "decorate", 0.45, 1.2, "small", "small", 5, 1),
    K("WoodenCabinet1", "WoodenCabinet", "decorate", 2.8, 3, "furniture", "furniture", 70, 3, True, True),
    K("WoodenCabinet2", "WoodenCabinet", "decorate", 1.9, 3.4, "furniture", "furniture", 60, 3, True, True),
    K("WoodenCabinet3", "WoodenCabinet", "decorate", 5.3, 6.45, "furniture", "furniture", 80, 3, True, True),
    K("WoodenCabinet4", "WoodenCabinet", "decorate", 2.68, 1.59, "furniture", "furniture", 50, 3, True, True),
    K("WoodenCabinet5", "WoodenCabinet", "decorate", 3.15, 3.16, "furniture", "furniture", 60, 3, True, True),
    K("WoodenCabinet6", "WoodenCabinet", "decorate", 3.57, 4.55, "furniture", "furniture", 60, 3, True, True),
    K("WoodenCabinet7", "WoodenCabinet", "decorate", 3.21, 4, "furniture", "furniture", 70, 3, True, True),
    K("RedPickupTruck", "VehicleControl", "vehicle", 10, 3.4, "car", "car", car=True, burn=True),
    K("GreenPickupTruck", "VehicleControl", "vehicle", 10, 3.4, "car", "car", car=True, burn=True),
    K("YellowPickupTruck", "VehicleControl", "vehicle", 10, 3.4, "car", "car", car=True, burn=True),
    K("TurquoiseTruck", "VehicleControl", "vehicle", 18, 4.6, "car", "car", car=True, burn=True,
      folder=truck("Turquoise")),
    K("GreenTruck", "VehicleControl", "vehicle", 18, 4.6, "car", "car", car=True, burn=True,
      folder=truck("Green")),
    K("PurpleTruck", "VehicleControl", "vehicle", 18, 4.6, "car", "car", car=True, burn=True,
      folder=truck("Purple")),
    K("PoliceCar", "VehicleControl", "vehicle", 9.2, 2.9, "car", "car", car=True, burn=True),
    K("Gas", "Gas", "decorate", 1.1, 1.8, "fuel", "machine", 30, 3, fields={"canApplyForceLayer": SIX_WORLD_LAYERS}),
    K("WashingMachine", "WashingMachineNode", "decorate", 2.66, 3, "furniture", "furniture", 80, 2, True, True),
    K("Oven", "OvenNode", "decorate", 2.3, 2.3, "furniture", "furniture", 80, 2, True, True),
    K("Refrigerator", "RefrigeratorNode", "decorate", 1.91, 3.84, "furniture", "furniture", 80, 3, True, True),
    K("WallPaintings", "WallPaintingsNode", "decorate", 2.2, 1.6, "small", "wallmount", 30, 2, True, False),
    K("FilingCabinet", "FilingCabinetNode", "decorate", 1.5, 2.7, "furniture", "furniture", 70, 3, True, False),
    K("CactusPots1", "RubberNode", "decorate", 0.8, 1.2, "small", "small", 10, 1),
    K("CactusPots2", "RubberNode", "decorate", 0.7, 1.5, "small", "small", 10, 1),
    K("CactusPots3", "RubberNode", "decorate", 1.0, 1.0, "small", "small", 10, 1),
    K("FlowerBasket", "RubberNode", "decorate", 1.4, 1.0, "small", "small", 15, 1, True),
    K("ClothesBasket", "ClothesBasketNode", "decorate", 1.3, 1.1, "small", "small", 15, 1, True),
    K("FlowerVase1", "RubberNode", "decorate", 0.6, 1.3, "small", "small", 8, 1),
    K("FlowerVase2", "RubberNode", "decorate", 0.6, 1.5, "small", "small", 8, 1),
    K("FlowerVase3", "RubberNode", "decorate", 0.7, 1.1, "small", "small", 8, 1),
    K("FlowerVase4", "RubberNode", "decorate", 0.5, 1.6, "small", "small", 8, 1),
    K("TurquoiseSedan", "VehicleControl", "vehicle", 9.2, 2.7, "car", "car", car=True, burn=True),
    K("YellowSedan", "VehicleControl", "vehicle", 9.2, 2.7, "car", "car", car=True, burn=True),
    K("TurquoiseContainer", "Container", "building1", 14.6, 6.8, "container", "container", 300, 4, True, True,
      truck("Turquoise")),
    K("GreenContainer", "Container", "building1", 14.6, 6.8, "container", "container", 300, 4, True, True,
      truck("Green")),
    K("PurpleContainer", "Container", "building1", 14.6, 6.8, "container", "container", 300, 4, True, True,
      truck("Purple")),
    K("MagnifyingGlass", "NotCrackAndBrockenNoPartsNode", "decorate", 1.0, 1.6, "small", "small", 15),
    K("HardString", "NotCrackAndBrockenNoPartsNode", "decorate", 0.12, 3, "cable", "cable", 20),
    K("SedanTire", "RubberNode", "decorate", 1.79, 1.56, "carpart", "carpart", 80, 0, True, True),
    K("YellowSedanFront", "RubberNode", "decorate", 3.15, 1.83, "carpart", "carpart", 60, 0, True, True),
    K("YellowSedanBack", "RubberNode", "decorate", 2.2, 2, "carpart", "carpart", 60, 0, True, True),
    K("YellowSedanFrontDoor", "RubberNode", "decorate", 2.55, 2.32, "carpart", "carpart", 50, 0, True, True),
    K("YellowSedanBackDoor", "RubberNode", "decorate", 2.46, 2.43, "carpart", "carpart", 50, 0, True, True),
    K("YellowSedanFrame", "RubberNode", "decorate", 9.18, 2.63, "carpart", "carpart", 100, 0, True, True),
    K("TruckEngine", "SteelCanBrockenNode", "decorate", 2.4, 1.8, "carpart", "carpart", 200, 0, True,
      fields={"ratioCanDetruction": 60}),
    K("AirConditioner", "AirConditionerNode", "building2", 2.31, 1.21, "machine", "wallmount", 80, 0, False, True,
      extras="air_conditioner"),
    K("CentrifugalFurnace", "CentrifugalFurnaceNode", "building2", 4.63, 3.24, "machine", "machine", 150, 2,
      False, True, extras="centrifugal_furnace"),
    K("ComputerTree", "ComputerTreeNode", "building2", 2.2, 3.24, "machine", "machine", 100, 0, False, True,
      extras="computer_tree"),
    K("ElectricChargeRemover", "ElectricChargeRemoverNode", "building2", 2.2, 2.2, "machine", "machine", 100, 0,
      False, True, extras="electric_charge_remover"),
    K("ElectrictTower", "ElectrictTowerNode", "building2", 2.2, 2.2, "machine", "machine", 120, 0, False, True,
      extras="electrict_tower"),
    K("TechnocomCompute", "TechnocomComputeNode", "building2", 2.6, 2, "machine", "machine", 80, 0, False, True,
      extras="technocom_compute"),
    K("Teleprompter", "TeleprompterNode", "building2", 2.6, 4.62, "machine", "machine", 80, 0, False, True,
      extras="teleprompter"),
    K("TelevisionWall", "TelevisionWallNode", "building2", 2.87, 2.3, "machine", "wallmount", 90, 0, False, True,
      extras="television_wall"),
    K("TeslaEmit", "TeslaEmitNode", "building2", 1.8, 6.9, "machine", "machine", 120, 0, False, True,
      extras="tesla_emit"),
    K("VilaEngine", "VilaEngineNode", "building2", 5.72, 2.7, "machine", "machine", 150, 0, False, True,
      extras="vila_engine"),
    K("WallDashboard", "WallDashboardNode", "building2", 2, 1.7, "machine", "wallmount", 70, 0, False, True,
      extras="wall_dashboard"),
    K("EliteRedIron", "SteelNode", "building1", 1.05, 8.37, "steel", "steel", 400, 0, False, True, BUILDING),
    K("Conveyor", "ConveyorNode", "building2", 4.13, 1.24, "machine", "machine", 120, 0, False, True,
      extras="conveyor"),
    K("ElevatorMotor", "ElevatorMotor", "building2", 2.38, 1.85, "machine", "machine", 130, 1, False, True,
      extras="elevator_motor"),
    K("IndustrialGasCylinders", "IndustrialGasCylindersNode", "building2", 2.44, 1.5, "machine", "machine", 100,
      0, False, True, extras="industrial_gas_cylinders"),
    K("RocketEngine", "RocketEngineNode", "building2", 5, 8.69, "machine", "machine", 150, 2, False, True,
      extras="rocket_engine"),
    K("Cable", "NotCrackAndBrockenNoPartsNode", "decorate", 0.73, 2.84, "cable", "cable", 20, 0, False, True),
    K("RedCable", "NotCrackAndBrockenNoPartsNode", "decorate", 0.73, 2.84, "cable", "cable", 20, 0, False, True),
]

assert len(KINDS) == 95, len(KINDS)
