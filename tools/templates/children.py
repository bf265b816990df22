"""The extra child nodes of the interactive blocks: glows, lamps, buttons,
gauge bars, text lines, rollers, the shaking part and the particle systems
their classes switch (names as the classes look them up).

Positions are in the block's local frame (units, y up) and follow the
pictures drawn by tools/sprites/machines.py: `px(w, h, x, y)` converts a
point of a w x h sprite given in its pixels (y down, 100 px per unit).

Each builder gets the kind and the node of its main sprite, and returns the
children to add beside "mainSprite" and whether the main sprite moved under
one of them ("vibrateAxis" carries the picture it shakes).
"""

from nodes import component, node, sprite_renderer

D = "Texture/decorated/"
FX = "Texture/Effects/"


def px(w, h, x, y):
    return (x / 100.0 - w / 2.0, h / 2.0 - y / 100.0)


def above(sort, k):
    return (sort[0], sort[1] + k)


def picture(name, sprite, pos, sort, active=None, scale=None):
    return node(name, position=pos, active=active, scale=scale,
                components=[sprite_renderer(D + sprite, sort)])


def sparks(name, pos, radius, rotation=0, count=12):
    """Electric sparks, played in bursts by the class."""
    return node(name, position=pos, rotation=rotation, components=[component(
        "ParticleSystem", duration=0.3, looping=False, playOnEnable=False, startLifetime=[0.15, 0.35],
        startSpeed=[3, 7], startSize=[0.12, 0.3], startRotation=[0, 360], startColor=[[0, "#bfe8ff"], [1, "#ffffff"]],
        colorOverLifetime=[[0, "#ffffffff"], [1, "#ffffff00"]], shape="circle", radius=radius,
        drag=1.5, rateOverTime=0, bursts=[{"time": 0, "count": count}], sprite=FX + "Spark",
        blend="additive", simulationSpace="world", sortingLayer="Effects", orderInLayer=5)])


def flame_jet(name, pos, rotation, length, width):
    """A looping flame, switched on by the class (pointing along the node's +y)."""
    return node(name, position=pos, rotation=rotation, components=[component(
        "ParticleSystem", duration=1, looping=True, playOnEnable=False, startLifetime=[0.25, 0.45],
        startSpeed=[length * 2.5, length * 3.5], startSize=[width * 0.6, width * 1.1], startRotation=[0, 360],
        angularVelocity=[-90, 90], startColor=[[0, "#ffd86a"], [1, "#ff7a1a"]],
        colorOverLifetime=[[0, "#ffffffff"], [0.6, "#ffffffc0"], [1, "#ff400000"]],
        sizeOverLifetime=[[0, 0.6], [1, 1.4]], shape="cone", radius=width * 0.2, angle=8, rateOverTime=60,
        sprite=FX + "FlameTongue", blend="additive", simulationSpace="world", sortingLayer="Effects",
        orderInLayer=4)])


def text_lines(parent_pos, sort, n, spacing, x_left, width_scale=1.0):
    """'textOnScreenParent' with n code lines, left-aligned at x_left."""
    lines = []
    top = (n - 1) * spacing / 2.0
    for k in range(n):
        w = 1.2 * width_scale
        lines.append(picture("line%d" % (k + 1), "CodeLine%d" % (k % 6 + 1),
                             (x_left + w / 2.0, top - k * spacing), above(sort, 1),
                             scale=[width_scale, 1, 1] if width_scale != 1 else None))
    return node("textOnScreenParent", position=parent_pos, children=lines)


def led_light(k, sort, main):
    return [picture("light", "LEDLightGlow", (0, -k.h / 2 + 0.1 - 2.0), above(sort, -1))], False


def light(k, sort, main):
    return [picture("light", "LightGlow", (0, -k.h / 2 + 0.26 - 2.0), above(sort, -1))], False


def electric_charge_remover(k, sort, main):
    return [picture("lightT", "ElectricChargeRemoverGlow", px(k.w, k.h, 110, 36), above(sort, 1))], False


def electrict_tower(k, sort, main):
    lamps = [picture("lamp%d" % (i + 1), "ElectrictTowerLamp", px(k.w, k.h, 20 + i * 36, 92), above(sort, 1),
                     active=False) for i in range(6)]
    return [node("lightParent", children=lamps)], False


def wall_dashboard(k, sort, main):
    return [picture("redLight", "WallDashboardRedLight", px(k.w, k.h, 146, 90), above(sort, 1)),
            picture("greenLight", "WallDashboardGreenLight", px(k.w, k.h, 178, 90), above(sort, 1), active=False)
            ], False


