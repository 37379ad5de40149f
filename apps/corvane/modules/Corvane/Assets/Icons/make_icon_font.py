#!/usr/bin/python3
"""Makes the interface's icon font CorvaneIcons.ttf and the Icons singleton
from one table (icons.txt), so that the names and the font always agree.

    make_icon_font.py <icons.txt> <glyph folder> <Material Icons .ttf>
                      <Material Icons .css> <out .ttf> <out icons.h>

The singleton is a C++ class (QML_SINGLETON) with one constant text property
per name: a QML document of some two thousand properties would be compiled
and created again in every QML engine, a C++ type costs nothing to load.

Every name of the table gets the next code point from U+F101 on. Glyphs come
from Debian's Material Icons font (fonts-material-design-icons-iconfont,
Apache-2.0), addressed by their ids through the package's code-point list in
its style sheet, or from our own SVG path data on a 24-unit grid. Aliases get
a code point of their own on the glyph of the name they repeat.

Needs python3-fonttools."""
import math
import re
import sys
import xml.etree.ElementTree as ElementTree

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.reverseContourPen import ReverseContourPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.svgLib.path import parse_path
from fontTools.ttLib import TTFont

FIRST_CODE_POINT = 0xF101
UNITS_PER_EM = 512
GRID = 24.0
FAMILY = "CorvaneIcons"


def fail(message):
    sys.stderr.write("make_icon_font: %s\n" % message)
    sys.exit(1)


def read_table(path):
    entries = []
    seen = set()
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        name, _, source = line.partition(" ")
        if not re.fullmatch(r"[0-9A-Za-z]+", name) or not source:
            fail("%s:%d: not '<name> <source>'" % (path, number))
        if name in seen:
            fail("%s:%d: %s appears twice" % (path, number, name))
        seen.add(name)
        entries.append((name, source.strip()))
    return entries


def read_material_ids(css_path):
    # ".material-icons._3d_rotation:before { content: "\e84d"; }": ids that
    # begin with a digit carry a leading underscore in the style sheet.
    text = open(css_path, encoding="utf-8").read()
    ids = {}
    for css_id, code in re.findall(r'\.material-icons\.([\w]+):before\s*\{\s*content:\s*"\\(\w+)"', text):
        ids[css_id[1:] if re.match(r"_\d", css_id) else css_id] = int(code, 16)
    return ids


def grid_to_font(transform):
    """The affine map from grid units (y down) after `transform` to font units."""
    s = UNITS_PER_EM / GRID
    a, b, c, d, e, f = transform
    # font = (s * x', s * (24 - y')) with (x', y') = transform(x, y)
    return (s * a, -s * b, s * c, -s * d, s * e, s * (GRID - f))


def parse_transforms(words, source):
    """The transform on the 24-unit grid (y down) and whether the contours are
    drawn the other way round (a cut-out)."""
    m = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)

    def then(n):
        nonlocal m
        a, b, c, d, e, f = m
        A, B, C, D, E, F = n
        m = (A * a + C * b, B * a + D * b, A * c + C * d, B * c + D * d, A * e + C * f + E, B * e + D * f + F)

    reverse = False
    for word in words:
        if word == "mirror":
            then((-1.0, 0.0, 0.0, 1.0, GRID, 0.0))
            reverse = not reverse
        elif word == "hole":
            reverse = not reverse
        elif word.startswith("scale="):
            k, _, at = word[6:].partition("@")
            x, y = (float(v) for v in at.split(","))
            k = float(k)
            then((k, 0.0, 0.0, k, x - k * x, y - k * y))
        elif word.startswith("move="):
            dx, dy = (float(v) for v in word[5:].split(","))
            then((1.0, 0.0, 0.0, 1.0, dx, dy))
        elif word.startswith("rotate="):
            angle, _, at = word[7:].partition("@")
            x, y = (float(v) for v in at.split(","))
            r = math.radians(float(angle))
            co, si = math.cos(r), math.sin(r)
            then((co, si, -si, co, x - co * x + si * y, y - si * x - co * y))
        else:
            fail("unknown transform %r in %r" % (word, source))
    return m, reverse


