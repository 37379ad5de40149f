#!/usr/bin/python3
"""Draws the interface's pictures into the asset modules' folders (run once;
the results are committed):

  Corvane/Assets/corvane_logo_normal_black.svg        the wordmark, view box 2040 x 425
  Decoration/dc_update_available.svg                  76 x 73, one shape
  Decoration/EmptyState/dc_search_empty.svg           view box 75 x 75, one shape
  Feedback/fb_success.svg                             42 x 42, one shape
  Decoration/corvane-marketing-04.jpg                 424 x 356
  Particles/particle_corvane.png, particle_rividur.png (128 x 128),
  particle_confetti.png (260 x 260)                   white with alpha

The SVG pictures are black shapes: the views tint them with a token colour.

    make_pictures.py <folder of the module Corvane.Assets>

Needs python3-pil."""
import math
import os
import random
import sys

from PIL import Image, ImageDraw, ImageFilter


def circle(cx, cy, r, clockwise=True):
    sweep = 1 if clockwise else 0
    return ("M%g %g A%g %g 0 1 %d %g %g A%g %g 0 1 %d %g %g Z"
            % (cx, cy - r, r, r, sweep, cx, cy + r, r, r, sweep, cx, cy - r))


def svg(path, width, height, d, view_box=None):
    view_box = view_box or "0 0 %g %g" % (width, height)
    with open(path, "w", encoding="utf-8") as out:
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%s">'
                  '<path fill="#000" fill-rule="evenodd" d="%s"/></svg>\n' % (width, height, view_box, d))


def wordmark():
    # "corvane" in lower-case letters built from strokes of one width on a
    # 425-high band: rings, stems and arcs.
    w = 70
    parts = []
    x = 40

    def ring(cx):
        parts.append(circle(cx, 262, 130) + " " + circle(cx, 262, 130 - w, False))

    def c_letter(cx):
        # A ring open on the right: the outer arc, the cut, the inner arc back.
        r, ri = 130, 130 - w
        a = math.radians(40)
        parts.append("M%g %g A%g %g 0 1 0 %g %g L%g %g A%g %g 0 1 1 %g %g Z" % (
            cx + r * math.cos(a), 262 - r * math.sin(a), r, r, cx + r * math.cos(a), 262 + r * math.sin(a),
            cx + ri * math.cos(a), 262 + ri * math.sin(a), ri, ri, cx + ri * math.cos(a), 262 - ri * math.sin(a)))

    def stem(x0, top=132, bottom=392):
        parts.append("M%g %g H%g V%g H%g Z" % (x0, top, x0 + w, bottom, x0))

    c_letter(x + 130); x += 290
    ring(x + 130); x += 300
    stem(x); parts.append("M%g 132 H%g V202 H%g Z" % (x + w, x + 190, x + w)); x += 230
    parts.append("M%g 132 H%g L%g 330 L%g 132 H%g L%g 392 H%g Z" % (
        x, x + 75, x + 130, x + 185, x + 260, x + 165, x + 95)); x += 290
    ring(x + 130); stem(x + 190); x += 300
    stem(x); parts.append("M%g 132 H%g A60 60 0 0 1 %g 192 V392 H%g V202 H%g Z" % (
        x + w, x + 170, x + 230, x + 160, x + w)); x += 270
    parts.append(circle(x + 130, 262, 130) + " " + circle(x + 130, 262, 60, False))
    parts.append("M%g 236 H%g V288 H%g Z" % (x + 30, x + 260, x + 30))
    return " ".join(parts)


def particle(size, seed, kind):
    image = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    draw = ImageDraw.Draw(image)
    c = size / 2
    if kind == "glow":
        for r in range(int(c), 0, -1):
            alpha = int(255 * (1 - r / c) ** 1.6)
            draw.ellipse((c - r, c - r, c + r, c + r), fill=(255, 255, 255, alpha))
    elif kind == "star":
        points = []
        for i in range(10):
            r = c * (0.95 if i % 2 == 0 else 0.38)
            a = math.pi / 2 + i * math.pi / 5
            points.append((c + r * math.cos(a), c - r * math.sin(a)))
        draw.polygon(points, fill=(255, 255, 255, 255))
        image = image.filter(ImageFilter.GaussianBlur(1.2))
    else:
        rng = random.Random(seed)
        for _ in range(14):
            x, y = rng.uniform(20, size - 50), rng.uniform(20, size - 50)
            w, h = rng.uniform(12, 30), rng.uniform(6, 14)
            angle = rng.uniform(0, math.pi)
            points = [(x + dx * math.cos(angle) - dy * math.sin(angle), y + dx * math.sin(angle) + dy * math.cos(angle))
                      for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]
            draw.polygon(points, fill=(255, 255, 255, 255))
    return image


def marketing(path):
    width, height = 424, 356
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            t = (x / width + y / height) / 2
            pixels[x, y] = (int(20 + 40 * t), int(60 + 90 * t), int(140 + 100 * t))
    draw = ImageDraw.Draw(image)
    rng = random.Random(4)
    for _ in range(9):
        r = rng.uniform(20, 70)
        x, y = rng.uniform(0, width), rng.uniform(0, height)
        draw.ellipse((x - r, y - r, x + r, y + r), outline=(255, 255, 255), width=3)
    draw.rounded_rectangle((112, 98, 312, 258), radius=18, fill=(250, 250, 252))
    draw.ellipse((182, 128, 242, 188), fill=(60, 110, 200))
    draw.rounded_rectangle((162, 196, 262, 240), radius=22, fill=(60, 110, 200))
    image.save(path, quality=88)


def main(assets):
    svg(os.path.join(assets, "corvane_logo_normal_black.svg"), 2040, 425, wordmark())
    # A box with an arrow leaving it upwards.
    svg(os.path.join(assets, "Decoration", "dc_update_available.svg"), 76, 73,
        "M6 24 H26 V32 H14 V65 H62 V32 H50 V24 H70 V73 H6 Z M38 0 L58 22 H44 V52 H32 V22 H18 Z")
    # A magnifier over an empty page.
    svg(os.path.join(assets, "Decoration", "EmptyState", "dc_search_empty.svg"), 75, 75,
        circle(32, 32, 24) + " " + circle(32, 32, 17, False) + " M47 52 L52 47 L73 68 L68 73 Z", "0 0 75 75")
    # A disc with a tick cut out.
    svg(os.path.join(assets, "Feedback", "fb_success.svg"), 42, 42,
        circle(21, 21, 21) + " M11 21 L14 18 L18.5 22.5 L28 13 L31 16 L18.5 28.5 Z")
    marketing(os.path.join(assets, "Decoration", "corvane-marketing-04.jpg"))
    particles = os.path.join(assets, "Particles")
    particle(128, 1, "glow").save(os.path.join(particles, "particle_corvane.png"))
    particle(128, 2, "star").save(os.path.join(particles, "particle_rividur.png"))
    particle(260, 3, "confetti").save(os.path.join(particles, "particle_confetti.png"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
