"""Building template node trees and writing them as stable JSON."""

import json


def num(x):
    """A number as it is written: integers stay integers, floats are rounded to
    five decimals (so 0.1 + 0.2 is written 0.3)."""
    if isinstance(x, bool) or isinstance(x, int):
        return x
    r = round(float(x), 5)
    if r == int(r) and abs(r) < 1e9:
        return int(r)
    return r


def vec(*xs):
    return [num(x) for x in xs]


def node(name, position=None, rotation=None, scale=None, layer=None, tag=None, active=None, components=None,
         children=None):
    """A template node; only the members that are set are written."""
    n = {"name": name}
    if tag is not None:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = layer
    if active is not None:
        n["active"] = active
    if position is not None and any(num(p) != 0 for p in position):
        n["position"] = vec(*position)
    if rotation:
        n["rotation"] = num(rotation)
    if scale is not None:
        n["scale"] = vec(*scale) if isinstance(scale, (list, tuple)) else num(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def component(type_, **fields):
    c = {"type": type_}
    for k, v in fields.items():
        c[k] = clean(v)
    return c


def clean(v):
    if isinstance(v, float) or (isinstance(v, int) and not isinstance(v, bool)):
        return num(v)
    if isinstance(v, (list, tuple)):
        return [clean(x) for x in v]
    if isinstance(v, dict):
        return {k: clean(x) for k, x in v.items()}
    return v


def _inline(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def dumps(value, indent=0):
    """JSON with one member per line, except that components, short lists and
    small objects stay on one line."""
    pad = "  " * indent
    inner = "  " * (indent + 1)
    if isinstance(value, dict):
        flat = _inline(value)
        if "children" not in value and "components" not in value and len(flat) + len(inner) <= 150:
            return flat
        parts = [inner + json.dumps(k) + ": " + dumps(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(parts) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = _inline(value)
        if len(flat) + len(inner) <= 150 and not any(isinstance(x, dict) and "children" in x for x in value):
            return flat
        parts = [inner + dumps(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(parts) + "\n" + pad + "]"
    return _inline(value)


def sprite_renderer(path, sort, **more):
    layer, order = sort
    return component("SpriteRenderer", sprite=path, sortingLayer=layer, orderInLayer=order, **more)
