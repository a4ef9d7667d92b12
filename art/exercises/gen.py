#!/usr/bin/env python3
"""Writes the SVG schematics of the exercise pages.  The levers, lamps,
fields and values are read from exercises/core/pagepositions.h, the
header the pages' tables are built from, so the drawings line up with what
the program puts over them.

Each picture also keeps the boxes of what it draws and of the controls the
page puts on it.  A label that a line crosses, that a later shape or a
control covers, that touches another label or leaves the picture, a line
through a field, or a line that runs into a panel of controls stops the
run, and nothing is written.  --check writes nothing either, and also fails
when a committed SVG is not what this program draws."""
import sys, os, re

sys.dont_write_bytecode = True  # no cache folder beside the pictures
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import fontbox

POSITIONS = os.path.join(HERE, "..", "..", "exercises", "core", "pagepositions.h")


def read_positions(path):
    """The arrays of the pages' positions header by name.  Each is a list
    of rows, a row what one innermost pair of braces holds: numbers, look
    names, and record fields for DP_FIELD(...)."""
    with open(path) as f:
        text = re.sub(r"//[^\n]*", "", f.read())
    def value(t):
        field = re.fullmatch(r"DP_FIELD\(([\w.]+)\)", t)
        if field:
            return field.group(1)
        return int(t) if re.fullmatch(r"-?\d+", t) else t
    arrays = {}
    for name, body in re.findall(r"constexpr\s+\w+\s+(\w+)(?:\[\])?\s*=\s*(\{.*?\})\s*;", text, re.S):
        arrays[name] = [tuple(value(t.strip()) for t in row.split(",") if t.strip())
                        for row in re.findall(r"\{([^{}]*)\}", body)]
    return arrays

P = read_positions(POSITIONS)
# Radius of each lamp look: 16 pixels across for outputs, else 10.
LAMP_RADIUS = {"kIn": 5, "kSmall": 5, "kFour": 5, "kOut": 8}

def x_of(name):
    """The x of each row of an array of points."""
    return [row[0] for row in P[name]]

def page_controls(s, page):
    """The levers and lamps of a lever-and-lamp page."""
    for x, y in P[f"k{page}Levers"]: s.lever(x, y)
    for look, x, y in P[f"k{page}Lamps"]: s.lamp(x, y, LAMP_RADIUS[look])

# Least gap, in pixels, between a label's ink and anything near it.
CLEAR = 1.0
# Least gap between a panel of controls and the lines around it.
PANEL_GAP = 4.0


def _overlap(a, b, gap=0.0):
    return a[0] < b[2] + gap and b[0] < a[2] + gap and a[1] < b[3] + gap and b[1] < a[3] + gap


def _point_box_dist(x, y, b):
    dx = max(b[0] - x, 0, x - b[2])
    dy = max(b[1] - y, 0, y - b[3])
    return (dx * dx + dy * dy) ** 0.5


def _point_seg_dist(px, py, x1, y1, x2, y2):
    vx, vy = x2 - x1, y2 - y1
    t = 0 if vx == vy == 0 else max(0, min(1, ((px - x1) * vx + (py - y1) * vy) / (vx * vx + vy * vy)))
    return ((px - x1 - t * vx) ** 2 + (py - y1 - t * vy) ** 2) ** 0.5


def _seg_hits_box(x1, y1, x2, y2, b):
    # Liang-Barsky: clip the segment to the box.
    t0, t1 = 0.0, 1.0
    dx, dy = x2 - x1, y2 - y1
    for p, q in ((-dx, x1 - b[0]), (dx, b[2] - x1), (-dy, y1 - b[1]), (dy, b[3] - y1)):
        if p == 0:
            if q < 0:
                return False
        else:
            r = q / p
            if p < 0:
                t0 = max(t0, r)
            else:
                t1 = min(t1, r)
            if t0 > t1:
                return False
    return True


def _seg_box_dist(seg, b):
    x1, y1, x2, y2 = seg
    if _seg_hits_box(x1, y1, x2, y2, b):
        return 0.0
    return min([_point_box_dist(x1, y1, b), _point_box_dist(x2, y2, b)] +
               [_point_seg_dist(cx, cy, *seg) for cx in (b[0], b[2]) for cy in (b[1], b[3])])


