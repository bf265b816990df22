"""Static load on every joint of a map, against suggested break limits.

Assumes the worst case for a welded tree: contacts carry nothing, so each
joint holds the whole subtree of blocks jointed (directly or through others)
to its block, and the force on it is the subtree's weight. The limit is the
material table's multiple of the template's own (unscaled) weight W. This
keeps weak kinds (glass, doors, small items) out of load paths; bending is
left to the Box2D check (standcheck.py), since slabs also rest on the
column at their free end and that contact carries much of the moment.
"""

import kinds

GRAVITY = 9.81
SAFETY = 1.5


def overloaded(blocks):
    """Blocks (builder.Block) whose joint would carry more than its force
    limit divided by SAFETY; returns (block, ratio) pairs, worst first."""
    children = {}
    for b in blocks:
        if b.partner is not None:
            children.setdefault(id(b.partner), []).append(b)
    # Subtree masses, children before their partners (the joints form a
    # forest, so a depth-first post-order from the ground-jointed roots
    # reaches every block).
    subtree = {}
    for root in blocks:
        if root.partner is not None:
            continue
        stack = [(root, False)]
        while stack:
            b, done = stack.pop()
            kids = children.get(id(b), ())
            if not done:
                stack.append((b, True))
                stack.extend((c, False) for c in kids)
                continue
            w, h = kinds.size(b.kind)
            own = kinds.DENSITY[kinds.material(b.kind)] * w * b.sx * h * b.sy
            subtree[id(b)] = own + sum(subtree[id(c)] for c in kids)
    bad = []
    for b in blocks:
        w, h = kinds.size(b.kind)
        mat = kinds.material(b.kind)
        limit = kinds.BREAK[mat][0] * kinds.DENSITY[mat] * w * h * GRAVITY
        ratio = subtree[id(b)] * GRAVITY * SAFETY / limit
        if ratio > 1.0:
            bad.append((b, ratio))
    bad.sort(key=lambda t: -t[1])
    return bad
