"""The material table: one row per material, the values every block template
of that material gets unless its kind overrides `health`.

Break limits are multiples of the block's own weight W = mass * g (mass =
density * drawn width * drawn height, unscaled) and of W * L, L the block's
longer side. They are the multiples the map generator's load check assumes
(tools/maps/kinds.py), so a map that passes that check also stands with these
templates.

Order of strength: glass < wood < brick < stone < concrete, steel never loses
health (only `SteelCanBrockenNode` blocks can, and only sometimes).
"""

GRAVITY = 9.81


class Material:
    def __init__(self, name, health, density, friction, force, torque, dust):
        self.name = name
        self.health = health      # default maxHealth
        self.density = density    # mass per unit of drawn area
        self.friction = friction
        self.force = force        # joint break force / W
        self.torque = torque      # joint break torque / (W * L)
        self.dust = dust          # colour of the broken pieces' dust trail

    def mass(self, w, h):
        return self.density * w * h

    def break_force(self, w, h):
        return self.force * self.mass(w, h) * GRAVITY

    def break_torque(self, w, h):
        return self.torque * self.mass(w, h) * GRAVITY * max(w, h)


MATERIALS = {m.name: m for m in [
    #         name        health density friction force torque dust trail
    Material("glass",       20,   1.2,   0.4,   80,   20, "#dfe9ee"),
    Material("timber",      60,   0.8,   0.6,  120,   40, "#a58a66"),
    Material("brick",      100,   2.0,   0.6,  150,   60, "#a8765f"),
    Material("stone",      160,   2.4,   0.6,  200,   80, "#a9a6a0"),
    Material("concrete",   180,   2.4,   0.6,  200,   80, "#b9b7b1"),
    Material("steel",      400,   4.0,   0.6,  300,  120, "#8d9297"),
    Material("container",  300,   1.5,   0.6,  200,   80, "#8d9297"),
    Material("furniture",   60,   1.0,   0.6,   60,   20, "#a58a66"),
    Material("small",       10,   0.6,   0.5,   40,   10, "#d8d2c8"),
    Material("machine",    100,   1.5,   0.6,  100,   40, "#8d9297"),
    Material("fuel",        40,   1.0,   0.6,   80,   30, "#6f6a64"),
    Material("cable",       20,   0.5,   0.6,   40,   10, "#6f6a64"),
    Material("carpart",     60,   1.0,   0.8,   60,   20, "#6f6a64"),
    Material("car",        100,   1.0,   0.8,   60,   20, "#6f6a64"),
]}
