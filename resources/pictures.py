"""What the icon and the skin are drawn with: smooth shapes, and PNG encoding."""

import math
import struct
import zlib

CLEAR = (0.0, 0.0, 0.0, 0.0)


def rgb(value):
    return (value >> 16, value >> 8 & 255, value & 255)


def rounded_box(x, y, left, top, right, bottom, radius):
    """The distance from a point to a box with round corners; negative inside it."""
    dx = abs(x - (left + right) / 2) - (right - left) / 2 + radius
    dy = abs(y - (top + bottom) / 2) - (bottom - top) / 2 + radius
    return math.hypot(max(dx, 0), max(dy, 0)) + min(max(dx, dy), 0) - radius


def coverage(distance, softness=1.0):
    """How much of a pixel a shape covers, from the distance of the pixel's centre to it."""
    return min(max(0.5 - distance / softness, 0.0), 1.0)


def paint(under, colour, alpha):
    """A colour laid over a pixel (red, green, blue, and alpha from 0 to 1)."""
    total = alpha + under[3] * (1 - alpha)
    if total == 0:
        return CLEAR
    return (*((c * alpha + u * under[3] * (1 - alpha)) / total for c, u in zip(colour, under)), total)


def png(columns, height, pixel):
    """The PNG file of a picture, given pixel(x, y) for the centre of each pixel."""

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = bytearray()
    for y in range(height):
        rows.append(0)  # No filter.
        for x in columns:
            *colour, alpha = pixel(x + 0.5, y + 0.5)
            rows.extend(round(value) for value in (*colour, alpha * 255))
    header = struct.pack(">IIBBBBB", len(columns), height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
