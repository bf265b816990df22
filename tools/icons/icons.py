"""The skill icons, one function per SkillID name, and the five category tag icons.

Every icon is drawn in a 128 x 128 box with flat fills, a dark outline and the shared
palette below, so the bar reads as one set.
"""

from svg import OUTLINE, polar, sector, star

# Palette.
RED = "#e5533d"
DARK_RED = "#a8322a"
ORANGE = "#f39c32"
YELLOW = "#f7d046"
PALE_YELLOW = "#fff1a8"
GREEN = "#5cb85c"
DARK_GREEN = "#2f7d3a"
OLIVE = "#7a8a45"
DARK_OLIVE = "#55622f"
BLUE = "#3d8fe5"
DARK_BLUE = "#2a5fa8"
CYAN = "#6fd3f2"
PALE_CYAN = "#d4f4ff"
GREY = "#9aa3ad"
LIGHT_GREY = "#c9d0d8"
DARK_GREY = "#5b636e"
WHITE = "#f4f6f8"
PURPLE = "#8e5bd6"
DARK_PURPLE = "#51307f"
BROWN = "#8b5a2b"
LIGHT_BROWN = "#b98550"
SAND = "#e9dfc4"
PINK = "#d98b84"
BLACK = "#14161c"

SKILLS = {}
TAGS = {}


def skill(fn):
    SKILLS[fn.__name__] = fn
    return fn


def tag(name):
    def wrap(fn):
        TAGS[name] = fn
        return fn
    return wrap


def flame(ic, x, y, w, h, rot=0):
    """A two-colour flame whose base centre is (x, y), pointing up before `rot`."""
    ic.group(f"rotate({rot} {x} {y})")
    ic.path(f"M{x},{y} C{x - w * 0.6},{y} {x - w * 0.55},{y - h * 0.45} {x - w * 0.1},{y - h} "
            f"C{x + w * 0.05},{y - h * 0.6} {x + w * 0.5},{y - h * 0.55} {x + w * 0.45},{y - h * 0.3} "
            f"C{x + w * 0.6},{y - h * 0.1} {x + w * 0.4},{y} {x},{y} Z", ORANGE)
    ic.path(f"M{x},{y - 2} C{x - w * 0.3},{y - 2} {x - w * 0.3},{y - h * 0.35} {x - w * 0.02},{y - h * 0.6} "
            f"C{x + w * 0.1},{y - h * 0.35} {x + w * 0.3},{y - h * 0.3} {x + w * 0.22},{y - h * 0.15} "
            f"C{x + w * 0.25},{y - 2} {x + w * 0.1},{y - 2} {x},{y - 2} Z", YELLOW, outline=False)
    ic.end()


def wheel(ic, cx, cy, r=9):
    ic.circle(cx, cy, r, BLACK)
    ic.circle(cx, cy, r * 0.42, GREY, outline=False)


# ---------------------------------------------------------------- explosives

@skill
def atomBomb(ic):
    ic.poly([(50, 30), (78, 30), (72, 42), (56, 42)], DARK_GREY)
    ic.rect(42, 12, 44, 20, GREY, rx=3)
    ic.line(64, 12, 64, 32, OUTLINE, 3)
    ic.ellipse(64, 76, 34, 38, YELLOW)
    ic.circle(64, 74, 19, BLACK, outline=False)
    for a in (0, 120, 240):
        ic.path(sector(64, 74, 5, 17, a - 30, a + 30), YELLOW, outline=False)
    ic.circle(64, 74, 3.5, YELLOW, outline=False)


@skill
def GBU_57(ic):
    ic.group("rotate(45 64 64)")
    ic.poly([(26, 54), (12, 40), (8, 46), (20, 58)], DARK_GREY)
    ic.poly([(26, 74), (12, 88), (8, 82), (20, 70)], DARK_GREY)
    ic.path("M18,54 L96,54 C108,54 120,60 122,64 C120,68 108,74 96,74 L18,74 Z", GREY)
    ic.rect(82, 55, 6, 18, YELLOW, outline=False)
    ic.line(30, 60, 76, 60, WHITE, 3, opacity=0.7)
    ic.end()


