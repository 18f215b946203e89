#!/usr/bin/env python3
"""Writes the segment templates of the track and the scenes' code lists.

The catalogue's segments are generated, not edited by hand: every obstacle kind is built in one
place below (its collidable parts, models, lights and substitutes), and each layout is a short
list of what stands where. Run it after changing a layout and commit what it writes:

    python3 content/catalogue/tools/make_segments.py

It writes segments/city.json, segments/desert.json, segments/harbour.json, segments/bonus.json and
the "scenes" of catalogue.json, and refuses to write anything when a layout breaks one of the rules
of the opening and of the resume point (see README.md, "Openings and resume points"). Whether every
layout can be run through is the game's own check: `dashra --check-content`.

Coordinates are those of a segment: lanes at x = -5, 0, 5 (lane numbers -1, 0, 1), z from -40 to
40 along the running axis, the hero running towards +z, y up with the road's top at 0.
"""

import json
import math
from pathlib import Path

CATALOGUE = Path(__file__).resolve().parent.parent
LANE_WIDTH = 5.0
LENGTH = 80.0
HALF = LENGTH / 2
BLOCK_WIDTH = 3.6  # an obstacle standing in one lane
WIDE = 15.6  # an obstacle across all three lanes
ACTION_GAP = 38.0  # units between two things to jump, roll or swerve round in one lane (a jump's length at the cap)
CLEAR_AFTER_MENU = 30.0  # units at the start of a segment following a resume segment kept free
FIRST_RUN_CLEAR = 150.0  # units of the middle lane free at the start of a first run (5 s at the start speed)
HIGHEST_REACH = 7.0  # a hero jumping 5 high and standing 2 tall touches nothing above this

# How often each pickup shows, in percent.
RARITY = {
    "missions": 60, "challenge": 60, "magnet": 40, "sneaker": 35, "trampoline": 35, "key": 25,
    "jetpack": 25, "xpoint": 30, "hoverboard": 30, "mysteryBox": 30, "nextGate": 30, "hoverbike": 20,
    "scoreBooster": 20, "headStart": 15, "roadBonus": 15, "balloon": 12, "boxBonus": 100, "startTunner": 100,
    "endTunner": 100,
}
SPINNING = {"missions": "world-missionToken", "challenge": "world-letterToken", "magnet": "world-magnet",
            "sneaker": "world-sneaker", "key": "world-key", "jetpack": "world-jetpack", "xpoint": "world-xpoint",
            "hoverboard": "world-hoverboard", "mysteryBox": "world-mysteryBox", "hoverbike": "world-hoverbike",
            "scoreBooster": "world-scoreBooster", "headStart": "world-headStart"}


def r(value):
    """Numbers as they are written: whole numbers without a fraction, the rest to 3 places."""
    value = round(float(value), 3)
    return int(value) if value == int(value) else value


def vec(*values):
    return [r(v) for v in values]


def x_of(lane):
    return lane * LANE_WIDTH


def mesh(name, model, position=None):
    node = {"name": name, "components": [{"type": "MeshRenderer", "model": model}]}
    if position is not None:
        node["position"] = vec(*position)
    return node


def _walkable(p):
    return any(c.get("typeBarrier") == "neverFall" for c in p["components"])


def part(name, position, scale, barrier="normal", falling="front", **flags):
    """A collidable part of an obstacle: the node's scale is its box (the hero judges a touch from it)."""
    info = {"type": "BarrierInformation"}
    if barrier != "normal":
        info["typeBarrier"] = barrier
    if falling != "back":
        info["typeFalling"] = falling
    info.update(flags)
    return {"name": name, "layer": "MCG-Barrier", "position": vec(*position), "scale": vec(*scale),
            "components": [{"type": "BoxCollider"}, info]}


class Theme:
    """A normal scene's look: the models of its obstacles, floor and scenery."""

    def __init__(self, name, prefix, low, high, slow, block, props, wide_low=None, wide_high=None,
                 block_models=None, oncoming="trainOncoming", lamp=None, fixed=()):
        self.name = name
        self.prefix = prefix
        self.low = low  # (model, depth): jumped
        self.high = high  # (model, depth): rolled under
        self.slow = slow  # model of what only slows the hero
        self.block = block  # "train" or "containers": what stands in a lane and may be run along
        self.props = props  # (model, distance from the road's centre): scenery beside the track, in turn
        self.fixed = fixed  # (name, model, position): scenery every segment has
        self.wide_low = wide_low  # (model, depth) across all lanes: jumped
        self.wide_high = wide_high  # (model, depth) across all lanes: rolled under
        self.block_models = block_models or []
        self.oncoming = oncoming
        self.lamp = lamp

    def model(self, kind):
        return f"world-{self.name}-{kind}"


CITY = Theme("city", "C", low=("barrierLow", 0.8), high=("barrierHigh", 0.8), slow="bush", block="train",
             props=[("building", 18), ("tower", 19), ("building", 20), ("tower", 18), ("building", 19)],
             lamp="lamp")
DESERT = Theme("desert", "D", low=("boulder", 1.6), high=("arch", 1.0), slow="bush", block="train",
               props=[("cactus", 13), ("rock", 15), ("mesa", 26), ("cactus", 16), ("rock", 13), ("cactus", 19)],
               wide_low=("dune", 2.4), wide_high=("archWide", 1.0))
HARBOUR = Theme("harbour", "H", low=("crates", 1.6), high=("hook", 1.0), slow="bush", block="containers",
                props=[("containers", 15), ("bollards", 11.5), ("crane", 16), ("bollards", 11.5), ("containers", 14)],
                wide_high=("gantry", 1.0), oncoming="truck",
                fixed=[("WaterL", "water", (-25, 0, 0)), ("WaterR", "water", (25, 0, 0))],
                block_models=["containerRed", "containerBlue", "containerGreen", "containerYellow"])