class Svg:
    def __init__(self, w, h):
        self.w, self.h, self.items = w, h, []
        self.strokes, self.fills, self.labels, self.keep, self.lamps = [], [], [], [], []
        self.panels, self.discs, self.blocks = [], [], []
    def add(self, s): self.items.append(s)
    def _segments(self, pts, w, closed=False):
        if closed: pts = list(pts) + [pts[0]]
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            self.strokes.append(((x1, y1, x2, y2), w / 2, len(self.items)))
    def _fill(self, box, keep=False):
        (self.keep if keep else self.fills).append((box, "grey field" if keep else "shape", len(self.items)))
    def line(self, x1, y1, x2, y2, w=1.5, c="#000"):
        self._segments([(x1, y1), (x2, y2)], w)
        self.add(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{c}" stroke-width="{w}"/>')
    def poly(self, pts, w=1.5, c="#000", fill="none"):
        self._segments(pts, w)
        p = " ".join(f"{x},{y}" for x, y in pts)
        self.add(f'<polyline points="{p}" stroke="{c}" stroke-width="{w}" fill="{fill}"/>')
    def polygon(self, pts, w=1.5, c="#000", fill="none"):
        self._segments(pts, w, closed=True)
        if fill != "none":
            xs, ys = [x for x, _ in pts], [y for _, y in pts]
            self._fill((min(xs), min(ys), max(xs), max(ys)))
        p = " ".join(f"{x},{y}" for x, y in pts)
        self.add(f'<polygon points="{p}" stroke="{c}" stroke-width="{w}" fill="{fill}"/>')
    def rect(self, x, y, w, h, fill="none", c="#000", sw=1.5, r=0):
        if fill == GREY:
            # A grey field is where the page draws a value or lamps.
            self._fill((x, y, x + w, y + h), keep=True)
        else:
            self._segments([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], sw, closed=True)
            if fill != "none": self._fill((x, y, x + w, y + h))
            if fill == "#fff": self.blocks.append((x, y, x + w, y + h))
        self.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{c}" stroke-width="{sw}"/>')
    def circle(self, x, y, r, fill="#fff", c="#000", sw=1.5):
        self.discs.append((x, y, r + sw / 2))
        self.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{c}" stroke-width="{sw}"/>')
    def text(self, x, y, s, size=12, anchor="middle", weight="normal", c="#000", italic=False):
        box = fontbox.text_box(x, y, s, size, anchor, weight)
        if box:
            if italic:  # the slant leans the ink to the right
                box = (box[0], box[1], box[2] + 0.25 * (box[3] - box[1]), box[3])
            self.labels.append((box, s, len(self.items)))
        st = ' font-style="italic"' if italic else ""
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.add(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" text-anchor="{anchor}" '
                 f'font-weight="{weight}" fill="{c}"{st}>{s}</text>')
    def panel(self, x1, y1, x2, y2):
        """A rounded panel that holds controls: lines from outside keep
        away from it."""
        own = len(self.strokes)
        self.rect(x1, y1, x2 - x1, y2 - y1, fill=PANEL, c="#6a7890", sw=1.2, r=12)
        self.panels.append(((x1, y1, x2, y2), range(own, len(self.strokes))))
    # What the page puts on the picture; not drawn here.
    def control(self, x1, y1, x2, y2, what):
        self.keep.append(((x1, y1, x2, y2), what, -1))
    def lever(self, x, y):
        self.control(x - 7, y - 14, x + 8, y + 14, f"lever at ({x}, {y})")
    def lamp(self, x, y, r=5):
        self.lamps.append((x, y, r + 0.5))
    def field(self, x, y, w, h, what="field"):
        self.control(x, y, x + w, y + h, f"{what} at ({x}, {y})")
    def clashes(self):
        out = []
        for i, (box, s, at) in enumerate(self.labels):
            def say(what): out.append(f"'{s}' {what}")
            if box[0] < CLEAR or box[1] < CLEAR or box[2] > self.w - CLEAR or box[3] > self.h - CLEAR:
                say("is cut by the picture's edge")
            for seg, hw, _ in self.strokes:
                if _seg_box_dist(seg, box) < hw + CLEAR:
                    say(f"is crossed by the line {seg}")
            for b, _, when in self.fills:
                if when > at and _overlap(b, box):
                    say(f"is covered by the shape at {b}")
            for b, what, _ in self.keep:
                if _overlap(b, box, CLEAR):
                    say(f"is under the {what}")
            for x, y, r in self.lamps:
                if _point_box_dist(x, y, box) < r + CLEAR:
                    say(f"is under the lamp at ({x}, {y})")
            for x, y, r in self.discs:
                if _point_box_dist(x, y, box) < r + CLEAR:
                    say(f"runs into the circle at ({x}, {y})")
            for b, t, _ in self.labels[i + 1:]:
                if _overlap(b, box, CLEAR):
                    say(f"runs into '{t}'")
        for b, own in self.panels:
            inner = (b[0] + PANEL_GAP, b[1] + PANEL_GAP, b[2] - PANEL_GAP, b[3] - PANEL_GAP)
            for k, (seg, hw, _) in enumerate(self.strokes):
                x1, y1, x2, y2 = seg
                if k in own or all(inner[0] <= x <= inner[2] and inner[1] <= y <= inner[3]
                                   for x, y in ((x1, y1), (x2, y2))):
                    continue
                if _seg_box_dist(seg, b) < hw + PANEL_GAP:
                    out.append(f"the line {seg} runs into the panel {b}")
        # Wires start at the levers, but nothing runs under a field.
        for b, what, _ in self.keep:
            if what.startswith("lever"):
                continue
            inner = (b[0] + 1, b[1] + 1, b[2] - 1, b[3] - 1)
            for seg, hw, _ in self.strokes:
                if _seg_box_dist(seg, inner) < hw:
                    out.append(f"the {what} {b} is crossed by the line {seg}")
        return out
    def unconnected(self):
        """Levers and lamps that no line reaches: the wires are drawn to
        the positions the page uses, so a control that moved in the
        positions header without its wires is found here."""
        # What stands in a panel of controls, a grey field or a block
        # needs none.
        holders = [b for b, _ in self.panels] + [b for b, what, _ in self.keep if what == "grey field"] + self.blocks
        def held(x, y): return any(b[0] <= x <= b[2] and b[1] <= y <= b[3] for b in holders)
        out = []
        for b, what, _ in self.keep:
            if not what.startswith("lever") or held((b[0] + b[2]) / 2, (b[1] + b[3]) / 2):
                continue
            if not any(_seg_box_dist(seg, b) <= hw for seg, hw, _ in self.strokes):
                out.append(f"no line reaches the {what}")
        for x, y, r in self.lamps:
            if held(x, y):
                continue
            if not any(_point_seg_dist(x, y, *seg) <= r + hw + 1 for seg, hw, _ in self.strokes):
                out.append(f"no line reaches the lamp at ({x}, {y})")
        return out
    def save(self, name):
        SAVED[name] = self
    def svg(self):
        body = "\n".join(self.items)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<rect width="100%" height="100%" fill="#fff"/>\n'
                f'{body}\n</svg>\n')

SAVED = {}
PAGES = {}
def page(name):
    def reg(f):
        PAGES[name] = f
        return f
    return reg


GREY = "#c8c8c8"
PANEL = "#f4f6fa"

def dot(s, x, y): s.circle(x, y, 2.5, fill="#000", sw=0)

def leverbox(s, x1, y1, x2, y2, title=None):
    s.rect(x1, y1, x2 - x1, y2 - y1, fill=PANEL, c="#6a7890", sw=1.2, r=10)
    if title: s.text((x1 + x2) / 2, y1 - 5, title, 11, c="#445")

def gate(s, x, y1, y2, sym, bubble=False, w=56, out=None, outlen=0):
    """IEC gate box from (x, y1) to (x + w, y2); returns the output point."""
    s.rect(x, y1, w, y2 - y1, fill="#fff", sw=1.5)
    s.text(x + w / 2, (y1 + y2) / 2 + 5, sym, 14)
    oy = (y1 + y2) / 2 if out is None else out
    ox = x + w
    if bubble:
        s.circle(ox + 4, oy, 4)
        ox += 8
    if outlen: s.line(ox, oy, ox + outlen, oy)
    return ox, oy

def wire(s, pts, w=1.5): s.poly(pts, w=w)

def nfet(s, gx, gy, p=False):
    """Transistor with its gate plate at x = gx, centred on gy; the channel
    column is at gx + 15, top lead ending at gy - 12, bottom at gy + 12."""
    s.line(gx, gy - 9, gx, gy + 9, w=2)
    s.line(gx + 5, gy - 11, gx + 5, gy + 11, w=2)
    s.line(gx + 5, gy - 8, gx + 15, gy - 8)
    s.line(gx + 15, gy - 8, gx + 15, gy - 12)
    s.line(gx + 5, gy + 8, gx + 15, gy + 8)
    s.line(gx + 15, gy + 8, gx + 15, gy + 12)
    if p:
        s.circle(gx - 4, gy, 3.5)
    return gx + 15

def gatelead(s, x1, gx, gy, p=False):
    s.line(x1, gy, gx - (8 if p else 0), gy)

def resistor(s, x, y1, y2):
    s.line(x, y1, x, y1 + 10)
    s.rect(x - 5, y1 + 10, 10, y2 - y1 - 20, fill="#fff")
    s.line(x, y2 - 10, x, y2)

def ground(s, x, y):
    s.line(x, y - 6, x, y)
    s.line(x - 8, y, x + 8, y, w=2)
    s.line(x - 5, y + 4, x + 5, y + 4)
    s.line(x - 2, y + 8, x + 2, y + 8)

def rail(s, x1, x2, y, label="VDD"):
    s.line(x1, y, x2, y, w=2)
    s.text(x1 + 2, y - 5, label, 10, anchor="start", c="#333")

def onoff(s, xs, y_on, y_off):
    # The 0 sits beside the wire that leaves the lever downwards.
    for x in xs:
        s.text(x, y_on, "1", 9, c="#555")
        s.text(x + 9, y_off, "0", 9, c="#555")

# ---------------------------------------------------------------- pages

