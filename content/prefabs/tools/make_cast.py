#!/usr/bin/env python3
"""Writes the cast: seven characters and ten hoverboards, and the catalogue that orders them.

    python3 content/prefabs/tools/make_cast.py

Outputs (the game reads these; edit this script, not them):
  content/models/cast.json     the meshes of characters 002..007 and boards 002..010
  content/prefabs/Cast.json    their templates (Hero002.., Skis002..) and "ListCharacterUse"
and, in place, the catalogue fields of character 001 (prefabs/Hero.json) and of board 001 and the
body-type records of the worn items (prefabs/Items.json).

Every character is a copy of character 001's rig: the same bones, tuning and clips (clips move
bones by name), so every one of them runs, jumps and rides exactly as the track was checked for.
What differs is what a player sees: colours, hair and headgear (the silhouette), the prop worn in
the run and the prop shown only on the menu (listObjectHide). Body type "002" is the broad build:
its jetpack sits further back and its board is a little larger.

Each character also carries its three display models (modelIdelStun, modelIdelWin, modelIdelLose):
copies of its body under a hidden "DisplayModels" node, each playing its own looping pose (dazed
with stars circling the head, cheering, slumped). The results and the race's result copy them.
The hidden node comes after "Body", so bones and items are still found on the body (depth first).

"BoardLook" (in Cast.json) holds the mesh and tint of every board by code; a copy under a model
gives that model the selected board's looks whenever it is shown (the hoverboard pickup).
"""

import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", ".."))


def part(shape, size, position, color, rotation=None, segments=None, emissive=False):
    p = {"shape": shape, "size": size, "position": position, "color": color}
    if rotation:
        p["rotation"] = rotation
    if segments:
        p["segments"] = segments
    if emissive:
        p["emissive"] = True
    return p


# ------------------------------------------------------------------------------------------ characters
# code, name, body type, price, colours: skin, top, trim, legs, shoes, hair; head extras (silhouette),
# run prop (on the back), menu prop (hidden in the run), tile colours
def head(skin, hair, extras):
    return [
        part("sphere", [0.9, 0.9, 0.85], [0, 0.45, 0.02], skin, segments=14),
        part("box", [0.12, 0.14, 0.06], [-0.17, 0.48, 0.42], "#20242b"),
        part("box", [0.12, 0.14, 0.06], [0.17, 0.48, 0.42], "#20242b"),
        part("box", [0.2, 0.05, 0.05], [0, 0.26, 0.42], "#a8453a"),
    ] + extras


def spikes(color, count, z=-0.05, height=0.42):
    return [part("cone", [0.24, height, 0.24], [-0.3 + 0.6 * i / (count - 1), 0.9, z], color,
                 rotation=[0, 0, (i - (count - 1) / 2) * -14], segments=6) for i in range(count)]