@skill
def ClusterBomb(ic):
    ic.group("rotate(-40 44 46)")
    ic.path("M14,36 L60,36 C72,36 78,42 80,46 L60,46 Z", GREY)
    ic.path("M14,56 L60,56 C72,56 78,50 80,46 L60,46 Z", LIGHT_GREY)
    ic.poly([(14, 36), (4, 28), (4, 64), (14, 56)], DARK_GREY)
    ic.end()
    for cx, cy, r in ((72, 70, 8), (92, 58, 7), (88, 86, 8), (64, 96, 7), (108, 78, 6), (104, 104, 7), (80, 112, 6)):
        ic.circle(cx, cy, r, DARK_OLIVE)
        ic.circle(cx - r * 0.3, cy - r * 0.3, r * 0.3, ORANGE, outline=False)


@skill
def C4(ic):
    ic.rect(18, 46, 92, 56, SAND, rx=6)
    ic.rect(34, 46, 10, 56, DARK_GREY, outline=False)
    ic.rect(84, 46, 10, 56, DARK_GREY, outline=False)
    ic.rect(18, 46, 92, 56, None, rx=6)
    ic.rect(48, 58, 32, 20, BLACK, rx=3)
    for x in (52, 60, 68):
        ic.rect(x, 63, 5, 10, RED, outline=False)
    ic.stroke_path("M56,58 C52,40 40,34 30,22", RED, 4)
    ic.stroke_path("M72,58 C76,40 88,34 100,24", BLUE, 4)


@skill
def rpg(ic):
    ic.group("rotate(-32 64 64)")
    ic.rect(8, 58, 66, 14, OLIVE, rx=3)
    ic.rect(30, 72, 8, 16, DARK_OLIVE, rx=2)
    ic.rect(50, 72, 7, 12, DARK_OLIVE, rx=2)
    ic.rect(40, 50, 10, 8, DARK_GREY, rx=1)
    ic.poly([(74, 60), (82, 56), (82, 74), (74, 70)], DARK_GREY)
    ic.path("M82,52 L98,52 C112,54 122,62 124,65 C122,68 112,76 98,78 L82,78 Z", DARK_OLIVE)
    ic.line(92, 56, 92, 74, OUTLINE, 3)
    ic.end()


@skill
def CruiseMissile(ic):
    ic.group("rotate(-24 64 64)")
    flame(ic, 20, 64, 18, 26, rot=-90)
    ic.poly([(56, 62), (72, 62), (60, 86), (52, 86)], DARK_GREY)
    ic.path("M20,56 L96,56 C108,56 118,60 122,64 C118,68 108,72 96,72 L20,72 Z", WHITE)
    ic.poly([(20, 56), (12, 44), (28, 44), (34, 56)], GREY)
    ic.poly([(20, 72), (12, 82), (28, 82), (34, 72)], GREY)
    ic.rect(86, 57, 5, 14, RED, outline=False)
    ic.end()


@skill
def rocketArtillery(ic):
    ic.group("rotate(-28 60 62)")
    ic.rect(20, 44, 64, 28, DARK_OLIVE, rx=3)
    for y in (51, 58, 65):
        for x in (70, 78):
            ic.circle(x, y, 3, LIGHT_GREY, width=2)
    ic.end()
    ic.group("rotate(-45 100 30)")
    flame(ic, 86, 30, 10, 16, rot=-90)
    ic.rect(86, 25, 22, 10, LIGHT_GREY, rx=4, width=3)
    ic.poly([(108, 25), (118, 30), (108, 35)], RED, width=3)
    ic.end()
    ic.rect(12, 78, 76, 14, OLIVE, rx=3)
    ic.path("M88,92 L88,66 L104,66 L116,80 L116,92 Z", OLIVE)
    ic.rect(94, 70, 12, 9, CYAN, rx=1)
    for cx in (28, 50, 102):
        wheel(ic, cx, 96)


# ---------------------------------------------------------------- nature

@skill
def Tornado(ic):
    rings = [(64, 22, 46, 10), (60, 38, 38, 9), (66, 54, 30, 8), (60, 70, 22, 7), (66, 86, 15, 6), (62, 100, 9, 5)]
    for cx, cy, rx, ry in rings:
        ic.ellipse(cx, cy, rx, ry, LIGHT_GREY)
    for cx, cy, rx, ry in rings:
        ic.path(f"M{cx - rx * 0.7},{cy + ry * 0.2} Q{cx},{cy + ry * 0.9} {cx + rx * 0.7},{cy + ry * 0.2}",
                None, outline=GREY, width=3)
    ic.path("M60,104 L64,114 L58,114 Z", GREY)
    for x, y, s in ((22, 80, 6), (104, 70, 5), (30, 104, 5), (98, 104, 6)):
        ic.rect(x, y, s, s, LIGHT_BROWN, width=3)