@page("combinatoric_elementary")
def elementary():
    s = Svg(400, 460)
    leverbox(s, 26, 104, 148, 200)
    levers = x_of("kElementaryLevers")
    for x, n in zip(levers, "ABC"):
        s.text(x, 122, n, 13, weight="bold")
    onoff(s, levers, 137, 180)
    bus = {"A": 175, "B": 195, "C": 215}
    wire(s, [(52, 168), (52, 186), (175, 186)]); dot(s, 175, 186)
    wire(s, [(87, 168), (87, 192), (195, 192)]); dot(s, 195, 192)
    wire(s, [(123, 168), (123, 198), (215, 198)]); dot(s, 215, 198)
    s.line(175, 38, 175, 386); s.line(195, 122, 195, 411); s.line(215, 198, 215, 434)
    gates = [([("A", 38)], "1", True, "NOT"),
             ([("A", 98), ("B", 122)], "&", False, "AND"),
             ([("A", 170), ("B", 193)], "≥1", False, "OR"),
             ([("A", 243), ("B", 267)], "&", True, "NAND"),
             ([("A", 314), ("B", 339)], "≥1", True, "NOR"),
             ([("A", 386), ("B", 411), ("C", 434)], "&", True, "NAND")]
    outs = [38, 110, 181, 254, 327, 409]
    for (ins, sym, bub, name), oy in zip(gates, outs):
        for n, y in ins:
            s.line(bus[n], y, 262, y)
            if not (n == "A" and y == 38) and not (n == "A" and y == 386) and not (n == "B" and y == 122) and not (n == "C" and y == 434):
                dot(s, bus[n], y)
        y1 = ins[0][1] - 14; y2 = ins[-1][1] + 14
        if len(ins) == 1: y1, y2 = 20, 56
        ox, _ = gate(s, 262, y1, y2, sym, bub, w=54, out=oy)
        s.line(ox, oy, 342, oy)
        s.text(289, y1 - 4, name, 9, c="#555")
    s.text(20, 450, "Elementary logic functions", 11, anchor="start", c="#445")
    page_controls(s, "Elementary")
    s.save("combinatoric_elementary")

@page("combinatoric_xor_gates")
def xor():
    s = Svg(540, 520)
    leverbox(s, 24, 284, 113, 380)
    levers = x_of("kXorLevers")
    for x, n in zip(levers, "AB"):
        s.text(x, 302, n, 13, weight="bold")
    onoff(s, levers, 316, 358)
    A, B = 140, 155
    wire(s, [(51, 347), (51, 366), (A, 366)]); dot(s, A, 366)
    wire(s, [(86, 347), (86, 372), (B, 372)]); dot(s, B, 372)
    s.line(A, 50, A, 495); s.line(B, 26, B, 434)
    def tap(bus, y, x2, d=True):
        s.line(bus, y, x2, y)
        if d: dot(s, bus, y)
    # XOR and XNOR
    tap(B, 26, 192, False); tap(A, 50, 192, False)
    ox, oy = gate(s, 192, 14, 62, "=1"); s.line(ox, 39, 262, 39)
    tap(B, 99, 192); tap(A, 123, 192)
    ox, oy = gate(s, 192, 87, 135, "=1", True); s.line(ox, 110, 262, 110)
    # NOT/AND/NOR network
    tap(B, 195, 192); ox, _ = gate(s, 192, 182, 208, "1", True, w=34)
    wire(s, [(ox, 195), (262, 195), (262, 218), (294, 218)])
    tap(A, 267, 192); ox, _ = gate(s, 192, 254, 280, "1", True, w=34)
    wire(s, [(ox, 267), (272, 267), (272, 242), (294, 242)])
    ox, _ = gate(s, 294, 206, 254, "&", w=48); wire(s, [(ox, 230), (366, 230), (366, 272), (396, 272)])
    tap(B, 328, 294); tap(A, 352, 294)
    ox, _ = gate(s, 294, 316, 364, "&", w=48); wire(s, [(ox, 340), (376, 340), (376, 297), (396, 297)])
    ox, _ = gate(s, 396, 260, 309, "≥1", True, w=50); s.line(ox, 284, 469, 284)
    # four NANDs
    tap(B, 434, 194); tap(A, 460, 194)
    ox, _ = gate(s, 194, 422, 472, "&", True, w=48)
    wire(s, [(ox, 447), (272, 447)]); s.line(272, 423, 272, 472); dot(s, 272, 447)
    s.line(272, 423, 308, 423); s.line(272, 472, 308, 472)
    tap(B, 399, 308); tap(A, 495, 308, False)
    ox, _ = gate(s, 308, 387, 435, "&", True, w=46); wire(s, [(ox, 411), (384, 411), (384, 435), (424, 435)])
    ox, _ = gate(s, 308, 460, 507, "&", True, w=46); wire(s, [(ox, 483), (384, 483), (384, 459), (424, 459)])
    ox, _ = gate(s, 424, 423, 471, "&", True, w=46); s.line(ox, 447, 505, 447)
    s.text(292, 44, "XOR", 10, anchor="start", c="#555")
    s.text(292, 115, "XNOR", 10, anchor="start", c="#555")
    page_controls(s, "Xor")
    s.save("combinatoric_xor_gates")

@page("combinatoric_excessconverter")
def conv():
    s = Svg(450, 230)
    leverbox(s, 24, 14, 156, 84)
    for x, n in zip(x_of("kConverterLevers"), "xyzw"):
        s.text(x, 33, n, 13, weight="bold", italic=True)
    wire(s, [(46, 70), (46, 163), (168, 163)])
    wire(s, [(76, 70), (76, 142), (168, 142)])
    wire(s, [(106, 70), (106, 121), (168, 121)])
    wire(s, [(136, 70), (136, 100), (168, 100)])
    s.rect(168, 88, 74, 88, fill="#111", c="#111")
    s.text(205, 147, "?", 46, c="#fff", weight="bold")
    for y, n in ((100, "d"), (121, "c"), (142, "b"), (163, "a")):
        s.line(242, y, 300, y)
        s.text(283, y - 4, n, 11, italic=True)
    s.rect(304, 68, 100, 124, fill="#d8f3d2", c="#7cb174", sw=1.2, r=6)
    s.text(225, 212, "Excess-3 Gray in, NBCD out", 10, c="#555")
    page_controls(s, "Converter")
    s.save("combinatoric_excessconverter")

