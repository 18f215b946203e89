#!/usr/bin/env python3
"""Draws the game's 256 x 256 icon, com.velmorquix.Dashra.png beside this script: a rounded tile
of evening sky over a three-lane road that runs to the horizon, a spinning gold coin above it.
Pure Python (zlib only), 4 x 4 samples per pixel for smooth edges."""

import math
import os
import struct
import zlib

SIZE = 256
SAMPLES = 4


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def inside_rounded_square(x, y, radius=44):
    cx = min(max(x, radius), SIZE - radius)
    cy = min(max(y, radius), SIZE - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


HORIZON = 120
VANISH_X = 128


def road_colour(x, y):
    """The road below the horizon: three lanes between four light lines, or None off the road."""
    depth = (y - HORIZON) / (SIZE - HORIZON)  # 0 at the horizon, 1 at the bottom
    half = 8 + 150 * depth                    # half the road's width at this height
    u = (x - VANISH_X) / half                 # -1 .. 1 across the road
    if abs(u) > 1:
        return None
    line = 0.03 + 0.04 * depth
    for edge in (-1, -1 / 3, 1 / 3, 1):
        if abs(u - edge) < line:
            return (250, 236, 200)
    # Sleepers across the lanes, closer together towards the horizon.
    stripe = math.sin(40 / (depth + 0.08))
    return (92, 84, 110) if stripe > 0.6 else (70, 64, 88)


def colour(x, y):
    if not inside_rounded_square(x, y):
        return (0, 0, 0, 0)
    if y < HORIZON:
        sky = mix((255, 138, 76), (255, 212, 120), y / HORIZON)
        r, g, b = sky
    else:
        ground = mix((64, 150, 92), (38, 104, 70), (y - HORIZON) / (SIZE - HORIZON))
        road = road_colour(x, y)
        r, g, b = road if road else ground
    # The coin: gold disc with a darker rim and a bright slot, squeezed as it turns.
    cx, cy, rx, ry = 128, 78, 40, 46
    d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
    if d <= 1:
        if d > 0.72:
            r, g, b = (196, 128, 20)
        elif abs(x - cx) < 7 and abs(y - cy) < 26:
            r, g, b = (255, 248, 190)
        else:
            r, g, b = (255, 196, 40)
    return (r, g, b, 255)


def pixel(px, py):
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            c = colour(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
            a = c[3] / 255
            for i in range(3):
                acc[i] += c[i] * a
            acc[3] += a
    n = SAMPLES * SAMPLES
    alpha = acc[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),)


def png(width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "com.velmorquix.Dashra.png")
    with open(out, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
