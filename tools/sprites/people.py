"""Human skins: nine body-part sprites per skin, side view facing +x.

Each skin is a set of sprites "Head@k", "UpBody@k", "MidBody@k", "LowBody@k",
"UpLeg@k", "LowLeg@k", "Foot@k", "Arm@k", "Hand@k" in its family's folder (k counts
on across both families), so that loading the EBot folder, then the People
folder, puts skin k at entry k-1 of every body type. Limbs are
drawn vertical, hanging from their joint at the top edge.
"""

from svg import darken, lighten

import registry

EBOT = "Texture/Human/EBot"
PEOPLE = "Texture/Human/People"
LW = 3

SIZES = {
    "Head": (0.6, 0.65), "UpBody": (0.75, 0.55), "MidBody": (0.7, 0.45), "LowBody": (0.7, 0.4),
    "UpLeg": (0.28, 0.6), "LowLeg": (0.24, 0.55), "Foot": (0.4, 0.16), "Arm": (0.22, 0.5), "Hand": (0.2, 0.48),
}


class Look:
    def __init__(self, skin, top, bottom, shoes, hair=None, hat=None, robot=False, vest=None, belt=None,
                 coat=None, pattern=None, sleeve=None):
        self.skin, self.top, self.bottom, self.shoes = skin, top, bottom, shoes
        self.hair, self.hat, self.robot, self.vest, self.belt = hair, hat, robot, vest, belt
        self.coat, self.pattern = coat, pattern
        self.sleeve = sleeve or top


def _line(c):
    return darken(c, 0.55)


def _block(s, x, y, w, h, c, rx=8):
    """A rounded part lit from the upper left."""
    s.rect(x, y, w, h, c, rx=rx, stroke=_line(c), sw=LW)
    s.rect(x + LW, y + LW, w * 0.35, h - 2 * LW, lighten(c, 0.18), rx=rx * 0.6, op=0.7)
    s.rect(x + w * 0.72, y + LW, w * 0.28 - LW, h - 2 * LW, darken(c, 0.15), rx=rx * 0.6, op=0.6)


def head(s, rng, L):
    W, H = s.W, s.H
    if L.robot:
        _block(s, 4, 4, W - 8, H - 8, L.top, rx=22)
        s.rect(W * 0.45, H * 0.28, W * 0.5, H * 0.3, "#1c2a36", rx=10, stroke="#0d141a", sw=LW)
        s.rect(W * 0.52, H * 0.33, W * 0.3, H * 0.08, "#7fe7ff", rx=4, op=0.9)
        s.line(W * 0.3, 4, W * 0.25, -2 + 6, _line(L.top), sw=LW)
        s.circle(W * 0.3, H * 0.78, 5, "#ffcc33")
        return
    s.ellipse(W * 0.5, H * 0.52, W * 0.44, H * 0.44, L.skin, stroke=_line(L.skin), sw=LW)
    s.ellipse(W * 0.36, H * 0.42, W * 0.18, H * 0.2, lighten(L.skin, 0.2), op=0.5)
    s.circle(W * 0.74, H * 0.46, 4.5, "#222222")                      # eye
    s.path(f"M {W*0.9:.1f} {H*0.5:.1f} L {W*0.99:.1f} {H*0.62:.1f} L {W*0.88:.1f} {H*0.64:.1f} Z",
           darken(L.skin, 0.12), stroke=_line(L.skin), sw=2)            # nose
    s.line(W * 0.7, H * 0.76, W * 0.84, H * 0.74, darken(L.skin, 0.45), sw=2.5)   # mouth
    s.ellipse(W * 0.42, H * 0.55, 6, 9, darken(L.skin, 0.1), stroke=_line(L.skin), sw=2)  # ear
    if L.hair:
        s.path(f"M {W*0.08:.1f} {H*0.55:.1f} Q {W*0.05:.1f} {H*0.05:.1f} {W*0.55:.1f} {H*0.07:.1f} "
               f"Q {W*0.9:.1f} {H*0.1:.1f} {W*0.9:.1f} {H*0.3:.1f} L {W*0.3:.1f} {H*0.3:.1f} "
               f"L {W*0.22:.1f} {H*0.6:.1f} Z", L.hair, stroke=_line(L.hair), sw=LW)
    if L.hat:
        kind, c = L.hat
        if kind == "cap":
            s.path(f"M {W*0.08:.1f} {H*0.36:.1f} Q {W*0.5:.1f} {-H*0.05:.1f} {W*0.92:.1f} {H*0.34:.1f} Z",
                   c, stroke=_line(c), sw=LW)
            s.rect(W * 0.55, H * 0.3, W * 0.44, H * 0.08, darken(c, 0.2), rx=4)
        elif kind == "helmet":
            s.path(f"M {W*0.04:.1f} {H*0.4:.1f} Q {W*0.5:.1f} {-H*0.12:.1f} {W*0.96:.1f} {H*0.4:.1f} Z",
                   c, stroke=_line(c), sw=LW)
            s.rect(W * 0.02, H * 0.36, W * 0.98, H * 0.07, darken(c, 0.15), rx=3)
        elif kind == "toque":
            s.rect(W * 0.18, 2, W * 0.64, H * 0.32, c, rx=14, stroke=_line(c), sw=LW)
        elif kind == "bun":
            s.circle(W * 0.2, H * 0.16, W * 0.15, c, stroke=_line(c), sw=LW)