class GlyphMaker:
    def __init__(self, material_font, material_ids, glyph_dir):
        self.font = material_font
        self.glyphs = material_font.getGlyphSet()
        self.cmap = material_font.getBestCmap()
        self.ids = material_ids
        self.glyph_dir = glyph_dir
        # Material glyphs are drawn in font units (y up, 512 per em): back to the grid.
        s = GRID / material_font["head"].unitsPerEm
        self.material_to_grid = (s, 0.0, 0.0, -s, 0.0, GRID)

    def make(self, source):
        pen = TTGlyphPen(None)
        if source.startswith("svg:"):
            self.draw_svg(source[4:], pen)
        else:
            for part in source.split(" + "):
                words = part.split()
                transform, reverse = parse_transforms(words[1:], source)
                self.draw_material(words[0], transform, reverse, pen, source)
        glyph = pen.glyph()
        if glyph.numberOfContours == 0:
            fail("%r gives an empty glyph" % source)
        return glyph

    def draw_material(self, material_id, transform, reverse, out, source):
        code = self.ids.get(material_id)
        if code is None or code not in self.cmap:
            fail("no Material glyph %r (in %r)" % (material_id, source))
        # Material outlines are quadratic already.
        target = out
        if reverse:
            target = ReverseContourPen(target)
        # grid -> transformed grid -> font units, after the Material glyph's units -> grid
        a = self.material_to_grid
        b = grid_to_font(transform)
        combined = (
            b[0] * a[0] + b[2] * a[1], b[1] * a[0] + b[3] * a[1],
            b[0] * a[2] + b[2] * a[3], b[1] * a[2] + b[3] * a[3],
            b[0] * a[4] + b[2] * a[5] + b[4], b[1] * a[4] + b[3] * a[5] + b[5])
        self.glyphs[self.cmap[code]].draw(TransformPen(target, combined))

    def draw_svg(self, file_name, out):
        root = ElementTree.parse("%s/%s" % (self.glyph_dir, file_name)).getroot()
        paths = [e.get("d") for e in root.iter() if e.tag.endswith("path") and e.get("d")]
        if not paths:
            fail("%s holds no path" % file_name)
        pen = TransformPen(Cu2QuPen(out, 0.5, reverse_direction=False), grid_to_font((1, 0, 0, 1, 0, 0)))
        for d in paths:
            parse_path(d, pen)


def cpp_string(code_point):
    return "\\u%04x" % code_point if code_point <= 0xFFFF else "\\U%08x" % code_point


def main(table_path, glyph_dir, material_path, css_path, font_path, header_path):
    entries = read_table(table_path)
    names = {name for name, _ in entries}
    maker = GlyphMaker(TTFont(material_path), read_material_ids(css_path), glyph_dir)

    glyph_order = [".notdef"]
    glyph_of = {}
    outlines = {}
    for index, (name, source) in enumerate(entries):
        if source.startswith("="):
            continue
        glyph_name = "g%04d" % index
        glyph_order.append(glyph_name)
        glyph_of[name] = glyph_name
        outlines[glyph_name] = maker.make(source)
    cmap = {}
    code_points = {}
    for index, (name, source) in enumerate(entries):
        code_point = FIRST_CODE_POINT + index
        code_points[name] = code_point
        if source.startswith("="):
            target = source[1:]
            if target not in glyph_of:
                fail("%s is an alias of %r, which is no glyph of its own" % (name, target) if target in names
                     else "%s is an alias of the unknown %r" % (name, target))
            cmap[code_point] = glyph_of[target]
        else:
            cmap[code_point] = glyph_of[name]

    notdef = TTGlyphPen(None).glyph()
    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(glyph_order)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf({".notdef": notdef, **outlines})
    builder.setupHorizontalMetrics({name: (UNITS_PER_EM, 0) for name in glyph_order})
    builder.setupHorizontalHeader(ascent=UNITS_PER_EM, descent=0)
    builder.setupNameTable({"familyName": FAMILY, "styleName": "Regular",
                            "copyright": "Glyphs of Material Icons (Apache-2.0) and of Corvane"})
    builder.setupOS2(sTypoAscender=UNITS_PER_EM, sTypoDescender=0, usWinAscent=UNITS_PER_EM, usWinDescent=0,
                     achVendID="CRVN")
    builder.setupPost()
    builder.save(font_path)

    with open(header_path, "w", encoding="utf-8") as header:
        header.write("// Generated by make_icon_font.py from icons.txt: the icon names and\n"
                     "// their characters in the icon font CorvaneIcons.\n"
                     "#pragma once\n\n"
                     "#include <QObject>\n#include <QString>\n#include <QtQml/qqmlregistration.h>\n\n"
                     "class Icons : public QObject {\n"
                     "    Q_OBJECT\n    QML_ELEMENT\n    QML_SINGLETON\n")
        for name, _ in entries:
            header.write("    Q_PROPERTY(QString icon%s READ icon%s CONSTANT)\n" % (name, name))
        header.write("\npublic:\n    using QObject::QObject;\n\n")
        for name, _ in entries:
            header.write('    QString icon%s() const { return QStringLiteral(u"%s"); }\n'
                         % (name, cpp_string(code_points[name])))
        header.write("};\n")

if __name__ == "__main__":
    if len(sys.argv) != 7:
        fail(__doc__)
    main(*sys.argv[1:])