@skill
def Quake(ic):
    ic.rect(8, 70, 112, 44, LIGHT_BROWN, rx=4)
    ic.rect(8, 66, 112, 10, GREEN, rx=4)
    ic.poly([(56, 66), (70, 66), (62, 82), (74, 90), (58, 114), (62, 94), (50, 86), (60, 76)], BLACK)
    ic.path("M20,52 Q28,42 20,32", None, outline=DARK_GREY, width=4)
    ic.path("M32,56 Q44,40 32,24", None, outline=DARK_GREY, width=4)
    ic.path("M108,52 Q100,42 108,32", None, outline=DARK_GREY, width=4)
    ic.path("M96,56 Q84,40 96,24", None, outline=DARK_GREY, width=4)
    ic.group("rotate(14 64 40)")
    ic.rect(52, 22, 24, 30, SAND, rx=2)
    ic.rect(58, 28, 5, 6, BLUE, outline=False)
    ic.rect(66, 28, 5, 6, BLUE, outline=False)
    ic.end()


@skill
def Gozilla(ic):
    # The tsunami: a curling wave over a rising sea.
    ic.path("M6,112 L6,84 C20,58 34,30 66,18 C94,8 118,22 120,42 C110,32 92,32 86,46 C80,60 96,70 110,66 "
            "C104,84 86,100 122,96 L122,112 Z", BLUE)
    ic.path("M20,106 C30,76 44,50 68,36 C80,30 92,28 100,32 C88,36 78,48 78,60", None, outline=CYAN, width=5)
    for cx, cy, r in ((118, 40, 5), (108, 30, 5), (96, 24, 4), (84, 22, 4)):
        ic.circle(cx, cy, r, WHITE, width=3)
    ic.path("M6,112 C24,104 40,110 60,104 C80,98 100,108 122,102 L122,120 L6,120 Z", DARK_BLUE)


@skill
def Volcano(ic):
    ic.path("M86,22 C96,10 114,14 112,28 C122,30 120,44 108,42 C100,50 86,44 88,36 C78,36 78,24 86,22 Z",
            LIGHT_GREY)
    ic.poly([(6, 114), (46, 48), (82, 48), (122, 114)], BROWN)
    ic.path("M46,48 L82,48 L76,58 L70,52 L64,66 L58,54 L52,60 Z", RED)
    ic.path("M64,66 L60,84 L66,96", None, outline=ORANGE, width=5)
    for cx, cy, r in ((52, 30, 6), (72, 22, 7), (40, 16, 5), (62, 40, 5)):
        ic.circle(cx, cy, r, ORANGE)
        ic.circle(cx, cy, r * 0.45, YELLOW, outline=False)


@skill
def Thunder(ic):
    ic.path("M30,58 C14,58 12,36 30,34 C32,18 54,12 64,24 C72,12 96,14 98,32 C116,32 118,58 100,58 Z",
            LIGHT_GREY)
    ic.path("M40,58 L100,58", None, outline=GREY, width=4)
    ic.poly([(66, 50), (44, 86), (62, 86), (50, 120), (88, 74), (68, 74), (82, 50)], YELLOW)


@skill
def Ice(ic):
    ic.poly([(32, 112), (20, 60), (34, 34), (46, 60), (44, 112)], CYAN)
    ic.poly([(84, 112), (82, 52), (96, 26), (110, 52), (100, 112)], CYAN)
    ic.poly([(46, 112), (44, 40), (62, 8), (82, 40), (82, 112)], PALE_CYAN)
    ic.poly([(62, 8), (62, 112)], None, outline=CYAN, width=3)
    ic.path("M54,40 L54,96", None, outline=WHITE, width=4)
    ic.rect(10, 108, 108, 10, WHITE, rx=4)


