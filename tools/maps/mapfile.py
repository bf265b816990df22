"""The game's map format: reading and writing block records.

A map is {"jsonBlocks": [record, ...]}; every record has the members
objName, iD, pos{x,y}, rot{x,y,z,w}, scale{x,y,z}, connectedRbName,
connectedAnchor{x,y} in that order. Numbers are 32-bit floats, written as
the shortest decimal that reads back to the same 32-bit value.
"""

import json
import math
import struct
from decimal import Decimal

MEMBERS = ("objName", "iD", "pos", "rot", "scale", "connectedRbName", "connectedAnchor")
VECTOR_MEMBERS = {"pos": ("x", "y"), "rot": ("x", "y", "z", "w"),
                  "scale": ("x", "y", "z"), "connectedAnchor": ("x", "y")}

# Built-in maps are placed at record position + (0, -3.4); the ground's top
# is at world y -30.88, so a block resting on the ground has its bottom at
# record y -27.48.
BUILT_IN_OFFSET_Y = -3.4
GROUND_WORLD_Y = -30.88
GROUND_RECORD_Y = GROUND_WORLD_Y - BUILT_IN_OFFSET_Y


def f32(v):
    """v rounded to the nearest 32-bit float (returned as a Python float)."""
    return struct.unpack("<f", struct.pack("<f", v))[0]


def fmt(v):
    """Shortest decimal text that reads back to the 32-bit float nearest v."""
    f = f32(v)
    if f == 0.0:
        return "0"
    for digits in range(1, 10):
        text = "%.*g" % (digits, f)
        if f32(float(text)) == f:
            break
    if "e" in text:
        text = format(Decimal(text), "f")
    return text


def quat_z(degrees):
    """Quaternion (x, y, z, w) of a turn about z."""
    half = math.radians(degrees) / 2.0
    return (0.0, 0.0, math.sin(half), math.cos(half))


def angle_of(rot):
    """Turn about z, in degrees, of a z-only quaternion dict."""
    return math.degrees(2.0 * math.atan2(rot["z"], rot["w"]))


def record_text(rec):
    """One record as compact JSON, members in the game's order."""
    parts = []
    for m in MEMBERS:
        v = rec[m]
        if m in VECTOR_MEMBERS:
            inner = ",".join('"%s":%s' % (c, fmt(v[c])) for c in VECTOR_MEMBERS[m])
            parts.append('"%s":{%s}' % (m, inner))
        else:
            parts.append('"%s":%s' % (m, json.dumps(v, ensure_ascii=False)))
    return "{" + ",".join(parts) + "}"


def map_text(records):
    """A whole map file: no line breaks, no trailing newline."""
    return '{"jsonBlocks":[' + ",".join(record_text(r) for r in records) + "]}"


class FormatError(Exception):
    pass


def parse(text):
    """Parses map text into records (dicts); checks members and their order."""
    try:
        root = json.loads(text, object_pairs_hook=lambda pairs: pairs)
    except ValueError as e:
        raise FormatError("broken JSON: %s" % e)
    if not isinstance(root, list) or [k for k, _ in root] != ["jsonBlocks"]:
        raise FormatError('root must be an object with the single member "jsonBlocks"')
    blocks = root[0][1]
    if not isinstance(blocks, list):
        raise FormatError('"jsonBlocks" must be an array')
    records = []
    for i, pairs in enumerate(blocks):
        if not isinstance(pairs, list):
            raise FormatError("record %d is not an object" % i)
        keys = [k for k, _ in pairs]
        name = dict(pairs).get("objName", "#%d" % i)
        if tuple(keys) != MEMBERS:
            raise FormatError("block %s: members %s, expected %s" % (name, keys, list(MEMBERS)))
        rec = {}
        for k, v in pairs:
            if k in VECTOR_MEMBERS:
                if not isinstance(v, list) or tuple(c for c, _ in v) != VECTOR_MEMBERS[k]:
                    raise FormatError("block %s: member %s must be {%s}" % (name, k, ",".join(VECTOR_MEMBERS[k])))
                vec = {}
                for c, n in v:
                    if isinstance(n, bool) or not isinstance(n, (int, float)):
                        raise FormatError("block %s: %s.%s is not a number" % (name, k, c))
                    vec[c] = f32(float(n))
                rec[k] = vec
            else:
                if not isinstance(v, str):
                    raise FormatError("block %s: member %s must be a string" % (name, k))
                rec[k] = v
        records.append(rec)
    return records