def computer_tree(k, sort, main):
    colours = ["Green", "Blue", "Amber", "Red"]
    W, H = 220, 324
    buttons = [picture("button%d" % (i + 1), "ComputerTreeButton" + colours[i % 4],
                       px(k.w, k.h, W - 34, 48 + i * (H - 210) / 7.0), above(sort, 1), active=False)
               for i in range(8)]
    # A bottom-anchored bar of height 1, so that its pulse to y -1.0986 at
    # y scale 0.6207747 keeps its foot in place.
    return [node("buttonParent", children=buttons),
            picture("engineBar", "ComputerTreeEngineBar", (0, -1.0986 + 0.19), above(sort, 1)),
            sparks("electricEffect", (0, 0.4), 0.6)], False


def technocom_compute(k, sort, main):
    # the monitor's screen: x 18-176 px, y 16-116 px of the 260 x 200 picture
    cx, cy = px(k.w, k.h, 97, 66)
    return [text_lines((0, cy), sort, 5, 0.18, -1.04, 1.15),
            sparks("electricEffect", (cx, cy), 0.5)], False


def teleprompter(k, sort, main):
    # screen: x 26-234 px, y 38-156 px of the 260 x 462 picture
    cx, cy = px(k.w, k.h, 130, 97)
    return [text_lines((0, cy), sort, 5, 0.2, -0.92, 1.4),
            sparks("electricEffect", (cx, cy), 0.7)], False


def television_wall(k, sort, main):
    # the top left screen: x 10-134.5 px, y 10-106 px of the 287 x 230 picture
    cx, cy = px(k.w, k.h, 72, 58)
    return [text_lines((0, cy), sort, 4, 0.18, cx - 0.55, 0.92),
            sparks("electricEffect", (0, 0), 0.9)], False


def tesla_emit(k, sort, main):
    return [sparks("electricEffect", px(k.w, k.h, 90, 96), 0.8, count=2)], False


def air_conditioner(k, sort, main):
    # the blue LCD: x 169-213 px, y 22-46 px of the 231 x 121 picture
    pos = px(k.w, k.h, 191, 34)
    text = node("temperatureText", components=[component(
        "TextRenderer", text="-24", fontSize=0.16, color="#0b2a44", bold=True, sortingLayer=sort[0],
        orderInLayer=sort[1] + 1)])
    return [node("temperatureCanvas", position=pos, children=[text]),
            picture("coverScreen", "AirConditionerCover", pos, above(sort, 2), active=False)], False


def vila_engine(k, sort, main):
    # left-anchored bars of width 0.5 at x = 0.4113 - 0.646 * 0.5
    bars = [picture("powerBar1", "VilaEnginePowerBar", (0.088, 0.56), above(sort, 1)),
            picture("powerBar2", "VilaEnginePowerBar", (0.088, 0.30), above(sort, 1))]
    return [node("vibrateAxis", children=[main] + bars)], True


def centrifugal_furnace(k, sort, main):
    drum = picture("drum", "CentrifugalFurnaceDrum", (0, 0), above(sort, 1))
    return [node("vibrateAxis", position=px(k.w, k.h, 230, 130), children=[drum])], False


def elevator_motor(k, sort, main):
    return [node("vibrateAxis", children=[main])], True


def conveyor(k, sort, main):
    wheels = [picture("wheel%d" % (i + 1), "ConveyorWheel", px(k.w, k.h, 32 + i * (413 - 64) / 4.0, 32),
                      above(sort, 1)) for i in range(5)]
    return [node("wheelParent", children=wheels)], False


def industrial_gas_cylinders(k, sort, main):
    # the valves at the right end; the jet blows to the right
    return [flame_jet("fireEffect", (k.w / 2 - 0.05, 0.2), -90, 1.6, 0.7)], False


def rocket_engine(k, sort, main):
    return [sparks("electricEffect", (0, 1.2), 1.2),
            flame_jet("launchEffect", (0, -k.h / 2 + 0.1), 180, 3.0, 2.4)], False


BUILDERS = {f.__name__: f for f in [
    led_light, light, electric_charge_remover, electrict_tower, wall_dashboard, computer_tree, technocom_compute,
    teleprompter, television_wall, tesla_emit, air_conditioner, vila_engine, centrifugal_furnace, elevator_motor,
    conveyor, industrial_gas_cylinders, rocket_engine]}
