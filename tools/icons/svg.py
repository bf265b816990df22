"""A tiny SVG writer for the icon style: flat fills with a dark outline.

Only elements the game's rasteriser draws are produced (no text, clip paths or rgba()).
"""

import math

OUTLINE = "#1b1f2a"
WIDTH = 4  # outline width in icon pixels (icons are 128 x 128)


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s == "-0" else s
    return str(v)


class Icon:
    def __init__(self, size=128):
        self.size = size
        self.parts = []
        self.stack = []

    # -- structure
    def group(self, transform=None, opacity=None):
        attrs = {}
        if transform:
            attrs["transform"] = transform
        if opacity is not None:
            attrs["opacity"] = opacity
        self.parts.append("<g" + _attrs(attrs) + ">")
        self.stack.append("g")
        return self

    def end(self):
        self.parts.append("</" + self.stack.pop() + ">")
        return self

    # -- shapes: `fill` None for none; `outline` False for no dark edge
    def _shape(self, tag, attrs, fill, outline, width, opacity):
        a = dict(attrs)
        a["fill"] = fill if fill else "none"
        if outline:
            a["stroke"] = outline if isinstance(outline, str) else OUTLINE
            a["stroke-width"] = width
            a["stroke-linejoin"] = "round"
            a["stroke-linecap"] = "round"
        if opacity is not None:
            a["opacity"] = opacity
        self.parts.append(f"<{tag}{_attrs(a)}/>")
        return self

    def rect(self, x, y, w, h, fill, rx=0, outline=True, width=WIDTH, opacity=None):
        a = {"x": x, "y": y, "width": w, "height": h}
        if rx:
            a["rx"] = rx
        return self._shape("rect", a, fill, outline, width, opacity)

    def circle(self, cx, cy, r, fill, outline=True, width=WIDTH, opacity=None):
        return self._shape("circle", {"cx": cx, "cy": cy, "r": r}, fill, outline, width, opacity)

    def ellipse(self, cx, cy, rx, ry, fill, outline=True, width=WIDTH, opacity=None):
        return self._shape("ellipse", {"cx": cx, "cy": cy, "rx": rx, "ry": ry}, fill, outline, width, opacity)

    def poly(self, points, fill, outline=True, width=WIDTH, opacity=None):
        pts = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)
        return self._shape("polygon", {"points": pts}, fill, outline, width, opacity)

    def path(self, d, fill, outline=True, width=WIDTH, opacity=None):
        return self._shape("path", {"d": d}, fill, outline, width, opacity)

    def line(self, x1, y1, x2, y2, color, width=WIDTH, opacity=None):
        a = {"x1": x1, "y1": y1, "x2": x2, "y2": y2, "stroke": color, "stroke-width": width,
             "stroke-linecap": "round"}
        if opacity is not None:
            a["opacity"] = opacity
        self.parts.append(f"<line{_attrs(a)}/>")
        return self

    def stroke_path(self, d, color, width, outline=True, opacity=None):
        """A coloured line with a dark edge: a wider dark stroke under a coloured one."""
        if outline:
            self.parts.append(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{fmt(width + 2 * WIDTH)}"'
                              ' stroke-linecap="round" stroke-linejoin="round"/>')
        op = f' opacity="{fmt(opacity)}"' if opacity is not None else ""
        self.parts.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fmt(width)}"'
                          f' stroke-linecap="round" stroke-linejoin="round"{op}/>')
        return self

    def text(self):
        assert not self.stack, "unclosed group"
        body = "\n  ".join(self.parts)
        s = self.size
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
                f"  {body}\n</svg>\n")


def _attrs(a):
    return "".join(f' {k}="{fmt(v)}"' for k, v in a.items())


def polar(cx, cy, r, deg):
    """Point at `deg` degrees clockwise from up (SVG y points down)."""
    t = math.radians(deg)
    return cx + r * math.sin(t), cy - r * math.cos(t)


def sector(cx, cy, r0, r1, a0, a1):
    """Path of a ring sector between radii r0 < r1 and angles a0 < a1 (clockwise from up)."""
    p0 = polar(cx, cy, r1, a0)
    p1 = polar(cx, cy, r1, a1)
    p2 = polar(cx, cy, r0, a1)
    p3 = polar(cx, cy, r0, a0)
    large = 1 if a1 - a0 > 180 else 0
    return (f"M{fmt(p0[0])},{fmt(p0[1])} A{fmt(r1)},{fmt(r1)} 0 {large} 1 {fmt(p1[0])},{fmt(p1[1])} "
            f"L{fmt(p2[0])},{fmt(p2[1])} A{fmt(r0)},{fmt(r0)} 0 {large} 0 {fmt(p3[0])},{fmt(p3[1])} Z")


def star(cx, cy, r_out, r_in, points=5, rot=0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rot + i * 180 / points))
    return pts