@skill
def Fire(ic):
    ic.path("M64,120 C32,120 18,96 26,72 C30,60 38,54 40,40 C50,48 52,58 52,64 C56,46 64,28 62,8 "
            "C80,20 94,40 92,60 C98,54 100,46 98,38 C110,54 112,74 106,90 C100,108 84,120 64,120 Z", RED)
    ic.path("M64,118 C44,118 36,102 42,86 C46,76 52,72 54,62 C62,70 62,80 60,86 C68,78 74,66 74,54 "
            "C86,66 92,80 88,94 C84,108 76,118 64,118 Z", ORANGE, outline=False)
    ic.path("M64,116 C52,116 48,106 52,96 C56,88 62,86 64,78 C72,88 78,96 76,104 C74,112 70,116 64,116 Z",
            YELLOW, outline=False)


@skill
def Meteorite(ic):
    for d, c, w in (("M70,58 L118,10", ORANGE, 12), ("M58,46 L96,8", YELLOW, 7), ("M82,70 L120,34", YELLOW, 7)):
        ic.stroke_path(d, c, w)
    ic.poly([(28, 72), (46, 52), (72, 54), (86, 76), (76, 104), (50, 112), (28, 100)], LIGHT_BROWN)
    ic.circle(50, 80, 8, BROWN, width=3)
    ic.circle(68, 94, 5, BROWN, width=3)
    ic.circle(66, 68, 4, BROWN, width=3)


# ---------------------------------------------------------------- creatures

@skill
def Dragon(ic):
    ic.path("M48,58 C36,30 14,24 4,30 C18,36 22,46 22,56 C12,52 8,60 10,66 C22,62 34,66 44,72 Z", DARK_RED)
    ic.path("M40,112 C34,88 40,66 58,54 L66,40 L72,52 L84,46 L82,58 C96,58 110,64 120,72 "
            "C112,78 100,80 92,78 C98,86 96,92 88,94 C80,90 76,84 72,80 C64,88 60,100 62,112 Z", GREEN)
    ic.path("M92,78 L96,84 L100,78", None, outline=WHITE, width=3)
    ic.circle(84, 64, 6, YELLOW, width=3)
    ic.ellipse(85, 64, 1.8, 4.5, BLACK, outline=False)
    ic.poly([(66, 40), (60, 20), (72, 36)], PALE_YELLOW, width=3)
    ic.poly([(84, 46), (88, 26), (92, 48)], PALE_YELLOW, width=3)
    ic.path("M50,112 C48,96 54,80 64,70", None, outline=DARK_GREEN, width=4)
    ic.circle(112, 68, 2.5, BLACK, outline=False)


@skill
def Worm(ic):
    ic.rect(4, 100, 120, 20, BROWN, rx=4)
    pts = [(26, 104, 15), (30, 84, 14), (40, 66, 13), (54, 52, 12), (70, 44, 12)]
    for cx, cy, r in pts:
        ic.circle(cx, cy, r, PINK)
        ic.path(f"M{cx - r * 0.7},{cy + r * 0.3} Q{cx},{cy + r * 0.9} {cx + r * 0.7},{cy + r * 0.3}",
                None, outline=DARK_RED, width=2.5)
    ic.circle(90, 40, 22, PINK)
    ic.circle(96, 40, 13, DARK_RED)
    for a in range(0, 360, 45):
        x0, y0 = polar(96, 40, 13, a)
        x1, y1 = polar(96, 40, 7, a + 10)
        ic.line(x0, y0, x1, y1, WHITE, 3)
    ic.path("M10,104 C24,96 34,100 44,104", None, outline=LIGHT_BROWN, width=4)


@skill
def NutOfVines(ic):
    ic.stroke_path("M64,96 C40,80 80,60 56,44 C40,34 50,16 66,14", GREEN, 7)
    ic.stroke_path("M64,96 C90,84 78,64 98,54 C110,48 114,36 108,26", GREEN, 6)
    for cx, cy, rot in ((44, 62, -30), (82, 46, 30), (100, 70, -50), (50, 28, 20), (104, 38, 60)):
        ic.group(f"rotate({rot} {cx} {cy})")
        ic.ellipse(cx, cy, 11, 6, GREEN)
        ic.line(cx - 7, cy, cx + 7, cy, DARK_GREEN, 2)
        ic.end()
    ic.path("M48,98 C48,84 80,84 80,98 C80,112 72,120 64,122 C56,120 48,112 48,98 Z", LIGHT_BROWN)
    ic.path("M44,98 C44,88 84,88 84,98 Z", BROWN)
    ic.line(64, 88, 64, 82, OUTLINE, 4)


