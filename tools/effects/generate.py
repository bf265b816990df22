#!/usr/bin/env python3
"""Writes the explosion, dust and fire effect templates into assets/Effects.

    python3 tools/effects/generate.py            write into assets/Effects
    python3 tools/effects/generate.py --check    exit 1 if a file on disk differs
    python3 tools/effects/generate.py --out DIR  write somewhere else
"""
import argparse, json, os, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(HERE))
import generated  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "assets", "Effects")
FILES = {}  # file name -> text, filled by effect()
TEX = "Texture/Effects/"

def ps(**kw):
    d = {"type": "ParticleSystem", "looping": False, "playOnEnable": True, "rateOverTime": 0,
         "sortingLayer": "Effects", "orderInLayer": 0}
    d.update(kw)
    return d

def node(name, comp, z=0.0, pos=(0, 0), extra=None, children=None):
    n = {"name": name}
    if z or pos != (0, 0):
        n["position"] = [pos[0], pos[1], z]
    n["components"] = [comp] + (extra or [])
    if children:
        n["children"] = children
    return n

def burst(count, time=0.0, cycles=1, interval=0.01):
    b = {"time": time, "count": count}
    if cycles != 1:
        b["cycles"] = cycles
        b["interval"] = interval
    return [b]

FADE = [[0, "#ffffffff"], [0.7, "#ffffffff"], [1, "#ffffff00"]]
SMOKE_ALPHA = [[0, "#ffffff00"], [0.12, "#ffffffd8"], [0.55, "#ffffffa8"], [1, "#ffffff00"]]

