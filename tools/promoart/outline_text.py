#!/usr/bin/env python3
"""Text as SVG outlines, for promo pictures: the game's SVG rasteriser draws paths, not <text>.

    outline(text, font="DejaVuSerif-Bold", size=64, x=0, y=0, anchor="start", tracking=0) -> path data

(x, y) is the baseline's start (or middle / end with anchor); size is the em size in pixels; tracking adds
pixels between letters. Needs fontTools (Debian: python3-fonttools) and the DejaVu fonts (fonts-dejavu-core).
"""
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
_fonts = {}


def _font(name):
    if name not in _fonts:
        _fonts[name] = TTFont(FONT_DIR + name + ".ttf")
    return _fonts[name]


def width(text, font="DejaVuSerif-Bold", size=64, tracking=0):
    f = _font(font)
    cmap, hmtx, upm = f.getBestCmap(), f["hmtx"], f["head"].unitsPerEm
    total = sum(hmtx[cmap.get(ord(c), ".notdef")][0] for c in text) * size / upm
    return total + tracking * max(0, len(text) - 1)


def outline(text, font="DejaVuSerif-Bold", size=64, x=0.0, y=0.0, anchor="start", tracking=0):
    f = _font(font)
    cmap, glyphs, hmtx, upm = f.getBestCmap(), f.getGlyphSet(), f["hmtx"], f["head"].unitsPerEm
    k = size / upm
    w = width(text, font, size, tracking)
    pen_x = x - (w / 2 if anchor == "middle" else w if anchor == "end" else 0)
    parts = []
    for c in text:
        name = cmap.get(ord(c), ".notdef")
        pen = SVGPathPen(glyphs)
        glyphs[name].draw(TransformPen(pen, (k, 0, 0, -k, pen_x, y)))
        parts.append(pen.getCommands())
        pen_x += hmtx[name][0] * k + tracking
    return " ".join(p for p in parts if p)


if __name__ == "__main__":
    import sys
    print(outline(sys.argv[1], size=float(sys.argv[2]) if len(sys.argv) > 2 else 64))