@page("combinatoric_fulladder")
def fa():
    s = Svg(830, 300)
    def adder(x1, x2, top, bottom, ci_y, co_y, qlabel="Q"):
        s.rect(x1, top, x2 - x1, bottom - top, fill="#fff", sw=1.8)
        s.text((x1 + x2) / 2, (top + bottom) / 2 - 10, "Σ", 30)
        s.text(x1 + 20, 84, "P", 11, anchor="start")
        for i, y in enumerate((48, 69, 90, 111)): s.text(x1 + 6, y + 4, str(i), 9, anchor="start", c="#555")
        s.text(x1 + 20, 182, qlabel, 11, anchor="start")
        for i, y in enumerate((147, 168, 188, 209)): s.text(x1 + 6, y + 4, str(i), 9, anchor="start", c="#555")
        s.text(x1 + 6, ci_y + 4, "CI", 10, anchor="start")
        s.text(x2 - 6, co_y + 4, "CO", 10, anchor="end")
        s.text(x2 - 6, 80, "Σ", 12, anchor="end")
    # left adder
    leverbox(s, 18, 18, 150, 66); leverbox(s, 18, 116, 150, 164); leverbox(s, 52, 216, 98, 266)
    levers = x_of("kFullAdderLevers")
    for x, n in zip(levers[0:4], ("x3", "x2", "x1", "x0")): s.text(x, 31, n, 10)
    for x, n in zip(levers[4:8], ("y3", "y2", "y1", "y0")): s.text(x, 129, n, 10)
    s.text(levers[8], 229, "CI", 10)
    for lx, ry in zip((132, 100, 68, 36), (48, 69, 90, 111)):
        wire(s, [(lx, 63), (lx, ry), (165, ry)] if lx != 132 else [(139, ry), (165, ry)])
    for lx, ry in zip((132, 100, 68, 36), (147, 168, 188, 209)):
        wire(s, [(lx, 161), (lx, ry), (165, ry)] if lx != 132 else [(139, ry), (165, ry)])
    s.line(82, 245, 165, 245)
    adder(165, 255, 30, 265, 245, 245)
    for x, y in zip((296, 322, 347, 371), (88, 103, 118, 133)):
        wire(s, [(255, y), (x, y), (x, 170)])
    for x, n in zip((296, 322, 347, 371), ("s3", "s2", "s1", "s0")): s.text(x, 202, n, 10)
    s.line(255, 245, 272, 245); s.text(300, 250, "C", 12, anchor="start")
    # right adder/subtractor
    leverbox(s, 398, 18, 530, 66); leverbox(s, 398, 109, 530, 157); leverbox(s, 450, 241, 498, 292)
    for x, n in zip(levers[9:13], ("x3", "x2", "x1", "x0")): s.text(x, 31, n, 10)
    for x, n in zip(levers[13:17], ("y3", "y2", "y1", "y0")): s.text(x, 122, n, 10)
    s.text(levers[17], 254, "SUB", 9)
    for lx, ry in zip((512, 480, 448, 416), (48, 69, 90, 111)):
        wire(s, [(lx, 63), (lx, ry), (610, ry)] if lx != 512 else [(519, ry), (610, ry)])
    sub = 534
    for lx, ry in zip((512, 480, 448, 416), (147, 168, 188, 209)):
        wire(s, [(lx, 154), (lx, ry - 3), (548, ry - 3)] if lx != 512 else [(519, 144), (540, 144), (548, 144)])
        s.rect(548, ry - 9, 26, 18, fill="#fff", sw=1.2)
        s.text(561, ry + 4, "=1", 9)
        s.line(sub, ry + 4, 548, ry + 4); dot(s, sub, ry + 4)
        s.line(574, ry, 610, ry)
    s.line(sub, 151, sub, 270)
    wire(s, [(481, 270), (610, 270)]); dot(s, sub, 270)
    wire(s, [(sub, 270), (sub, 288), (706, 288), (706, 258), (714, 258)]); dot(s, sub, 270)
    adder(610, 700, 30, 280, 270, 243)
    s.line(700, 243, 714, 243)
    s.rect(714, 235, 30, 30, fill="#fff", sw=1.2); s.text(729, 254, "=1", 10)
    s.line(744, 250, 762, 250); s.text(786, 255, "C", 12, anchor="start")
    for x, y in zip((728, 754, 779, 803), (88, 103, 118, 133)):
        wire(s, [(700, y), (x, y), (x, 170)])
    for x, n in zip((728, 754, 779, 803), ("s3", "s2", "s1", "s0")): s.text(x, 202, n, 10)
    page_controls(s, "FullAdder")
    s.save("combinatoric_fulladder")

@page("combinatoric8bitalu")
def alu():
    s = Svg(700, 340)
    s.rect(14, 14, 430, 312, fill=PANEL, c="#6a7890", sw=1.2, r=12)
    s.text(130, 34, "D", 13, weight="bold"); s.text(325, 34, "E", 13, weight="bold")
    levers = x_of("kAlu8Levers")
    for i in range(8):
        s.text(levers[5 + i], 50, str(7 - i), 9, c="#555")
        s.text(levers[13 + i], 50, str(7 - i), 9, c="#555")
        s.line(60 + 20 * i, 84, 60 + 20 * i, 110)
        s.line(255 + 20 * i, 84, 255 + 20 * i, 110)
    s.polygon([(45, 110), (218, 110), (228, 124), (238, 110), (412, 110), (328, 232), (128, 232)], fill="#fff", w=2)
    s.text(130, 130, "D(8)", 11); s.text(325, 130, "E(8)", 11); s.text(228, 185, "ALU", 18, weight="bold")
    s.text(55, 160, "C", 11); s.text(62, 163, "in", 8, anchor="start")
    s.line(62, 179, 92, 179)
    for x in (35, 51, 69, 87): s.line(x, 246, x, 222)
    s.line(35, 222, 118, 222, w=3)
    s.text(98, 216, "F(4)", 10)
    for x, n in zip((35, 51, 69, 87), "3210"): s.text(x, 290, n, 9, c="#555")
    s.text(61, 304, "F", 10)
    for i in range(8): s.line(160 + 20 * i, 232, 160 + 20 * i, 268)
    s.rect(150, 268, 160, 20, fill=GREY, c=GREY)
    s.text(154, 254, "U(8)", 11, anchor="end")
    s.rect(338, 262, 64, 20, fill=GREY, c=GREY)
    for x, n in zip((347, 362, 377, 392), "NZVC"): s.text(x, 256, n, 10, weight="bold")
    rows = ["0  0", "1  FD", "2  FE", "3  FF", "4  E", "5  not D + Cin", "6  D or E", "7  D and E",
            "8  D xor E", "9  D + Cin", "10 D - 1", "11 D + E + Cin", "12 D - E - not Cin",
            "13 shift left", "14 rotate right", "15 shift right (arith.)"]
    s.text(470, 34, "F   U", 11, anchor="start", weight="bold")
    for i, r in enumerate(rows): s.text(470, 52 + 17 * i, r, 10.5, anchor="start")
    page_controls(s, "Alu8")
    s.save("combinatoric8bitalu")

@page("transistor_nmos_gates")
def nmos():
    s = Svg(620, 260)
    for x1, x2, t in ((8, 130, "Inverter"), (140, 332, "AND"), (342, 612, "OR")):
        s.rect(x1, 14, x2 - x1, 236, fill=PANEL, c="#6a7890", sw=1.2, r=10)
        s.text((x1 + x2) / 2, 246, t, 11, c="#445")
        rail(s, x1 + 6, x2 - 6, 34)
    # inverter
    s.line(42, 127, 60, 127); c = nfet(s, 60, 127)
    s.line(c, 139, c, 214); ground(s, c, 220)
    resistor(s, c, 34, 95); s.line(c, 95, c, 115); dot(s, c, 95); s.line(c, 95, 90, 95)
    # AND: series pair, then an inverter stage
    s.line(178, 123, 195, 123); c = nfet(s, 195, 123)
    s.line(178, 187, 195, 187); nfet(s, 195, 187)
    s.line(c, 135, c, 175); s.line(c, 199, c, 214); ground(s, c, 220)
    resistor(s, c, 34, 100); s.line(c, 100, c, 111); dot(s, c, 104)
    wire(s, [(c, 104), (234, 104), (234, 124), (255, 124)])
    c2 = nfet(s, 255, 124); s.line(c2, 136, c2, 214); ground(s, c2, 220)
    resistor(s, c2, 34, 100); s.line(c2, 100, c2, 112); dot(s, c2, 100); s.line(c2, 100, 290, 100)
    # OR: parallel pair, then an inverter stage
    s.line(378, 163, 395, 163); a = nfet(s, 395, 163)
    s.line(477, 163, 495, 163); b = nfet(s, 495, 163)
    for x in (a, b):
        s.line(x, 175, x, 214); ground(s, x, 220); s.line(x, 151, x, 131)
    s.line(a, 131, 545, 131); dot(s, a + 30, 131)
    resistor(s, a + 30, 34, 131)
    wire(s, [(535, 131), (545, 131)])
    c3 = nfet(s, 545, 131); s.line(c3, 143, c3, 214); ground(s, c3, 220)
    resistor(s, c3, 34, 99); s.line(c3, 99, c3, 119); dot(s, c3, 99); s.line(c3, 99, 569, 99)
    page_controls(s, "Nmos")
    s.save("transistor_nmos_gates")

