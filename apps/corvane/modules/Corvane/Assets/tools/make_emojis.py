#!/usr/bin/python3
"""Renders the seventeen emoji pictures of Corvane.Assets.Emojis (run once;
the results are committed) from Debian's Noto Color Emoji font
(fonts-noto-color-emoji, SIL Open Font License 1.1): the font draws its
colour bitmaps at 109 pixels, scaled here to 96 or 144 pixels with alpha.

    make_emojis.py <folder of the module Corvane.Assets.Emojis>

Needs python3-pil and fonts-noto-color-emoji (the build needs neither)."""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
BITMAP_SIZE = 109

PICTURES = [
    ("like.png", "\U0001F44D", 96),
    ("love.png", "\u2764\ufe0f", 96),
    ("joy.png", "\U0001F602", 96),
    ("astonished.png", "\U0001F632", 96),
    ("applause.png", "\U0001F44F", 96),
    ("confetti.png", "\U0001F389", 96),
    ("trophy.png", "\U0001F3C6", 96),
    ("graduation.png", "\U0001F393", 96),
    ("raised_hand.png", "\u270B", 144),
    ("gift.png", "\U0001F381", 144),
    ("snowflake.png", "\u2744\ufe0f", 144),
    ("star_glowing.png", "\U0001F31F", 144),
    ("christmas_tree.png", "\U0001F384", 144),
    ("christmas_ornament.png", "\U0001F52E", 144),
    ("candy_cane.png", "\U0001F36C", 144),
    ("candy_peppermint.png", "\U0001F36D", 144),
    ("leaf_brown.png", "\U0001F342", 144),
]


def render(font, text, size):
    canvas = Image.new("RGBA", (BITMAP_SIZE * 2, BITMAP_SIZE * 2), (0, 0, 0, 0))
    ImageDraw.Draw(canvas).text((BITMAP_SIZE // 2, BITMAP_SIZE // 2), text, font=font, embedded_color=True)
    box = canvas.getbbox()
    if box is None:
        sys.exit("make_emojis: the font draws nothing for %r" % text)
    glyph = canvas.crop(box)
    side = max(glyph.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(glyph, ((side - glyph.width) // 2, (side - glyph.height) // 2))
    return square.resize((size, size), Image.LANCZOS)


def main(folder):
    if not os.path.exists(FONT):
        sys.exit("make_emojis: needs %s (fonts-noto-color-emoji)" % FONT)
    font = ImageFont.truetype(FONT, BITMAP_SIZE)
    for name, text, size in PICTURES:
        render(font, text, size).save(os.path.join(folder, name), optimize=True)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