CHARACTERS = [
    # Stella: blonde ponytail, purple jacket, white sneakers; sunglasses on the menu; shoulder bag
    dict(code="002", body="001", price=5000, skin="#f5cfae", top="#8e5cff", trim="#ffd23f", legs="#23314f",
         shoes="#ffffff", sole="#ff4f9a",
         head=lambda s: head(s, "#ffd54a", [
             part("sphere", [0.96, 0.52, 0.92], [0, 0.7, -0.04], "#ffd54a", segments=14),
             part("sphere", [0.34, 0.7, 0.34], [0, 0.42, -0.56], "#ffd54a", rotation=[-25, 0, 0], segments=10),
             part("sphere", [0.16, 0.16, 0.16], [0, 0.72, -0.46], "#ff4f9a", segments=8)]),
         back=[part("box", [0.5, 0.46, 0.22], [0.18, 0.16, -0.38], "#ff4f9a"),
               part("box", [0.08, 0.9, 0.06], [-0.1, 0.5, 0.0], "#ff4f9a", rotation=[0, 0, 30])],
         menu=[part("box", [0.72, 0.14, 0.08], [0, 0.5, 0.46], "#1b1b24"),
               part("box", [0.9, 0.05, 0.05], [0, 0.56, 0.44], "#ffd23f")],
         tile=("#8e5cff", "#ffd54a")),
    # Tadita: round dark curls, green jacket, orange trousers; a red cap on the menu; camera case
    dict(code="003", body="001", price=8000, skin="#8d5a3b", top="#25c45a", trim="#ffffff", legs="#ff9a1f",
         shoes="#1b2a4a", sole="#ffd23f",
         head=lambda s: head(s, "#1a120c", [
             part("sphere", [1.12, 0.86, 1.06], [0, 0.68, -0.06], "#1a120c", segments=12)]),
         back=[part("box", [0.44, 0.36, 0.3], [0, 0.3, -0.44], "#3b3b46"),
               part("cylinder", [0.24, 0.12, 0.24], [0, 0.3, -0.62], "#9ad0ff", rotation=[90, 0, 0])],
         menu=[part("cylinder", [0.98, 0.2, 0.98], [0, 1.02, -0.04], "#ff4b5c", segments=14),
               part("box", [0.6, 0.06, 0.4], [0, 0.94, 0.5], "#ff4b5c")],
         tile=("#25c45a", "#ff9a1f")),
    # Akio (broad): black spiky hair, yellow and black track suit; a headband on the menu; skateboard on the back
    dict(code="004", body="002", price=12000, skin="#f0c9a0", top="#ffd23f", trim="#1b1b24", legs="#1b1b24",
         shoes="#ff4b5c", sole="#ffffff",
         head=lambda s: head(s, "#101018", spikes("#101018", 5) + [
             part("sphere", [0.94, 0.42, 0.9], [0, 0.74, -0.04], "#101018", segments=12)]),
         back=[part("box", [0.46, 1.3, 0.08], [0, 0.36, -0.42], "#ff4b5c", rotation=[8, 0, 0]),
               part("box", [0.5, 0.1, 0.12], [0, -0.2, -0.48], "#1b1b24")],
         menu=[part("box", [0.96, 0.12, 0.92], [0, 0.66, 0.0], "#ffffff"),
               part("box", [0.1, 0.34, 0.06], [0.3, 0.5, -0.46], "#ffffff")],
         tile=("#ffd23f", "#1b1b24"), broad=True),
    # Runubis: tall golden ears, blue and gold tunic; a crook staff on the menu; winged collar
    dict(code="005", body="001", price=18000, skin="#c98b55", top="#2f6bff", trim="#ffc93c", legs="#f3ead2",
         shoes="#ffc93c", sole="#2f6bff",
         head=lambda s: head(s, "#1b2a4a", [
             part("cone", [0.26, 0.62, 0.16], [-0.28, 1.04, -0.04], "#ffc93c", rotation=[0, 0, 12], segments=4),
             part("cone", [0.26, 0.62, 0.16], [0.28, 1.04, -0.04], "#ffc93c", rotation=[0, 0, -12], segments=4),
             part("sphere", [0.94, 0.44, 0.9], [0, 0.72, -0.06], "#1b2a4a", segments=12)]),
         back=[part("wedge", [1.3, 0.16, 0.5], [0, 0.72, -0.3], "#ffc93c", rotation=[0, 180, 0]),
               part("box", [0.96, 0.12, 0.6], [0, 0.78, 0.0], "#2f6bff")],
         menu=[part("cylinder", [0.1, 1.7, 0.1], [0.5, 0.2, 0.3], "#ffc93c"),
               part("sphere", [0.3, 0.3, 0.3], [0.5, 1.1, 0.3], "#2f6bff", segments=8)],
         tile=("#2f6bff", "#ffc93c")),
    # Rock Star (broad): red mohawk, black leather, ripped blue jeans; a microphone on the menu; guitar
    dict(code="006", body="002", price=25000, skin="#f2c39b", top="#22222a", trim="#c0c0c8", legs="#3d6cc4",
         shoes="#22222a", sole="#ff4b5c",
         head=lambda s: head(s, "#ff2d3d", [
             part("box", [0.2, 0.44, 0.9], [0, 0.98, -0.06], "#ff2d3d"),
             part("box", [0.16, 0.3, 0.5], [0, 1.22, -0.1], "#ff7a3d")]),
         back=[part("box", [0.66, 0.8, 0.14], [0.1, 0.2, -0.44], "#ff4b5c", rotation=[0, 0, -30]),
               part("box", [0.16, 1.0, 0.1], [-0.2, 0.9, -0.46], "#3b2414", rotation=[0, 0, -30]),
               part("cylinder", [0.16, 0.06, 0.16], [0.12, 0.22, -0.52], "#22222a", rotation=[90, 0, 0])],
         menu=[part("cylinder", [0.12, 0.6, 0.12], [0.36, 0.2, 0.5], "#c0c0c8", rotation=[30, 0, 0]),
               part("sphere", [0.22, 0.22, 0.22], [0.36, 0.52, 0.68], "#22222a", segments=8)],
         tile=("#22222a", "#ff2d3d"), broad=True),
    # Kiki: yellow rain hood with cat ears, pink boots; a lollipop on the menu; a round balloon-pack
    dict(code="007", body="001", price=40000, skin="#6b4226", top="#ffcf1f", trim="#ff4f9a", legs="#ff8fc0",
         shoes="#ff4f9a", sole="#ffffff",
         head=lambda s: head(s, "#ffcf1f", [
             part("sphere", [1.04, 0.76, 1.0], [0, 0.62, -0.1], "#ffcf1f", segments=14),
             part("cone", [0.3, 0.36, 0.3], [-0.32, 1.02, -0.06], "#ffcf1f", rotation=[0, 0, 20], segments=4),
             part("cone", [0.3, 0.36, 0.3], [0.32, 1.02, -0.06], "#ffcf1f", rotation=[0, 0, -20], segments=4)]),
         back=[part("sphere", [0.62, 0.62, 0.5], [0, 0.4, -0.46], "#00b8f0", segments=12),
               part("sphere", [0.2, 0.2, 0.2], [0, 0.4, -0.72], "#ffffff", segments=8)],
         menu=[part("cylinder", [0.06, 0.6, 0.06], [0.4, 0.0, 0.4], "#ffffff"),
               part("cylinder", [0.44, 0.1, 0.44], [0.4, 0.36, 0.4], "#ff4f9a", rotation=[90, 0, 0], segments=14)],
         tile=("#ffcf1f", "#ff4f9a")),
]
HERO_001 = dict(code="001", body="001", price=0, tile=("#ff5a36", "#1fb5ac"))
# Character 002 is the reward character; its price still stands for players without the reward.