def cmos_nand(s, dx, out_to):
    """Two p-channel in parallel over two n-channel in series; levers at
    (30 + dx, 70) and (30 + dx, 134)."""
    rail(s, 14 + dx, 220 + dx, 26)
    # input 1: p gate at y 60, n gate at y 181
    wire(s, [(37 + dx, 70), (60 + dx, 70)]); s.line(60 + dx, 58, 60 + dx, 181); dot(s, 60 + dx, 70)
    s.line(60 + dx, 58, 82 + dx, 58); nfet(s, 90 + dx, 58, p=True)
    s.line(60 + dx, 181, 128 + dx, 181); nfet(s, 128 + dx, 181)
    # input 2: p gate at y 58 (right), n gate at y 133
    s.line(37 + dx, 133, 128 + dx, 133); dot(s, 76 + dx, 133); nfet(s, 128 + dx, 133)
    wire(s, [(76 + dx, 133), (76 + dx, 40), (142 + dx, 40), (142 + dx, 58), (142 + dx, 58)])
    s.line(142 + dx, 58, 142 + dx, 58); nfet(s, 150 + dx, 58, p=True)
    s.line(140 + dx, 58, 142 + dx, 58)
    for x in (105 + dx, 165 + dx):
        s.line(x, 46, x, 26); s.line(x, 70, x, 101)
    s.line(105 + dx, 101, out_to, 101); dot(s, 143 + dx, 101)
    s.line(143 + dx, 101, 143 + dx, 121); s.line(143 + dx, 145, 143 + dx, 169)
    s.line(143 + dx, 193, 143 + dx, 210); ground(s, 143 + dx, 216)

def cmos_nor(s, dx, out_to, gdx=None):
    gdx = dx if gdx is None else gdx
    rail(s, 14 + gdx, 220 + gdx, 262)
    v1 = 45 + gdx if gdx == 0 else 281 + (gdx - 234)
    v2 = 100 + gdx
    s.line(37 + dx, 293, 128 + gdx, 293); nfet(s, 136 + gdx, 293, p=True)
    s.line(v1, 293, v1, 420); dot(s, v1, 293); s.line(v1, 420, 56 + gdx, 420); nfet(s, 56 + gdx, 420)
    s.line(37 + dx, 357, 128 + gdx, 357); nfet(s, 136 + gdx, 357, p=True)
    s.line(v2, 357, v2, 420); dot(s, v2, 357); s.line(v2, 420, 128 + gdx, 420); nfet(s, 128 + gdx, 420)
    c = 151 + gdx
    s.line(c, 281, c, 262); s.line(c, 305, c, 345); s.line(c, 369, c, 389)
    for x in (71 + gdx, 143 + gdx):
        s.line(x, 408, x, 389); s.line(x, 432, x, 446); ground(s, x, 452)
    s.line(71 + gdx, 389, out_to, 389); dot(s, 143 + gdx, 389); s.line(143 + gdx, 389, c, 389)

def cmos_inv(s, gx, y_in, yp, yn, out_to, top, bottom):
    s.line(gx - 10, yp, gx - 10, yn); dot(s, gx - 10, y_in)
    s.line(gx - 10, yp, gx - 8, yp); c = nfet(s, gx, yp, p=True)
    s.line(gx - 10, yn, gx, yn); nfet(s, gx, yn)
    s.line(c, yp - 12, c, top); s.line(c, yp + 12, c, yn - 12); s.line(c, yn + 12, c, bottom - 6)
    ground(s, c, bottom); dot(s, c, y_in); s.line(c, y_in, out_to, y_in)
    return c

@page("transistor_cmos_gates")
def cmos():
    s = Svg(640, 480)
    for x1, y1, x2, y2, t in ((8, 10, 230, 236, "NAND"), (240, 10, 518, 236, "AND"),
                              (8, 246, 230, 472, "NOR"), (240, 246, 518, 472, "OR"),
                              (528, 170, 632, 330, "Inverter")):
        s.rect(x1, y1, x2 - x1, y2 - y1, fill=PANEL, c="#6a7890", sw=1.2, r=10)
        s.text(x1 + 10, y2 - 6, t, 11, anchor="start", c="#445")
    cmos_nand(s, 0, 182)
    cmos_nand(s, 237, 410)
    cmos_inv(s, 425, 101, 70, 140, 479, 26, 216)
    s.line(410, 101, 415, 101)
    cmos_nor(s, 0, 179)
    cmos_nor(s, 241, 410, gdx=234)
    cmos_inv(s, 425, 389, 345, 425, 476, 262, 452)
    s.line(410, 389, 415, 389)
    rail(s, 534, 626, 186)
    s.line(552, 245, 570, 245)
    cmos_inv(s, 580, 245, 215, 275, 608, 186, 312)
    page_controls(s, "Cmos")
    s.save("transistor_cmos_gates")

