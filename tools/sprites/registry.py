"""The list of sprites to generate.

Drawing functions register themselves with ``sprite`` (one SVG) or
``with_cracked`` (the SVG plus its "cracked" variant). A drawing function
gets a fresh canvas and a random source seeded by the sprite's name and
returns the regions (boxes or convex polygons, in px) where the object is
solid; the cracked variant is the same drawing, seeded the same way, with
cracks and chips laid over those regions.
"""

from svg import Rng, Svg, rect_pts

import cracks

SPRITES = []  # (folder, name, render) with render() -> SVG text
_NAMES = set()


def _add(folder, name, render):
    if name in _NAMES:
        raise ValueError(f"sprite name used twice: {name}")
    _NAMES.add(name)
    SPRITES.append((folder, name, render))


def sprite(folder, name, w, h):
    """Registers fn(s, rng) as sprite 'name' of w x h world units."""
    def deco(fn):
        def render():
            s = Svg(w, h)
            fn(s, Rng(name))
            return s.text()
        _add(folder, name, render)
        return fn
    return deco


def add(folder, name, w, h, fn, *args):
    """Registers fn(s, rng, *args) without a decorator (families)."""
    def render():
        s = Svg(w, h)
        fn(s, Rng(name), *args)
        return s.text()
    _add(folder, name, render)


def with_cracked(folder, name, w, h, chip_corners=0, **crack_args):
    """Registers sprite 'name' and 'cracked' + name.

    chip_corners > 0 also cuts that many corners off the cracked silhouette
    (for solid blocks drawn from boxes and polygons).
    """
    def deco(fn):
        def make(cracked):
            def render():
                s = Svg(w, h)
                silhouette = None
                if cracked and chip_corners:
                    silhouette = cracks.chipped_silhouette(s.W, s.H, Rng("chip:" + name), chip_corners)
                    s.clip = silhouette
                regions = fn(s, Rng(name)) or [rect_pts(0, 0, s.W, s.H)]
                s.clip = None
                if cracked:
                    cracks.overlay(s, regions, Rng("crack:" + name), silhouette, **crack_args)
                return s.text()
            return render
        _add(folder, name, make(False))
        _add(folder, "cracked" + name, make(True))
        return fn
    return deco