def character_models(c):
    n = "hero" + c["code"]
    broad = c.get("broad", False)
    w = 1.0 if not broad else 1.18
    models = [
        {"name": n + "Hips", "parts": [part("box", [0.8 * w, 0.35, 0.5], [0, 0, 0], c["legs"])]},
        {"name": n + "Torso", "parts": [
            part("box", [0.85 * w, 0.8, 0.55 * (1.1 if broad else 1)], [0, 0.42, 0], c["top"]),
            part("box", [0.87 * w, 0.12, 0.57], [0, 0.02, 0], c["trim"]),
            part("box", [0.5, 0.3, 0.05], [0, 0.45, 0.29 * (1.1 if broad else 1)], c["trim"])]},
        {"name": n + "Head", "parts": c["head"](c["skin"])},
        {"name": n + "UpperArm", "parts": [part("box", [0.26 * w, 0.5, 0.26 * w], [0, -0.22, 0], c["top"])]},
        {"name": n + "Forearm", "parts": [part("box", [0.22 * w, 0.44, 0.22 * w], [0, -0.2, 0], c["trim"])]},
        {"name": n + "Hand", "parts": [part("sphere", [0.4, 0.4, 0.4], [0, -0.16, 0], c["skin"], segments=10)]},
        {"name": n + "Thigh", "parts": [part("box", [0.32 * w, 0.52, 0.34], [0, -0.24, 0], c["legs"])]},
        {"name": n + "Shin", "parts": [part("box", [0.28 * w, 0.5, 0.3], [0, -0.24, 0], c["legs"])]},
        {"name": n + "Foot", "parts": [part("box", [0.34, 0.16, 0.56], [0, -0.07, 0.1], c["shoes"]),
                                       part("box", [0.36, 0.05, 0.58], [0, -0.13, 0.1], c["sole"])]},
        {"name": n + "Prop", "parts": c["menu"]},
        {"name": n + "Back", "parts": c["back"]},
    ]
    return models