@page("transistor_cmos_transmission")
def tg():
    s = Svg(530, 310)
    s.rect(12, 10, 246, 290, fill=PANEL, c="#6a7890", sw=1.2, r=10)
    s.rect(286, 10, 236, 290, fill=PANEL, c="#6a7890", sw=1.2, r=10)
    s.text(135, 292, "Transmission gate", 11, c="#445")
    s.text(404, 292, "Tri-state drivers", 11, c="#445")
    s.text(59, 48, "A", 12, weight="bold"); s.text(59, 240, "EN", 11, weight="bold")
    # A into both channels, out to U
    s.line(66, 77, 128, 77); s.line(128, 62, 128, 92); dot(s, 128, 77)
    for y in (62, 92):
        s.line(128, y, 138, y); s.line(138, y, 138, y - 0); s.line(138, y, 162, y, w=2.5)
        s.line(162, y, 172, y)
    (_, ux, uy), = P["kTransmissionLamps"][:1]
    s.line(172, 62, 172, 92); dot(s, 172, 77); s.line(172, uy, ux - LAMP_RADIUS["kFour"], uy)
    s.text(226, 82, "U", 12, weight="bold", anchor="start")
    s.line(140, 55, 160, 55, w=2); s.circle(150, 50, 3.5); s.line(150, 46, 150, 28)
    s.line(140, 99, 160, 99, w=2); s.line(150, 99, 150, 125)
    # EN and its inverter
    wire(s, [(66, 205), (88, 205), (88, 125), (150, 125)]); dot(s, 88, 125)
    s.line(88, 125, 88, 64)
    s.polygon([(78, 64), (98, 64), (88, 46)], fill="#fff")
    s.circle(88, 42, 3.5); s.line(88, 38, 88, 28); s.line(88, 28, 150, 28)
    s.text(180, 32, "p", 10, c="#555"); s.text(180, 128, "n", 10, c="#555")
    # drivers
    for top, d, e, dl, el, yo in ((68, 81, 98, "A", "OE_A", 90), (180, 193, 210, "B", "OE_B", 202)):
        s.rect(405, top, 46, 44, fill="#fff", sw=1.5)
        s.text(418, top + 14, "1", 10); s.text(418, top + 35, "EN", 8)
        s.polygon([(430, top + 10), (430, top + 34), (446, top + 22)], fill="#fff", w=1.2)
        s.line(451, yo, 487, yo)
    wire(s, [(370, 65), (384, 65), (384, 81), (405, 81)])
    wire(s, [(370, 113), (390, 113), (390, 98), (405, 98)])
    wire(s, [(370, 177), (384, 177), (384, 193), (405, 193)])
    wire(s, [(370, 225), (390, 225), (390, 210), (405, 210)])
    s.line(487, 90, 487, 140); s.line(487, 150, 487, 202)
    s.text(500, 150, "O", 12, weight="bold", anchor="start")
    for y, n in ((45, "A"), (135, "OE_A"), (160, "B"), (250, "OE_B")):
        s.text(340, y + 4 if n in ("A", "B") else y, n, 10, anchor="end" if False else "middle")
    page_controls(s, "Transmission")
    s.save("transistor_cmos_transmission")


BUS = "#9db4d6"

def valuebox(s, x, y):
    """Grey field for a two-digit value whose text's top left is (x, y)."""
    s.rect(x - 5, y - 3, 31, 21, fill=GREY, c=GREY, sw=1)

def register(s, x1, y1, x2, y2, name, ld_y, ld_from, value=None, ldname="LD", ld_at=None):
    """Register box with its load line entering from the left at ld_y and
    the clock input under it; ld_at places the load line's label when it
    cannot go at the line's left end."""
    s.rect(x1, y1, x2 - x1, y2 - y1, fill="#fff", sw=1.6)
    if x2 - x1 < 50:  # too narrow beside its value: name above the box
        s.text(x2, y1 - 4, name, 12, anchor="end", weight="bold")
    else:
        s.text(x2 - 6, y1 + 14, name, 12, anchor="end", weight="bold")
    s.line(ld_from, ld_y, x1, ld_y)
    # Inside the box unless the value's field covers it; then above the
    # load line outside, as the drivers' OE.
    covered = value and value[0] - 5 < x1 + 15 and value[1] - 3 < ld_y + 5 and ld_y - 3 < value[1] + 18
    if covered:
        s.text(*(ld_at or (ld_from - 3, ld_y - 6)), ldname, 7, anchor="start", c="#333")
    else:
        s.text(x1 + 4, ld_y + 4, ldname, 8, anchor="start", c="#333")
    # Above the load line it would sit under the value's field.
    cy = ld_y + 14
    assert cy + 5 <= y2 - 2, f"register {name} is too short for its clock input"
    s.poly([(x1, cy - 5), (x1 + 6, cy), (x1, cy + 5)], w=1)
    s.text(x1 + 8, cy + 3, "CP", 7, anchor="start", c="#333")
    if value: valuebox(s, *value)

def driver(s, cx, y1, oe_y, oe_from, down=True):
    """Tri-state driver: triangle with its apex pointing down from y1; the
    enable line enters from the left at oe_y."""
    s.polygon([(cx - 11, y1), (cx + 11, y1), (cx, y1 + 20)], fill="#fff", w=1.4)
    s.line(oe_from, oe_y, cx - 6, oe_y)
    s.text(oe_from - 3, oe_y - 7, "OE", 7, anchor="start", c="#333")
    return y1 + 20

def band(s, pts, w=9):
    s.poly(pts, w=w, c=BUS)

def control_panel(s, x1, y1, x2, y2):
    s.panel(x1, y1, x2, y2)

def headings(s, groups, y_group, y_sub):
    # A group title wider than its columns goes on two lines, so that it
    # keeps clear of its neighbours and of the push levers above.
    # A one-line title that would run into the one before it moves up.
    right_end = -1e9
    for title, xs, subs in groups:
        if title:
            mid = (xs[0] + xs[-1]) / 2
            if " " in title and len(title) * 6.3 > xs[-1] - xs[0] + 12:
                first, second = title.rsplit(" ", 1)
                s.text(mid, y_group - 10, first, 9, weight="bold", c="#334")
                s.text(mid, y_group, second, 9, weight="bold", c="#334")
                right_end = mid + len(second) * 3.2
            else:
                half = len(title) * 3.5
                if mid - half < right_end + 3:
                    s.text(mid, y_group - 11, title, 10, weight="bold", c="#334")
                else:
                    s.text(mid, y_group, title, 10, weight="bold", c="#334")
                    right_end = mid + half
            if len(xs) > 1:
                s.line(xs[0] - 6, y_group + 4, xs[-1] + 6, y_group + 4, w=0.8, c="#667")
        for x, t in zip(xs, subs):
            s.text(x, y_sub, t, 9, c="#334")

def dp_controls(s, page):
    """The rows of levers, Source fields and row lamps, the push levers,
    the lamps and the memory viewer of a datapath page."""
    (lamp_x, y0), = P[f"kDp{page}RowLamp"]
    (field_x, field_y0, field_w, field_h), = P[f"kDp{page}Source"]
    for r in range(11):
        y = y0 + 30 * r
        for x in x_of(f"kDp{page}Columns"): s.lever(x, y)
        s.field(field_x, field_y0 + 30 * r, field_w, field_h, f"Source field of row {r}")
        s.lamp(lamp_x, y, 8)
    for x, y in P[f"kDp{page}Pushes"]: s.lever(x, y)
    for _, x, y in P[f"kDp{page}Lamps"]: s.lamp(x, y)
    for x, y in P.get(f"kDp{page}FlagLamps", []): s.lamp(x, y)
    for name, what in (("Cell", "cell field"), ("Bar", "address bar")):
        for box in P.get(f"kDp{page}{name}", []): s.field(*box, what)

# The flags page's Source, TA and address fields sit a pixel or three up
# and to the left of where the page draws those values, which still fall
# inside them; kept so that the picture stays as it is.
BOX_SHIFT = {"Flags": {"regX.cval": (-2, -1), "regTA.cval": (-2, -1), "mainmem.add": (-3, -1)}}

def dp_boxes(page):
    """Where a datapath page's picture puts the grey field of each value,
    by record field (the point valuebox takes)."""
    shift = BOX_SHIFT.get(page, {})
    boxes = {}
    for field, x, y in P[f"kDp{page}Values"]:
        dx, dy = shift.get(field, (0, 0))
        boxes[field] = (x + dx, y + dy)
    return boxes

