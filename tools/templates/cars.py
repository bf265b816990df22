"""The ten car kinds: a VehicleControl root (no body, no joint; pivot at the bottom
centre, on the wheels' contact line) whose direct children are the car parts.

"Body" carries the heaviest part and is what the driving force pushes; the other
panels hang on it with fixed joints, the wheels with free hinges, the fuel tank
with a fixed joint. Part positions are the sprites' own (tools/sprites
`--layout`, in car units from the bottom centre).

The parts' colliders do not overlap one another: every panel's box keeps clear of
the wheels (it starts 0.14 above the tyres' tops, y 1.56, beyond Box2D's contact
margin: a wheel touching its own car would count as standing on something) and of its neighbour panels
(sedan panels split the car's length), because only parts jointed together skip
their contacts. Each collider is given as a box in car units (x0, x1, y0, y1).
"""

from nodes import component, node, sprite_renderer

SIX_WORLD_LAYERS = ["building1", "building2", "vehicle", "human", "decorate", "humanInCage"]

DECORATED = "Texture/decorated"
WHEEL_RADIUS = 0.78
PART_HEALTH = 120
TANK_HEALTH = 150
ENGINE_HEALTH = 200
BODY_DENSITY = 0.3     # of the car's whole drawn box
PANEL_DENSITY = 0.2    # of the panel's collider box: thin shells
WHEEL_MASS = 1.0
TANK_MASS = 0.4
ENGINE_MASS = 3.0
FRICTION = 0.8
WHEEL_FRICTION = 1.0
GRAVITY = 9.81
PANEL_BREAK = 200      # x the car body's weight; torque x that x the panel's length / 3
WHEEL_BREAK = 300      # x the car's weight: a crash or a landing does not tear a wheel off


class Part:
    def __init__(self, name, cls, kind, sprite, centre, box, order, joint="fixed", health=PART_HEALTH,
                 mass=None, scale=None, fields=None, children=None):
        self.name, self.cls, self.kind, self.sprite = name, cls, kind, sprite
        self.centre, self.box, self.order = centre, box, order
        self.joint, self.health, self.mass, self.scale = joint, health, mass, scale
        self.fields = fields or {}
        self.children = children or []


def _wheel(name, centre, order):
    return Part(name, "Wheel", "SedanTire", DECORATED + "/SedanTire", centre, None, order, joint="hinge",
                mass=WHEEL_MASS)


def _tank(kind, centre, order):
    return Part("FuelTank", "GasTank", kind, DECORATED + "/CarFuelTank", centre,
                (centre[0] - 0.45, centre[0] + 0.45, centre[1] - 0.225, centre[1] + 0.225), order,
                health=TANK_HEALTH, mass=TANK_MASS, fields={"canApplyForceLayer": SIX_WORLD_LAYERS})


def _police_light(body_centre):
    lamps = [node(colour, position=(x, 0), components=[sprite_renderer(DECORATED + "/PoliceCarLight" + sprite,
                                                                        ("Actors", 8))])
             for colour, sprite, x in (("red", "Red", -0.39), ("blue", "Blue", 0.39))]
    return node("policeLight", position=(0, 2.79 - body_centre[1]), components=[component("PoliceLight")],
                children=lamps)


def sedan(kind, parts_kind=None, police=False):
    """Sedans and the police car: frame ("Body"), rear, rear door, front door, front."""
    p = parts_kind or {}

    def k(part):
        return p.get(part, kind)

    def spr(part):
        return DECORATED + "/" + kind + part

    h = 2.9 if police else 2.7
    frame_c = (0.0, 1.415 if police else 1.315)
    body = Part("Body", "CarPart", k("Frame"), spr("Frame"), frame_c, (-4.5, 4.5, 0.95, h - 0.1), 1, joint=None,
                children=[_police_light(frame_c)] if police else [])
    return h, [
        body,
        Part("Back", "CarPart", k("Back"), spr("Back"), (-3.5, 1.1), (-4.6, -2.75, 1.7, 2.1), 2),
        Part("Front", "CarPart", k("Front"), spr("Front"), (3.025, 1.085), (2.35, 4.6, 1.7, 2.0), 3),
        Part("BackDoor", "CarPart", k("BackDoor"), spr("BackDoor"), (-1.47, 1.405), (-2.7, -0.27, 1.7, 2.6), 4),
        Part("FrontDoor", "CarPart", k("FrontDoor"), spr("FrontDoor"), (1.035, 1.42), (-0.22, 2.3, 1.7, 2.55), 5),
        _wheel("BackWheel", (-3.1, WHEEL_RADIUS), 6),
        _wheel("FrontWheel", (3.1, WHEEL_RADIUS), 6),
        _tank(kind, (0.0, 0.6), 0),
    ]


def pickup(kind):
    def spr(part):
        return DECORATED + "/" + kind + part

    return 3.4, [
        Part("Body", "CarPart", kind, spr("Chassis"), (0.0, 1.15), (-4.9, 4.9, 0.45, 1.85), 1, joint=None),
        Part("Bed", "CarPart", kind, spr("Bed"), (-2.0, 1.5), (-4.5, 0.5, 1.7, 2.24), 2),
        Part("Tailgate", "CarPart", kind, spr("Tailgate"), (-4.75, 1.49), (-4.94, -4.56, 1.7, 2.22), 3),
        Part("Cab", "CarPart", kind, spr("Cab"), (2.78, 1.94), (0.6, 4.95, 1.7, 3.12), 4),
        _wheel("BackWheel", (-2.9, WHEEL_RADIUS), 6),
        _wheel("FrontWheel", (3.0, WHEEL_RADIUS), 6),
        _tank(kind, (0.0, 0.6), 0),
    ]