def character_template(base, c):
    t = copy.deepcopy(base)
    t["name"] = "Hero" + c["code"]
    n = "hero" + c["code"]
    renames = {"hero001Headphones": n + "Prop", "hero001Backpack": n + "Back"}

    def walk(node):
        if node["name"] == "Headphones":
            node["name"] = "Prop"
        for comp in node.get("components", []):
            if comp["type"] == "MeshRenderer" and comp.get("model", "").startswith("hero001"):
                comp["model"] = renames.get(comp["model"], n + comp["model"][len("hero001"):])
        for child in node.get("children", []):
            walk(child)
    walk(t)
    hero = next(comp for comp in t["components"] if comp["type"] == "HeroController")
    hero.update(catalogue_fields(c))
    hero["listObjectHide"] = ["Body/Hips/Torso/Head/Prop"]
    return t


def catalogue_fields(c):
    return {"idHero": c["code"], "codeBody": c["body"], "costHero": c["price"], "noteHero": int(c["code"]) - 1}


# ------------------------------------------------------------------------------------------ boards
# code, price, deck colour, trim colour, stripe colour, shape
BOARDS = [
    dict(code="002", price=5000, deck="#8e5cff", trim="#13254d", glow="#00e5ff", shape="wide"),       # Outspace SL
    dict(code="003", price=7000, deck="#25c45a", trim="#ffffff", glow="#ffd23f", shape="split"),      # Splitex G Force
    dict(code="004", price=9000, deck="#ff4b5c", trim="#ffffff", glow="#ffffff", shape="arrow"),      # Speedster
    dict(code="005", price=12000, deck="#13254d", trim="#ffc93c", glow="#ff9a1f", shape="long"),      # Impedus Magnus
    dict(code="006", price=15000, deck="#ff8fc0", trim="#ffffff", glow="#ff4f9a", shape="bunny"),     # Hunny Bunny
    dict(code="007", price=20000, deck="#b5651d", trim="#1b1b24", glow="#ffd23f", shape="guitar"),    # Rock Guitar
    dict(code="008", price=30000, deck="#ffc93c", trim="#2f6bff", glow="#fff2a8", shape="wings"),     # Gold Wings of Horus
    dict(code="009", price=40000, deck="#00b8f0", trim="#ffffff", glow="#ff4b5c", shape="round"),     # Kareta
    dict(code="010", price=60000, deck="#1b1b24", trim="#ff4b5c", glow="#ffd23f", shape="turbo"),     # Turbo GX Sport
]
SKIS_001 = dict(code="001", price=0, deck="#00bcd4", trim="#ffffff")