def push_heads(s, page):
    for (x, y), t in zip(P[f"kDp{page}Pushes"], ("Clear", "Reset", "Clock")):
        s.text(x, y - 20, t, 10, weight="bold", c="#334")

@page("datapath_with_registers")
def rt():
    s = Svg(780, 400)
    values = P["kRtValues"]  # source, bus, A, B, T, R
    # bus loop
    band(s, [(40, 166), (479, 166), (479, 342), (40, 342), (40, 166)])
    s.text(250, 160, "bus", 10, c="#557")
    # Source and its driver
    s.rect(40, 40, 110, 45, fill="#fff", sw=1.6); s.text(46, 51, "Source", 10, anchor="start", weight="bold")
    valuebox(s, *values[0])
    s.line(95, 85, 95, 98)
    driver(s, 95, 98, 105, 55)
    s.line(69, 105, 69, 125)
    s.line(95, 118, 95, 162)
    s.text(60, 140, "S", 8, c="#333")
    # Display
    s.rect(150, 104, 80, 48, fill="#fff", sw=1.6); s.text(190, 117, "Display", 9, weight="bold")
    valuebox(s, *values[1]); s.line(190, 152, 190, 162)
    # registers
    for (name, dx), value in zip((("A", 0), ("B", 110), ("T", 224), ("R", 337)), values[2:]):
        x1 = 92 + dx
        # R is narrower, with its name above it and its bus lines further
        # left, so that the bus turns clear of it and the panel holds the
        # Source field well inside its border.
        narrow = name == "R"
        register(s, x1, 200, x1 + (39 if narrow else 62), 282, name, 253, 70 + dx, value)
        ax, dxr = (x1 + 20, x1 + 26) if narrow else (x1 + 31, x1 + 46)
        s.line(ax, 170, ax, 200)
        s.polygon([(ax - 5, 193), (ax + 5, 193), (ax, 200)], fill="#000", w=1)
        s.line(dxr, 282, dxr, 292)
        driver(s, dxr, 292, 309, 70 + dx)
        s.line(dxr, 312, dxr, 337)
        s.text(70 + dx, 266, name, 7, c="#333"); s.text(70 + dx, 322, name, 7, c="#333")
    # manual control
    control_panel(s, 492, 150, 772, 392)
    s.text(632, 168, "Manual control", 12, weight="bold", c="#334")
    for (x, y), t in zip(P["kRtPushes"], ("Reset", "Clock")):
        s.text(x, y - 18, t, 10, weight="bold", c="#334")
    s.text(520, 298, "Source", 9, weight="bold", c="#334")
    s.text(740, 264, "Previous", 9, weight="bold", c="#334")
    levers = x_of("kRtLevers")
    headings(s, [("Output Enable", levers[0:5], "SABTR"),
                 ("Load Enable", levers[5:9], "ABTR")], 370, 342)
    for x, y in P["kRtPushes"] + P["kRtLevers"]: s.lever(x, y)
    for x, y in P["kRtPrevious"] + P["kRtLamps"]: s.lamp(x, y)
    s.field(*P["kRtSource"][0], "Source field")
    s.save("datapath_with_registers")