# ---------------------------------------------------------------- supernatural

@skill
def BlackHole(ic):
    ic.ellipse(64, 66, 58, 18, None, outline=PURPLE, width=12)
    ic.ellipse(64, 66, 58, 18, None, outline=ORANGE, width=4)
    ic.circle(64, 62, 30, BLACK)
    ic.circle(64, 62, 34, None, outline=PURPLE, width=3, opacity=0.6)
    ic.path("M6,66 C10,80 40,86 64,86 C88,86 118,80 122,66", None, outline=PURPLE, width=12)
    ic.path("M6,66 C10,80 40,86 64,86 C88,86 118,80 122,66", None, outline=ORANGE, width=4)
    for x, y in ((18, 22), (108, 20), (100, 106), (26, 104)):
        ic.poly(star(x, y, 6, 2.2, 4), PALE_YELLOW, outline=False)


@skill
def GravityEffect(ic):
    for r, op in ((54, 0.35), (42, 0.6), (30, 0.85)):
        ic.circle(64, 64, r, None, outline=PURPLE, width=4, opacity=op)
    ic.circle(64, 64, 16, DARK_PURPLE)
    ic.circle(60, 60, 5, PURPLE, outline=False)
    for a in (45, 135, 225, 315):
        x0, y0 = polar(64, 64, 58, a)
        x1, y1 = polar(64, 64, 26, a)
        ic.line(x0, y0, x1, y1, OUTLINE, 10)
        ic.line(x0, y0, x1, y1, CYAN, 4)
        hx, hy = polar(64, 64, 22, a)
        l = polar(hx, hy, 12, a + 150)
        r = polar(hx, hy, 12, a - 150)
        ic.poly([(hx, hy), l, r], CYAN, width=3)


@skill
def Teleport(ic):
    ic.ellipse(30, 66, 18, 40, PURPLE, outline=BLUE, width=8)
    ic.ellipse(30, 66, 8, 26, CYAN, outline=False)
    ic.ellipse(98, 66, 18, 40, DARK_RED, outline=ORANGE, width=8)
    ic.ellipse(98, 66, 8, 26, YELLOW, outline=False)
    ic.ellipse(30, 66, 22, 44, None)
    ic.ellipse(98, 66, 22, 44, None)
    ic.poly([(44, 58), (70, 58), (70, 48), (86, 66), (70, 84), (70, 74), (44, 74)], WHITE)


@skill
def Laser(ic):
    ic.group("rotate(45 64 64)")
    ic.rect(6, 55, 40, 18, DARK_GREY, rx=4)
    for x in (14, 22, 30):
        ic.line(x, 58, x, 70, BLACK, 3)
    ic.rect(40, 52, 8, 24, LIGHT_GREY, rx=2)
    ic.rect(48, 54, 76, 20, RED, rx=10, outline=False, opacity=0.45)
    ic.rect(48, 58, 74, 12, "#ff8a7a", rx=6, outline=DARK_RED, width=3)
    ic.rect(50, 61, 68, 6, WHITE, rx=3, outline=False)
    ic.end()


@skill
def ToiletMotherShip(ic):
    ic.poly([(44, 70), (84, 70), (112, 120), (16, 120)], "#b6f5a6", outline=False, opacity=0.55)
    ic.ellipse(64, 44, 26, 22, PALE_CYAN)
    ic.ellipse(58, 36, 8, 6, WHITE, outline=False)
    ic.ellipse(64, 60, 58, 16, LIGHT_GREY)
    ic.ellipse(64, 64, 40, 8, GREY, outline=False)
    for x in (22, 42, 64, 86, 106):
        ic.circle(x, 60 + (4 if x in (42, 86) else 0) + (2 if x in (22, 106) else 0) - 2, 4.5, YELLOW, width=3)


# ---------------------------------------------------------------- military