class Segment:
    """One segment template being written: its displays, substitutes and coin rows."""

    def __init__(self, theme, number, menu=False, alternatives=(), percent=0):
        self.theme = theme
        self.code = f"{theme.prefix}{number:02d}"
        self.menu = menu
        self.alternatives = [f"{theme.prefix}{n:02d}" for n in alternatives]
        self.percent = percent
        self.displays = []
        self.insteads = []
        self.rows = []
        self.blocking = []  # (x0, x1, y0, y1, z0, z1, oncoming): what may stop the hero, for the rules below
        self.actions = []  # (lane, z0, z1): what the hero must jump, roll or swerve round in its lane
        self.pickups = []  # (kind, x, y, z): pickups on the ground, each to be reachable
        self.count = 0

    def name(self, kind):
        self.count += 1
        return f"{kind}{self.count}"

    def path(self, *names):
        return "/".join(names)

    def block_parts(self, x, z, parts, oncoming=False):
        for p in parts:
            px, py, pz = p["position"]
            sx, sy, sz = p["scale"]
            self.blocking.append((x + px - sx / 2, x + px + sx / 2, py - sy / 2, py + sy / 2, z + pz - sz / 2,
                                  z + pz + sz / 2, oncoming))

    def obstacle(self, kind, x, z, length, parts, models, percent=100, substitute=None, extra=None,
                 oncoming=False, action=True):
        name = self.name(kind)
        controller = {"type": "BarrierController", "lengthBarrier": r(length)}
        if percent != 100 or substitute:
            controller["percentShow"] = percent
        if substitute:
            controller["objectOther"] = self.path("Insteads", substitute(x, z))
        if extra:
            controller.update(extra(name))
        node = {"name": name, "position": vec(x, 0, z), "components": [controller], "children": parts + models}
        self.displays.append(node)
        self.block_parts(x, z, parts, oncoming)
        if action and not oncoming:
            for lane in (L, M, R):
                spans = [(z + p["position"][2] - p["scale"][2] / 2, z + p["position"][2] + p["scale"][2] / 2)
                         for p in parts if abs(x + p["position"][0] - x_of(lane)) < p["scale"][0] / 2 + 0.5
                         and p["position"][1] - p["scale"][1] / 2 < 2.2 and not _walkable(p)]
                if spans:
                    self.actions.append((lane, min(a for a, _ in spans), max(b for _, b in spans)))
        return name

    def pickup(self, kind, x, z, y=0.0):
        name = self.name(kind[0].upper() + kind[1:])
        info = {"type": "ItemInformation", "typeItem": kind, "percentShow": RARITY[kind]}
        if kind in SPINNING:
            info["meshShow"] = self.path("Displays", name, "Mesh")
            info["speedRotate"] = 120
            collider = {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.6, 1.6], "center": [0, 1.2, 0]}
            children = [mesh("Mesh", SPINNING[kind], (0, 1.2, 0))]
            if kind == "hoverboard":
                # The pickup looks like the board the player rides (the looks of every board are
                # one template of the cast, "BoardLook").
                children[0]["components"].append({"type": "AddChangeMesh", "objectCheck": "BoardLook"})
        elif kind == "trampoline":
            collider = {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 0.8, 3.0], "center": [0, 0.4, 0]}
            children = [mesh("Mesh", "world-trampoline", (0, 0, 0))]
        elif kind == "balloon":
            collider = {"type": "BoxCollider", "isTrigger": True, "size": [3.0, 3.0, 3.0], "center": [0, 1.5, 0]}
            children = [mesh("Mesh", "world-balloon", (0, 0, 0))]
        elif kind == "roadBonus":
            collider = {"type": "BoxCollider", "isTrigger": True, "size": [3.4, 2.0, 4.0], "center": [0, 1.0, 0]}
            children = [mesh("Mesh", "world-roadBonus", (0, 0, 0))]
        elif kind == "boxBonus":
            collider = {"type": "BoxCollider", "isTrigger": True, "size": [2, 2, 2], "center": [0, 1, 0]}
            children = [mesh("Mesh", "world-boxBonus", (0, 0, 0))]
        elif kind == "nextGate":
            info["pointFllow"] = self.path("Displays", name, "Follow")
            collider = {"type": "BoxCollider", "isTrigger": True, "size": [18, 6, 1], "center": [0, 3, 0]}
            children = [mesh("Mesh", "world-gate", (0, 0, 0)), {"name": "Follow", "position": [0, 6, 20]}]
        elif kind in ("startTunner", "endTunner"):
            side = -7.6 if kind == "startTunner" else 7.6
            collider = {"type": "BoxCollider", "isTrigger": True, "size": [20, 6, 1], "center": [0, 3, 0]}
            children = [mesh("Mesh", "world-tunnelSign", (side, 0, 0))]
        else:
            raise ValueError(f"{self.code}: no look for pickups of kind {kind}")
        node = {"name": name, "position": vec(x, y, z), "components": [info, collider], "children": children}
        self.displays.append(node)
        if kind not in ("startTunner", "endTunner", "nextGate"):
            self.pickups.append((kind, x, y, z))
        return name

    def row(self, points):
        """A row of coins at (x, y, z) points."""
        name = f"Row{len(self.rows) + 1}"
        coins = [{"name": f"Coin{i}", "prefab": "Coin", "position": vec(*p)} for i, p in enumerate(points)]
        self.rows.append({"name": name, "children": coins})

    def instead(self, node):
        self.insteads.append(node)
        return node["name"]

    # ------------------------------------------------------------------ writing

    def node(self, sides):
        info = {"type": "TerrainInformation", "codeTerrain": self.code, "lengthTerrain": LENGTH,
                "supportMenu": self.menu, "objectTwoSide": "Sides", "containDisplays": "Displays",
                "containInsteads": "Insteads", "coinDisplays": "Coins"}
        if self.alternatives:
            info["listTerrainRan"] = self.alternatives
            info["percentRan"] = self.percent
        t = self.theme
        children = [
            {"name": "Floor", "components": [{"type": "MeshRenderer", "model": t.model("floor80")}]},
            {"name": "Ground", "layer": "MCG-Terrain", "position": [0, -0.5, 0], "scale": [20, 1, r(LENGTH)],
             "components": [{"type": "BoxCollider"}]},
            {"name": "EdgeLeft", "layer": "MCG-Terrain", "position": [-9.25, 3, 0], "scale": [1.5, 6, r(LENGTH)],
             "components": [{"type": "BoxCollider"}]},
            {"name": "EdgeRight", "layer": "MCG-Terrain", "position": [9.25, 3, 0], "scale": [1.5, 6, r(LENGTH)],
             "components": [{"type": "BoxCollider"}]},
            {"name": "Sides", "children": sides},
            {"name": "Displays", "children": self.displays},
            {"name": "Insteads", "children": self.insteads},
            {"name": "Coins", "children": self.rows},
        ]
        return {"name": self.code, "components": [info], "children": children}


