#!/usr/bin/env python3
"""Writes the looks of the day's mission tokens and challenge letters, and the catalogue that lists them.

    python3 content/prefabs/tools/make_daily_items.py

Outputs (the game reads these; edit this script, not them):
  content/models/daily-items.json     the meshes: five mission tokens, the letters A..Z
  content/prefabs/DailyItems.json     a template per look (MissionToken0.., LetterA..) and
                                      "ListMissionsChallenge", the two catalogues in order

The score server's mission records name a token by its position in MISSIONS (the schedule's
"missionItemKinds" is their number); its challenge words use the letters of LETTERS. Each token's
picture (the missions box and the in-run panel) is a painted sprite of the same shape and colour
(src/platform/sdl/SpriteFactory.cpp).

A token or a letter stands on its pickup's origin and floats at the height of the coins (their
middle 1 unit above the road), about a lane's width across at most, so that the pickup's trigger
(1.4 units, centred 1 unit up) covers it. It spins about the vertical axis: letters are solid
through, readable from the front and (mirrored) from the back, yellow with a dark rim.
"""

import json
import math
import os

from make_cast import part  # the same model parts as the cast's

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))

MIDDLE = 1.0  # height of a token's middle above the road, as the coins


# ------------------------------------------------------------------------------------------ tokens
def star():
    gold, rim = "#ffd23f", "#c77800"
    parts = [part("cylinder", [0.62, 0.26, 0.62], [0, MIDDLE, 0], gold, rotation=[90, 0, 0], segments=10,
                  emissive=True)]
    for k in range(5):
        a = math.radians(90 + 72 * k)
        parts.append(part("cone", [0.42, 0.5, 0.24], [math.cos(a) * 0.44, MIDDLE + math.sin(a) * 0.44, 0], gold,
                          rotation=[0, 0, 72 * k], segments=4, emissive=True))
    parts.append(part("cylinder", [0.3, 0.3, 0.3], [0, MIDDLE, 0], rim, rotation=[90, 0, 0], segments=10))
    return parts


def heart():
    red, shine = "#ff3b5c", "#ffd0da"
    s = 0.6
    h = s / (2 * math.sqrt(2))
    c = MIDDLE - 0.12
    return [
        part("box", [s, s, 0.3], [0, c, 0], red, rotation=[0, 0, 45], emissive=True),
        part("cylinder", [s, 0.3, s], [-h, c + h, 0], red, rotation=[90, 0, 0], segments=14, emissive=True),
        part("cylinder", [s, 0.3, s], [h, c + h, 0], red, rotation=[90, 0, 0], segments=14, emissive=True),
        part("sphere", [0.14, 0.14, 0.34], [-h - 0.08, c + h + 0.1, 0], shine, segments=8),
    ]


def gem():
    cyan, deep = "#3ee6ff", "#1478c8"
    return [
        part("cylinder", [0.86, 0.16, 0.86], [0, MIDDLE + 0.22, 0], cyan, segments=6, emissive=True),
        part("cone", [0.86, 0.3, 0.86], [0, MIDDLE + 0.45, 0], cyan, segments=6, emissive=True),
        part("cone", [0.86, 0.72, 0.86], [0, MIDDLE - 0.22, 0], deep, rotation=[180, 0, 0], segments=6,
             emissive=True),
    ]


def cup():
    bronze, dark = "#ff9a1f", "#8a4b00"
    return [
        part("box", [0.6, 0.14, 0.4], [0, MIDDLE - 0.62, 0], dark),
        part("cylinder", [0.14, 0.34, 0.14], [0, MIDDLE - 0.4, 0], bronze, segments=8, emissive=True),
        part("cone", [0.86, 0.86, 0.86], [0, MIDDLE + 0.08, 0], bronze, rotation=[180, 0, 0], segments=12,
             emissive=True),
        part("cylinder", [0.86, 0.1, 0.86], [0, MIDDLE + 0.5, 0], bronze, segments=12, emissive=True),
        part("box", [0.12, 0.44, 0.12], [-0.5, MIDDLE + 0.22, 0], bronze, rotation=[0, 0, -20]),
        part("box", [0.12, 0.44, 0.12], [0.5, MIDDLE + 0.22, 0], bronze, rotation=[0, 0, 20]),
    ]


def bolt():
    purple, light = "#b05cff", "#e6ccff"
    return [
        part("box", [0.24, 0.72, 0.26], [0.12, MIDDLE + 0.34, 0], purple, rotation=[0, 0, -24], emissive=True),
        part("box", [0.56, 0.2, 0.26], [0, MIDDLE, 0], purple, emissive=True),
        part("box", [0.24, 0.72, 0.26], [-0.12, MIDDLE - 0.34, 0], purple, rotation=[0, 0, -24], emissive=True),
        part("box", [0.1, 0.3, 0.3], [0.2, MIDDLE + 0.42, 0], light, rotation=[0, 0, -24]),
    ]


# The mission catalogue: its order is the item index the server's records name.
MISSIONS = [
    ("missionStar", star),
    ("missionHeart", heart),
    ("missionGem", gem),
    ("missionCup", cup),
    ("missionBolt", bolt),
]

# ------------------------------------------------------------------------------------------ letters
# 5 x 7 glyphs, top row first.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11100", "10010", "10001", "10001", "10001", "10010", "11100"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
}
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

CELL = 0.27        # one glyph cell: a letter is 1.35 wide and 1.89 tall
DEPTH = 0.3
RIM = 0.07         # the dark rim around each stroke
FACE, EDGE = "#ffe14d", "#13254d"


def letter(glyph):
    """Each row's runs of set cells as one box: the face, and a slightly larger, thinner rim behind it."""
    faces, rims = [], []
    rows = len(glyph)
    for r, row in enumerate(glyph):
        y = MIDDLE + (rows / 2 - r - 0.5) * CELL
        c = 0
        while c < len(row):
            if row[c] != "1":
                c += 1
                continue
            start = c
            while c < len(row) and row[c] == "1":
                c += 1
            width = (c - start) * CELL
            x = (start + (c - start) / 2 - len(row) / 2) * CELL
            faces.append(part("box", [width, CELL, DEPTH], [x, y, 0], FACE, emissive=True))
            rims.append(part("box", [width + 2 * RIM, CELL + 2 * RIM, DEPTH - 0.08], [x, y, 0], EDGE))
    return rims + faces


# ------------------------------------------------------------------------------------------ output
def template(name, model):
    return {"name": name, "components": [{"type": "MeshRenderer", "model": model}]}


def write(path, value):
    with open(os.path.join(CONTENT, path), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    assert sorted(GLYPHS) == sorted(LETTERS)
    models, templates = [], []
    for i, (icon, shape) in enumerate(MISSIONS):
        models.append({"name": "daily-" + icon, "parts": shape()})
        templates.append(template("MissionToken%d" % i, "daily-" + icon))
    for ch in LETTERS:
        models.append({"name": "daily-letter" + ch, "parts": letter(GLYPHS[ch])})
        templates.append(template("Letter" + ch, "daily-letter" + ch))
    templates.append({"name": "ListMissionsChallenge", "components": [{
        "type": "ListMissionsChallenge",
        "missionIcons": [icon for icon, _ in MISSIONS],
        "missionModels": ["MissionToken%d" % i for i in range(len(MISSIONS))],
        "letters": list(LETTERS),
        "letterModels": ["Letter" + ch for ch in LETTERS],
    }]})
    write("models/daily-items.json", {"models": models})
    write("prefabs/DailyItems.json", {"templates": templates})


if __name__ == "__main__":
    main()
