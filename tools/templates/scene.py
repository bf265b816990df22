"""The ground and the background of the play scene.

Ground: the root carries the static body that holds every block jointed to
the ground (GroundLayer) and the dig singleton (DigInGround); its child
"mainSprite" is the diggable picture: the tiled street segment, the
destructible sprite that cuts holes into it, and the edge collider that
follows the holes; its child "backEarth" is the same picture, darker, uncut and
behind the world, which a crater shows. The surface (the top edge) is at
y = -30.88.

Background: sky, drifting clouds at three depths (CloudSky, laid out anew for
each map) and two skyline strips, on the
"Background" and "BackgroundBuilding" sorting layers behind everything, with
no colliders.
"""

from nodes import component, node

GROUND_Y = -30.88
# Maps span about x -215 ... 215; the borders sit up to a quarter of the
# camera's half view width (about 71) beyond the outermost blocks, and the
# widest view (half height 45, half width 80) may look past them.
GROUND_WIDTH = 800.0
GROUND_DEPTH = 40.0
GROUND_TILE = (20.0, 12.0)
GROUND_FILL = "#5d5a55"   # the rock at the bottom of the ground tile
GROUND_SORT = ("Foreground", 0)  # in front of what rises out of it (volcano, worm, ice)
BACK_EARTH_SORT = ("BackgroundBuilding", 10)  # in front of the skyline, behind the world
BACK_EARTH_TINT = "#6e625a"

BACKGROUND_WIDTH = 840.0
BACKGROUND_LAYER = "backGroundBuilding"  # collides with nothing


def ground():
    picture = node("mainSprite", position=(0, -GROUND_DEPTH / 2), layer="ground", tag="ground", components=[
        component("SpriteRenderer", sprite="Texture/Ground/GroundStreet", drawMode="tiled",
                  drawSize=[GROUND_WIDTH, GROUND_DEPTH], sortingLayer=GROUND_SORT[0], orderInLayer=GROUND_SORT[1]),
        component("DestructibleSprite", tileSize=list(GROUND_TILE), fillColor=GROUND_FILL, rimWidth=0.6),
        component("EdgeCollider", friction=0.8),
    ])
    # The uncut earth behind the ground, darker: a crater shows it (and the cut edge's
    # rim in front of it) instead of the sky. It is never dug (not on the dig layer) and
    # sorts behind everything that falls into a crater.
    back = node("backEarth", position=(0, -GROUND_DEPTH / 2), layer=BACKGROUND_LAYER, components=[
        component("SpriteRenderer", sprite="Texture/Ground/GroundStreet", drawMode="tiled",
                  drawSize=[GROUND_WIDTH, GROUND_DEPTH], color=BACK_EARTH_TINT, sortingLayer=BACK_EARTH_SORT[0],
                  orderInLayer=BACK_EARTH_SORT[1]),
        component("DestructibleSprite", tileSize=list(GROUND_TILE), fillColor=GROUND_FILL, rimWidth=0,
                  needsCollider=False),
    ])
    return node("Ground", position=(0, GROUND_Y), layer="ground", tag="ground", components=[
        component("Body", bodyType="static"),
        component("GroundLayer"),
        component("DigInGround", Paint="erase", Shape="", holeColor="#2a1a0fd8", digLayer=["ground"]),
    ], children=[picture, back])


def strip(name, sprite, height, scale, bottom, sort, order, shift=0.0):
    """A tiled strip across the background, its foot at y = bottom (`shift`
    moves its pattern sideways)."""
    return node(name, position=(shift, bottom + height * scale / 2), scale=[scale, scale, 1], layer=BACKGROUND_LAYER,
                components=[
        component("SpriteRenderer", sprite=sprite, drawMode="tiled", drawSize=[BACKGROUND_WIDTH / scale, height],
                  sortingLayer=sort, orderInLayer=order)])


def background():
    # The sky gradient in tiles 20 units wide (one huge quad shows seams when
    # software-rendered), 300 units tall from below the ground line.
    sky_scale = (10.0, 12.5)
    sky = node("sky", position=(0, 60), scale=[sky_scale[0], sky_scale[1], 1], layer=BACKGROUND_LAYER, components=[
        component("SpriteRenderer", sprite="Texture/Background/Sky", drawMode="tiled",
                  drawSize=[BACKGROUND_WIDTH / sky_scale[0], 24], sortingLayer="Background", orderInLayer=0)])
    return node("Background", layer=BACKGROUND_LAYER, children=[
        sky,
        node("clouds", layer=BACKGROUND_LAYER, components=[
            component("CloudSky", sprites=["Texture/Background/Cloud%d" % i for i in range(1, 5)],
                      width=BACKGROUND_WIDTH, sortingLayer="Background", orderInLayer=1)]),
        strip("skylineFar", "Texture/Background/SkylineFar", 10, 1.9, GROUND_Y - 0.5, "BackgroundBuilding", 0),
        strip("skylineNear", "Texture/Background/SkylineNear", 8, 1.35, GROUND_Y - 0.5, "BackgroundBuilding", 1),
    ])