# ---------------------------------------------------------------------- obstacles


def substitute_slow(seg):
    """A bush in the obstacle's place when the obstacle stays away."""

    def make(x, z):
        t = seg.theme
        name = f"Sub{len(seg.insteads) + 1}"
        return seg.instead({"name": name, "position": vec(x, 0, z),
                            "components": [{"type": "BarrierController", "lengthBarrier": 2.0}],
                            "children": [part("Body", (0, 0.6, 0), (3.2, 1.2, 2.0), barrier="slowSpeed", falling="back"),
                                         mesh("Mesh", t.model(t.slow))]})
    return make


def substitute_coins(seg):
    """A short row of coins in the obstacle's place when the obstacle stays away."""

    def make(x, z):
        name = f"Sub{len(seg.insteads) + 1}"
        coins = [{"name": f"Coin{i}", "prefab": "Coin", "position": vec(x, 0, z - 4 + 4 * i)} for i in range(3)]
        return seg.instead({"name": name, "children": coins})
    return make


SUBSTITUTES = {"slow": substitute_slow, "coins": substitute_coins}


def low(seg, lane, z, percent=100, sub=None):
    """Something low in a lane: jumped (its top at 1.4)."""
    model, depth = seg.theme.low
    return seg.obstacle("Low", x_of(lane), z, depth, [part("Body", (0, 0.7, 0), (BLOCK_WIDTH, 1.4, depth))],
                        [mesh("Mesh", seg.theme.model(model))], percent,
                        SUBSTITUTES[sub](seg) if sub else None)


HEAD_HEIGHT = 2.4  # centre of what is rolled under: 1.7 to 3.1, clear of the rolled hero (1.5 tall)


def high(seg, lane, z, percent=100, sub=None):
    """Something across a lane at head height (1.7 to 3.1): rolled under."""
    model, depth = seg.theme.high
    return seg.obstacle("High", x_of(lane), z, depth, [part("Body", (0, HEAD_HEIGHT, 0), (BLOCK_WIDTH, 1.4, depth))],
                        [mesh("Mesh", seg.theme.model(model))], percent,
                        SUBSTITUTES[sub](seg) if sub else None)


def wide_low(seg, z):
    """Something low across all three lanes: jumped in whichever lane."""
    model, depth = seg.theme.wide_low
    return seg.obstacle("Dune", 0, z, depth, [part("Body", (0, 0.7, 0), (WIDE, 1.4, depth))],
                        [mesh("Mesh", seg.theme.model(model))])


def wide_high(seg, z):
    """Something across all three lanes at head height: rolled under in whichever lane."""
    model, depth = seg.theme.wide_high
    return seg.obstacle("Span", 0, z, depth, [part("Body", (0, HEAD_HEIGHT, 0), (WIDE, 1.4, depth))],
                        [mesh("Mesh", seg.theme.model(model))])


def slow(seg, lane, z):
    """Something that only slows the hero (and brings the chaser closer)."""
    return seg.obstacle("Bush", x_of(lane), z, 2.0,
                        [part("Body", (0, 0.6, 0), (3.2, 1.2, 2.0), barrier="slowSpeed", falling="back")],
                        [mesh("Mesh", seg.theme.model(seg.theme.slow))])