@skill
def A10Warthog(ic):
    ic.poly([(64, 8), (70, 20), (70, 100), (64, 108), (58, 100), (58, 20)], "#8c9a86")
    ic.path("M58,46 L8,56 L8,66 L58,62 Z", "#8c9a86")
    ic.path("M70,46 L120,56 L120,66 L70,62 Z", "#8c9a86")
    ic.path("M58,100 L34,106 L34,114 L58,110 Z", "#8c9a86")
    ic.path("M70,100 L94,106 L94,114 L70,110 Z", "#8c9a86")
    ic.ellipse(46, 82, 8, 14, DARK_GREY)
    ic.ellipse(82, 82, 8, 14, DARK_GREY)
    ic.ellipse(64, 26, 4, 8, CYAN, width=3)
    ic.line(64, 8, 64, 2, OUTLINE, 4)
    for x in (22, 36, 92, 106):
        ic.rect(x - 2, 62, 4, 10, DARK_GREY, width=2)


@skill
def C130Hercules(ic):
    ic.path("M58,10 C58,4 70,4 70,10 L72,100 L64,122 L56,100 Z", LIGHT_GREY)
    ic.path("M58,40 L6,46 L6,56 L58,56 Z", GREY)
    ic.path("M70,40 L122,46 L122,56 L70,56 Z", GREY)
    ic.path("M56,100 L34,106 L34,114 L60,112 Z", GREY)
    ic.path("M72,100 L94,106 L94,114 L68,112 Z", GREY)
    for x in (22, 42, 86, 106):
        ic.rect(x - 4, 34, 8, 18, DARK_GREY, rx=2, width=3)
        ic.ellipse(x, 32, 12, 3.5, PALE_CYAN, width=2.5)
    ic.ellipse(64, 14, 4, 4, CYAN, width=3)


@skill
def Tank(ic):
    ic.rect(58, 44, 62, 9, OLIVE, rx=2)
    ic.rect(116, 42, 8, 13, DARK_OLIVE, rx=2)
    ic.path("M30,64 C30,44 42,38 60,38 C76,38 84,46 84,64 Z", OLIVE)
    ic.rect(44, 30, 16, 8, DARK_OLIVE, rx=2)
    ic.poly([(10, 82), (22, 62), (106, 62), (118, 82)], DARK_OLIVE)
    ic.rect(8, 80, 112, 28, BLACK, rx=14)
    for cx in (24, 44, 64, 84, 104):
        ic.circle(cx, 94, 8, DARK_GREY, width=3)
        ic.circle(cx, 94, 3, GREY, outline=False)
    ic.poly(star(52, 52, 7, 3), YELLOW, outline=False)


@skill
def DroneBomb(ic):
    ic.line(18, 40, 110, 40, OUTLINE, 12)
    ic.line(18, 40, 110, 40, DARK_GREY, 5)
    for x in (18, 110):
        ic.rect(x - 4, 30, 8, 12, DARK_GREY, width=3)
        ic.ellipse(x, 28, 18, 5, PALE_CYAN, width=3, opacity=0.9)
    ic.path("M44,34 L84,34 L90,54 L38,54 Z", GREY)
    ic.circle(64, 46, 5, RED, width=3)
    ic.line(64, 54, 64, 64, OUTLINE, 4)
    ic.path("M52,72 C52,62 76,62 76,72 L76,96 C76,110 52,110 52,96 Z", DARK_OLIVE)
    ic.poly([(56, 106), (50, 118), (78, 118), (72, 106)], DARK_GREY)
    ic.rect(52, 76, 24, 5, YELLOW, outline=False)


@skill
def AH64Apache(ic):
    ic.line(10, 30, 118, 30, OUTLINE, 9)
    ic.line(10, 30, 118, 30, DARK_GREY, 3)
    ic.rect(58, 30, 8, 12, DARK_GREY, width=3)
    ic.path("M8,58 L54,60 L54,68 L8,64 Z", DARK_OLIVE)
    ic.circle(12, 58, 11, None, outline=GREY, width=3)
    ic.path("M46,54 C52,40 92,38 108,52 C118,60 116,76 100,80 L56,80 C46,78 44,66 46,54 Z", DARK_OLIVE)
    ic.path("M92,50 C102,52 110,58 110,64 L92,64 Z", CYAN, width=3)
    ic.rect(60, 80, 40, 8, OLIVE, rx=3, width=3)
    ic.line(64, 92, 96, 92, OUTLINE, 4)
    ic.line(70, 88, 68, 92, OUTLINE, 3)
    ic.line(90, 88, 92, 92, OUTLINE, 3)


