"""The mystery-box screen (containOpenBox): the balances and the boxes held at the top, the 3D box in
the middle with its glow, the won prize's name and description under it, and the prompt line. The
whole screen is one touch area ("ButtonTapScene"): a tap opens the box or goes on. The code finds
every node by name.

The 3D part stands on a stage of its own far below the world (the screen's camera sees nothing
else). "BoxTemplates" (hidden) holds what the page copies: the closed box "mysteryBox" (its lid flies
open on "TriOpen"), its glow "effectAura" (bursts on "TriOpen"), the burst "effectExplosion" and the
five prize models "ItemBonus0".."ItemBonus4" (coins, keys, hoverboards, head starts, score
boosters). A won prize is shown under "containItemBonus", which pops it up on "TriOpen" and then
turns it. Models: content/prefabs/tools/make_box.py."""

from animators import after, on, state, track
from shop import balance
from widgets import CYAN, WHITE, YELLOW, flat_button, icon, image, label, node, note, rect, stretch, world

STAGE_Y = -560
BOX_SCALE = 1.4
PRIZES = ["prizeCoins", "prizeKeys", "prizeHoverboard", "prizeHeadStart", "prizeScoreBooster"]


def turn(seconds):
    """Keys of a full turn about y in `seconds` (a third of a turn apart: rotations blend the short way)."""
    return [[seconds * k / 3, [0, 120 * k, 0]] for k in range(4)]


CONTROLLERS = [
    {"name": "MysteryBox", "defaultState": "Closed", "states": [
        # A closed box bobs and wiggles, asking to be opened.
        state("Closed", 1.2, loop=True, tracks=[
            track("Base", position=[[0, [0, 0, 0]], [0.6, [0, 0.12, 0]], [1.2, [0, 0, 0]]],
                  rotation=[[0, [0, 0, -4]], [0.6, [0, 0, 4]], [1.2, [0, 0, -4]]], scale=[[0, 1]]),
        ]),
        # The lid is thrown up and back, the base squashes.
        state("Open", 0.4, tracks=[
            track("Base", scale=[[0, [1, 1, 1]], [0.1, [1.15, 0.8, 1.15]], [0.4, [1, 1.05, 1]]]),
            track("Lid", position=[[0, [0, 1.3, -0.8]], [0.4, [0, 3.4, -1.6]]],
                  rotation=[[0, [0, 0, 0]], [0.2, [-70, 0, 0]], [0.4, [-140, 0, 0]]]),
        ]),
    ], "transitions": [on("TriOpen", "Open", "Closed")]},
    {"name": "EffectAura", "defaultState": "Glow", "states": [
        state("Glow", 6, loop=True, tracks=[
            track("Rays", rotation=[[2 * k, [0, 0, -120 * k]] for k in range(4)],
                  scale=[[0, 0.8], [3, 0.9], [6, 0.8]]),
        ]),
        # The prize is out: the glow flares up and keeps turning behind it.
        state("Burst", 0.3, tracks=[track("Rays", scale=[[0, 0.8], [0.15, 1.6], [0.3, 1.25]])]),
        state("Shine", 3, loop=True, tracks=[
            track("Rays", rotation=[[k, [0, 0, -120 * k]] for k in range(4)], scale=[[0, 1.25]]),
        ]),
    ], "transitions": [on("TriOpen", "Burst"), after("Burst", "Shine")]},
    {"name": "ItemBonusShow", "defaultState": "Hidden", "states": [
        state("Hidden", tracks=[track(scale=[[0, 0.01]])]),
        state("Pop", 0.35, tracks=[track(scale=[[0, 0.01], [0.22, 1.3], [0.35, 1.1]])]),
        state("Turn", 4, loop=True, tracks=[track(scale=[[0, 1.1]], rotation=turn(4))]),
    ], "transitions": [on("TriOpen", "Pop"), after("Pop", "Turn")]},
]


def box_stage():
    y = STAGE_Y
    box = world("mysteryBox", {"type": "Animator", "controller": "MysteryBox"}, position=[0, y + 0.5, 0],
                children=[world("Base", {"type": "MeshRenderer", "model": "mysteryBoxBase"}, children=[
                    world("Lid", {"type": "MeshRenderer", "model": "mysteryBoxLid"}, position=[0, 1.3, -0.8]),
                ])])
    box["scale"] = [BOX_SCALE] * 3
    aura = world("effectAura", {"type": "Animator", "controller": "EffectAura"}, position=[0, y + 1.6, 2.0],
                 children=[world("Rays", {"type": "MeshRenderer", "model": "mysteryBoxAura"})])
    burst = world("effectExplosion", {
        "type": "ParticleSystem", "duration": 0.2, "burstCount": 70, "emissionRate": 0, "startLifetime": 0.9,
        "startSpeed": 7, "startSize": 0.4, "startColor": [1.0, 0.86, 0.3, 1.0], "endColor": [1.0, 0.4, 0.9, 0.0],
        "gravityModifier": 0.3, "shapeRadius": 0.6, "spread": 1, "maxParticles": 90, "playOnAwake": True},
        position=[0, y + 1.6, -0.3])
    prizes = [world("ItemBonus%d" % i, children=[world("Model", {"type": "MeshRenderer", "model": m})])
              for i, m in enumerate(PRIZES)]
    return [
        world("BoxTemplates", active=False, children=[box, aura, burst] + prizes),
        world("containItemBonus", {"type": "Animator", "controller": "ItemBonusShow"}, position=[0, y + 0.5, 0]),
    ]


def open_box_screen():
    canvas = node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
        node("Header", rect(0, -124, 380, 76, 0.5, 1), image("button", CYAN), children=[
            label("textTitle", "MYSTERY BOX", rect(0, 3, 350, 62), 34),
        ]),
        balance("CoinBalance", "coin", "textCoin", "0", 80),
        balance("KeyBalance", "key", "textKey", "0", 216),
        balance("BoxBalance", "mysteryBox", "textBox", "0", -80, 128, 1),
        label("textTitleItem", "", rect(0, -110, 440, 48), 32, YELLOW, active=False),
        label("textNoteItem", "", rect(0, -160, 420, 56), 20, WHITE, font="B", active=False),
        label("textStatus", "Tap to open!", rect(0, 120, 440, 50, 0.5, 0), 30),
        # Last, so it lies over everything: every press on the screen is a tap on the box.
        flat_button("ButtonTapScene", stretch(), "#00000000", sprite=""),
    ])
    return world("containOpenBox", active=False, children=[
        world("MainCamera", {"type": "Camera", "backgroundColor": [0.48, 0.32, 0.91, 1], "drawSky": False},
              position=[0, STAGE_Y + 2.2, -7.5], rotation=[8, 0, 0]),
    ] + box_stage() + [canvas])