def block_models(seg, length, offset):
    """The look of a standing block of the given length, centred at z = offset."""
    t = seg.theme
    if t.block == "train":
        return [mesh("Mesh", t.model(f"train{int(length)}"), (0, 0, offset))]
    # Containers: two tiers of 10-unit boxes, colours in turn.
    count = int(length // 10)
    out = []
    for tier in range(2):
        for i in range(count):
            colour = t.block_models[(i * 3 + tier + len(seg.displays)) % len(t.block_models)]
            out.append(mesh(f"Box{tier}{i}", t.model(colour),
                            (0, 2.0 * tier, offset - length / 2 + 5 + 10 * i)))
    return out


def standing(seg, lane, z, length, ramp=False, signal=False):
    """A standing train (a stack of containers in the harbour), 4 high and 20, 30 or 40 long.

    Its top and its ramp may be run onto; its front is a head-on crash. With a ramp (ten 0.4-unit
    steps over 10 units in front of it) the obstacle is 10 longer and its body sits 5 further on."""
    assert length in (20, 30, 40)
    x = x_of(lane)
    parts, models = [], []
    if ramp:
        total = length + 10
        body_start = -total / 2 + 10
        # Each step reaches from where it starts to the top of the ramp, so that a hero that the
        # track has carried a step or two into the ramp within one physics step still meets a box
        # it is deep inside and is lifted onto it, instead of slipping between short ones.
        for i in range(10):
            h = 0.4 * (i + 1)
            depth = 10 - i
            parts.append(part(f"Step{i}", (0, h / 2, -total / 2 + i + depth / 2), (BLOCK_WIDTH, h, depth),
                              barrier="neverFall"))
        # The drawn slope starts a unit in, under the steps' front corners: the feet stand 0.4..0.8
        # above it, so a board ridden up (2.3 long, flat) keeps its nose out of the slope ahead.
        models.append(mesh("RampMesh", seg.theme.model("ramp"), (0, 0, -total / 2 + 6)))
        parts.append(part("Body", (0, 2.0, body_start + length / 2), (BLOCK_WIDTH, 4.0, length), barrier="neverFall"))
        models += block_models(seg, length, body_start + length / 2)
    else:
        total = length
        front = 1.5  # longer than the track moves in one fixed step at the highest speed
        parts.append(part("Front", (0, 2.0, -total / 2 + front / 2), (BLOCK_WIDTH, 4.0, front)))
        parts.append(part("Body", (0, 2.0, front / 2), (BLOCK_WIDTH, 4.0, length - front), barrier="neverFall"))
        models += block_models(seg, length, 0)
    if signal and seg.theme.block == "train":
        side = 2.6 if lane <= 0 else -2.6
        models.append({"name": "Signal", "position": vec(side, 0, -total / 2 + (10 if ramp else 0)),
                       "children": [mesh("Mesh", seg.theme.model("signalPost")),
                                    {"name": "Lamp", "position": [0, 4.9, -0.3],
                                     "components": [{"type": "MeshRenderer", "model": seg.theme.model("signalLamp"),
                                                     "emissive": True},
                                                    {"type": "ChangeLightFence", "lightRed": "#ff3020",
                                                     "lightGreen": "#30ff60", "lightYellow": "#ffc020",
                                                     "timeChange": [4.0, 8.0]}]}]})
    return seg.obstacle("Train" if seg.theme.block == "train" else "Stack", x, z, total, parts, models)


def oncoming(seg, lane, z):
    """A train (a truck in the harbour) driving at the hero, 30 long, lit and with a horn."""
    t = seg.theme

    def lights(name):
        return {"speedMove": -0.3, "listLights": seg.path("Displays", name, "Lights"), "audioHorn": "Horn",
                "percentPlay": 100, "distancePlay": 70}
    return seg.obstacle("Oncoming", x_of(lane), z, 30,
                        [part("Body", (0, 2.0, 0), (BLOCK_WIDTH, 4.0, 30), barrier="alwaysFall")],
                        [mesh("Mesh", t.model(t.oncoming)),
                         {"name": "Lights", "children": [mesh("Mesh", t.model("headlights"))]}],
                        extra=lights, oncoming=True)


def wall(seg, side, z):
    """A wall along the outer edge of a side lane, 30 long: a hoverboard rides along it."""
    flag = "isWallLeft" if side < 0 else "isWallRight"
    return seg.obstacle("Wall", 7.6 * side, z, 30,
                        [part("Body", (0, 1.75, 0), (1.2, 3.5, 30), falling="back", supportSkis=True, **{flag: True})],
                        [mesh("Mesh", seg.theme.model("wall30"))], action=False)


# The roof's middle: 12.5 to 13, above the follow camera (8.5 over the hero, higher in a jump),
# which would otherwise fly into it and fill the picture with the roof's colour.
TUNNEL_ROOF = 12.75


def tunnel(seg, z):
    """A roof over all lanes, 40 long, with the markers that keep the hoverbike out."""
    seg.obstacle("Tunnel", 0, z, 40, [part("Roof", (0, TUNNEL_ROOF, 0), (20, 0.5, 40), falling="back", neverDestroy=True)],
                 [mesh("Mesh", seg.theme.model("tunnel40"))], action=False)
    seg.pickup("startTunner", 0, z - 20)
    seg.pickup("endTunner", 0, z + 20)


# ---------------------------------------------------------------------- coins


def coins(seg, lane, z0, z1, y=0.0, step=4.0):
    """A straight row from z0 to z1."""
    n = int(round((z1 - z0) / step)) + 1
    seg.row([(x_of(lane), y, z0 + i * step) for i in range(n)])


def arc(seg, lane, z, base=0.0):
    """Coins over a jump whose top is at z."""
    heights = [0, 2.56, 3.84, 3.84, 2.56, 0]
    seg.row([(x_of(lane), base + h, z - 10 + 4 * i) for i, h in enumerate(heights)])


def up_ramp(seg, lane, z, length):
    """Coins up the ramp of a standing block at z and along its top."""
    total = length + 10
    start = z - total / 2
    pts = [(x_of(lane), 0.4 * k, start + 2 * k) for k in range(1, 6)]
    pts += [(x_of(lane), 4.0, start + 12 + 4 * i) for i in range(int(length // 4))]
    seg.row(pts)


def on_top(seg, lane, z0, z1):
    coins(seg, lane, z0, z1, y=4.0)


def weave(seg, lanes, z0, step=4.0, per_lane=4):
    """A row that moves from lane to lane: per_lane coins in each lane of `lanes` in turn."""
    pts = []
    z = z0
    for lane in lanes:
        for _ in range(per_lane):
            pts.append((x_of(lane), 0, z))
            z += step
    seg.row(pts)


# ---------------------------------------------------------------------- scenery


def sides(theme, seg_index):
    """Scenery beside the road, shifted from segment to segment so no two neighbours look alike."""
    out = [mesh(name, theme.model(model), position) for name, model, position in theme.fixed]
    props = theme.props
    for i in range(4):
        for side in (-1, 1):
            model, distance = props[(seg_index * 3 + i * 2 + (side > 0)) % len(props)]
            z = -30 + 20 * i + (5 if side > 0 else 0) - 3 * (seg_index % 3)
            out.append(mesh(f"Prop{'L' if side < 0 else 'R'}{i}", theme.model(model), (side * distance, 0, z)))
    if theme.lamp:
        out.append(mesh("LampL", theme.model(theme.lamp), (-11, 0, -20 + 5 * (seg_index % 5))))
        out.append(mesh("LampR", theme.model(theme.lamp), (11, 0, 15 - 5 * (seg_index % 5))))
    return out


# ---------------------------------------------------------------------- layouts
#
# L, M, R: the left, middle and right lane. Each layout lists what stands where; z is the centre
# of an obstacle (of its whole length, ramp included). Openings and resume segments (menu=True)
# carry no obstacle at all.

L, M, R = -1, 0, 1


def scene(theme, layouts, codes):
    """Builds a scene's segments from (number, build, options) entries; codes are slot numbers."""
    out = []
    for number, build, options in layouts:
        seg = Segment(theme, number, **options)
        build(seg)
        out.append(seg)
    return out, codes


def city_layouts():
    def c00(s):  # the opening: a calm street, coins down the middle
        coins(s, M, -36, 36)
        s.pickup("missions", x_of(R), 10)

    def c01(s):  # first obstacles, all beside the middle lane
        low(s, L, 0)
        arc(s, L, 0)
        standing(s, R, 20, 30)
        coins(s, M, -24, 36)
        s.pickup("magnet", x_of(M), -32)

    def c02(s):  # a train with a ramp in the middle: run up and along its roof
        standing(s, M, 10, 30, ramp=True, signal=True)
        up_ramp(s, M, 10, 30)
        low(s, L, 0, percent=70, sub="coins")
        high(s, R, 0)
        s.pickup("sneaker", x_of(R), 30)

    def c03(s):  # a train coming down the right lane
        high(s, M, 0)
        oncoming(s, R, 33)
        low(s, L, 20)
        arc(s, L, 20)
        coins(s, M, -8, 32)
        s.pickup("key", x_of(M), 34)

    def c04(s):  # between two standing trains
        standing(s, L, 0, 40)
        standing(s, R, 0, 40)
        low(s, M, -20)
        arc(s, M, -20)
        high(s, M, 20)
        on_top(s, L, -12, 16)
        s.pickup("xpoint", x_of(M), 2)

    def c05(s):  # a breather: coins weaving across, a balloon on the left
        weave(s, [M, L, M, R], -36, per_lane=4)
        s.pickup("balloon", x_of(L), 20)
        s.pickup("mysteryBox", x_of(R), 32)

    def c06(s):  # a tunnel with a barrier and a bush inside
        tunnel(s, 10)
        low(s, M, 0)
        arc(s, M, 0)
        slow(s, R, 20)
        high(s, L, 20)
        s.pickup("hoverboard", x_of(R), 34)

    def c07(s):  # walled in: an action in every lane
        wall(s, -1, 0)
        wall(s, 1, 0)
        high(s, L, -8)
        standing(s, M, 10, 20, ramp=True)
        up_ramp(s, M, 10, 20)
        low(s, R, 0)
        arc(s, R, 0)
        s.pickup("jetpack", x_of(M), 32)

    def c08(s):  # a train comes down the middle; ramps up the trains either side
        oncoming(s, M, 25)
        standing(s, L, 5, 20, ramp=True)
        standing(s, R, 5, 20, ramp=True)
        up_ramp(s, L, 5, 20)
        coins(s, M, -36, -24)
        s.pickup("trampoline", x_of(R), 32)

    def c09(s):  # a zigzag of barriers
        low(s, L, -20)
        high(s, M, 0)
        low(s, R, 20)
        weave(s, [L, M, R], -32, per_lane=4)
        s.pickup("balloon", x_of(R), 34)

    def c10(s):  # two rows that leave one lane each
        low(s, L, -20)
        low(s, M, -20, percent=60, sub="slow")
        high(s, M, 20)
        high(s, R, 20)
        coins(s, R, -32, -8)
        coins(s, L, 8, 32)
        s.pickup("roadBonus", x_of(M), 34)
        s.pickup("challenge", x_of(L), -30)

    def c11(s):  # a train yard: three trains of different lengths
        standing(s, L, -10, 20)
        standing(s, M, 10, 30, ramp=True, signal=True)
        standing(s, R, 15, 30)
        up_ramp(s, M, 10, 30)
        s.pickup("hoverbike", x_of(L), 12)

    def c12(s):  # trains coming down both outer lanes
        oncoming(s, L, 34)
        oncoming(s, R, 33)
        high(s, M, 5)
        coins(s, M, 4, 36)
        s.pickup("headStart", x_of(M), 30)

    def c13(s):  # a long train on the right with a signal, barriers and bushes to its left
        standing(s, R, 0, 40, signal=True)
        low(s, M, -20)
        high(s, M, 20)
        slow(s, L, -20)
        low(s, L, 20)
        arc(s, M, -20)
        s.pickup("scoreBooster", x_of(L), 0)
        s.pickup("balloon", x_of(M), 36)
        s.pickup("nextGate", 0, -36)

    return scene(CITY, [
        (0, c00, dict(menu=True)), (1, c01, {}), (2, c02, dict(alternatives=[7], percent=15)),
        (3, c03, dict(alternatives=[12], percent=25)), (4, c04, dict(alternatives=[11], percent=25)),
        (5, c05, dict(menu=True)), (6, c06, {}), (7, c07, {}), (8, c08, {}),
        (9, c09, dict(alternatives=[13], percent=20)), (10, c10, {}), (11, c11, {}), (12, c12, {}), (13, c13, {}),
    ], [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 5, 7, 12, 13, 3, 9, 4, 2])


def desert_layouts():
    def d00(s):  # the opening: open sand, coins down the middle
        coins(s, M, -36, 36)
        s.pickup("missions", x_of(L), 8)

    def d01(s):  # boulders beside the middle lane
        low(s, L, 0)
        arc(s, L, 0)
        low(s, R, 20)
        arc(s, R, 20)
        coins(s, M, -24, 36)
        s.pickup("sneaker", x_of(M), -32)

    def d02(s):  # a dune across the road
        wide_low(s, 0)
        for lane in (L, M, R):
            arc(s, lane, 0)
        s.pickup("key", x_of(R), 30)

    def d03(s):  # a train coming down the right, a great arch across
        wide_high(s, -5)
        coins(s, M, -20, 8)
        oncoming(s, R, 33)
        s.pickup("magnet", x_of(M), 20)

    def d04(s):  # a freight stop: a train with a signal, a ramp train, boulder and arch on the right
        standing(s, L, 0, 40, signal=True)
        standing(s, M, 5, 30, ramp=True)
        up_ramp(s, M, 5, 30)
        low(s, R, -20)
        high(s, R, 20)
        s.pickup("xpoint", x_of(R), 0)

    def d05(s):  # a breather: an oasis of coins and a balloon in the middle
        weave(s, [L, M, R, M], -36, per_lane=4)
        s.pickup("balloon", x_of(M), 26)
        s.pickup("hoverboard", x_of(L), 30)

    def d06(s):  # a dune between canyon walls
        wide_low(s, -8)
        arc(s, M, -8)
        wall(s, -1, 20)
        wall(s, 1, 20)
        coins(s, R, 8, 36)
        s.pickup("mysteryBox", x_of(R), 36)

    def d07(s):  # a canyon: arch, boulder, arch
        wall(s, -1, 0)
        wall(s, 1, 0)
        high(s, L, -20)
        low(s, M, 0)
        arc(s, M, 0)
        high(s, R, 20)
        s.pickup("trampoline", x_of(L), 26)

    def d08(s):  # a train down the left, a ramp train on the right
        oncoming(s, L, 33)
        standing(s, R, 0, 30, ramp=True)
        up_ramp(s, R, 0, 30)
        low(s, M, -5)
        arc(s, M, -5)
        s.pickup("jetpack", x_of(R), 30)

    def d09(s):  # roll under a great arch, then jump a dune
        wide_high(s, -20)
        wide_low(s, 20)
        arc(s, M, 20)
        coins(s, L, -14, 12)
        s.pickup("headStart", x_of(R), 0)
        s.pickup("balloon", x_of(L), 34)

    def d10(s):  # boulders on the left, arches on the right
        low(s, L, -20)
        low(s, M, -20)
        high(s, M, 20, percent=60, sub="coins")
        high(s, R, 20)
        coins(s, R, -8, 12)
        s.pickup("challenge", x_of(L), 10)
        s.pickup("roadBonus", x_of(M), 34)

    def d11(s):  # a rock tunnel
        tunnel(s, 0)
        low(s, M, -20)
        arc(s, M, -20)
        high(s, L, 20)
        slow(s, R, 0)
        s.pickup("balloon", x_of(R), 30)

    def d12(s):  # trains down both outer lanes over a dune
        oncoming(s, L, 26)
        oncoming(s, R, 34)
        wide_low(s, 0)
        arc(s, M, 0)
        coins(s, M, 12, 36)
        s.pickup("scoreBooster", x_of(M), 20)

    def d13(s):  # a long train in the middle, boulders either side
        standing(s, M, 5, 40)
        low(s, L, -20)
        low(s, R, -20, percent=70, sub="coins")
        high(s, L, 20)
        low(s, R, 20)
        arc(s, L, -20)
        s.pickup("hoverbike", x_of(R), 0)
        s.pickup("nextGate", 0, -36)

    return scene(DESERT, [
        (0, d00, dict(menu=True)), (1, d01, {}), (2, d02, dict(alternatives=[6], percent=20)),
        (3, d03, dict(alternatives=[9], percent=25)), (4, d04, {}), (5, d05, dict(menu=True)), (6, d06, {}),
        (7, d07, dict(alternatives=[13], percent=20)), (8, d08, {}), (9, d09, {}),
        (10, d10, dict(alternatives=[9], percent=20)), (11, d11, dict(alternatives=[4], percent=20)),
        (12, d12, {}), (13, d13, {}),
    ], [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 5, 6, 12, 13, 8, 3, 10, 2])


def harbour_layouts():
    def h00(s):  # the opening: the quay, coins down the middle
        coins(s, M, -36, 36)
        s.pickup("missions", x_of(R), 12)

    def h01(s):  # crates and a container stack beside the middle lane
        low(s, L, 0)
        arc(s, L, 0)
        standing(s, R, 15, 20)
        coins(s, M, -24, 36)
        s.pickup("xpoint", x_of(M), -32)

    def h02(s):  # a ramp up a stack in the middle, a hook and crates beside it
        standing(s, M, 10, 30, ramp=True)
        up_ramp(s, M, 10, 30)
        high(s, L, 0)
        low(s, R, 0)
        arc(s, R, 0)
        s.pickup("magnet", x_of(L), 30)

    def h03(s):  # a lorry down the left, a gantry across
        wide_high(s, -8)
        coins(s, M, -20, 4)
        oncoming(s, L, 33)
        s.pickup("key", x_of(R), 30)

    def h04(s):  # a wall of containers with a ramp in the middle
        standing(s, L, 5, 30)
        standing(s, R, 5, 30)
        high(s, M, -20)
        standing(s, M, 12, 20, ramp=True)
        up_ramp(s, M, 12, 20)
        s.pickup("hoverboard", x_of(M), 34)

    def h05(s):  # a breather: coins along the quay, a balloon on the right
        weave(s, [R, M, L, M], -36, per_lane=4)
        s.pickup("balloon", x_of(R), 24)
        s.pickup("mysteryBox", x_of(M), 34)

    def h06(s):  # a warehouse: crates, nets and a hook inside
        tunnel(s, 10)
        low(s, M, 0)
        arc(s, M, 0)
        slow(s, R, 20)
        high(s, L, 20)
        s.pickup("sneaker", x_of(R), 34)

    def h07(s):  # between the quay walls: hooks and crates
        wall(s, -1, 0)
        wall(s, 1, 0)
        high(s, M, -8)
        low(s, L, 20)
        high(s, R, 25)
        arc(s, L, 20)
        s.pickup("jetpack", x_of(M), 28)

    def h08(s):  # a truck down the middle, ramps up the stacks either side
        oncoming(s, M, 33)
        standing(s, L, 0, 20, ramp=True)
        standing(s, R, 10, 30, ramp=True)
        up_ramp(s, R, 10, 30)
        s.pickup("trampoline", x_of(L), 30)

    def h09(s):  # crates and hooks in a zigzag
        low(s, R, -20)
        high(s, M, 0)
        low(s, L, 20)
        weave(s, [R, M, L], -32, per_lane=4)
        s.pickup("headStart", x_of(L), 34)
        s.pickup("balloon", x_of(M), 32)

    def h10(s):  # crates on the left, then a gantry across
        low(s, L, -20)
        low(s, M, -20, percent=60, sub="slow")
        wide_high(s, 20)
        coins(s, R, -32, -4)
        s.pickup("balloon", x_of(L), 34)
        s.pickup("challenge", x_of(R), 0)

    def h11(s):  # a container yard: stacks stepping up from left to right
        standing(s, L, -10, 20)
        standing(s, M, 10, 30, ramp=True)
        standing(s, R, 20, 20)
        up_ramp(s, M, 10, 30)
        s.pickup("hoverbike", x_of(L), 10)

    def h12(s):  # trucks down both outer lanes
        oncoming(s, L, 33)
        oncoming(s, R, 35)
        high(s, M, 0)
        coins(s, M, 8, 28)
        s.pickup("scoreBooster", x_of(M), -15)
        s.pickup("roadBonus", x_of(M), 36)

    def h13(s):  # a long stack in the middle, crates and a hook around it
        standing(s, M, 5, 40)
        low(s, L, -20)
        low(s, R, -20)
        high(s, L, 20)
        low(s, R, 20, percent=70, sub="coins")
        arc(s, R, -20)
        on_top(s, M, -8, 20)
        s.pickup("nextGate", 0, -36)

    return scene(HARBOUR, [
        (0, h00, dict(menu=True)), (1, h01, {}), (2, h02, dict(alternatives=[11], percent=20)), (3, h03, {}),
        (4, h04, dict(alternatives=[13], percent=25)), (5, h05, dict(menu=True)), (6, h06, {}), (7, h07, {}),
        (8, h08, dict(alternatives=[12], percent=20)), (9, h09, {}), (10, h10, {}), (11, h11, {}), (12, h12, {}),
        (13, h13, {}),
    ], [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 5, 7, 12, 13, 9, 3, 4, 8])


# ---------------------------------------------------------------------- the bonus road

BONUS_TILE = 19.6  # four tiles a lane per segment, with 0.4 gaps
# A touched tile dips 0.8 and comes back before it may drop away: deep enough to feel, shallow
# enough that at the highest speed the hero, still low, steps up onto the next tile instead of
# meeting it below its top and falling under it.
TILE_DIP = {"speedDownStart": 4.0, "speedDownEnd": 2.0, "percentPlay": 40}
BONUS_SIDES = [((-20, 20), (-15, 5)), ((-10, 10), (-5, -5)), ((0, 0), (5, -15))]


def bonus_segment(number, arc_lane, reward=False):
    code = f"B{number:02d}"
    tiles = []
    for lane_index, lane in enumerate((L, M, R)):
        for k in range(4):
            name = f"Tile{lane_index}{k}"
            slab = {"name": "Slab", "layer": "MCG-Terrain", "position": [0, -0.5, 0],
                    "scale": [4.6, 1, BONUS_TILE],
                    "components": [{"type": "BoxCollider"},
                                   dict({"type": "BonusRoadDown", "parentTran": f"Floor/{name}"}, **TILE_DIP)]}
            tiles.append({"name": name, "position": vec(x_of(lane), 0, -30 + 20 * k),
                          "children": [slab, mesh("MeshA", "world-bonus-tile", (0, 0, -5)),
                                       mesh("MeshB", "world-bonus-tile", (0, 0, 5))]})
    (pl, pr), (cl, cr) = BONUS_SIDES[number % 3]
    scenery = [mesh("PillarL", "world-bonus-pillar", (-12, 0, pl)), mesh("PillarR", "world-bonus-pillar", (12, 0, pr)),
               mesh("CloudL", "world-bonus-cloud", (-20, -6, cl)), mesh("CloudR", "world-bonus-cloud", (22, -8, cr))]
    seg = Segment(CITY, 0)
    seg.code = code
    for lane in (L, M, R):
        if lane == arc_lane:
            arc(seg, lane, -10)
        else:
            coins(seg, lane, -36, 32)
    if reward:
        # The road's end: a reward box in every lane, so whichever lane the hero runs in wins.
        for lane in (L, M, R):
            seg.pickup("boxBonus", x_of(lane), 24)
    info = {"type": "TerrainInformation", "codeTerrain": code, "lengthTerrain": LENGTH, "supportMenu": False,
            "objectTwoSide": "Sides", "containDisplays": "Displays", "coinDisplays": "Coins"}
    return {"name": code, "components": [info],
            "children": [{"name": "Floor", "children": tiles}, {"name": "Sides", "children": scenery},
                         {"name": "Displays", "children": seg.displays}, {"name": "Coins", "children": seg.rows}]}


def bonus_road():
    templates = [bonus_segment(n, lane, reward=(n == 5)) for n, lane in enumerate((L, R, M, L, R, M))]
    codes = ["B00", "B01", "B02", "B03", "B01", "B04", "B02", "B05"]
    return templates, codes


# ---------------------------------------------------------------------- openings and resume points


def in_lane(box, lane):
    x0, x1, y0, _, _, _, _ = box
    centre = x_of(lane)
    return x0 < centre + 0.5 and x1 > centre - 0.5 and y0 < HIGHEST_REACH


def first_blocked(seg, lanes):
    """Where the first thing that can stop the hero begins in any of the lanes, from the segment's
    start (an oncoming obstacle counts from the start: it drives towards the hero)."""
    starts = [(-HALF if box[6] else box[4]) for box in seg.blocking if any(in_lane(box, lane) for lane in lanes)]
    return min(starts) + HALF if starts else math.inf


def lane_actions(seg, lane):
    return sorted((a, b) for l, a, b in seg.actions if l == lane)


def check_spacing(name, segments, codes):
    """Two things to jump, roll or swerve round in one lane are a jump's length apart, within a
    segment and across the joins of neighbouring slots (alternatives included)."""
    by_code = {s.code: s for s in segments}
    problems = []
    for s in segments:
        for lane in (L, M, R):
            spans = lane_actions(s, lane)
            for (a0, a1), (b0, b1) in zip(spans, spans[1:]):
                if b0 - a1 < ACTION_GAP and a1 < b0:
                    problems.append(f"{s.code}: lane {lane}: only {b0 - a1:g} units between the obstacles at z = {a1:g} and {b0:g}")
    for i, code in enumerate(codes):
        following = codes[(i + 1) % len(codes)]
        for a in [code] + by_code[code].alternatives:
            for b in [following] + by_code[following].alternatives:
                for lane in (L, M, R):
                    first, last = lane_actions(by_code[b], lane), lane_actions(by_code[a], lane)
                    if first and last:
                        gap = (first[0][0] + HALF) + (HALF - last[-1][1])
                        if gap < ACTION_GAP:
                            problems.append(f"{name} slot {i}: {a} then {b}: lane {lane}: only {gap:g} units across the join")
    return sorted(set(problems))


def check_pickups(segments):
    """Every pickup can be reached: nothing solid stands where it lies, unless it lies on a roof."""
    problems = []
    for s in segments:
        for kind, x, y, z in s.pickups:
            for x0, x1, y0, y1, z0, z1, oncoming in s.blocking:
                if not oncoming and x0 < x < x1 and z0 - 1 < z < z1 + 1 and y0 < y + 1.5 and y < y1:
                    problems.append(f"{s.code}: the {kind} at ({x:g}, {z:g}) lies inside an obstacle")
    return problems


def check_rules(name, segments, codes):
    """The rules that make the start of a run fair (README.md, "Openings and resume points")."""
    by_code = {s.code: s for s in segments}
    problems = check_spacing(name, segments, codes) + check_pickups(segments)
    for s in segments:
        if s.menu and s.blocking:
            problems.append(f"{s.code}: a resume segment must carry no obstacle")
    for i, code in enumerate(codes):
        here = [code] + by_code[code].alternatives
        following = codes[(i + 1) % len(codes)]
        if any(by_code[c].menu for c in here):
            for c in [following] + by_code[following].alternatives:
                s = by_code[c]
                if first_blocked(s, (L, M, R)) < CLEAR_AFTER_MENU or any(b[6] for b in s.blocking):
                    problems.append(f"{name} slot {i + 1}: {c} follows a resume segment, so it needs its first "
                                    f"{CLEAR_AFTER_MENU:g} units clear and no oncoming obstacle")
    if not by_code[codes[0]].menu:
        problems.append(f"{name}: the first slot must be a resume segment (the opening)")
    # A first run starts in the middle of the opening, in the middle lane.
    reach = FIRST_RUN_CLEAR - HALF
    slot = 1
    while reach > 0:
        code = codes[slot % len(codes)]
        for c in [code] + by_code[code].alternatives:
            if first_blocked(by_code[c], (M,)) < min(reach, LENGTH):
                problems.append(f"{name} slot {slot}: {c} blocks the middle lane within the first "
                                f"{FIRST_RUN_CLEAR:g} units of a first run")
        reach -= LENGTH
        slot += 1
    return problems


# ---------------------------------------------------------------------- writing


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    scenes = []
    files = {}
    problems = []
    for name, layouts in (("city", city_layouts), ("harbour", harbour_layouts), ("desert", desert_layouts)):
        segments, numbers = layouts()
        codes = [f"{segments[0].theme.prefix}{n:02d}" for n in numbers]
        problems += check_rules(name, segments, codes)
        files[name] = {"templates": [s.node(sides(s.theme, i)) for i, s in enumerate(segments)]}
        scenes.append({"name": name, "kind": "normal", "codes": codes})
    templates, codes = bonus_road()
    files["bonus"] = {"templates": templates}
    scenes.append({"name": "skyroad", "kind": "bonus", "codes": codes})
    if problems:
        raise SystemExit("\n".join(problems))
    for name, data in files.items():
        write_json(CATALOGUE / "segments" / f"{name}.json", data)
    main_file = CATALOGUE / "catalogue.json"
    catalogue = json.loads(main_file.read_text())
    catalogue["scenes"] = scenes
    write_json(main_file, catalogue)


if __name__ == "__main__":
    main()