@skill
def K300PBastion(ic):
    ic.group("rotate(-38 40 74)")
    for y in (52, 64, 76):
        ic.rect(14, y - 12, 84, 11, LIGHT_GREY, rx=5)
        ic.rect(88, y - 12, 10, 11, RED, rx=3, width=3)
    ic.end()
    ic.rect(10, 80, 84, 16, OLIVE, rx=3)
    ic.path("M94,100 L94,70 L110,70 L122,86 L122,100 Z", OLIVE)
    ic.rect(100, 74, 12, 9, CYAN, rx=1)
    for cx in (22, 42, 62, 108):
        wheel(ic, cx, 102)


# ---------------------------------------------------------------- category tags

@tag("Explosives")
def tag_explosives(ic):
    ic.circle(58, 74, 40, DARK_GREY)
    ic.circle(44, 60, 10, GREY, outline=False)
    ic.rect(62, 28, 22, 16, GREY, rx=3)
    ic.stroke_path("M74,28 C80,14 92,12 100,18", SAND, 5)
    ic.poly(star(104, 16, 14, 6, 8), YELLOW)
    ic.circle(104, 16, 4, WHITE, outline=False)


@tag("Nature")
def tag_nature(ic):
    ic.path("M24,110 C10,62 40,18 112,14 C116,74 84,112 24,110 Z", GREEN)
    ic.path("M24,110 C46,80 70,56 100,30", None, outline=DARK_GREEN, width=5)
    for x, y, l in ((44, 84, 18), (60, 66, 20), (78, 48, 16)):
        ic.path(f"M{x},{y} L{x + l * 0.2},{y + l}", None, outline=DARK_GREEN, width=3)
        ic.path(f"M{x},{y} L{x - l},{y - l * 0.15}", None, outline=DARK_GREEN, width=3)


@tag("Creatures")
def tag_creatures(ic):
    ic.poly([(30, 46), (18, 8), (50, 34)], PALE_YELLOW)
    ic.poly([(98, 46), (110, 8), (78, 34)], PALE_YELLOW)
    ic.path("M20,66 C20,34 108,34 108,66 C108,96 90,118 64,118 C38,118 20,96 20,66 Z", RED)
    ic.poly([(36, 62), (58, 70), (40, 78)], YELLOW, width=3)
    ic.poly([(92, 62), (70, 70), (88, 78)], YELLOW, width=3)
    ic.path("M40,94 L50,102 L58,94 L64,102 L70,94 L78,102 L88,94", None, outline=WHITE, width=4)


@tag("Supernatural")
def tag_supernatural(ic):
    ic.poly(star(64, 64, 50, 20), PURPLE)
    ic.poly(star(64, 64, 26, 10), PALE_YELLOW, outline=False)
    for x, y, r in ((20, 22, 8), (108, 24, 6), (106, 106, 8)):
        ic.poly(star(x, y, r, r * 0.38, 4), CYAN, width=2.5)


@tag("Military")
def tag_military(ic):
    ic.path("M64,8 L112,24 C112,70 94,104 64,120 C34,104 16,70 16,24 Z", OLIVE)
    ic.path("M64,18 L102,30 C102,68 88,96 64,110 Z", DARK_OLIVE, outline=False)
    ic.path("M64,8 L112,24 C112,70 94,104 64,120 C34,104 16,70 16,24 Z", None)
    ic.poly(star(64, 62, 30, 12), YELLOW)


# ---------------------------------------------------------------- bar art

def select_ring(ic):
    """The highlight of a selected tag or skill: a glowing rounded frame."""
    ic.rect(6, 6, 116, 116, None, rx=26, outline="#fff3b0", width=10, opacity=0.45)
    ic.rect(8, 8, 112, 112, None, rx=24, outline="#ffd54a", width=6)


def attack_circle(ic):
    """The red target ring shown where a finger lifted off."""
    ic.circle(64, 64, 54, None, outline="#ff3b2f", width=8)
    ic.circle(64, 64, 54, None, outline="#ffd0c8", width=2, opacity=0.8)
    ic.circle(64, 64, 30, None, outline="#ff3b2f", width=5)
    for a in (0, 90, 180, 270):
        x0, y0 = polar(64, 64, 40, a)
        x1, y1 = polar(64, 64, 62, a)
        ic.line(x0, y0, x1, y1, "#ff3b2f", 6)
    ic.circle(64, 64, 5, "#ff3b2f", outline=False)


ART = {"selectRing": select_ring, "attackCircle": attack_circle}
