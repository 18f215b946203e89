#!/usr/bin/env python3
"""Writes the models of the mystery-box screen: the box (its base and its lid, apart, so the lid can
fly open), the glow around it and one model per prize kind.

    python3 content/prefabs/tools/make_box.py

Output (the game reads it; edit this script, not it): content/models/mysterybox.json.
The screen's nodes and their animations are in content/ui/tools/open_box.py. Each prize reads at a
glance by shape and colour: a stack of gold coins, a blue key, a cyan hoverboard, a red rocket
(head start), a green star with a "x2" plate (score booster).
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_cast import part  # noqa: E402  (one shape helper for all models made here)

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))

PURPLE, GOLD, DARK = "#7e3fe0", "#ffc93c", "#3a1780"


# The box stands on y = 0, 1.6 units a side; the lid's hinge is at its back edge (the node "Lid"
# sits at the top of the base, the lid's parts reach forwards from it).
BOX_BASE = [
    part("box", [1.6, 1.3, 1.6], [0, 0.65, 0], PURPLE),
    part("box", [1.64, 1.32, 0.3], [0, 0.66, 0], GOLD),
    part("box", [0.3, 1.32, 1.64], [0, 0.66, 0], GOLD),
    part("box", [1.66, 0.12, 1.66], [0, 0.06, 0], DARK),
    # A bright question mark on the front: an arc of blocks and a dot.
    part("box", [0.5, 0.12, 0.06], [0, 1.0, 0.83], "#ffffff", emissive=True),
    part("box", [0.12, 0.24, 0.06], [0.2, 0.88, 0.83], "#ffffff", emissive=True),
    part("box", [0.12, 0.2, 0.06], [0, 0.66, 0.83], "#ffffff", emissive=True),
    part("box", [0.12, 0.12, 0.06], [0, 0.42, 0.83], "#ffffff", emissive=True),
]
BOX_LID = [
    part("box", [1.76, 0.36, 1.76], [0, 0.18, 0.8], PURPLE),
    part("box", [1.8, 0.38, 0.32], [0, 0.18, 0.8], GOLD),
    part("box", [0.32, 0.38, 1.8], [0, 0.18, 0.8], GOLD),
    # The bow on top.
    part("sphere", [0.5, 0.34, 0.36], [-0.26, 0.5, 0.8], GOLD, rotation=[0, 0, 25], segments=10),
    part("sphere", [0.5, 0.34, 0.36], [0.26, 0.5, 0.8], GOLD, rotation=[0, 0, -25], segments=10),
    part("sphere", [0.22, 0.22, 0.22], [0, 0.46, 0.8], "#ffe58a", segments=8),
]
# Rays of light around the box, in its back: thin glowing blades standing round a centre.
AURA = [part("box", [0.26, 2.2, 0.04], [1.5 * math.sin(a), 1.5 * math.cos(a), 0],
             "#fff3a8" if i % 2 else "#ffd23f", rotation=[0, 0, -math.degrees(a)], emissive=True)
        for i, a in enumerate(2 * math.pi * k / 12 for k in range(12))] + [
    part("sphere", [1.8, 1.8, 0.1], [0, 0, 0.05], "#fff6c8", segments=16, emissive=True)]


def coins():
    stack = []
    for i, (x, z, n) in enumerate(((-0.45, 0, 4), (0.4, 0.1, 6), (0, -0.4, 3))):
        for k in range(n):
            stack.append(part("cylinder", [0.7, 0.14, 0.7], [x, 0.07 + 0.16 * k, z], GOLD, segments=16))
            stack.append(part("cylinder", [0.5, 0.15, 0.5], [x, 0.07 + 0.16 * k, z], "#ffe07a", segments=16))
    return stack


KEY = [
    part("cylinder", [0.9, 0.2, 0.9], [0, 1.5, 0], "#2e8bff", rotation=[90, 0, 0], segments=16),
    part("cylinder", [0.4, 0.24, 0.4], [0, 1.5, 0], "#bfe0ff", rotation=[90, 0, 0], segments=12),
    part("box", [0.22, 1.3, 0.2], [0, 0.5, 0], "#2e8bff"),
    part("box", [0.4, 0.16, 0.2], [0.28, 0.1, 0], "#2e8bff"),
    part("box", [0.3, 0.16, 0.2], [0.24, 0.42, 0], "#2e8bff"),
]
BOARD = [
    part("box", [0.9, 0.14, 2.3], [0, 0.9, 0], "#00bcd4", rotation=[60, 0, 0]),
    part("box", [0.92, 0.06, 0.5], [0, 0.9, 0], "#ffffff", rotation=[60, 0, 0]),
    part("box", [0.2, 0.08, 1.9], [0, 0.82, -0.04], "#7ff8ff", rotation=[60, 0, 0], emissive=True),
]
ROCKET = [
    part("cylinder", [0.6, 1.3, 0.6], [0, 0.95, 0], "#ff4b5c", segments=14),
    part("cone", [0.6, 0.6, 0.6], [0, 1.9, 0], "#ffffff", segments=14),
    part("cylinder", [0.3, 0.2, 0.3], [0, 1.2, 0.3], "#9ad0ff", rotation=[90, 0, 0], segments=12),
    part("wedge", [0.16, 0.5, 0.5], [0.36, 0.5, 0], "#ffc93c", rotation=[0, 90, 0]),
    part("wedge", [0.16, 0.5, 0.5], [-0.36, 0.5, 0], "#ffc93c", rotation=[0, -90, 0]),
    part("cone", [0.4, 0.5, 0.4], [0, 0.05, 0], "#ffb020", rotation=[180, 0, 0], segments=10, emissive=True),
]


def star():
    points = []
    for k in range(5):
        a = 2 * math.pi * k / 5
        points.append(part("cone", [0.5, 0.8, 0.2], [0.45 * math.sin(a), 1.2 + 0.45 * math.cos(a), 0], "#25c45a",
                           rotation=[0, 0, -math.degrees(a)], segments=4))
    return points + [
        part("cylinder", [0.95, 0.24, 0.95], [0, 1.2, 0], "#25c45a", rotation=[90, 0, 0], segments=10),
        # The "x2" plate under the star.
        part("box", [1.0, 0.4, 0.16], [0, 0.3, 0], "#ffffff"),
        part("box", [0.08, 0.3, 0.04], [-0.22, 0.3, 0.1], "#1b1b24", rotation=[0, 0, 35]),
        part("box", [0.08, 0.3, 0.04], [-0.22, 0.3, 0.1], "#1b1b24", rotation=[0, 0, -35]),
        part("box", [0.22, 0.06, 0.04], [0.2, 0.42, 0.1], "#1b1b24"),
        part("box", [0.06, 0.28, 0.04], [0.12, 0.3, 0.1], "#1b1b24", rotation=[0, 0, -40]),
        part("box", [0.22, 0.06, 0.04], [0.2, 0.18, 0.1], "#1b1b24"),
    ]


# By prize slot: coins, keys, hoverboards, head starts, score boosters.
PRIZES = [("prizeCoins", coins()), ("prizeKeys", KEY), ("prizeHoverboard", BOARD), ("prizeHeadStart", ROCKET),
          ("prizeScoreBooster", star())]


def main():
    models = [{"name": "mysteryBoxBase", "parts": BOX_BASE}, {"name": "mysteryBoxLid", "parts": BOX_LID},
              {"name": "mysteryBoxAura", "parts": AURA}]
    models += [{"name": name, "parts": parts} for name, parts in PRIZES]
    with open(os.path.join(CONTENT, "models", "mysterybox.json"), "w") as f:
        json.dump({"models": models}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