def tidy(v):
    if isinstance(v, float):
        r = round(v, 3)
        return int(r) if r == int(r) else r
    if isinstance(v, list):
        return [tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return v

def compact(v, ind=0):
    """JSON with one component field per line and short values kept on one line."""
    if ind == 0:
        v = tidy(v)
    flat = json.dumps(v)
    if len(flat) <= 100 and not (isinstance(v, dict) and ("components" in v or "type" in v)):
        return flat
    pad = "  " * (ind + 1)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + compact(x, ind + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * ind + "}"
    if isinstance(v, list):
        items = [pad + compact(x, ind + 1) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + "  " * ind + "]"
    return flat

# ---- building blocks of an explosion ----

def flash(size, life=0.18, color="#fff4d6", delay=0.0, count=1):
    return ps(duration=0.3, startDelay=delay, startLifetime=life, startSpeed=0, startSize=size,
              startColor=color, bursts=burst(count), shape="point", sprite=TEX + "Flash", blend="additive",
              startRotation=[0, 90],
              sizeOverLifetime=[[0, 0.55], [0.2, 1.0], [1, 1.2]],
              colorOverLifetime=[[0, "#ffffffff"], [0.35, "#ffffffc8"], [1, "#ffffff00"]])

def ring(size, life=0.32, color="#fff0d0", delay=0.0):
    return ps(duration=0.3, startDelay=delay, startLifetime=life, startSpeed=0, startSize=size,
              startColor=color, bursts=burst(1), shape="point", sprite=TEX + "ShockRing", blend="additive",
              sizeOverLifetime=[[0, 0.12], [0.35, 0.75], [1, 1.0]],
              colorOverLifetime=[[0, "#ffffffe0"], [0.5, "#ffffff80"], [1, "#ffffff00"]])

def fire_core(count, radius, size, speed, life, delay=0.0, color=None):
    life = [life[0] * 1.4, life[1] * 1.4]
    return ps(duration=0.3, startDelay=delay, startLifetime=life, startSpeed=speed, startSize=size,
              startColor=color or [[0, "#fff8e0"], [1, "#ffd070"]], bursts=burst(count), shape="circle",
              radius=radius, drag=3.5, sprite=TEX + "Fireball", blend="additive", startRotation=[0, 360],
              angularVelocity=[-60, 60],
              sizeOverLifetime=[[0, 0.5], [0.3, 1.0], [1, 0.6]],
              colorOverLifetime=[[0, "#ffffffff"], [0.5, "#ffc070c0"], [1, "#ff602000"]])

def fire_body(count, radius, size, speed, life, delay=0.0, dark="#3c302a", gravity=-0.12, tint=None,
              shape="circle", angle=25, rot=0.0):
    return ps(duration=0.3, startDelay=delay, startLifetime=life, startSpeed=speed, startSize=size,
              startColor=tint or [[0, "#ffffff"], [1, "#ffe0b0"]], bursts=burst(count), shape=shape,
              radius=radius, angle=angle, shapeRotation=rot, drag=2.6, gravityModifier=gravity,
              sprite=TEX + "Fireball", blend="alpha", startRotation=[0, 360], angularVelocity=[-45, 45],
              sizeOverLifetime=[[0, 0.45], [0.35, 1.0], [1, 1.25]],
              colorOverLifetime=[[0, "#ffffffff"], [0.3, "#ffd29aff"], [0.6, "#b04a20e0"],
                                 [0.85, dark + "90"], [1, dark + "00"]])

def smoke(count, radius, size, speed, life, colors, delay=0.0, gravity=-0.07, drag=1.8, grow=1.7,
          shape="circle", angle=25, rot=0.0, offset=(0, 0), box=(1, 1), rate=0.0, duration=0.3,
          alpha=None, space="local"):
    d = ps(duration=duration, startDelay=delay, startLifetime=life, startSpeed=speed, startSize=size,
           startColor=colors, shape=shape, radius=radius, angle=angle, shapeRotation=rot,
           shapeOffset=list(offset), boxSize=list(box), drag=drag, gravityModifier=gravity,
           sprite=TEX + "SmokePuff", blend="alpha", startRotation=[0, 360], angularVelocity=[-25, 25],
           sizeOverLifetime=[[0, 0.5], [1, grow]], colorOverLifetime=alpha or SMOKE_ALPHA,
           simulationSpace=space)
    if count:
        d["bursts"] = burst(count)
    if rate:
        d["rateOverTime"] = rate
    return d

def sparks(count, speed, life, size=(0.14, 0.26), gravity=0.9, drag=0.9, delay=0.0, radius=0.2,
           color=None, shape="circle", angle=25, rot=0.0):
    return ps(duration=0.3, startDelay=delay, startLifetime=life, startSpeed=speed, startSize=list(size),
              startColor=color or [[0, "#ffffff"], [1, "#ffe0b0"]], bursts=burst(count), shape=shape,
              radius=radius, angle=angle, shapeRotation=rot, randomDirection=(shape == "circle"),
              gravityModifier=gravity, drag=drag, sprite=TEX + "Ember", blend="alpha",
              sizeOverLifetime=[[0, 1.0], [1, 0.35]],
              colorOverLifetime=[[0, "#ffffffff"], [0.6, "#ffd0a0ff"], [1, "#ff806000"]])

def debris(count, speed, life, size=(0.12, 0.3), gravity=1.6, delay=0.0, radius=0.3, tint=None,
           shape="circle", angle=25, rot=0.0):
    return ps(duration=0.3, startDelay=delay, startLifetime=life, startSpeed=speed, startSize=list(size),
              startColor=tint or [[0, "#ffffff"], [1, "#b8b0a4"]], bursts=burst(count), shape=shape,
              radius=radius, angle=angle, shapeRotation=rot, randomDirection=(shape == "circle"),
              gravityModifier=gravity, drag=0.25, sprite=TEX + "DebrisSheet", sheetColumns=2, sheetRows=2,
              sheetRandomFrame=True, blend="alpha", startRotation=[0, 360], angularVelocity=[-720, 720],
              colorOverLifetime=FADE)

def effect(name, root, children, ends=True, extra_root=None):
    comps = [root] + (extra_root or [])
    if ends:
        comps.append({"type": "ParticleDesSpawn"})
    t = {"name": name, "components": comps, "children": children}
    FILES[name + ".json"] = compact(t) + "\n"

# Depth offsets inside one effect (larger z is drawn first): smoke at the back, sparks in front.
Z_SMOKE, Z_BODY, Z_DEBRIS, Z_CORE, Z_SPARK, Z_RING = 0.05, 0.04, 0.03, 0.02, -0.01, -0.02

GREY = [[0, "#5a5652"], [1, "#77716b"]]
BLACK = [[0, "#2a2624"], [1, "#443e3a"]]
LIGHT = [[0, "#9c9894"], [1, "#bdb8b2"]]
BROWN = [[0, "#7d6a55"], [1, "#9a8670"]]
BLUEGREY = [[0, "#5c6670"], [1, "#7a848e"]]

# ---- the nine random explosions (about 4 across at scale 1, 1-1.5 s) ----

# The explosions below are drawn small and grown as a whole (sizes, spread, speeds and
# gravity alike) to their size: the game scales an effect further to its blast.
RANDOM_EXPLODE_GROWTH = 1.6
SPATIAL = ("startSize", "startSpeed", "radius", "boxSize", "shapeOffset", "gravityModifier")

def scaled(comp, k):
    out = dict(comp)
    for key in SPATIAL:
        if key in out:
            v = out[key]
            out[key] = [x * k for x in v] if isinstance(v, list) else v * k
    return out

def scaled_node(n, k):
    out = dict(n)
    if "position" in out:
        x, y, z = out["position"]
        out["position"] = [x * k, y * k, z]
    out["components"] = [scaled(c, k) for c in out["components"]]
    if "children" in out:
        out["children"] = [scaled_node(c, k) for c in out["children"]]
    return out

def random_explode(i):
    kids = []
    if i == 1:  # classic orange fireball, dark smoke, sparks
        root = flash(2.8)
        kids = [node("smoke", smoke(12, 0.6, [1.5, 2.3], [0.6, 1.6], [1.0, 1.4], GREY, delay=0.05), Z_SMOKE),
                node("fireball", fire_body(14, 0.5, [1.3, 2.1], [0.8, 2.6], [0.5, 0.85]), Z_BODY),
                node("core", fire_core(8, 0.3, [1.0, 1.6], [0.5, 1.5], [0.25, 0.4]), Z_CORE),
                node("debris", debris(6, [4, 8], [0.7, 1.1]), Z_DEBRIS),
                node("sparks", sparks(24, [5, 11], [0.35, 0.75]), Z_SPARK)]
    elif i == 2:  # heavy black smoke, red fire, lots of rubble
        root = flash(2.3, color="#ffe6c0")
        kids = [node("smoke", smoke(18, 0.7, [1.6, 2.5], [0.7, 1.8], [1.1, 1.5], BLACK, delay=0.04), Z_SMOKE),
                node("fireball", fire_body(12, 0.45, [1.2, 1.9], [0.8, 2.4], [0.45, 0.75], dark="#221c1a",
                                           tint=[[0, "#ffd0a0"], [1, "#ff9a70"]]), Z_BODY),
                node("core", fire_core(5, 0.25, [0.9, 1.3], [0.4, 1.2], [0.2, 0.35]), Z_CORE),
                node("debris", debris(14, [4, 10], [0.8, 1.3], size=(0.14, 0.34)), Z_DEBRIS),
                node("sparks", sparks(12, [4, 9], [0.3, 0.6]), Z_SPARK)]
    elif i == 3:  # high explosive: white flash, shock ring, light smoke, fast sparks
        root = flash(3.4, life=0.14, color="#ffffff")
        kids = [node("smoke", smoke(10, 0.6, [1.4, 2.1], [0.8, 1.8], [0.9, 1.3], LIGHT, delay=0.06), Z_SMOKE),
                node("fireball", fire_body(8, 0.35, [1.0, 1.6], [0.6, 2.0], [0.35, 0.6]), Z_BODY),
                node("core", fire_core(6, 0.2, [0.9, 1.4], [0.3, 1.0], [0.18, 0.3]), Z_CORE),
                node("sparks", sparks(30, [8, 15], [0.25, 0.55], size=(0.06, 0.12), drag=1.4), Z_SPARK),
                node("ring", ring(4.6), Z_RING)]
    elif i == 4:  # dusty: brown dust cloud, rubble, small fire
        root = flash(2.2, color="#ffe8c8")
        kids = [node("dust", smoke(14, 0.7, [1.6, 2.4], [0.8, 2.0], [1.1, 1.5], BROWN, delay=0.03, gravity=0.02),
                     Z_SMOKE),
                node("fireball", fire_body(8, 0.35, [1.0, 1.6], [0.6, 1.8], [0.35, 0.6], dark="#4a3c30"), Z_BODY),
                node("debris", debris(14, [4, 9], [0.8, 1.2], tint=[[0, "#e8d8c4"], [1, "#a89480"]]), Z_DEBRIS),
                node("sparks", sparks(10, [4, 8], [0.3, 0.5]), Z_SPARK)]
    elif i == 5:  # sparky: a shower of sparks and embers, ring, small smoke
        root = flash(2.6)
        kids = [node("smoke", smoke(8, 0.5, [1.3, 2.0], [0.6, 1.4], [0.9, 1.3], GREY, delay=0.08), Z_SMOKE),
                node("core", fire_core(9, 0.3, [1.0, 1.6], [0.5, 1.4], [0.25, 0.4]), Z_CORE),
                node("sparks", sparks(40, [6, 14], [0.35, 0.8], drag=1.1), Z_SPARK),
                node("embers", sparks(16, [2, 5], [0.7, 1.2], size=(0.14, 0.24), gravity=0.5,
                                      color=[[0, "#ffd080"], [1, "#ff8030"]]), Z_SPARK),
                node("ring", ring(3.4, color="#ffe0b0"), Z_RING)]
    elif i == 6:  # column: fire and smoke thrown upward
        root = flash(2.4)
        kids = [node("smoke", smoke(12, 0.4, [1.3, 2.0], [2.0, 4.0], [1.0, 1.4], GREY, delay=0.06,
                                    shape="cone", angle=20, drag=2.2), Z_SMOKE),
                node("fireball", fire_body(14, 0.35, [1.0, 1.7], [2.0, 5.0], [0.45, 0.75], shape="cone",
                                           angle=18), Z_BODY),
                node("core", fire_core(6, 0.25, [0.9, 1.4], [0.4, 1.2], [0.2, 0.35]), Z_CORE),
                node("debris", debris(6, [5, 9], [0.7, 1.1], shape="cone", angle=35), Z_DEBRIS),
                node("sparks", sparks(20, [6, 12], [0.35, 0.7], shape="cone", angle=40), Z_SPARK)]
    elif i == 7:  # ground burst: wide fan of rubble and dust rolling sideways
        root = flash(2.3)
        kids = [node("dustLeft", smoke(6, 0.3, [1.2, 1.9], [2.0, 3.5], [0.9, 1.3], BROWN, delay=0.03,
                                       shape="cone", angle=12, rot=90, drag=2.4, gravity=0.0), Z_SMOKE),
                node("dustRight", smoke(6, 0.3, [1.2, 1.9], [2.0, 3.5], [0.9, 1.3], BROWN, delay=0.03,
                                        shape="cone", angle=12, rot=-90, drag=2.4, gravity=0.0), Z_SMOKE),
                node("smoke", smoke(8, 0.5, [1.4, 2.1], [0.6, 1.5], [1.0, 1.4], GREY, delay=0.06), Z_SMOKE),
                node("fireball", fire_body(10, 0.5, [1.1, 1.8], [1.0, 2.6], [0.4, 0.7], shape="cone", angle=70),
                     Z_BODY),
                node("debris", debris(16, [5, 10], [0.8, 1.2], shape="cone", angle=75), Z_DEBRIS),
                node("sparks", sparks(16, [5, 10], [0.3, 0.6], shape="cone", angle=80), Z_SPARK)]
    elif i == 8:  # white-hot blast with blue-grey smoke
        root = flash(3.0, color="#ffffff")
        kids = [node("smoke", smoke(12, 0.6, [1.5, 2.3], [0.6, 1.6], [1.0, 1.4], BLUEGREY, delay=0.05), Z_SMOKE),
                node("fireball", fire_body(10, 0.45, [1.2, 1.9], [0.8, 2.2], [0.4, 0.7],
                                           tint=[[0, "#ffffff"], [1, "#fff0c0"]], dark="#3a4048"), Z_BODY),
                node("core", fire_core(12, 0.35, [1.0, 1.7], [0.5, 1.6], [0.25, 0.45],
                                       color=[[0, "#ffffff"], [1, "#fff4c0"]]), Z_CORE),
                node("sparks", sparks(26, [6, 12], [0.3, 0.7], color=[[0, "#ffffff"], [1, "#fff0a0"]]), Z_SPARK)]
    else:  # 9: chain of three blasts
        root = flash(2.2)
        kids = [node("smoke", smoke(14, 0.8, [1.4, 2.2], [0.6, 1.5], [1.0, 1.45], GREY, delay=0.05), Z_SMOKE),
                node("fireball", fire_body(8, 0.35, [1.0, 1.6], [0.6, 2.0], [0.4, 0.65]), Z_BODY),
                node("fireballB", fire_body(6, 0.3, [0.9, 1.4], [0.5, 1.6], [0.35, 0.6], delay=0.12), Z_BODY,
                     pos=(0.7, 0.4)),
                node("fireballC", fire_body(6, 0.3, [0.9, 1.4], [0.5, 1.6], [0.35, 0.6], delay=0.22), Z_BODY,
                     pos=(-0.6, 0.55)),
                node("flashB", flash(1.8, delay=0.12), Z_CORE, pos=(0.7, 0.4)),
                node("flashC", flash(1.7, delay=0.22), Z_CORE, pos=(-0.6, 0.55)),
                node("sparks", sparks(20, [5, 10], [0.35, 0.7]), Z_SPARK)]
    effect("RandomExplode%d" % i, scaled(root, RANDOM_EXPLODE_GROWTH),
           [scaled_node(k, RANDOM_EXPLODE_GROWTH) for k in kids])

# ---- the cluster bomb's air burst ----

def cluster_effect():
    root = flash(4.2, life=0.2)
    kids = [node("smokeRing", smoke(18, 1.3, [1.3, 2.0], [1.6, 3.2], [1.1, 1.6], GREY, delay=0.02,
                                    gravity=-0.02, drag=2.6) | {"emitFromEdge": True}, Z_SMOKE),
            node("core", fire_core(8, 0.5, [1.1, 1.7], [1.0, 2.5], [0.25, 0.4]), Z_CORE),
            node("sparks", sparks(30, [6, 12], [0.3, 0.6], drag=1.2), Z_SPARK),
            node("ring", ring(5.0, life=0.3), Z_RING)]
    effect("ClusterBombEffect", root, kids)

# ---- the atom bomb: flash, shock ring, fireball, rising column, mushroom cap, long smoke ----

def atom_effect():
    # A blast at the centre; the fireball rises as one cloud (buoyant, slowed by drag) and
    # spreads into the cap; the stem rises behind it; dust rolls out along the ground.
    fire_col = [[0, "#ffffffff"], [0.18, "#ffe0a8ff"], [0.5, "#f07a34f8"], [0.78, "#7a4632d0"],
                [1, "#3a323000"]]
    late = [[0, "#ffffff00"], [0.22, "#ffffff00"], [0.38, "#ffffffe8"], [0.8, "#ffffffc8"], [1, "#ffffff00"]]
    rise = dict(drag=0.9, gravityModifier=-0.35)

    def cloud(sprite, count, delay, life, size, speed, colors, col, angle, radius, rate=0.0, duration=0.3,
              grow=1.6, blend="alpha"):
        d = ps(duration=duration, startDelay=delay, startLifetime=life, startSpeed=speed, startSize=size,
               startColor=colors, shape="cone", radius=radius, angle=angle, sprite=TEX + sprite, blend=blend,
               startRotation=[0, 360], angularVelocity=[-25, 25],
               sizeOverLifetime=[[0, 0.55], [0.35, 1.0], [1, grow]], colorOverLifetime=col, **rise)
        if count:
            d["bursts"] = burst(count)
        if rate:
            d["rateOverTime"] = rate
        return d

    root = flash(50, life=0.55, color="#fffaf0")
    kids = [
        node("capSmoke", cloud("SmokePuff", 40, 0.05, [3.9, 4.6], [9, 13], [16, 22],
                               [[0, "#5a5450"], [1, "#7e7670"]], late, 20, 3.0, grow=1.9), 0.09),
        node("capSpread", cloud("SmokePuff", 0, 0.9, [2.8, 3.6], [8, 12], [4, 9],
                                [[0, "#5e5854"], [1, "#847c74"]],
                                [[0, "#ffffff00"], [0.15, "#ffffffd0"], [0.75, "#ffffffb0"], [1, "#ffffff00"]],
                                0, 0, rate=36, duration=0.7, grow=1.8) | {"shape": "box", "boxSize": [14, 4],
                                "startSpeed": [6, 12],
                                "shapeOffset": [0, 14], "randomDirection": True}, 0.085),
        node("stemSmoke", cloud("SmokePuff", 0, 0.3, [2.3, 3.0], [4, 6.5], [12, 16],
                                [[0, "#8a7c6c"], [1, "#a89886"]],
                                [[0, "#ffffff00"], [0.1, "#ffffffd0"], [0.8, "#ffffffb0"], [1, "#ffffff00"]],
                                3, 1.4, rate=26, duration=1.9, grow=1.7), 0.08),
        node("dustSkirt", smoke(0, 1.0, [6, 10], [0.5, 1.5], [2.0, 2.8], [[0, "#8e7c66"], [1, "#a8967e"]],
                                delay=0.25, gravity=-0.03, drag=1.0, grow=1.8, shape="box", box=(30, 2),
                                rate=16, duration=1.4), 0.07),
        # the blast wave's dust ring, rolling out in every direction
        node("dustRing", smoke(44, 2.0, [6, 9], [24, 36], [2.4, 3.2], [[0, "#9a8770"], [1, "#b8a68e"]],
                               gravity=-0.02, drag=1.3, grow=2.0), 0.065),
        node("stemFire", cloud("Fireball", 0, 0.0, [1.2, 1.7], [4, 6], [13, 17],
                               [[0, "#ffffff"], [1, "#ffe0b0"]], fire_col, 4, 1.4, rate=30, duration=1.0), 0.05),
        node("capFire", cloud("Fireball", 40, 0.0, [2.6, 3.4], [7, 11], [16, 22],
                              [[0, "#ffffff"], [1, "#ffd8a0"]], fire_col, 20, 3.0), 0.045),
        node("debris", debris(46, [12, 30], [1.5, 2.4], size=(0.45, 1.1), gravity=1.4, radius=2.0), 0.03),
        node("core", ps(duration=0.3, startLifetime=[0.8, 1.3], startSpeed=[1, 4], startSize=[8, 12],
                        startColor=[[0, "#fff8e0"], [1, "#ffd070"]], bursts=burst(16), shape="circle", radius=2.0,
                        drag=2.0, gravityModifier=-0.3, sprite=TEX + "Fireball", blend="additive",
                        startRotation=[0, 360], sizeOverLifetime=[[0, 0.5], [0.3, 1.0], [1, 0.8]],
                        colorOverLifetime=[[0, "#ffffffff"], [0.5, "#ffc070c0"], [1, "#ff602000"]]), 0.02),
        node("embers", ps(duration=1.2, startDelay=0.9, startLifetime=[1.2, 2.0], startSpeed=[1, 4],
                          startSize=[0.3, 0.55], startColor=[[0, "#ffffff"], [1, "#ffe0b0"]], rateOverTime=40,
                          shape="box", boxSize=[18, 5], shapeOffset=[0, 12], randomDirection=True,
                          gravityModifier=0.6, drag=0.5, sprite=TEX + "Ember", blend="alpha",
                          sizeOverLifetime=[[0, 1], [1, 0.4]],
                          colorOverLifetime=[[0, "#ffffffff"], [0.6, "#ffd0a0ff"], [1, "#ff806000"]]), -0.01),
        node("sparks", sparks(90, [18, 42], [0.8, 1.7], size=(0.5, 0.9), gravity=1.0, drag=0.6, radius=2.0),
             -0.01),
        node("shockRing", ring(58, life=0.9, color="#fff2dc"), -0.02),
        node("groundRing", ring(40, life=1.4, color="#ffd8a8", delay=0.15), -0.02),
    ]
    effect("AtomBombEffect", root, kids)

# ---- dust of breaking blocks ----

DUST_GREY = [[0, "#b5b1a9"], [1, "#948f86"]]
DUST_BROWN = [[0, "#ad967a"], [1, "#8b7459"]]
DUST_ALPHA = [[0, "#ffffff00"], [0.08, "#ffffffe0"], [0.5, "#ffffffb0"], [1, "#ffffff00"]]
PEBBLES = [[0, "#e0dcd4"], [1, "#9e988e"]]

def dust_effect(name, colors, radius, count, size, speed, life, pebbles, pebble_size, pebble_speed):
    root = smoke(count, radius, size, speed, life, colors, gravity=0.03, drag=2.2, grow=1.5, alpha=DUST_ALPHA)
    kids = [node("settle", smoke(max(3, count // 3), radius * 0.8, [s * 0.7 for s in size],
                                 [v * 0.3 for v in speed], [l * 1.05 for l in life], colors, delay=0.15,
                                 gravity=0.12, drag=2.5, grow=1.8, alpha=DUST_ALPHA), 0.01),
            node("pebbles", debris(pebbles, pebble_speed, [0.6, 1.0], size=pebble_size, gravity=1.8,
                                   radius=radius * 0.6, tint=PEBBLES), -0.01)]
    effect(name, root, kids)

def through_effect():
    # At the bomb's nose with its rotation: local +y points back along the fall.
    root = smoke(8, 0.3, [0.9, 1.5], [1.5, 4.0], [0.8, 1.2], DUST_GREY, shape="cone", angle=80, gravity=0.03,
                 drag=2.4, grow=1.6, alpha=DUST_ALPHA)
    kids = [node("debris", debris(12, [5, 11], [0.6, 1.0], size=(0.14, 0.32), shape="cone", angle=75, radius=0.3,
                                  tint=PEBBLES), -0.01),
            node("sparks", sparks(8, [4, 9], [0.2, 0.4], shape="cone", angle=70, size=(0.06, 0.1)), -0.02)]
    effect("DirtThroughBuilding", root, kids)

def bullet_hit_effect():
    # At the bullet's hit point with its rotation: the spray goes back along local -y.
    root = smoke(4, 0.05, [0.35, 0.6], [0.8, 2.0], [0.5, 0.8], DUST_GREY, shape="cone", angle=30, rot=180,
                 gravity=0.03, drag=3.0, grow=1.8, alpha=DUST_ALPHA)
    kids = [node("chips", debris(5, [3, 6], [0.3, 0.55], size=(0.05, 0.1), shape="cone", angle=35, rot=180,
                                 radius=0.05, tint=PEBBLES), -0.01)]
    effect("DirtByBulletHitBuilding", root, kids)

def fire_burn_effect():
    # Looping; the burning object points the flames at its main sprite and returns the effect itself.
    root = ps(looping=True, duration=1.0, startLifetime=[0.45, 0.8], startSpeed=[0.3, 0.9], startSize=[0.35, 0.75],
              startColor=[[0, "#ffffff"], [1, "#ffd8a0"]], rateOverTime=32, shape="spriteArea",
              gravityModifier=-0.25, drag=0.5, simulationSpace="world", sprite=TEX + "FlameTongue",
              blend="alpha", startRotation=[-12, 12], maxParticles=200,
              sizeOverLifetime=[[0, 0.4], [0.3, 1.0], [1, 0.25]],
              colorOverLifetime=[[0, "#ffffff00"], [0.12, "#ffffffff"], [0.6, "#ffb060e0"], [1, "#b0301000"]])
    kids = [node("glow", ps(looping=True, duration=1.0, startLifetime=[0.3, 0.5], startSpeed=[0.1, 0.3],
                            startSize=[0.5, 0.9], startColor="#ff9a40", rateOverTime=6, shape="box",
                            boxSize=[0.6, 0.4], simulationSpace="world", sprite=TEX + "Flash", blend="additive",
                            sizeOverLifetime=[[0, 0.6], [1, 1.0]],
                            colorOverLifetime=[[0, "#ffffff00"], [0.3, "#ffffff90"], [1, "#ffffff00"]]), -0.01),
            node("smoke", smoke(0, 0.3, [0.5, 0.9], [0.4, 0.9], [1.4, 2.0], [[0, "#3c3836"], [1, "#5a5450"]],
                                gravity=-0.12, drag=0.6, grow=2.6, shape="box", box=(0.8, 0.4), rate=4,
                                duration=1.0, space="world",
                                alpha=[[0, "#ffffff00"], [0.2, "#ffffff60"], [1, "#ffffff00"]]) | {"looping": True},
                 0.01),
            node("embers", ps(looping=True, duration=1.0, startLifetime=[0.6, 1.2], startSpeed=[0.4, 1.4],
                              startSize=[0.05, 0.11], startColor=[[0, "#ffe090"], [1, "#ff8030"]], rateOverTime=3,
                              shape="box", boxSize=[0.8, 0.5], randomDirection=True, gravityModifier=-0.2,
                              simulationSpace="world", sprite=TEX + "Spark", blend="additive",
                              colorOverLifetime=[[0, "#ffffffff"], [1, "#ff502000"]]), -0.02)]
    effect("FireBurnBuilding", root, kids, ends=False)

def fire_skill_effect():
    # The Fire skill's flame at the finger: plays from the drag start, stops at lift-off.
    root = ps(looping=True, playOnEnable=False, duration=1.0, startLifetime=[0.35, 0.6], startSpeed=[0.6, 1.6],
              startSize=[0.6, 1.1], startColor=[[0, "#fff4d0"], [1, "#ffc060"]], rateOverTime=70, shape="circle",
              radius=0.6, randomDirection=True, gravityModifier=-0.35, drag=1.2, simulationSpace="world",
              sprite=TEX + "FlameTongue", blend="alpha", startRotation=[-15, 15], maxParticles=160,
              sizeOverLifetime=[[0, 0.5], [0.3, 1.0], [1, 0.2]],
              colorOverLifetime=[[0, "#ffffff00"], [0.1, "#ffffffff"], [0.55, "#ffa050e0"], [1, "#a0281000"]])
    kids = [node("glow", ps(looping=True, playOnEnable=False, duration=1.0, startLifetime=[0.2, 0.35],
                            startSpeed=0, startSize=[1.6, 2.2], startColor="#ff9040", rateOverTime=14,
                            shape="point", simulationSpace="world", sprite=TEX + "Flash", blend="additive",
                            colorOverLifetime=[[0, "#ffffff00"], [0.4, "#ffffffa0"], [1, "#ffffff00"]]), -0.01),
            node("sparks", ps(looping=True, playOnEnable=False, duration=1.0, startLifetime=[0.4, 0.8],
                              startSpeed=[1.5, 3.5], startSize=[0.06, 0.12], startColor=[[0, "#ffe090"], [1, "#ff8030"]],
                              rateOverTime=18, shape="circle", radius=0.4, randomDirection=True,
                              gravityModifier=-0.2, simulationSpace="world", sprite=TEX + "Spark", blend="additive",
                              colorOverLifetime=[[0, "#ffffffff"], [1, "#ff502000"]]), -0.02)]
    effect("FireSkillFlame", root, kids, ends=False)

def petro_effect():
    # A fuel block or tank going off: a quick orange ball, black oily smoke, burning drops.
    root = flash(3.2, life=0.2, color="#ffe0a0")
    kids = [node("core", fire_core(10, 0.4, [1.0, 1.8], [1.5, 3.5], [0.3, 0.5]), Z_CORE),
            node("body", fire_body(12, 0.6, [1.2, 2.0], [1.0, 3.0], [0.6, 1.0], dark="#201a18"), Z_BODY),
            node("smoke", smoke(9, 0.7, [1.4, 2.4], [0.6, 1.6], [1.4, 2.2], BLACK, gravity=-0.12, grow=2.0),
                 Z_SMOKE),
            node("drops", sparks(14, [4, 8], [0.5, 0.9], size=(0.12, 0.22), gravity=1.2,
                                 color=[[0, "#ffe8a0"], [1, "#ff9040"]]), Z_SPARK)]
    effect("PetroDetructionEffect", root, kids)

def k300p_effect():
    # The coastal missile's warhead: about 30 across, a white flash, a broad fireball, a
    # dark cloud rising, debris and sparks thrown wide.
    root = flash(20, life=0.35, color="#fffaf0")
    kids = [node("smoke", smoke(26, 4.0, [5, 8], [4, 10], [2.2, 3.2], BLACK, gravity=-0.15, drag=1.4, grow=2.0),
                 Z_SMOKE),
            node("body", fire_body(30, 3.5, [4.5, 7], [5, 12], [0.9, 1.4], dark="#2a2220"), Z_BODY),
            node("debris", debris(34, [10, 24], [1.2, 2.0], size=(0.35, 0.8), gravity=1.4, radius=2.0), Z_DEBRIS),
            node("core", fire_core(18, 2.0, [4, 6.5], [3, 8], [0.45, 0.7]), Z_CORE),
            node("sparks", sparks(60, [14, 30], [0.7, 1.4], size=(0.35, 0.6), gravity=1.0, drag=0.7, radius=1.5),
                 Z_SPARK),
            node("shockRing", ring(30, life=0.6, color="#fff2dc"), Z_RING)]
    effect("K300PHitEffect", root, kids)

def vines_effect():
    # Leaves shed where vines take a block: a small green burst drifting down.
    root = ps(duration=0.3, startLifetime=[0.9, 1.4], startSpeed=[0.6, 1.8], startSize=[0.16, 0.3],
              startColor=[[0, "#ffffff"], [1, "#cfe8b0"]], bursts=burst(9), shape="box", boxSize=[1.2, 1.6],
              randomDirection=True, gravityModifier=0.25, drag=1.6, sprite=TEX + "Leaf", blend="alpha",
              startRotation=[0, 360], angularVelocity=[-220, 220],
              colorOverLifetime=[[0, "#ffffffff"], [0.7, "#ffffffe0"], [1, "#ffffff00"]])
    kids = [node("bits", ps(duration=0.3, startLifetime=[0.5, 0.8], startSpeed=[0.3, 1.0], startSize=[0.1, 0.18],
                            startColor=[[0, "#8a6a48"], [1, "#5e7a32"]], bursts=burst(6), shape="box",
                            boxSize=[1.0, 1.4], randomDirection=True, gravityModifier=0.6, drag=1.0,
                            sprite=TEX + "DebrisSheet", sheetColumns=2, sheetRows=2, sheetRandomFrame=True,
                            blend="alpha", startRotation=[0, 360], colorOverLifetime=FADE), -0.01)]
    effect("VinesEffect", root, kids)


def dragon_effects():
    # The breath streams along the mouth's right axis (the cone points up local +y,
    # turned -90 degrees) and stays behind in the world as the dragon flies on.
    breath = ps(looping=True, playOnEnable=False, duration=1.0, startLifetime=[0.5, 0.7], startSpeed=[30, 40],
                startSize=[0.8, 1.4], startColor=[[0, "#fff4d0"], [1, "#ffb050"]], rateOverTime=110, shape="cone",
                angle=7, shapeRotation=-90, drag=0.4, simulationSpace="world", sprite=TEX + "FlameTongue",
                blend="alpha", startRotation=[-180, 180], maxParticles=240,
                sizeOverLifetime=[[0, 0.4], [0.4, 1.6], [1, 3.0]],
                colorOverLifetime=[[0, "#ffffffff"], [0.45, "#ffa050f0"], [0.8, "#b0302090"], [1, "#40201000"]])
    effect("DragonBreath", breath, [], ends=False)
    core = ps(looping=True, playOnEnable=False, duration=1.0, startLifetime=[0.25, 0.35], startSpeed=[28, 34],
              startSize=[0.5, 0.8], startColor="#fff0c0", rateOverTime=60, shape="cone", angle=3, shapeRotation=-90,
              simulationSpace="world", sprite=TEX + "Flash", blend="additive", maxParticles=120,
              sizeOverLifetime=[[0, 0.6], [1, 1.6]],
              colorOverLifetime=[[0, "#ffffffff"], [0.6, "#ffd080a0"], [1, "#ff802000"]])
    effect("DragonBreathCore", core, [], ends=False)
    ground = ps(looping=True, playOnEnable=False, duration=1.0, startLifetime=[0.6, 1.0], startSpeed=[1.0, 3.0],
                startSize=[1.4, 2.6], startColor=[[0, "#ffffff"], [1, "#ffc890"]], rateOverTime=60, shape="box",
                boxSize=[5, 0.6], gravityModifier=-0.3, drag=0.6, simulationSpace="world",
                sprite=TEX + "FlameTongue", blend="alpha", startRotation=[-15, 15], maxParticles=200,
                sizeOverLifetime=[[0, 0.4], [0.3, 1.0], [1, 0.3]],
                colorOverLifetime=[[0, "#ffffff00"], [0.1, "#ffffffff"], [0.6, "#ff9050e0"], [1, "#90281000"]])
    kids = [node("smoke", smoke(0, 1.0, [1.6, 2.6], [1.0, 2.0], [1.6, 2.4], BLACK, gravity=-0.15, drag=0.6,
                                grow=2.4, shape="box", box=(5, 0.6), rate=10, duration=1.0, space="world",
                                alpha=[[0, "#ffffff00"], [0.2, "#ffffff70"], [1, "#ffffff00"]])
                 | {"looping": True, "playOnEnable": False}, 0.01)]
    effect("DragonBurnGround", ground, kids, ends=False)

# ---- the tornado's two systems (children of "Object/Tornado", emission switched by code) ----

TORNADO_DUST = [[0, "#857a6c"], [0.5, "#9c917f"], [1, "#b5ab99"]]

def tornado_effects():
    # The funnel: dust puffs rising from a narrow foot and growing, so the column widens
    # to about 14 across at its 45-unit top; they spin to read as a swirl.
    funnel = ps(looping=True, duration=1.0, startLifetime=[2.6, 3.1], startSpeed=[13, 16], startSize=[1.6, 2.4],
                startColor=TORNADO_DUST, rateOverTime=80, shape="cone", radius=0.5, angle=11, drag=0.05,
                sprite=TEX + "SmokePuff", blend="alpha", startRotation=[0, 360], angularVelocity=[-220, 220],
                maxParticles=400, sizeOverLifetime=[[0, 0.3], [0.5, 2.0], [1, 4.4]],
                colorOverLifetime=[[0, "#ffffff00"], [0.1, "#ffffffe0"], [0.75, "#ffffffb0"], [1, "#ffffff00"]])
    FILES["TornadoFunnel.json"] = compact({"name": "TornadoFunnel", "components": [funnel]}) + "\n"
    # Debris flung round the funnel: dark chips and planks, spinning fast.
    debris_ps = ps(looping=True, duration=1.0, startLifetime=[1.8, 2.6], startSpeed=[9, 17], startSize=[0.3, 0.8],
                   startColor=[[0, "#c8beb0"], [1, "#7a6e60"]], rateOverTime=26, shape="cone", radius=2.5, angle=22,
                   gravityModifier=0.25, drag=0.2, sprite=TEX + "DebrisSheet", sheetColumns=2, sheetRows=2,
                   sheetRandomFrame=True, blend="alpha", startRotation=[0, 360], angularVelocity=[-900, 900],
                   maxParticles=200, colorOverLifetime=FADE)
    FILES["TornadoDebris.json"] = compact({"name": "TornadoDebris", "components": [debris_ps]}) + "\n"

# ---- the volcano, its lava blocks and their splash ----

LAVA = [[0, "#fff2c0"], [0.5, "#ffb040"], [1, "#ff6a1a"]]
LAVA_FADE = [[0, "#ffffffff"], [0.5, "#ffb070f0"], [0.8, "#a0301cc0"], [1, "#40201800"]]

def volcano_effects():
    # Children of "Object/Volcano", played by the volcano itself (no playOnEnable).
    idle = dict(playOnEnable=False)
    # The eruption: a flash, a column of fire and dark smoke, and a spray of lava drops.
    erupt = ps(duration=0.6, startLifetime=[0.35, 0.5], startSpeed=0, startSize=[9, 12], startColor="#ffd890",
               bursts=burst(2), shape="point", sprite=TEX + "Flash", blend="additive", **idle,
               colorOverLifetime=[[0, "#ffffffff"], [1, "#ffffff00"]])
    kids = [node("fireColumn", ps(duration=1.2, startLifetime=[1.2, 1.8], startSpeed=[18, 34], startSize=[2.5, 4.5],
                                  startColor=LAVA, rateOverTime=70, shape="cone", radius=2.0, angle=14,
                                  gravityModifier=0.5, drag=0.8, sprite=TEX + "Fireball", blend="additive",
                                  startRotation=[0, 360], angularVelocity=[-90, 90], **idle,
                                  sizeOverLifetime=[[0, 0.6], [0.4, 1.0], [1, 1.6]], colorOverLifetime=LAVA_FADE),
                 -0.01),
            node("smokeColumn", ps(duration=2.5, startLifetime=[3.0, 4.0], startSpeed=[10, 18], startSize=[4, 7],
                                   startColor=[[0, "#2e2a28"], [1, "#4a4440"]], rateOverTime=30, shape="cone",
                                   radius=2.5, angle=16, gravityModifier=-0.05, drag=0.7, sprite=TEX + "SmokePuff",
                                   blend="alpha", startRotation=[0, 360], angularVelocity=[-20, 20], **idle,
                                   sizeOverLifetime=[[0, 0.5], [1, 2.4]], colorOverLifetime=SMOKE_ALPHA), 0.02),
            node("drops", ps(duration=1.0, startLifetime=[1.6, 2.4], startSpeed=[16, 30], startSize=[0.3, 0.6],
                             startColor=LAVA, rateOverTime=60, shape="cone", radius=1.5, angle=35,
                             gravityModifier=1.0, sprite=TEX + "Ember", blend="additive", **idle,
                             colorOverLifetime=[[0, "#ffffffff"], [0.7, "#ffa050ff"], [1, "#a0301000"]]), -0.02)]
    FILES["VolcanoEruption.json"] = compact({"name": "VolcanoEruption", "components": [erupt], "children": kids}) + "\n"
    # A puff of fire and embers where each lava block leaves the crater.
    spawn = ps(duration=0.3, startLifetime=[0.3, 0.5], startSpeed=[2, 5], startSize=[1.2, 2.0], startColor=LAVA,
               bursts=burst(6), shape="circle", radius=0.6, drag=2.0, sprite=TEX + "Fireball", blend="additive",
               startRotation=[0, 360], **idle, sizeOverLifetime=[[0, 0.6], [1, 1.3]], colorOverLifetime=LAVA_FADE)
    spawn_kids = [node("embers", sparks(10, [4, 9], [0.4, 0.8], gravity=0.8,
                                        color=[[0, "#fff0b0"], [1, "#ff8030"]]) | idle, -0.01)]
    FILES["VolcanoSpawn.json"] = compact({"name": "VolcanoSpawn", "components": [spawn], "children": spawn_kids}) + "\n"
    # The crater boiling after the eruption: glow, bubbling fire and thin smoke.
    boil = ps(looping=True, duration=1.0, startLifetime=[0.6, 1.0], startSpeed=[0.5, 2.0], startSize=[1.5, 2.6],
              startColor=LAVA, rateOverTime=18, shape="box", boxSize=[6, 0.6], gravityModifier=-0.2,
              sprite=TEX + "Fireball", blend="additive", startRotation=[0, 360], **idle,
              sizeOverLifetime=[[0, 0.4], [0.4, 1.0], [1, 0.5]], colorOverLifetime=LAVA_FADE)
    boil_kids = [node("glow", ps(looping=True, duration=1.0, startLifetime=[0.5, 0.8], startSpeed=0, startSize=[7, 9],
                                 startColor="#ff8a30", rateOverTime=4, shape="point", sprite=TEX + "Flash",
                                 blend="additive", **idle,
                                 colorOverLifetime=[[0, "#ffffff00"], [0.4, "#ffffff90"], [1, "#ffffff00"]]), 0.01),
                 node("smoke", smoke(0, 1.0, [2.0, 3.5], [2, 4], [2.0, 3.0], [[0, "#3a3432"], [1, "#5a524c"]],
                                     gravity=-0.1, drag=0.5, grow=2.2, shape="box", box=(5, 0.5), rate=5,
                                     duration=1.0) | {"looping": True} | idle, 0.02)]
    FILES["VolcanoLavaBoiling.json"] = compact({"name": "VolcanoLavaBoiling", "components": [boil],
                                                "children": boil_kids}) + "\n"
    # The trail of a flying lava block: left behind in the world, fading in half a second.
    trail = ps(looping=True, duration=1.0, startLifetime=[0.35, 0.55], startSpeed=[0.2, 0.8], startSize=[0.7, 1.1],
               startColor=LAVA, rateOverTime=40, shape="circle", radius=0.3, randomDirection=True,
               simulationSpace="world", sprite=TEX + "Fireball", blend="additive", startRotation=[0, 360], **idle,
               sizeOverLifetime=[[0, 1.0], [1, 0.3]], colorOverLifetime=LAVA_FADE)
    trail_kids = [node("smoke", smoke(0, 0.3, [0.6, 1.0], [0.2, 0.6], [0.7, 1.0], [[0, "#3a3432"], [1, "#5a524c"]],
                                      gravity=-0.1, drag=0.5, grow=2.0, shape="circle", rate=14, duration=1.0,
                                      space="world") | {"looping": True} | idle, 0.01)]
    FILES["LavaFireTrail.json"] = compact({"name": "LavaFireTrail", "components": [trail], "children": trail_kids}) + "\n"

def lava_splash(name):
    # Roughly symmetric, so that the turn by the hit angle does not matter; about 10 across.
    root = flash(4.5, life=0.2, color="#ffcf80")
    kids = [node("splash", fire_body(14, 0.8, [1.6, 2.6], [3, 7], [0.5, 0.8], dark="#2a2220",
                                     tint=[[0, "#ffe0a0"], [1, "#ff9040"]]), Z_BODY),
            node("core", fire_core(8, 0.5, [1.4, 2.2], [1, 3], [0.25, 0.4]), Z_CORE),
            node("smoke", smoke(8, 1.0, [2.0, 3.0], [0.8, 2.0], [1.2, 1.7], BLACK, delay=0.1), Z_SMOKE),
            node("embers", sparks(30, [6, 13], [0.5, 1.0], size=(0.16, 0.32), gravity=1.2,
                                  color=[[0, "#fff0b0"], [1, "#ff7020"]]), Z_SPARK)]
    effect(name, root, kids)

# ---- thunder: the bolt and its strike flash; ice: the spark of a column ----

def thunder_effects():
    # The bolt: one particle drawn from the root along local +y, 5 x its start size long;
    # the skill sets that size (0.2 x the strike distance) and plays it.
    bolt = ps(duration=0.3, startLifetime=0.3, startSpeed=0, startSize=1, startColor="#e8f2ff", bursts=burst(1),
              shape="point", sprite=TEX + "LightningBolt", blend="additive", playOnEnable=False, lengthScale=5,
              pivotY=0, alignWithNode=True, scaleWithNode=False,
              colorOverLifetime=[[0, "#ffffffff"], [0.25, "#ffffff60"], [0.4, "#ffffffff"], [1, "#ffffff00"]])
    kids = [node("spark", ps(duration=0.3, startLifetime=[0.15, 0.25], startSpeed=0, startSize=[1.6, 2.2],
                             startColor="#bcd8ff", bursts=burst(1), shape="point", sprite=TEX + "Flash",
                             blend="additive", playOnEnable=False,
                             colorOverLifetime=[[0, "#ffffffff"], [1, "#ffffff00"]]), -0.01)]
    effect("ThunderEffect", bolt, kids)
    for name, tint, spark in (("ThunderExplodeBlue", "#d8e8ff", [[0, "#ffffff"], [1, "#9cc4ff"]]),
                              ("ThunderExplodeYellow", "#fff4c8", [[0, "#ffffff"], [1, "#ffe080"]])):
        root = flash(6.0, life=0.22, color=tint)
        flash_kids = [node("ring", ring(6.0, life=0.3, color=tint), Z_RING),
                      node("sparks", sparks(28, [6, 14], [0.25, 0.55], size=(0.08, 0.16), gravity=0.6, drag=1.2,
                                            color=spark), Z_SPARK),
                      node("smoke", smoke(5, 0.6, [1.2, 1.8], [0.4, 1.2], [0.8, 1.2], LIGHT, delay=0.05), Z_SMOKE)]
        effect(name, root, flash_kids)

def ice_spark_effect():
    root = ps(duration=0.3, startLifetime=[0.5, 0.9], startSpeed=[4, 10], startSize=[0.25, 0.6],
              startColor=[[0, "#ffffff"], [1, "#b8e4ff"]], bursts=burst(22), shape="cone", angle=60, radius=1.0,
              gravityModifier=1.4, sprite=TEX + "IceShard", blend="alpha", startRotation=[0, 360],
              angularVelocity=[-540, 540], colorOverLifetime=FADE)
    kids = [node("mist", smoke(8, 1.2, [1.4, 2.4], [0.6, 1.6], [0.8, 1.3], [[0, "#e8f6ff"], [1, "#c4e2f4"]],
                               gravity=-0.02, drag=2.0, grow=1.8), Z_SMOKE),
            node("glint", flash(3.0, life=0.15, color="#e8f8ff"), Z_CORE)]
    effect("IceSpark", root, kids)

for i in range(1, 10):
    random_explode(i)
cluster_effect()
atom_effect()
dust_effect("DirtFromBuildingBreak1", DUST_GREY, 0.5, 12, [1.3, 2.1], [0.6, 1.8], [1.0, 1.5], 6,
            (0.1, 0.22), [2, 5])
dust_effect("DirtFromBuildingBreak2", DUST_BROWN, 0.5, 12, [1.3, 2.1], [0.6, 1.8], [1.0, 1.5], 5,
            (0.1, 0.2), [2, 5])
dust_effect("DirtFromBuildingBreak3", DUST_GREY, 1.2, 18, [2.4, 3.8], [1.0, 3.0], [1.4, 2.0], 14,
            (0.2, 0.45), [3, 7])
through_effect()
bullet_hit_effect()
fire_burn_effect()
fire_skill_effect()
petro_effect()
k300p_effect()
vines_effect()
dragon_effects()
tornado_effects()
volcano_effects()
lava_splash("LavaBlockEffect")
lava_splash("LavaBlockHitEffect")  # never requested; keeps the catalogue complete
thunder_effects()
ice_spark_effect()

# ---- the mothership's lasers: magenta blasts and burning sparks at the beam ----

MAGENTA = [[0, "#ffffff"], [1, "#ff8cf4"]]
MAGENTA_FADE = [[0, "#ffffffff"], [0.4, "#ff7df2e0"], [1, "#b0109c00"]]

def toilet_laser_explode_effect():
    # About 6 across (blast radius 3).
    root = flash(5.0, life=0.2, color="#ffd8fb")
    kids = [node("smoke", smoke(8, 0.6, [1.2, 1.8], [0.8, 1.8], [0.7, 1.1], [[0, "#4a3050"], [1, "#6a4a72"]],
                                 delay=0.03), Z_SMOKE),
            node("core", fire_core(7, 0.4, [1.0, 1.6], [1.0, 2.4], [0.2, 0.32], color=MAGENTA), Z_CORE),
            node("sparks", sparks(26, [5, 10], [0.25, 0.5], color=MAGENTA, drag=1.4) |
                 {"colorOverLifetime": MAGENTA_FADE}, Z_SPARK),
            node("ring", ring(6.0, life=0.28, color="#ffb0f6"), Z_RING)]
    effect("ToiletLaserExplode", root, kids)

def toilet_laser_burning_effect():
    root = sparks(18, [2, 6], [0.35, 0.7], size=(0.12, 0.24), gravity=0.6, color=MAGENTA) | {
        "colorOverLifetime": MAGENTA_FADE}
    kids = [node("glow", flash(2.2, life=0.35, color="#ff9cf6"), Z_CORE),
            node("scorch", smoke(5, 0.4, [0.8, 1.3], [0.4, 1.0], [0.8, 1.2], BLACK, gravity=-0.1), Z_SMOKE)]
    effect("ToiletLaserBurning", root, kids)

toilet_laser_explode_effect()
toilet_laser_burning_effect()

# ---- the laser sword: cyan sparks sprayed back along the stroke (local +y) ----

CYAN = [[0, "#ffffff"], [1, "#7ff4ff"]]
CYAN_FADE = [[0, "#ffffffff"], [0.5, "#7ff4ffe0"], [1, "#1a9cff00"]]

def laser_sword_spark_effect():
    root = sparks(28, [6, 14], [0.2, 0.45], size=(0.1, 0.22), gravity=0.5, drag=1.6, color=CYAN, shape="cone",
                  angle=35, rot=0) | {"colorOverLifetime": CYAN_FADE}
    kids = [node("flash", flash(1.8, life=0.14, color="#c8fbff"), Z_CORE)]
    effect("LaserSwordSpark", root, kids)

laser_sword_spark_effect()
# ---- particle children of the military actors (played and stopped by their owners) ----

def rpg_back_blast():
    # The launcher's back-blast: a puff of grey smoke and a short flash out of the tube's rear
    # (local -x), played once per rocket.
    root = smoke(10, 0.15, [0.5, 0.9], [2.5, 5.0], [0.6, 1.0], LIGHT, shape="cone", angle=18, rot=180,
                 gravity=-0.05, drag=3.0, grow=2.2, space="world")
    root["playOnEnable"] = False
    blast = flash(1.2, life=0.12, color="#ffd890")
    blast["playOnEnable"] = False
    effect("RpgBackBlast", root, [node("flash", blast, -0.01)], ends=False)

def rpg_smoke_trail():
    # The rocket's trail: world-space smoke left behind while it flies; finite lifetime, so
    # the rocket can wait for it to fade.
    root = smoke(0, 0.05, [0.25, 0.45], [0.0, 0.3], [0.5, 0.8], LIGHT, gravity=-0.02, drag=1.0, grow=2.6,
                 rate=90, duration=1.0, space="world")
    root["looping"] = True
    root["playOnEnable"] = False
    root["maxParticles"] = 120
    glow = ps(looping=True, playOnEnable=False, duration=1.0, startLifetime=[0.05, 0.09], startSpeed=0,
              startSize=[0.35, 0.5], startColor="#ffb040", rateOverTime=60, shape="point",
              simulationSpace="world", sprite=TEX + "Flash", blend="additive",
              colorOverLifetime=[[0, "#ffffffff"], [1, "#ffffff00"]])
    effect("RpgSmokeTrail", root, [node("motor", glow, -0.01)], ends=False)

def cruise_fire_trail():
    # The missile's exhaust: a hot flame at the tail and a thin white vapour trail.
    root = ps(looping=True, playOnEnable=True, duration=1.0, startLifetime=[0.08, 0.14], startSpeed=[1, 2],
              startSize=[0.35, 0.55], startColor=[[0, "#fff4d0"], [1, "#ffb050"]], rateOverTime=80,
              shape="cone", angle=8, shapeRotation=180, simulationSpace="world", sprite=TEX + "FlameTongue",
              blend="additive", maxParticles=40,
              colorOverLifetime=[[0, "#ffffffff"], [1, "#ff602000"]])
    vapour = smoke(0, 0.03, [0.2, 0.35], [0.0, 0.2], [0.6, 1.0], LIGHT, gravity=0.0, drag=1.0, grow=3.0,
                   rate=70, duration=1.0, space="world")
    vapour["looping"] = True
    vapour["maxParticles"] = 90
    effect("CruiseFireTrail", root, [node("vapour", vapour, 0.01)], ends=False)

def a10_muzzle():
    # The jet's cannon flash, played at every shot: a hot star and a wisp of gun smoke.
    root = flash(0.9, life=0.06, color="#ffe6a0")
    root["playOnEnable"] = False
    puff = smoke(2, 0.05, [0.25, 0.4], [0.5, 1.2], [0.25, 0.4], LIGHT, shape="cone", angle=15, gravity=0.0,
                 grow=2.0, space="world")
    puff["playOnEnable"] = False
    effect("A10Muzzle", root, [node("smoke", puff, 0.01)], ends=False)

def tank_hit_effect():
    # A tank shell hitting: a flash, a spray of dirt and chips, a puff of smoke, about 5 across.
    root = flash(2.6, life=0.16, color="#fff0c0")
    kids = [node("core", fire_core(6, 0.3, [0.8, 1.3], [1.0, 2.5], [0.2, 0.35]), Z_CORE),
            node("smoke", smoke(7, 0.5, [1.2, 2.0], [0.6, 1.6], [0.9, 1.4], GREY, grow=1.9), Z_SMOKE),
            node("dirt", debris(12, [4, 8], [0.5, 0.9], size=(0.1, 0.25), tint=[[0, "#a08a70"], [1, "#6e5c48"]]),
                 Z_DEBRIS),
            node("sparks", sparks(8, [5, 9], [0.2, 0.4], size=(0.08, 0.16)), Z_SPARK)]
    effect("TankHitEffect", root, kids)

def tank_reflect_effect():
    # A ricochet shell striking: a burst of sparks and a small flash.
    root = flash(1.2, life=0.1, color="#ffe6a0")
    kids = [node("sparks", sparks(14, [6, 11], [0.2, 0.45], size=(0.06, 0.14), gravity=1.2), Z_SPARK),
            node("puff", smoke(3, 0.2, [0.5, 0.8], [0.4, 1.0], [0.5, 0.8], LIGHT), Z_SMOKE)]
    effect("TankReflectEffect", root, kids)

def tank_gun_fire(name, size, smoke_count):
    # Muzzle flash of the tank's guns, played by the tank at every shot (along local +x).
    root = flash(size, life=0.07, color="#ffe8b0")
    root["playOnEnable"] = False
    puff = smoke(smoke_count, 0.1, [0.4 * size, 0.7 * size], [1.0, 2.5], [0.4, 0.8], LIGHT, shape="cone",
                 angle=20, gravity=-0.03, grow=2.2, space="world")
    puff["playOnEnable"] = False
    effect(name, root, [node("smoke", puff, 0.01)], ends=False)

tank_hit_effect()
tank_reflect_effect()
tank_gun_fire("TankCannonFire", 2.0, 6)
tank_gun_fire("TankMachineGunFire", 0.6, 1)
rpg_back_blast()
a10_muzzle()
rpg_smoke_trail()
cruise_fire_trail()

# ---- the meteorite's burst: about 12 across; local -y points back up its course ----

def meteo_effect():
    root = flash(14, life=0.3, color="#fff2d0")
    kids = [node("smoke", smoke(26, 2.4, [4.0, 6.0], [1.5, 3.5], [1.6, 2.3], BLACK, delay=0.05,
                                gravity=-0.05, drag=1.6, grow=1.8), Z_SMOKE),
            node("fireball", fire_body(22, 2.0, [3.4, 5.2], [1.5, 4.5], [0.6, 1.0], dark="#3a2a22"), Z_BODY),
            node("rocks", debris(30, [10, 24], [1.0, 1.8], size=(0.3, 0.8), gravity=1.5, radius=1.2,
                                 shape="cone", angle=55, rot=180), Z_DEBRIS),
            node("core", fire_core(14, 1.4, [3.0, 4.6], [1.0, 3.5], [0.3, 0.55]), Z_CORE),
            node("sparks", sparks(50, [10, 22], [0.5, 1.1], size=(0.25, 0.45), drag=1.0, radius=1.0), Z_SPARK),
            node("ring", ring(16, life=0.45), Z_RING)]
    effect("MeteoParentExplodeEffect", root, kids)

meteo_effect()

def meteo_rock_bursts():
    # Played with the burst's fire: the rock itself flying apart, glowing shards thrown on
    # along the course (local +y) and a cloud of its dust, about 10 across.
    rock = [[0, "#ffd9a0"], [1, "#c0703a"]]
    root = debris(26, [12, 26], [0.9, 1.6], size=(0.35, 0.9), gravity=1.4, radius=1.0, shape="cone", angle=40,
                  tint=[[0, "#8a5a3c"], [1, "#5a4034"]])
    kids = [node("dust", smoke(12, 1.6, [2.6, 4.0], [2.0, 5.0], [1.2, 1.8], BROWN, gravity=-0.03, drag=2.0,
                               grow=1.9, shape="cone", angle=60), Z_SMOKE),
            node("shards", sparks(30, [14, 28], [0.6, 1.2], size=(0.2, 0.4), gravity=1.1, drag=0.6, radius=0.8,
                                  color=rock, shape="cone", angle=35), Z_SPARK)]
    effect("MeteoriteBlockExplodeEffect", root, kids)
    # Each fragment's landing, beside its explosion: glowing chips and a puff of rock dust,
    # about 3 across.
    root = debris(10, [4, 9], [0.5, 0.9], size=(0.12, 0.3), gravity=1.6, radius=0.3,
                  tint=[[0, "#8a5a3c"], [1, "#5a4034"]])
    kids = [node("dust", smoke(4, 0.4, [0.9, 1.4], [0.6, 1.6], [0.7, 1.1], BROWN, gravity=-0.04, grow=1.7),
                 Z_SMOKE),
            node("chips", sparks(12, [5, 10], [0.35, 0.7], size=(0.1, 0.2), gravity=1.2, radius=0.3, color=rock),
                 Z_SPARK)]
    effect("MeteoriteBlockChildrenExplodeEffect", root, kids)

meteo_rock_bursts()

# ---- the black hole: a wisp drawn into the core (local +x points away from it) and the collapse ----

def black_hole_effects():
    wisp = ps(duration=0.3, startLifetime=[0.3, 0.5], startSpeed=[-9, -6], startSize=[0.4, 0.8],
              startColor=[[0, "#c080ff"], [1, "#ff90d0"]], bursts=burst(10), shape="cone", radius=0.4,
              angle=20, shapeRotation=-90, sprite=TEX + "Spark", blend="additive",
              sizeOverLifetime=[[0, 1.0], [1, 0.2]],
              colorOverLifetime=[[0, "#ffffffff"], [0.6, "#ffffffa0"], [1, "#ffffff00"]])
    effect("BlackHoleSuck", wisp, [node("dust", smoke(4, 0.3, [0.6, 1.0], [-3, -1.5], [0.3, 0.5], BLACK,
                                                      gravity=0, drag=0.5, grow=0.4), Z_SMOKE)])
    root = flash(16, life=0.35, color="#e8d0ff")
    kids = [node("ring", ring(24, life=0.6, color="#c890ff"), Z_RING),
            node("ringB", ring(16, life=0.5, color="#ffd0a0", delay=0.08), Z_RING),
            node("sparks", sparks(60, [12, 26], [0.5, 1.0], size=(0.3, 0.5), gravity=0, drag=1.2, radius=1.5,
                                  color=[[0, "#e0c0ff"], [1, "#ffc0e0"]]), Z_SPARK),
            node("smoke", smoke(20, 2.0, [3.0, 4.6], [2.0, 5.0], [1.2, 1.8], [[0, "#2a1c40"], [1, "#44305e"]],
                                delay=0.04, gravity=0, drag=1.8, grow=1.8), Z_SMOKE)]
    effect("BlackHoleExplodeEffect", root, kids)

black_hole_effects()
# ---- people ----

def blood_effect():
    # A hit on a person: a dark red puff and droplets that fall.
    root = smoke(3, 0.1, [0.3, 0.55], [0.3, 0.9], [0.35, 0.6], [[0, "#7a0c0c"], [1, "#a01818"]], gravity=0.05,
                 drag=2.5, grow=1.4)
    kids = [node("drops", sparks(14, [1.5, 4.0], [0.45, 0.8], size=(0.08, 0.16), gravity=1.4, drag=0.3,
                                 color=[[0, "#b01010"], [1, "#6e0808"]]), Z_SPARK)]
    effect("HumanBloodEffect", root, kids)

blood_effect()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=OUT)
    ap.add_argument("--check", action="store_true", help="report files that differ, write nothing")
    args = ap.parse_args()
    if args.check:
        differ = generated.stale_files(args.out, FILES)
        print("%d effects checked, %d differ" % (len(FILES), len(differ)))
        for p in differ:
            print("differs: %s" % p, file=sys.stderr)
        return 1 if differ else 0
    generated.write_files(args.out, FILES)
    print("wrote", len(FILES), "effects to", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