def board_parts(b):
    d, t, g, s = b["deck"], b["trim"], b["glow"], b["shape"]
    deck = [part("box", [0.9, 0.12, 2.3], [0, 0, 0], d), part("box", [0.2, 0.06, 1.9], [0, -0.09, 0], g, emissive=True)]
    if s == "wide":
        return [part("box", [1.2, 0.12, 2.1], [0, 0, 0], d), part("box", [1.22, 0.05, 0.4], [0, 0.08, 0.6], t),
                part("box", [1.22, 0.05, 0.4], [0, 0.08, -0.6], t),
                part("cylinder", [0.3, 0.08, 0.3], [0.4, -0.08, 0.8], g, emissive=True),
                part("cylinder", [0.3, 0.08, 0.3], [-0.4, -0.08, -0.8], g, emissive=True)]
    if s == "split":
        return [part("box", [0.38, 0.12, 2.3], [-0.26, 0, 0], d), part("box", [0.38, 0.12, 2.3], [0.26, 0, 0], d),
                part("box", [0.9, 0.08, 0.3], [0, 0.02, 0], t), part("box", [0.1, 0.05, 2.1], [0, -0.06, 0], g,
                                                                     emissive=True)]
    if s == "arrow":
        return deck[:1] + [part("wedge", [0.9, 0.2, 0.6], [0, 0.02, 1.4], t),
                           part("box", [0.92, 0.05, 0.2], [0, 0.08, 0.3], t),
                           part("box", [0.92, 0.05, 0.2], [0, 0.08, -0.1], t),
                           part("box", [0.6, 0.3, 0.08], [0, 0.18, -1.1], g, emissive=True)]
    if s == "long":
        return [part("box", [0.8, 0.12, 2.8], [0, 0, 0], d), part("box", [0.82, 0.05, 2.4], [0, 0.08, 0], t),
                part("box", [0.84, 0.05, 2.0], [0, 0.09, 0], d),
                part("box", [0.2, 0.06, 2.5], [0, -0.09, 0], g, emissive=True)]
    if s == "bunny":
        return deck + [part("cone", [0.22, 0.5, 0.14], [-0.2, 0.28, 1.0], t, rotation=[-20, 0, 0], segments=5),
                       part("cone", [0.22, 0.5, 0.14], [0.2, 0.28, 1.0], t, rotation=[-20, 0, 0], segments=5),
                       part("sphere", [0.3, 0.3, 0.3], [0, 0.12, -1.2], "#ffffff", segments=8)]
    if s == "guitar":
        return [part("sphere", [1.1, 0.14, 1.0], [0, 0, -0.55], d, segments=14),
                part("sphere", [0.9, 0.14, 0.8], [0, 0, 0.25], d, segments=14),
                part("box", [0.24, 0.12, 1.2], [0, 0, 1.2], t),
                part("cylinder", [0.3, 0.06, 0.3], [0, 0.08, -0.3], t, segments=12),
                part("box", [0.05, 0.04, 1.9], [0, 0.1, 0.5], g, emissive=True)]
    if s == "wings":
        return deck[:1] + [part("wedge", [0.9, 0.1, 0.9], [0.85, 0.02, -0.1], d, rotation=[0, 90, 0]),
                           part("wedge", [0.9, 0.1, 0.9], [-0.85, 0.02, -0.1], d, rotation=[0, -90, 0]),
                           part("sphere", [0.36, 0.12, 0.36], [0, 0.08, 0.6], t, segments=10),
                           part("box", [0.2, 0.06, 1.9], [0, -0.09, 0], g, emissive=True)]
    if s == "round":
        return [part("cylinder", [1.5, 0.14, 1.9], [0, 0, 0], d, segments=16),
                part("cylinder", [1.0, 0.05, 1.3], [0, 0.08, 0], t, segments=16),
                part("cylinder", [0.5, 0.06, 0.6], [0, -0.09, 0], g, segments=12, emissive=True)]
    if s == "turbo":
        return deck + [part("cylinder", [0.3, 0.5, 0.3], [0.28, 0.05, -1.2], t, rotation=[90, 0, 0]),
                       part("cylinder", [0.3, 0.5, 0.3], [-0.28, 0.05, -1.2], t, rotation=[90, 0, 0]),
                       part("cylinder", [0.2, 0.1, 0.2], [0.28, 0.05, -1.47], g, rotation=[90, 0, 0], emissive=True),
                       part("cylinder", [0.2, 0.1, 0.2], [-0.28, 0.05, -1.47], g, rotation=[90, 0, 0], emissive=True),
                       part("box", [0.92, 0.05, 0.3], [0, 0.08, 0.8], t)]
    raise SystemExit("unknown board shape " + s)


# The worn items' attachment per body type: 002, the broad build, carries the jetpack further back
# and stands on a slightly larger board.
BODY_002 = {
    "Rocket": {"localPoint": [0, 0.4, -0.72]},
    "Skis": {"localScale": [1.1, 1.1, 1.1]},
}


def with_body_types(setup_items, item_name):
    base = next(s for s in setup_items if s["codeBody"] == "001")
    broad = copy.deepcopy(base)
    broad["codeBody"] = "002"
    broad.update(BODY_002.get(item_name, {}))
    return [base, broad]


def board_template(base, b):
    t = copy.deepcopy(base)
    t["name"] = "Skis" + b["code"]
    for child in t["children"]:
        for comp in child.get("components", []):
            if comp["type"] == "MeshRenderer":
                comp["model"] = "itemSkis" + b["code"]
    set_board_fields(t, b)
    return t


def set_board_fields(t, b):
    t["components"] = [c for c in t["components"] if c["type"] != "SkisInformation"]
    t["components"].append({"type": "SkisInformation", "idSkis": b["code"], "costSkis": b["price"],
                            "noteSkis": int(b["code"]) - 1})
    for c in t["components"]:
        if c["type"] == "ItemAddHero":
            c["setupItem"] = with_body_types(c["setupItem"], "Skis")