def lorry(kind):
    folder = "SingleResource/" + kind

    def spr(part):
        return folder + "/" + kind + part

    return 4.6, [
        Part("Body", "CarPart", kind, spr("Chassis"), (0.0, 1.2), (-8.9, 8.9, 0.62, 1.78), 2, joint=None),
        Part("Cargo", "CarPart", kind, spr("Cargo"), (-1.9, 3.0), (-8.8, 5.0, 1.7, 4.42), 1),
        Part("Cab", "CarPart", kind, spr("Cab"), (7.08, 2.72), (5.2, 8.98, 2.9, 4.58), 3),
        # behind the cab, under its bonnet
        Part("Engine", "CarPart", "TruckEngine", DECORATED + "/TruckEngine", (7.9, 2.35), (7.3, 8.5, 1.9, 2.8), 0,
             health=ENGINE_HEALTH, mass=ENGINE_MASS, scale=0.5),
        _wheel("BackWheel1", (-5.7, WHEEL_RADIUS), 6),
        _wheel("BackWheel2", (-3.8, WHEEL_RADIUS), 6),
        _wheel("FrontWheel", (6.3, WHEEL_RADIUS), 6),
        _tank(kind, (0.1, 1.0), 0),
    ]


YELLOW_PARTS = {"Frame": "YellowSedanFrame", "Front": "YellowSedanFront", "Back": "YellowSedanBack",
                "FrontDoor": "YellowSedanFrontDoor", "BackDoor": "YellowSedanBackDoor"}

# kind -> (builder result, isMove)
CARS = {
    "Sedan": (sedan("Sedan"), True),
    "TurquoiseSedan": (sedan("TurquoiseSedan"), True),
    "YellowSedan": (sedan("YellowSedan", YELLOW_PARTS), True),
    "PoliceCar": (sedan("PoliceCar", police=True), True),
    "RedPickupTruck": (pickup("RedPickupTruck"), True),
    "GreenPickupTruck": (pickup("GreenPickupTruck"), True),
    "YellowPickupTruck": (pickup("YellowPickupTruck"), True),
    "TurquoiseTruck": (lorry("TurquoiseTruck"), False),
    "GreenTruck": (lorry("GreenTruck"), False),
    "PurpleTruck": (lorry("PurpleTruck"), False),
}


def _area(box):
    return (box[1] - box[0]) * (box[3] - box[2])


def _collider(part):
    if part.cls == "Wheel":
        return component("CircleCollider", radius=WHEEL_RADIUS, friction=WHEEL_FRICTION)
    x0, x1, y0, y1 = part.box
    s = part.scale or 1
    # the box in the part's own (unscaled) frame
    offset = [((x0 + x1) / 2 - part.centre[0]) / s, ((y0 + y1) / 2 - part.centre[1]) / s]
    return component("BoxCollider", size=[(x1 - x0) / s, (y1 - y0) / s], offset=offset, friction=FRICTION)


def _part_node(part, car_w, car_h, body_mass, sprite_size):
    sprite_size(part.sprite)  # must exist
    if part.name == "Body":
        mass = body_mass
    elif part.mass is not None:
        mass = part.mass
    else:
        mass = PANEL_DENSITY * _area(part.box)
    comps = [component("Body", mass=mass), _collider(part)]  # awake: a car settles on its wheels and drives
    length = max(part.box[1] - part.box[0], part.box[3] - part.box[2]) if part.box else 2 * WHEEL_RADIUS
    if part.joint == "fixed":
        force = PANEL_BREAK * body_mass * GRAVITY
        comps.append(component("FixedJoint", connectedBody="Body", breakForce=force, breakTorque=force * length / 3))
    elif part.joint == "hinge":
        comps.append(component("HingeJoint", connectedBody="Body",
                               breakForce=WHEEL_BREAK * (body_mass + 4 * WHEEL_MASS) * GRAVITY))
    fields = {"ID": part.kind, "maxHealth": part.health}
    fields.update(part.fields)
    comps.append(component(part.cls, **fields))
    kids = [node("mainSprite", components=[sprite_renderer(part.sprite, ("Actors", part.order))]),
            node("burnEffectPos")] + part.children
    return node(part.name, position=part.centre, scale=part.scale, layer="vehicle", components=comps, children=kids)


def car(kind, sprite_size):
    (h, parts), is_move = CARS[kind]
    w = 18.0 if kind.endswith("Truck") and not kind.endswith("PickupTruck") else (10.0 if "Pickup" in kind else 9.2)
    body_mass = BODY_DENSITY * w * h
    kids = [_part_node(p, w, h, body_mass, sprite_size) for p in parts]
    return node(kind, layer="vehicle", tag="node", components=[component("VehicleControl", ID=kind, isMove=is_move)],
                children=kids)