def dp_left_alu(s):
    """The ALU page's datapath."""
    V = dp_boxes("Alu")
    band(s, [(30, 60), (460, 60)])
    band(s, [(30, 56), (30, 395), (500, 395)])
    s.text(36, 52, "bus", 10, anchor="start", c="#557")
    # A, B, T
    register(s, 88, 78, 150, 128, "A", 107, 62, V["regA.cval"])
    register(s, 186, 78, 248, 128, "B", 107, 160, V["regY.cval"])
    register(s, 418, 78, 480, 128, "T", 107, 392, V["regT.cval"])
    for x in (119, 217, 449): s.line(x, 64, x, 78)
    # A and B drive the bus
    for x, oe in ((119, 76), (217, 176)):
        s.line(x, 128, x, 352)
        driver(s, x, 352, 367, oe - 12)
        s.line(x, 372, x, 391)
    # ALU
    s.polygon([(262, 138), (350, 138), (356, 146), (362, 138), (470, 138), (440, 228), (290, 228)], fill="#fff", w=2)
    valuebox(s, *V["alu.Dval"]); valuebox(s, *V["alu.Eval"]); valuebox(s, *V["alu.Uval"])
    s.text(308, 180, "D", 10); s.text(427, 180, "E", 10); s.text(366, 190, "ALU", 11, weight="bold")
    s.line(300, 64, 300, 138)
    wire(s, [(449, 128), (449, 133), (425, 133), (425, 138)])
    for y, n in zip((157, 171, 185, 199), ("f3", "f2", "f1", "f0")):
        s.line(236, y, 267 + (y - 138) * 28 // 90, y); s.text(232, y + 4, n, 9, anchor="end")
    s.line(260, 213, 287, 213); s.text(256, 217, "Cin", 9, anchor="end")
    for y, n in zip((212, 198, 184, 170), "NZVC"):
        xe = 470 - (y - 138) * 30 // 90
        s.line(xe, y, 476, y); s.text(492, y + 4, n, 9, anchor="start")
    # R
    s.line(370, 228, 370, 276)
    register(s, 350, 276, 412, 326, "R", 303, 330, V["regR.cval"])
    s.line(381, 326, 381, 338)
    driver(s, 381, 338, 353, 330)
    s.line(381, 358, 381, 391)
    # Source
    s.rect(446, 262, 54, 50, fill="#fff", sw=1.6); s.text(473, 276, "Source", 8, weight="bold")
    valuebox(s, *V["regX.cval"])
    s.line(473, 312, 473, 332)
    driver(s, 473, 332, 352, 440)
    s.line(473, 352, 473, 391)

@page("datapath_with_alu")
def dpa():
    s = Svg(849, 450)
    dp_left_alu(s)
    control_panel(s, 510, 8, 843, 442)
    s.text(518, 40, "Manual control", 12, anchor="start", weight="bold", c="#334")
    push_heads(s, "Alu")
    s.text(528, 92, "State", 9, weight="bold", c="#334")
    s.text(567, 92, "Source", 9, weight="bold", c="#334")
    cols = x_of("kDpAluColumns")
    headings(s, [("Output Enable", cols[0:4], "SABR"),
                 ("Load Enable", cols[4:8], "ABTR"),
                 ("ALU f", cols[8:12], "3210"),
                 ("Cin", cols[12:13], [""])], 78, 93)
    dp_controls(s, "Alu")
    s.save("datapath_with_alu")

def dp_left_memory(s, page, dx):
    """The memory pages' datapath; dx moves Source, TA and the memory."""
    flags = page == "Flags"
    V = dp_boxes(page)
    right = 478 + dx
    band(s, [(40, 54), (right, 54), (right, 458), (40, 458), (40, 54)])
    s.text(46, 48, "bus", 10, anchor="start", c="#557")
    register(s, 104, 68, 166, 116, "A", 91, 80, V["regA.cval"])
    register(s, 338, 68, 400, 116, "T", 91, 312, V["regT.cval"])
    for x in (135, 369): s.line(x, 58, x, 68)
    s.line(135, 116, 135, 414)
    driver(s, 135, 414, 434, 80)
    s.line(135, 434, 135, 454)
    # ALU
    s.polygon([(185, 124), (262, 124), (268, 132), (274, 124), (390, 124), (352, 212), (220, 212)], fill="#fff", w=2)
    valuebox(s, *V["alu.Dval"]); valuebox(s, *V["alu.Eval"]); valuebox(s, *V["alu.Uval"])
    s.text(222, 166, "D", 10); s.text(347, 166, "E", 10); s.text(290, 172, "ALU", 11, weight="bold")
    s.line(215, 58, 215, 124)
    wire(s, [(369, 116), (369, 120), (345, 120), (345, 124)])
    for y, n in zip((134, 148, 162, 176), ("f3", "f2", "f1", "f0")):
        s.line(160, y, 185 + (y - 124) * 35 // 88, y); s.text(156, y + 4, n, 9, anchor="end")
    if not flags:
        s.line(186, 190, 213, 190); s.text(182, 194, "Cin", 9, anchor="end")
        # The flags leave the ALU's right side; their names go under
        # their lamps, where no line runs.
        edge = 390 - (180 - 124) * 38 / 88
        s.line(edge, 180, 410, 180, w=1)
        for (x, _), n in sorted(zip(P[f"kDp{page}FlagLamps"], "NZVC")):
            s.line(x, 180, x, 189, w=1); s.text(x, 211, n, 8)
    # R
    wire(s, [(286, 212), (286, 240), (300, 240), (300, 266)])
    register(s, 270, 266, 316 if flags else 332, 322, "R", 294, 248, V["regR.cval"])
    s.line(301, 322, 301, 342)
    driver(s, 301, 342, 357, 248)
    s.line(301, 362, 301, 454)
    # Source with the cell field over its top
    sx = 515 + dx
    s.rect(sx, 14, 64, 64, fill="#fff", sw=1.6); s.text(sx + 32, 74, "Source", 9, weight="bold")
    valuebox(s, *V["regX.cval"])
    s.text(sx - 4, 34, "cell", 8, anchor="end", c="#555")
    s.line(sx + 32, 78, sx + 32, 92)
    driver(s, sx + 32, 92, 105, sx - 8)
    wire(s, [(sx + 32, 112), (sx + 32, 122), (right + 4, 122)])
    # TA and the memory
    # TA's load line starts at the bus, so its label goes to the right.
    register(s, 524 + dx, 204, 586 + dx, 260, "TA", 238, right + 6, V["regTA.cval"], ld_at=(right + 9, 232))
    s.line(right + 4, 218, 524 + dx, 218)
    s.line(555 + dx, 260, 555 + dx, 266)
    s.rect(504 + dx, 266, 96, 130, fill="#fff", sw=1.6)
    s.text(552 + dx, 392, "Memory", 10, weight="bold")
    valuebox(s, *V["mainmem.add"])
    s.text(541 + dx, 284, "address", 7, c="#555")
    for y, n in ((343, "MW"), (371, "MR")):
        s.line(right + 6, y, 504 + dx, y); s.text(506 + dx, y + 4, n, 8, anchor="start")
    wire(s, [(504 + dx, 315), (right + 4, 315)])

@page("datapath_with_alu_and_memory")
def dpm():
    s = Svg(1051, 528)
    dp_left_memory(s, "Memory", 0)
    control_panel(s, 614, 12, 1045, 516)
    s.text(680, 100, "Manual control", 12, weight="bold", c="#334")
    push_heads(s, "Memory")
    s.text(631, 147, "State", 8, weight="bold", c="#334")
    s.text(666, 147, "Source", 8, weight="bold", c="#334")
    cols = x_of("kDpMemoryColumns")
    headings(s, [("Output Enable", cols[0:3], "SAR"),
                 ("Load Enable", cols[3:7], ["A", "T", "TA", "R"]),
                 ("ALU f", cols[7:11], "3210"),
                 ("Cin", cols[11:12], [""]),
                 ("Memory", cols[12:14], "RW")], 132, 147)
    dp_controls(s, "Memory")
    s.save("datapath_with_alu_and_memory")

@page("datapath_with_alu_flags_and_memory")
def dpf():
    s = Svg(1196, 528)
    dp_left_memory(s, "Flags", 66)
    # carry-in multiplexer under the ALU's left side
    s.rect(166, 226, 36, 42, fill="#fff", sw=1.4)
    for i, t in enumerate(("0", "1", "C", "/C")): s.text(174, 236 + 9 * i, t, 7, anchor="start")
    s.text(195, 250, "M", 8)
    wire(s, [(184, 226), (184, 200), (210, 200)])
    s.text(176, 296, "g1", 7); s.text(190, 296, "g0", 7)
    s.line(177, 268, 177, 285); s.line(189, 268, 189, 285)
    # flag multiplexers and CC
    s.rect(320, 256, 62, 66, fill="#fff", sw=1.4)
    for y, n in zip((269, 283, 298, 313), "NZVC"):
        s.text(364, y + 3, n, 8, anchor="start", weight="bold")
        s.line(382, y, 392, y)
    s.text(336, 252, "g", 8)
    s.line(392, 269, 392, 313)
    # Into CC from above, as the bus into A and T; the legend under the
    # multiplexers stays clear of it.
    wire(s, [(392, 291), (465, 291), (465, 340)])
    s.line(352, 212, 352, 256)
    s.text(356, 238, "NZVC", 7, anchor="start")
    register(s, 434, 340, 496, 396, "CC", 371, 410, dp_boxes("Flags")["regCC.cval"])
    s.line(465, 396, 465, 414)
    driver(s, 465, 414, 434, 410)
    s.line(465, 434, 465, 454)
    s.text(322, 333, "0 ALU, 1 bus, 2 zero, 3 CC", 7, anchor="start", c="#555")
    control_panel(s, 680, 12, 1190, 516)
    s.text(740, 105, "Manual control", 12, weight="bold", c="#334")
    push_heads(s, "Flags")
    s.text(695, 147, "State", 9, weight="bold", c="#334")
    s.text(735, 147, "Source", 9, weight="bold", c="#334")
    cols = x_of("kDpFlagsColumns")
    headings(s, [("Output Enable", cols[0:4], ["S", "A", "R", "CC"]),
                 ("Load Enable", cols[4:9], ["A", "T", "TA", "R", "CC"]),
                 ("ALU f", cols[9:13], "3210"),
                 ("Multiplexers g", cols[13:23], "9876543210"),
                 ("Memory", cols[23:25], "RW")], 132, 147)
    dp_controls(s, "Flags")
    s.save("datapath_with_alu_flags_and_memory")

if __name__ == "__main__":
    args = sys.argv[1:]
    check_only = "--check" in args
    args = [a for a in args if a != "--check"]
    OUT = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    only = args[1:]
    for name, f in PAGES.items():
        if not only or name in only:
            f()
    bad = 0
    for name, s in SAVED.items():
        for c in s.clashes() + s.unconnected():
            print(f"{name}: {c}", file=sys.stderr)
            bad += 1
    if bad:
        sys.exit(f"{bad} clashes; nothing written")
    for name, s in SAVED.items():
        path = os.path.join(OUT, name + ".svg")
        if check_only:
            # The committed pictures must be what this program draws.
            with open(path) as f:
                if f.read() != s.svg():
                    print(f"{path} is out of date: run render.sh", file=sys.stderr)
                    bad += 1
        else:
            with open(path, "w") as f:
                f.write(s.svg())
    if bad:
        sys.exit(1)
