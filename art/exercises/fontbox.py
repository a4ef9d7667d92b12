"""Ink boxes of text set in DejaVu Sans, read from the font files that
rsvg-convert draws with, so that the pictures' labels can be checked
against their lines without rendering them.  Kerning is left out, which
makes a box at most a little wider than the ink."""
import os, struct

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FILES = {"normal": "DejaVuSans.ttf", "bold": "DejaVuSans-Bold.ttf"}


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            d = f.read()
        tables = {}
        for i in range(struct.unpack_from(">H", d, 4)[0]):
            tag, _, off, _ = struct.unpack_from(">4sIII", d, 12 + 16 * i)
            tables[tag.decode()] = off
        head = tables["head"]
        self.em = struct.unpack_from(">H", d, head + 18)[0]
        long_loca = struct.unpack_from(">h", d, head + 50)[0] == 1
        nmetrics = struct.unpack_from(">H", d, tables["hhea"] + 34)[0]
        self.d, self.t, self.long_loca, self.nmetrics = d, tables, long_loca, nmetrics
        self.cmap = self._cmap()

    def _cmap(self):
        d, base = self.d, self.t["cmap"]
        for i in range(struct.unpack_from(">H", d, base + 2)[0]):
            plat, enc, off = struct.unpack_from(">HHI", d, base + 4 + 8 * i)
            sub = base + off
            if plat == 3 and enc == 1 and struct.unpack_from(">H", d, sub)[0] == 4:
                break
        else:
            raise ValueError("no Unicode cmap")
        n = struct.unpack_from(">H", d, sub + 6)[0] // 2
        ends = struct.unpack_from(f">{n}H", d, sub + 14)
        starts = struct.unpack_from(f">{n}H", d, sub + 16 + 2 * n)
        deltas = struct.unpack_from(f">{n}h", d, sub + 16 + 4 * n)
        ro_at = sub + 16 + 6 * n
        ranges = struct.unpack_from(f">{n}H", d, ro_at)
        m = {}
        for k in range(n):
            for c in range(starts[k], ends[k] + 1):
                if c == 0xFFFF:
                    continue
                if ranges[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    g = struct.unpack_from(">H", d, ro_at + 2 * k + ranges[k] + 2 * (c - starts[k]))[0]
                    g = (g + deltas[k]) & 0xFFFF if g else 0
                m[c] = g
        return m

    def advance(self, g):
        i = min(g, self.nmetrics - 1)
        return struct.unpack_from(">H", self.d, self.t["hmtx"] + 4 * i)[0]

    def inkbox(self, g):
        """(xMin, yMin, xMax, yMax) of glyph g, or None when it has no ink."""
        loca = self.t["loca"]
        if self.long_loca:
            a, b = struct.unpack_from(">II", self.d, loca + 4 * g)
        else:
            a, b = (2 * v for v in struct.unpack_from(">HH", self.d, loca + 2 * g))
        if a == b:
            return None
        return struct.unpack_from(">hhhh", self.d, self.t["glyf"] + a + 2)


_fonts = {}


def font(weight):
    if weight not in _fonts:
        _fonts[weight] = Font(os.path.join(FONT_DIR, FILES[weight]))
    return _fonts[weight]


def text_box(x, y, s, size, anchor="middle", weight="normal"):
    """Ink box (x1, y1, x2, y2) of s drawn with its baseline at y; None for
    blank text."""
    f = font("bold" if weight == "bold" else "normal")
    scale = size / f.em
    pen, box = 0, None
    for ch in s:
        g = f.cmap.get(ord(ch), 0)
        ink = f.inkbox(g)
        if ink:
            b = (pen + ink[0], ink[1], pen + ink[2], ink[3])
            box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]),
                                         max(box[2], b[2]), max(box[3], b[3]))
        pen += f.advance(g)
    if box is None:
        return None
    start = x - {"start": 0, "middle": pen / 2, "end": pen}[anchor] * scale
    return (start + box[0] * scale, y - box[3] * scale, start + box[2] * scale, y - box[1] * scale)