def torso(s, rng, L, part):
    W, H = s.W, s.H
    c = L.bottom if part == "LowBody" else L.top
    _block(s, 4, 2, W - 8, H - 4, c, rx=14)
    if L.robot:
        if part == "UpBody":
            s.rect(W * 0.45, H * 0.25, W * 0.35, H * 0.4, "#1c2a36", rx=6)
            s.circle(W * 0.62, H * 0.45, 6, "#7fe7ff")
        else:
            for i in range(3):
                s.line(W * 0.2, H * (0.3 + 0.2 * i), W * 0.8, H * (0.3 + 0.2 * i), _line(c), sw=2.5)
        return
    if part != "LowBody":
        if L.coat:
            s.rect(W * 0.62, 2, W * 0.3, H - 4, L.coat, rx=8, stroke=_line(L.coat), sw=2)
        if L.vest:
            s.rect(W * 0.2, 2, W * 0.62, H - 4, L.vest, rx=8, stroke=_line(L.vest), sw=2)
            s.rect(W * 0.2, H * 0.55, W * 0.62, H * 0.12, "#e8e8e8", op=0.9)
        if L.pattern:
            for i in range(4):
                s.circle(W * (0.25 + 0.17 * i), H * (0.35 + 0.25 * (i % 2)), 6, L.pattern, op=0.9)
        if part == "UpBody":
            s.path(f"M {W*0.62:.1f} 2 L {W*0.78:.1f} {H*0.35:.1f} L {W*0.9:.1f} 2 Z", lighten(c, 0.45), op=0.8)
    if L.belt and part == "LowBody":
        s.rect(6, 4, W - 12, H * 0.2, L.belt, rx=4)


def limb(s, rng, L, part):
    W, H = s.W, s.H
    c = {"UpLeg": L.bottom, "LowLeg": L.bottom, "Arm": L.sleeve, "Hand": L.sleeve}[part]
    _block(s, 3, 2, W - 6, H - 4, c, rx=W * 0.4)
    if part == "Hand":
        s.circle(W * 0.5, H - W * 0.45, W * 0.38, L.skin if not L.robot else "#3a4652",
                 stroke=_line(L.skin if not L.robot else "#3a4652"), sw=LW)
    if part == "LowLeg" and L.robot:
        s.rect(W * 0.2, H * 0.4, W * 0.6, H * 0.12, "#1c2a36", rx=3)


def foot(s, rng, L):
    W, H = s.W, s.H
    _block(s, 2, 2, W - 4, H - 4, L.shoes, rx=H * 0.4)
    s.rect(4, H * 0.7, W - 8, H * 0.22, darken(L.shoes, 0.35), rx=3)


def draw(s, rng, L, part):
    if part == "Head":
        head(s, rng, L)
    elif part in ("UpBody", "MidBody", "LowBody"):
        torso(s, rng, L, part)
    elif part == "Foot":
        foot(s, rng, L)
    else:
        limb(s, rng, L, part)


SKINS = [
    (EBOT, Look("#c9d1d9", "#aeb8c2", "#8e98a3", "#5b6570", robot=True)),           # silver
    (EBOT, Look("#f0a04b", "#e8862a", "#b9641b", "#5b3a1e", robot=True)),           # orange
    (EBOT, Look("#3fb6a8", "#2c9c90", "#1f7a70", "#224a46", robot=True)),           # teal
    (PEOPLE, Look("#f1c7a0", "#f4f4f0", "#3a4660", "#2b2b2b", hair="#4a3222", belt="#222222", sleeve="#f4f4f0")),  # office
    (PEOPLE, Look("#d9a57a", "#4f6fa8", "#4a5a6a", "#6b4a2a", hat=("helmet", "#f2c230"), vest="#ff8a1f")),  # builder
    (PEOPLE, Look("#e8b48e", "#2f4a8a", "#1f2f55", "#141414", hat=("cap", "#1f2f55"), belt="#141414")),  # police
    (PEOPLE, Look("#c98e66", "#b5382c", "#3b3b3b", "#1e1e1e", hat=("helmet", "#c62d20"), vest="#e8d84a")),  # firefighter
    (PEOPLE, Look("#f3d2b3", "#8fc4c8", "#5e7f8a", "#e8e8e8", hair="#7a5230", coat="#fafafa")),  # doctor
    (PEOPLE, Look("#e2b08a", "#fafafa", "#2d2d2d", "#2d2d2d", hat=("toque", "#ffffff"))),  # chef
    (PEOPLE, Look("#f0c096", "#e8494f", "#d8c59a", "#8a5a32", hair="#2f2218", pattern="#ffe066")),  # tourist
    (PEOPLE, Look("#f2cfb4", "#8b5e9b", "#5d4a6a", "#4a3a30", hair="#dcdcdc", hat=("bun", "#dcdcdc"))),  # grandmother
]


def _register():
    for k, (folder, look) in enumerate(SKINS, 1):
        for part, (w, h) in SIZES.items():
            registry.add(folder, f"{part}@{k}", w, h, draw, look, part)


_register()