# ------------------------------------------------------------------------------------------ display models
# The poses of the display models: bones by name, as the run's clips. Arms hang down their bone's -y;
# +z swings a hanging arm towards +x, +x on the torso leans it forward.
DISPLAY_CLIPS = [
    {"name": "displayStun", "length": 1.6, "wrap": "loop", "tracks": [
        {"bone": "Body", "rotation": [[0, 0, 0, -6], [0.8, 0, 0, 6], [1.6, 0, 0, -6]],
         "position": [[0, 0, 1.16, 0], [0.8, 0, 1.12, 0], [1.6, 0, 1.16, 0]]},
        {"bone": "Torso", "rotation": [[0, 10, 0, 0], [0.8, 14, 0, 0], [1.6, 10, 0, 0]]},
        {"bone": "Head", "rotation": [[0, 8, 0, 14], [0.8, 8, 0, -14], [1.6, 8, 0, 14]]},
        {"bone": "ArmL", "rotation": [[0, 0, 0, -22], [0.8, 0, 0, -12], [1.6, 0, 0, -22]]},
        {"bone": "ArmR", "rotation": [[0, 0, 0, 12], [0.8, 0, 0, 22], [1.6, 0, 0, 12]]},
        {"bone": "LegL", "rotation": [[0, 0, 0, -6]]},
        {"bone": "LegR", "rotation": [[0, 0, 0, 6]]},
        {"bone": "Stars", "rotation": [[0, 0, 0, 0], [0.4, 0, 90, 0], [0.8, 0, 180, 0], [1.2, 0, 270, 0],
                                       [1.6, 0, 360, 0]]},
    ]},
    {"name": "displayWin", "length": 0.8, "wrap": "loop", "tracks": [
        {"bone": "Body", "position": [[0, 0, 1.22, 0], [0.4, 0, 1.62, 0], [0.8, 0, 1.22, 0]]},
        {"bone": "Head", "rotation": [[0, -14, 0, 0], [0.4, -20, 0, 0], [0.8, -14, 0, 0]]},
        {"bone": "ArmL", "rotation": [[0, 0, 0, -150], [0.4, 0, 0, -165], [0.8, 0, 0, -150]]},
        {"bone": "ForearmL", "rotation": [[0, 0, 0, 0]]},
        {"bone": "ArmR", "rotation": [[0, 0, 0, 150], [0.4, 0, 0, 165], [0.8, 0, 0, 150]]},
        {"bone": "ForearmR", "rotation": [[0, 0, 0, 0]]},
        {"bone": "LegL", "rotation": [[0, 0, 0, 0], [0.4, 20, 0, -8], [0.8, 0, 0, 0]]},
        {"bone": "ShinL", "rotation": [[0, 0, 0, 0], [0.4, -40, 0, 0], [0.8, 0, 0, 0]]},
        {"bone": "LegR", "rotation": [[0, 0, 0, 0], [0.4, 20, 0, 8], [0.8, 0, 0, 0]]},
        {"bone": "ShinR", "rotation": [[0, 0, 0, 0], [0.4, -40, 0, 0], [0.8, 0, 0, 0]]},
    ]},
    {"name": "displayLose", "length": 3.0, "wrap": "loop", "tracks": [
        {"bone": "Body", "position": [[0, 0, 1.14, 0], [1.5, 0, 1.1, 0], [3.0, 0, 1.14, 0]]},
        {"bone": "Torso", "rotation": [[0, 24, 0, 0], [1.5, 30, 0, 0], [3.0, 24, 0, 0]]},
        {"bone": "Head", "rotation": [[0, 34, 0, 0], [1.5, 40, 14, 0], [3.0, 34, 0, 0]]},
        {"bone": "ArmL", "rotation": [[0, -16, 0, 4], [1.5, -20, 0, 6], [3.0, -16, 0, 4]]},
        {"bone": "ForearmL", "rotation": [[0, -10, 0, 0]]},
        {"bone": "ArmR", "rotation": [[0, -16, 0, -4], [1.5, -20, 0, -6], [3.0, -16, 0, -4]]},
        {"bone": "ForearmR", "rotation": [[0, -10, 0, 0]]},
        {"bone": "LegL", "rotation": [[0, -8, 0, 0]]},
        {"bone": "ShinL", "rotation": [[0, 16, 0, 0]]},
        {"bone": "LegR", "rotation": [[0, -8, 0, 0]]},
        {"bone": "ShinR", "rotation": [[0, 16, 0, 0]]},
    ]},
]
DISPLAY_MODELS = [
    # The stars circling a dazed head.
    {"name": "displayStars", "parts": [
        part("sphere", [0.2, 0.2, 0.2], [0.62 * x, 0, 0.62 * z], "#ffe14a", segments=6, emissive=True)
        for x, z in ((1, 0), (-0.5, 0.87), (-0.5, -0.87))]},
]
DISPLAY_KINDS = [("modelIdelStun", "IdelStun", "displayStun"), ("modelIdelWin", "IdelWin", "displayWin"),
                 ("modelIdelLose", "IdelLose", "displayLose")]


