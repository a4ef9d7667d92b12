#!/usr/bin/env python3
"""Writes the switch-net toolbox's component pictures as SVG into svg/:
for every symbol the picture (black, on white) and its grey twin, drawn
while the component follows the mouse.  The pins end where the canvas
draws its lamps over them.  render.sh turns them into png/."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "svg")


class Pic:
    def __init__(self, w, h):
        self.w, self.h, self.items = w, h, []

    def add(self, s):
        self.items.append(s)

    def svg(self, grey):
        ink = "#c4c4c4" if grey else "#000000"
        width = 1 if grey else 2
        body = "\n".join(self.items).replace("INK", ink).replace("SW", str(width)) \
            .replace("THIN", "1").replace("TEXT", "#c4c4c4" if grey else "#000000")
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<rect width="{self.w}" height="{self.h}" fill="white"/>\n'
                f'{body}\n</svg>\n')


def line(p, x1, y1, x2, y2, w="SW"):
    p.add(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="INK" stroke-width="{w}"/>')


def text(p, x, y, s, size=11, anchor="start", weight="normal"):
    s = s.replace("&", "&amp;")
    p.add(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" font-weight="{weight}" '
          f'fill="TEXT" text-anchor="{anchor}">{s}</text>')


def bubble(p, x, y):
    p.add(f'<circle cx="{x}" cy="{y}" r="4" fill="white" stroke="INK" stroke-width="SW"/>')


def box(p, x0, y0, x1, y1):
    p.add(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="white" stroke="INK" stroke-width="SW"/>')


def poly(p, pts):
    s = " ".join(f"{x},{y}" for x, y in pts)
    p.add(f'<polygon points="{s}" fill="white" stroke="INK" stroke-width="SW"/>')


def inputs(p, x_body, pins, x_lamp=None):
    """pins: (x_lamp, y, label, inverted)"""
    for xl, y, label, inv in pins:
        end = x_body - 8 if inv else x_body
        line(p, xl, y, end, y)
        if inv:
            bubble(p, x_body - 4, y)
        if label:
            text(p, x_body + 4, y + 4, label, 10)


def outputs(p, x_body, pins):
    for xl, y, label, inv in pins:
        start = x_body + 8 if inv else x_body
        line(p, start, y, xl, y)
        if inv:
            bubble(p, x_body + 4, y)
        if label:
            text(p, x_body - 4, y + 4, label, 10, "end")


def clock(p, x_body, y, x_from=7):
    line(p, x_from, y, x_body, y)
    p.add(f'<polyline points="{x_body},{y - 5} {x_body + 7},{y} {x_body},{y + 5}" fill="none" stroke="INK" stroke-width="THIN"/>')
    text(p, x_body + 9, y + 4, "C1", 10)


def gate(w, h, y1, sign, ins, out_y, out_x, inv):
    p = Pic(w, h)
    box(p, 25, 2, 77, y1)
    text(p, 51, 22, sign, 15, "middle", "bold")
    inputs(p, 25, [(12, y, None, False) for y in ins])
    outputs(p, 77, [(min(out_x, w - 1), out_y, None, inv)])
    return p


def flipflop(w, h, body, ins, clk, outs):
    p = Pic(w, h)
    box(p, *body)
    inputs(p, body[0], ins)
    if clk is not None:
        clock(p, body[0], clk)
    outputs(p, body[2], [(min(x, w - 1), y, l, inv) for x, y, l, inv in outs])
    return p


def mux(w, h, pts, data, sel, out, x_out_end):
    p = Pic(w, h)
    poly(p, pts)
    left = pts[0][0]
    right = pts[1][0]
    inputs(p, left, [(10, y, str(k), False) for k, y in enumerate(data)])
    names = ["s%d" % (len(sel) - 1 - k) for k in range(len(sel))]
    inputs(p, left, [(10, y, n, False) for n, y in zip(names, sel)])
    line(p, right, out, x_out_end, out)
    text(p, (left + right) // 2 + 2, out + 4 if out > 60 else out + 40, "MUX", 10, "middle", "bold")
    return p


def demux(w, h, pts, ins, nout, x_lamp):
    p = Pic(w, h)
    poly(p, pts)
    left, right = pts[0][0], pts[1][0]
    inputs(p, left, [(10, y, "b%d" % k, False) for k, y in enumerate(ins)])
    for k in range(nout):
        y = 14 + 24 * k
        line(p, right, y, x_lamp, y)
        text(p, right - 3, y + 4, str(k), 9, "end")
    text(p, (left + right) // 2, pts[0][1] + (pts[3][1] - pts[0][1]) // 2 + 4, "DX", 10, "middle", "bold")
    return p


def pictures():
    pics = {}
    pics["inverter"] = gate(99, 54, 51, "1", [26], 26, 96, True)
    pics["and2"] = gate(99, 54, 52, "&", [13, 40], 27, 96, False)
    pics["nand2"] = gate(99, 54, 52, "&", [13, 40], 27, 96, True)
    pics["or2"] = gate(100, 54, 52, "\u22651", [13, 40], 27, 96, False)
    pics["nor2"] = gate(100, 54, 52, "\u22651", [13, 40], 27, 96, True)
    pics["xor"] = gate(99, 53, 51, "=1", [13, 40], 27, 96, False)
    pics["nxor"] = gate(100, 54, 52, "=1", [13, 40], 27, 96, True)
    pics["and3"] = gate(99, 78, 76, "&", [13, 38, 62], 39, 98, False)
    pics["nand3"] = gate(99, 78, 76, "&", [13, 38, 62], 39, 98, True)
    pics["and4"] = gate(98, 100, 98, "&", [14, 38, 62, 86], 51, 98, False)
    pics["nand4"] = gate(98, 100, 98, "&", [14, 38, 62, 86], 51, 98, True)
    pics["or4"] = gate(100, 102, 100, "\u22651", [14, 38, 62, 86], 51, 98, False)
    pics["nor4"] = gate(100, 102, 100, "\u22651", [14, 38, 62, 86], 51, 98, True)

    p = Pic(100, 54)
    box(p, 29, 4, 77, 50)
    inputs(p, 29, [(7, 14, "1", False), (7, 38, "EN", False)])
    p.add('<polygon points="58,20 70,20 64,30" fill="none" stroke="INK" stroke-width="THIN"/>')
    line(p, 77, 26, 99, 26)
    pics["oe_gate"] = p

    p = Pic(75, 220)
    for k in range(8):
        line(p, 10, 27 + 24 * k, 30, 27 + 24 * k)
    p.add('<rect x="30" y="8" width="5" height="206" fill="INK"/>')
    p.add('<rect x="40" y="8" width="5" height="206" fill="INK"/>')
    line(p, 45, 111, 74, 111)
    pics["bus"] = p

    p = Pic(122, 258)
    box(p, 30, 7, 92, 250)
    text(p, 61, 22, "\u03a3", 15, "middle", "bold")
    inputs(p, 30, [(12, 26 + 24 * k, "P%d" % k, False) for k in range(4)])
    inputs(p, 30, [(12, 134 + 24 * k, "Q%d" % k, False) for k in range(4)])
    inputs(p, 30, [(12, 242, "CI", False)])
    outputs(p, 92, [(121, 74 + 24 * k, "S%d" % k, False) for k in range(4)] + [(121, 242, "CO", False)])
    pics["adder"] = p

    pics["2mux"] = mux(112, 108, [(32, 8), (77, 20), (77, 56), (32, 106)], [26, 50], [98], 38, 111)
    pics["4mux"] = mux(112, 184, [(32, 8), (77, 24), (77, 100), (32, 182)], [26, 50, 74, 98], [146, 171], 62, 111)
    pics["8mux"] = mux(134, 306, [(36, 8), (100, 30), (100, 192), (36, 304)],
                       [27 + 24 * k for k in range(8)], [243, 267, 291], 111, 133)
    pics["demux2"] = demux(112, 102, [(24, 24), (86, 2), (86, 100), (24, 78)], [38, 62], 4, 110)
    pics["demux3"] = demux(112, 198, [(24, 36), (86, 2), (86, 196), (24, 162)], [62, 98, 134], 8, 110)
    pics["demux4"] = demux(122, 390, [(24, 70), (96, 2), (96, 388), (24, 318)], [105, 165, 224, 284], 16, 110)

    q = [(110, 18, "Q", False), (110, 66, "Q", True)]
    pics["srflipflop"] = flipflop(111, 88, (29, 4, 83, 84), [(7, 18, "S", False), (7, 66, "R", False)], None, q)
    pics["srflipflop_pos"] = flipflop(111, 88, (29, 4, 83, 84), [(7, 18, "1S", False), (7, 66, "1R", False)], 42, q)
    pics["jkflipflop"] = flipflop(111, 88, (29, 4, 83, 84), [(7, 18, "1J", False), (7, 66, "1K", False)], 42, q)
    q2 = [(110, 14, "Q", False), (110, 38, "Q", True)]
    pics["dflipflop"] = flipflop(110, 60, (22, 2, 87, 56), [(7, 15, "1D", False)], 38, q2)
    pics["tflipflop"] = flipflop(110, 60, (22, 2, 87, 56), [(7, 15, "1T", False)], 38, q2)
    pics["dflipflop_gate"] = flipflop(110, 86, (29, 4, 83, 82), [(7, 18, "2D", False), (7, 70, "1G2", False)], 44,
                                      [(110, 23, "Q", False), (110, 57, "Q", True)])
    pics["dflipflop_sr"] = flipflop(110, 102, (25, 2, 83, 100),
                                    [(7, 13, "S", True), (7, 38, "1D", False), (7, 86, "R", True)], 62,
                                    [(110, 26, "Q", False), (110, 75, "Q", True)])
    pics["jkflipflop_sr"] = flipflop(111, 125, (29, 4, 83, 121),
                                     [(7, 15, "S", True), (7, 38, "1J", False), (7, 86, "1K", False),
                                      (7, 109, "R", True)], 62, [(110, 27, "Q", False), (110, 98, "Q", True)])
    return pics


def display(grey):
    p = Pic(100, 126)
    p.add('<rect x="28" y="4" width="66" height="115" rx="3" fill="%s" stroke="INK" stroke-width="SW"/>'
          % ("#a0a0a0" if grey else "#404040"))
    p.add('<rect x="33" y="10" width="56" height="103" fill="%s"/>' % ("#d8d0f0" if grey else "#c8e060"))
    for k in range(4):
        line(p, 4, 26 + 24 * k, 28, 26 + 24 * k)
        if not grey:
            text(p, 14, 22 + 24 * k, "dcba"[k], 9, "middle")
    return p


def switch(up, grey, h):
    p = Pic(40, h)
    p.add(f'<rect x="0.5" y="0.5" width="39" height="{h - 1}" fill="white" stroke="INK" stroke-width="1"/>')
    if not grey:
        p.add('<circle cx="25" cy="16" r="8" fill="#c8b8f0" stroke="INK" stroke-width="1"/>')
    pivot, tip = (22, 6) if up else (10, 27)
    p.add(f'<rect x="7" y="{pivot - 3 if up else pivot - 3}" width="10" height="6" fill="#808080"/>')
    line(p, 12, pivot, 12, tip, 3)
    p.add(f'<circle cx="12" cy="{tip}" r="4" fill="#a0a0a0" stroke="INK" stroke-width="1"/>')
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, p in pictures().items():
        sym = "8bmux" if name == "8mux" else name
        with open(os.path.join(OUT, f"tb_{sym}.svg"), "w") as f:
            f.write(p.svg(False))
        if name == "8mux":
            p.w, p.h = 135, 307
        with open(os.path.join(OUT, f"tb_{sym}_blur.svg"), "w") as f:
            f.write(p.svg(True))
    with open(os.path.join(OUT, "tb_display.svg"), "w") as f:
        f.write(display(False).svg(False))
    with open(os.path.join(OUT, "tb_display_blur.svg"), "w") as f:
        f.write(display(True).svg(True))
    for up in (True, False):
        n = "up" if up else "down"
        with open(os.path.join(OUT, f"tb_switch_{n}.svg"), "w") as f:
            f.write(switch(up, False, 53).svg(False))
        with open(os.path.join(OUT, f"tb_switch_{n}_blur.svg"), "w") as f:
            f.write(switch(up, True, 53 if up else 52).svg(True))


if __name__ == "__main__":
    main()
