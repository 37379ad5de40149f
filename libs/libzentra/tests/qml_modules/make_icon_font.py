#!/usr/bin/python3
"""Writes the test icon font: family "CorvaneIcons", simple shapes from U+F101.

    U+F101  check box, checked     (frame with a check mark)
    U+F102  check box, partly      (frame with a bar)
    U+F103  check box, unchecked   (frame)
    U+F104  radio button, checked  (ring with a dot)
    U+F105  radio button, empty    (ring)
    U+F106  square                 (filled)
    U+F107  circle                 (filled)

Usage: make_icon_font.py <output.ttf>
"""
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

EM = 1000
ASCENT = 800
DESCENT = 200


def polygon(pen, points):
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def rectangle(pen, left, bottom, right, top, clockwise=True):
    points = [(left, bottom), (left, top), (right, top), (right, bottom)]
    polygon(pen, points if clockwise else list(reversed(points)))


def circle(pen, cx, cy, radius, clockwise=True, steps=32):
    points = [(round(cx + radius * math.cos(2 * math.pi * i / steps)),
               round(cy + radius * math.sin(2 * math.pi * i / steps))) for i in range(steps)]
    # Counter-clockwise in angle order; TrueType fills clockwise outer contours.
    polygon(pen, list(reversed(points)) if clockwise else points)


def frame(pen):
    rectangle(pen, 100, -100, 900, 700)
    rectangle(pen, 180, -20, 820, 620, clockwise=False)


def glyph(draw):
    pen = TTGlyphPen(None)
    draw(pen)
    return pen.glyph()


def checked(pen):
    frame(pen)
    polygon(pen, [(260, 300), (430, 110), (760, 520), (690, 580), (430, 250), (320, 360)])


def partly(pen):
    frame(pen)
    rectangle(pen, 280, 240, 720, 360)


def ring(pen):
    circle(pen, 500, 300, 400)
    circle(pen, 500, 300, 320, clockwise=False)


def ring_with_dot(pen):
    ring(pen)
    circle(pen, 500, 300, 200)


SHAPES = [
    ("checkBoxChecked", checked),
    ("checkBoxPartial", partly),
    ("checkBoxUnchecked", frame),
    ("radioChecked", ring_with_dot),
    ("radioUnchecked", ring),
    ("square", lambda pen: rectangle(pen, 100, -100, 900, 700)),
    ("circle", lambda pen: circle(pen, 500, 300, 400)),
]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    names = [".notdef"] + [name for name, _ in SHAPES]
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({0xF101 + i: name for i, (name, _) in enumerate(SHAPES)})
    glyphs = {".notdef": glyph(lambda pen: rectangle(pen, 100, 0, 500, 600))}
    glyphs.update({name: glyph(draw) for name, draw in SHAPES})
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (EM, glyphs[name].xMin if hasattr(glyphs[name], "xMin") else 0) for name in names})
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({"familyName": "CorvaneIcons", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, usWinAscent=ASCENT, usWinDescent=DESCENT)
    builder.setupPost()
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[1])), exist_ok=True)
    builder.save(sys.argv[1])


if __name__ == "__main__":
    main()