def find_node(node, name):
    if node["name"] == name:
        return node
    for child in node.get("children", []):
        found = find_node(child, name)
        if found:
            return found
    return None


def add_display_models(t):
    """The three display models of the character template t: copies of its body, hidden under it."""
    t["children"] = [c for c in t["children"] if c["name"] != "DisplayModels"]
    body = find_node(t, "Body")
    hero = next(comp for comp in t["components"] if comp["type"] == "HeroController")
    shows = []
    for field, name, clip in DISPLAY_KINDS:
        copy_ = copy.deepcopy(body)
        if clip == "displayStun":
            head_ = find_node(copy_, "Head")
            head_.setdefault("children", []).append(
                {"name": "Stars", "position": [0, 1.15, 0], "components": [
                    {"type": "MeshRenderer", "model": "displayStars"}]})
        shows.append({"name": name, "components": [{"type": "Animation", "clips": [clip]}], "children": [copy_]})
        hero[field] = "DisplayModels/" + name
    t["children"].append({"name": "DisplayModels", "active": False, "children": shows})


# ------------------------------------------------------------------------------------------ board looks
def board_look(boards):
    """The looks of every board, by code: the model of its deck and its tint."""
    return {"name": "BoardLook", "components": [{"type": "ChangeMeshHoverboard", "listMesh": [
        {"id": b["code"], "mesh": "itemSkis" + b["code"], "material": "#ffffff"} for b in boards]}]}


# ------------------------------------------------------------------------------------------ output
def read(path):
    with open(os.path.join(CONTENT, path)) as f:
        return json.load(f)


def write(path, value, compact_lists=False):
    with open(os.path.join(CONTENT, path), "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    hero = read("prefabs/Hero.json")
    next(c for c in hero["components"] if c["type"] == "HeroController").update(catalogue_fields(HERO_001))
    add_display_models(hero)
    write("prefabs/Hero.json", hero)

    items = read("prefabs/Items.json")
    skis001 = None
    for t in items["templates"]:
        if t["name"] == "Skis001":
            set_board_fields(t, SKIS_001)
            skis001 = t
        elif t["name"] in ("ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Cable"):
            for c in t["components"]:
                if c["type"] == "ItemAddHero":
                    c["setupItem"] = with_body_types(c["setupItem"], t["name"])
    write("prefabs/Items.json", items)

    models = list(DISPLAY_MODELS)
    for c in CHARACTERS:
        models += character_models(c)
    for b in BOARDS:
        models.append({"name": "itemSkis" + b["code"], "parts": board_parts(b)})
    write("models/cast.json", {"models": models, "clips": DISPLAY_CLIPS})

    templates = [character_template(hero, c) for c in CHARACTERS] + [board_template(skis001, b) for b in BOARDS]
    templates.append(board_look([SKIS_001] + BOARDS))
    heroes = [HERO_001] + CHARACTERS
    boards = [SKIS_001] + BOARDS
    templates.append({"name": "ListCharacterUse", "components": [{
        "type": "ListCharacterUse",
        "listHeroUse": ["Hero"] + ["Hero" + c["code"] for c in CHARACTERS],
        "listSkisUse": ["Skis" + b["code"] for b in boards],
        "tileHero": [" ".join(c["tile"]) for c in heroes],
        "tileSkis": [b["deck"] + " " + b["trim"] for b in boards],
    }]})
    write("prefabs/Cast.json", {"templates": templates})


if __name__ == "__main__":
    main()
