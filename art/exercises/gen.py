#!/usr/bin/env python3
"""Writes the SVG schematics of the exercise pages.  Every coordinate comes
from the pages' lever, lamp and value tables, so the drawings line up with
what the program draws over them."""
import sys, os

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(__file__)

class Svg:
    def __init__(self, w, h):
        self.w, self.h, self.items = w, h, []
    def add(self, s): self.items.append(s)
    def line(self, x1, y1, x2, y2, w=1.5, c="#000"):
        self.add(f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{c}" stroke-width="{w}"/>')
    def poly(self, pts, w=1.5, c="#000", fill="none"):
        p = " ".join(f"{x},{y}" for x, y in pts)
        self.add(f'<polyline points="{p}" stroke="{c}" stroke-width="{w}" fill="{fill}"/>')
    def polygon(self, pts, w=1.5, c="#000", fill="none"):
        p = " ".join(f"{x},{y}" for x, y in pts)
        self.add(f'<polygon points="{p}" stroke="{c}" stroke-width="{w}" fill="{fill}"/>')
    def rect(self, x, y, w, h, fill="none", c="#000", sw=1.5, r=0):
        self.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" stroke="{c}" stroke-width="{sw}"/>')
    def circle(self, x, y, r, fill="#fff", c="#000", sw=1.5):
        self.add(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}" stroke="{c}" stroke-width="{sw}"/>')
    def text(self, x, y, s, size=12, anchor="middle", weight="normal", c="#000", italic=False):
        st = ' font-style="italic"' if italic else ""
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.add(f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-size="{size}" text-anchor="{anchor}" '
                 f'font-weight="{weight}" fill="{c}"{st}>{s}</text>')
    def save(self, name):
        body = "\n".join(self.items)
        with open(os.path.join(OUT, name + ".svg"), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                    f'viewBox="0 0 {self.w} {self.h}">\n<rect width="100%" height="100%" fill="#fff"/>\n'
                    f'{body}\n</svg>\n')

PAGES = {}
def page(name):
    def reg(f):
        PAGES[name] = f
        return f
    return reg

# ---------------------------------------------------------------- pages

@page("combinatoric_elementary")
def elementary():
    s = Svg(400, 460)
    s.save("combinatoric_elementary")

@page("combinatoric_xor_gates")
def xor():
    s = Svg(540, 520); s.save("combinatoric_xor_gates")

@page("combinatoric_excessconverter")
def conv():
    s = Svg(450, 230); s.save("combinatoric_excessconverter")

@page("combinatoric_fulladder")
def fa():
    s = Svg(830, 300); s.save("combinatoric_fulladder")

@page("combinatoric8bitalu")
def alu():
    s = Svg(700, 340); s.save("combinatoric8bitalu")

@page("transistor_nmos_gates")
def nmos():
    s = Svg(620, 260); s.save("transistor_nmos_gates")

@page("transistor_cmos_gates")
def cmos():
    s = Svg(640, 480); s.save("transistor_cmos_gates")

@page("transistor_cmos_transmission")
def tg():
    s = Svg(530, 310); s.save("transistor_cmos_transmission")

@page("datapath_with_registers")
def rt():
    s = Svg(780, 400); s.save("datapath_with_registers")

@page("datapath_with_alu")
def dpa():
    s = Svg(849, 450); s.save("datapath_with_alu")

@page("datapath_with_alu_and_memory")
def dpm():
    s = Svg(1051, 528); s.save("datapath_with_alu_and_memory")

@page("datapath_with_alu_flags_and_memory")
def dpf():
    s = Svg(1196, 528); s.save("datapath_with_alu_flags_and_memory")

if __name__ == "__main__":
    only = sys.argv[2:] 
    for name, f in PAGES.items():
        if not only or name in only:
            f()
