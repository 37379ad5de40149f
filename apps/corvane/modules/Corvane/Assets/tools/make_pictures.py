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
  VirtualBackgrounds/Blur/medium.jpg, strong.jpg      a room blurred lightly and strongly
  VirtualBackgrounds/Color/*.jpg (9)                  colour gradients
  VirtualBackgrounds/Default/*.jpg (10)               simple rooms and walls
  VirtualBackgrounds/Study/*.jpg (9)                  study rooms, shelves and boards
                                                      (all 1280 x 720, drawn from shapes)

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


# Virtual backgrounds: 1280 x 720 pictures drawn from gradients and flat
# shapes (walls, floors, windows, shelves, plants, lamps), nothing taken from
# photographs.
VB_SIZE = (1280, 720)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def gradient(size, stops, angle=90.0):
    """A linear gradient through (position, colour) stops; angle 90 runs top to bottom."""
    w, h = size
    image = Image.new("RGB", size)
    pixels = image.load()
    dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    lo = min(0, w * dx) + min(0, h * dy)
    hi = max(0, w * dx) + max(0, h * dy)
    for y in range(h):
        for x in range(w):
            t = ((x * dx + y * dy) - lo) / (hi - lo)
            for i in range(len(stops) - 1):
                (p0, c0), (p1, c1) = stops[i], stops[i + 1]
                if t <= p1 or i == len(stops) - 2:
                    pixels[x, y] = mix(c0, c1, min(max((t - p0) / (p1 - p0), 0), 1))
                    break
    return image


def soft_light(image, cx, cy, radius, colour, strength):
    """Adds a soft round glow (a lamp, a window's light) to the picture."""
    glow = Image.new("L", image.size, 0)
    draw = ImageDraw.Draw(glow)
    draw.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill=int(255 * strength))
    glow = glow.filter(ImageFilter.GaussianBlur(radius / 2.5))
    image.paste(Image.new("RGB", image.size, colour), (0, 0), glow)


def grain(image, seed, amount=5):
    """A faint even noise, so that gradients do not band (the same for a seed)."""
    rng = random.Random(seed)
    noise = Image.new("L", image.size)
    noise.putdata([128 + int(rng.gauss(0, amount)) for _ in range(image.size[0] * image.size[1])])
    return Image.merge("RGB", [Image.blend(channel, noise, 0.06) for channel in image.split()])


def room(seed, wall, floor, window=None, shelves=0, plants=0, lamp=None, frames=0, bricks=None, board=None,
         desk=None, sofa=None, globe=False, skyline=None):
    rng = random.Random(seed)
    w, h = VB_SIZE
    horizon = int(h * 0.74)
    image = gradient(VB_SIZE, [(0, mix(wall, (255, 255, 255), 0.12)), (0.74, wall), (0.7401, floor),
                               (1, mix(floor, (0, 0, 0), 0.25))])
    draw = ImageDraw.Draw(image)
    if bricks:
        for row in range(0, horizon, 34):
            offset = 0 if (row // 34) % 2 == 0 else 48
            for col in range(-96, w, 96):
                shade = mix(bricks, (0, 0, 0), rng.uniform(0, 0.18))
                draw.rectangle((col + offset + 3, row + 3, col + offset + 93, row + 31), fill=shade)
    draw.rectangle((0, horizon - 10, w, horizon), fill=mix(wall, (0, 0, 0), 0.3))  # skirting
    if window:
        x0, y0, x1, y1 = window
        sky = gradient((x1 - x0, y1 - y0), [(0, (120, 176, 230)), (1, (214, 232, 246))])
        if skyline:
            sky_draw = ImageDraw.Draw(sky)
            x = 0
            while x < x1 - x0:
                bw, bh = rng.randint(30, 80), rng.randint(60, int((y1 - y0) * 0.7))
                sky_draw.rectangle((x, y1 - y0 - bh, x + bw, y1 - y0), fill=mix(skyline, (255, 255, 255),
                                                                                 rng.uniform(0, 0.25)))
                x += bw + rng.randint(0, 12)
        image.paste(sky, (x0, y0))
        frame = mix(wall, (255, 255, 255), 0.55)
        draw.rectangle((x0 - 12, y0 - 12, x1 + 12, y1 + 12), outline=frame, width=14)
        draw.line(((x0 + x1) // 2, y0, (x0 + x1) // 2, y1), fill=frame, width=10)
        draw.line((x0, (y0 + y1) // 2, x1, (y0 + y1) // 2), fill=frame, width=10)
        soft_light(image, (x0 + x1) // 2, y1 + 120, (x1 - x0) // 2, (255, 248, 230), 0.25)
        draw = ImageDraw.Draw(image)
    if board:
        x0, y0, x1, y1 = board
        draw.rectangle((x0 - 10, y0 - 10, x1 + 10, y1 + 10), fill=(150, 110, 70))
        draw.rectangle((x0, y0, x1, y1), fill=(40, 72, 58))
        for _ in range(6):
            lx, ly = rng.randint(x0 + 30, x1 - 200), rng.randint(y0 + 30, y1 - 30)
            draw.line((lx, ly, lx + rng.randint(80, 180), ly), fill=(214, 226, 218), width=4)
    for i in range(frames):
        fx = 140 + i * 210 + rng.randint(-20, 20)
        fy = rng.randint(120, 200)
        fw, fh = rng.randint(110, 160), rng.randint(80, 130)
        draw.rectangle((fx, fy, fx + fw, fy + fh), fill=(60, 52, 44))
        art = gradient((fw - 16, fh - 16), [(0, tuple(rng.randint(80, 230) for _ in range(3))),
                                             (1, tuple(rng.randint(80, 230) for _ in range(3)))],
                       angle=rng.uniform(0, 180))
        image.paste(art, (fx + 8, fy + 8))
    for i in range(shelves):
        sx0 = 60 if i % 2 == 0 else w - 460
        for level in range(4):
            sy = 150 + level * 120
            draw.rectangle((sx0, sy + 96, sx0 + 400, sy + 108), fill=(120, 84, 52))
            x = sx0 + 8
            while x < sx0 + 380:
                bw, bh = rng.randint(14, 30), rng.randint(60, 94)
                draw.rectangle((x, sy + 96 - bh, x + bw, sy + 96), fill=tuple(rng.randint(50, 200) for _ in range(3)))
                x += bw + rng.randint(1, 5)
    if desk:
        dx0, dcol = desk
        draw.rectangle((dx0, horizon - 150, dx0 + 520, horizon - 130), fill=dcol)
        draw.rectangle((dx0 + 20, horizon - 130, dx0 + 40, horizon + 30), fill=mix(dcol, (0, 0, 0), 0.3))
        draw.rectangle((dx0 + 480, horizon - 130, dx0 + 500, horizon + 30), fill=mix(dcol, (0, 0, 0), 0.3))
    if sofa:
        sx, scol = sofa
        draw.rounded_rectangle((sx, horizon - 190, sx + 560, horizon - 40), 30, fill=scol)
        draw.rounded_rectangle((sx - 30, horizon - 140, sx + 40, horizon + 10), 20, fill=mix(scol, (0, 0, 0), 0.15))
        draw.rounded_rectangle((sx + 520, horizon - 140, sx + 590, horizon + 10), 20, fill=mix(scol, (0, 0, 0), 0.15))
        draw.rounded_rectangle((sx + 10, horizon - 80, sx + 550, horizon + 10), 20, fill=mix(scol, (0, 0, 0), 0.08))
    if globe:
        gx, gy = w - 330, horizon - 260
        draw.ellipse((gx, gy, gx + 120, gy + 120), fill=(70, 130, 190))
        draw.ellipse((gx + 25, gy + 20, gx + 70, gy + 60), fill=(110, 170, 100))
        draw.ellipse((gx + 60, gy + 65, gx + 100, gy + 95), fill=(110, 170, 100))
        draw.rectangle((gx + 54, gy + 120, gx + 66, gy + 150), fill=(90, 70, 50))
        draw.rectangle((gx + 20, gy + 150, gx + 100, gy + 160), fill=(90, 70, 50))
    for i in range(plants):
        px = (w - 180) if i % 2 == 0 else 110
        draw.polygon(((px - 40, horizon - 90), (px + 40, horizon - 90), (px + 28, horizon), (px - 28, horizon)),
                     fill=(176, 98, 62))
        for _ in range(9):
            a = rng.uniform(math.pi * 0.15, math.pi * 0.85)
            length = rng.uniform(90, 190)
            tip = (px + length * math.cos(a), horizon - 90 - length * math.sin(a))
            draw.line((px, horizon - 90, tip[0], tip[1]), fill=(58, 120, 62), width=6)
            draw.ellipse((tip[0] - 26, tip[1] - 14, tip[0] + 26, tip[1] + 14), fill=(72, 146, 76))
    if lamp:
        lx = lamp
        draw.rectangle((lx - 4, 0, lx + 4, 150), fill=(40, 40, 40))
        draw.polygon(((lx - 60, 220), (lx + 60, 220), (lx + 30, 150), (lx - 30, 150)), fill=(236, 200, 120))
        soft_light(image, lx, 260, 220, (255, 236, 190), 0.35)
    return grain(image, seed)


def shapes(seed, base, colours):
    rng = random.Random(seed)
    image = gradient(VB_SIZE, [(0, base[0]), (1, base[1])], angle=35)
    draw = ImageDraw.Draw(image, "RGBA")
    for _ in range(14):
        c = rng.choice(colours)
        r = rng.randint(60, 260)
        x, y = rng.randint(-100, VB_SIZE[0]), rng.randint(-100, VB_SIZE[1])
        draw.ellipse((x - r, y - r, x + r, y + r), fill=c + (rng.randint(50, 120),))
    return grain(image.filter(ImageFilter.GaussianBlur(2)), seed)


def waves(seed, top, bottom, line):
    image = gradient(VB_SIZE, [(0, top), (1, bottom)])
    draw = ImageDraw.Draw(image, "RGBA")
    for k in range(9):
        points = [(x, 300 + k * 45 + 40 * math.sin(x / 160.0 + k * 0.7)) for x in range(0, VB_SIZE[0] + 20, 20)]
        draw.line(points, fill=line + (70 + k * 12,), width=6)
    return grain(image, seed)


def virtual_backgrounds(assets):
    folder = os.path.join(assets, "VirtualBackgrounds")
    def save(image, category, name):
        image.save(os.path.join(folder, category, name), "JPEG", quality=84, optimize=True)

    colours = {
        "aurora.jpg": [(0, (18, 40, 72)), (0.55, (32, 120, 118)), (1, (140, 210, 160))],
        "coral.jpg": [(0, (255, 150, 120)), (1, (246, 96, 110))],
        "dusk.jpg": [(0, (44, 40, 92)), (0.6, (160, 82, 120)), (1, (250, 160, 110))],
        "forest.jpg": [(0, (26, 66, 48)), (1, (104, 150, 92))],
        "lavender.jpg": [(0, (196, 180, 236)), (1, (150, 130, 210))],
        "midnight.jpg": [(0, (10, 14, 34)), (1, (40, 52, 96))],
        "ocean.jpg": [(0, (16, 92, 160)), (1, (90, 196, 220))],
        "sand.jpg": [(0, (242, 226, 196)), (1, (214, 186, 144))],
        "slate.jpg": [(0, (84, 94, 108)), (1, (160, 168, 178))],
    }
    for seed, (name, stops) in enumerate(sorted(colours.items())):
        save(grain(gradient(VB_SIZE, stops, angle=60 + seed * 10), seed), "Color", name)

    default = {
        "brick_wall.jpg": lambda: room(11, (150, 84, 66), (96, 70, 52), bricks=(168, 92, 70), plants=1, lamp=900),
        "city_window.jpg": lambda: room(12, (214, 208, 198), (120, 100, 82), window=(300, 110, 980, 500),
                                        skyline=(70, 86, 110), plants=2),
        "loft.jpg": lambda: room(13, (196, 190, 182), (88, 80, 74), window=(720, 90, 1180, 470), skyline=(96, 104, 120),
                                 sofa=(120, (70, 96, 120)), lamp=460),
        "lounge.jpg": lambda: room(14, (232, 220, 200), (150, 120, 90), sofa=(360, (176, 96, 72)), frames=3, plants=1),
        "meeting_room.jpg": lambda: room(15, (220, 226, 230), (110, 116, 124), window=(120, 100, 620, 460),
                                         skyline=(80, 96, 124), desk=(640, (200, 200, 204)), frames=0),
        "office.jpg": lambda: room(16, (236, 236, 232), (132, 120, 106), shelves=1, desk=(620, (160, 120, 84)),
                                   plants=1, lamp=880),
        "plants.jpg": lambda: room(17, (206, 222, 204), (140, 118, 92), plants=2, frames=2),
        "shapes.jpg": lambda: shapes(18, ((36, 52, 96), (110, 60, 130)),
                                     [(255, 170, 90), (90, 200, 220), (240, 90, 140), (250, 230, 120)]),
        "studio.jpg": lambda: room(19, (60, 64, 72), (40, 42, 48), lamp=320, frames=3, plants=1),
        "waves.jpg": lambda: waves(20, (20, 60, 110), (70, 160, 190), (255, 255, 255)),
    }
    for name, draw in sorted(default.items()):
        save(draw(), "Default", name)

    study = {
        "blackboard.jpg": lambda: room(31, (214, 204, 186), (124, 96, 70), board=(220, 110, 1060, 430)),
        "bookshelf.jpg": lambda: room(32, (226, 214, 196), (118, 88, 64), shelves=2, lamp=640),
        "classroom.jpg": lambda: room(33, (230, 226, 210), (150, 130, 104), board=(380, 120, 900, 380),
                                      desk=(380, (176, 136, 96)), window=(1000, 140, 1220, 420)),
        "desk_lamp.jpg": lambda: room(34, (70, 76, 92), (52, 46, 42), desk=(380, (150, 110, 74)), lamp=640, frames=2),
        "globe.jpg": lambda: room(35, (220, 210, 190), (120, 94, 70), shelves=1, globe=True, desk=(700, (140, 100, 66))),
        "library.jpg": lambda: room(36, (120, 80, 60), (80, 56, 42), shelves=2, lamp=640, plants=0),
        "maps.jpg": lambda: room(37, (232, 226, 212), (136, 112, 88), frames=5, desk=(380, (160, 124, 90))),
        "reading_corner.jpg": lambda: room(38, (206, 196, 220), (124, 104, 96), shelves=1, sofa=(620, (90, 120, 104)),
                                           lamp=900),
        "science_lab.jpg": lambda: room(39, (214, 230, 232), (150, 160, 164), window=(140, 110, 560, 430),
                                        desk=(620, (230, 232, 236)), board=(700, 130, 1140, 360)),
    }
    for name, draw in sorted(study.items()):
        save(draw(), "Study", name)

    # The blur tile's previews: a room as the blur leaves it.
    plain = room(41, (214, 206, 194), (120, 98, 78), window=(760, 110, 1160, 440), skyline=(84, 96, 120),
                 shelves=1, plants=1, lamp=560)
    save(plain.filter(ImageFilter.GaussianBlur(6)), "Blur", "medium.jpg")
    save(plain.filter(ImageFilter.GaussianBlur(18)), "Blur", "strong.jpg")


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
    virtual_backgrounds(assets)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
