"""Draws the tool's icon, four rising signal bars on a tile, into the file named by the argument."""

import struct
import sys
from pathlib import Path

from pictures import CLEAR, coverage, paint, png, rgb, rounded_box

SIZES = (16, 32, 48)


def picture(size):
    unit = size / 16

    def pixel(x, y):
        result = paint(CLEAR, rgb(0x1F6FD0), coverage(rounded_box(x, y, 0, 0, size, size, 3 * unit)))
        for bar in range(4):
            left, top = (2.5 + 3 * bar) * unit, (10 - 2.4 * bar) * unit
            distance = rounded_box(x, y, left, top, left + 2 * unit, 13 * unit, unit / 2)
            result = paint(result, rgb(0xFFFFFF), coverage(distance))
        return result

    return png(range(size), size, pixel)


def main():
    pictures = [picture(size) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(SIZES))
    offset = len(directory) + 16 * len(SIZES)
    for size, data in zip(SIZES, pictures):
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    Path(sys.argv[1]).write_bytes(directory + b"".join(pictures))


main()
