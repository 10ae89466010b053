"""Draws the skin's pictures, and the resource script that lists them.

usage: draw.py SkinIds.h OUTPUT-FOLDER
"""

import re
import sys
from pathlib import Path

from pictures import CLEAR, coverage, paint, png, rgb, rounded_box

# A button centres its caption two pixels above the picture's middle, so the face ends four above its bottom.
HEIGHT, FACE_HEIGHT, CAP, RADIUS = 27, 23, 7, 4.5
WIDTH = 3 * CAP

# The columns of the left cap, the middle, the right cap, and the spare picture: a whole small button.
PIECES = (range(CAP), range(CAP + 3, CAP + 4), range(WIDTH - CAP, WIDTH), range(WIDTH))

ACCENTS = (0x1F6FD0, 0x12876F, 0x7A4FC2)  # One for each set.
WHITE = rgb(0xFFFFFF)


def mix(first, second, share):
    return tuple(a + (b - a) * share for a, b in zip(first, second))


def states(accent):
    """Face colour, edge colour, edge width and shadow. Every face is light: the caption has one dark colour."""
    return (
        (rgb(0xFAFBFD), rgb(0x8792A0), 1, 0.22),  # normal
        (rgb(0xFAFBFD), accent, 2, 0.22),  # focused
        (mix(WHITE, accent, 0.45), mix(accent, (0, 0, 0), 0.35), 2, 0),  # pressed
        (mix(WHITE, accent, 0.18), accent, 1, 0.32),  # hover
        (mix(WHITE, accent, 0.18), accent, 2, 0.32),  # hover and focused
        (rgb(0xD9DBDE), rgb(0xD9DBDE), 1, 0),  # disabled
    )


def button(face, edge, edge_width, shadow):
    def pixel(x, y):
        outline = rounded_box(x, y, 0, 0, WIDTH, FACE_HEIGHT, RADIUS)
        below = rounded_box(x, y, 1.5, 4, WIDTH - 1.5, FACE_HEIGHT + 1, RADIUS)
        result = paint(CLEAR, rgb(0x1B2533), shadow * coverage(below, softness=3.5))
        result = paint(result, edge, coverage(outline))
        return paint(result, face, coverage(outline + edge_width))

    return pixel


def main():
    table = re.findall(r"\{(\d+), (\d+), (\d+), (\d+)\}", Path(sys.argv[1]).read_text())
    looks = [look for accent in ACCENTS for look in states(rgb(accent))]
    folder = Path(sys.argv[2])
    lines = {}
    for ids, look in zip(table, looks, strict=True):
        for image, columns in zip(ids, PIECES):
            (folder / f"{image}.png").write_bytes(png(columns, HEIGHT, button(*look)))
            lines[image] = f'{image} PNG "{image}.png"\n'
    (folder / "Pictures.rc").write_text("".join(lines.values()))


main()
