"""The animator controllers of the UI (content/ui/animators.json).

Every state that can be rested in carries its own pose: a state's clip is sampled only while the
state runs, so the state that follows a pop must set the final pose itself.
"""


def state(name, length=0.0, tracks=None, events=None, loop=False):
    s = {"name": name}
    if length:
        s["length"] = length
    if loop:
        s["loop"] = True
    if events:
        s["events"] = [{"time": t, "name": n} for t, n in events]
    if tracks:
        s["tracks"] = tracks
    return s


def track(node=None, **keys):
    t = {}
    if node:
        t["node"] = node
    t.update(keys)
    return t


def on(trigger, to, frm="*"):
    return {"from": frm, "trigger": trigger, "to": to}


def after(frm, to):
    return {"from": frm, "to": to}


# ------------------------------------------------------------------------------------------ boxes
# The shared pop-up machine: the box root fades (its CanvasGroup) and its "Body" pops.
# Idle is where a box rests while hidden; a box shown without a trigger shows at rest.
BOX_REST = [track(alpha=[[0, 1]]), track("Body", scale=[[0, 1]])]
BOX = {
    "name": "Box",
    "defaultState": "Idle",
    "states": [
        state("Idle", tracks=BOX_REST),
        state("Open", 0.25, events=[(0, "PlayAudioShow")], tracks=[
            track(alpha=[[0, 0], [0.12, 1]]),
            track("Body", scale=[[0, 0.6], [0.16, 1.08], [0.25, 1]]),
        ]),
        # A second "TriOpen" while opening restarts the pop instead of waiting to repeat it.
        state("Reopen"),
        state("Shown", tracks=BOX_REST),
        state("Close", 0.2, events=[(0.2, "Hide")], tracks=[
            track(alpha=[[0, 1], [0.06, 1], [0.2, 0]]),
            track("Body", scale=[[0, 1], [0.06, 1.06], [0.2, 0.6]]),
        ]),
    ],
    "transitions": [
        on("TriOpen", "Reopen", "Open"),
        on("TriOpen", "Open"),
        on("TriClose", "Close"),
        after("Open", "Shown"),
        after("Reopen", "Open"),
    ],
}

# ------------------------------------------------------------------------------------------ page
# The main page: "TriPlay" plays the menu's play animation (the title flies up, the menu sinks and
# fades) and its end fires "StartMainGame"; "TriReset" brings the menu back. Every trigger is used
# up in every state, so a "TriReset" fired while the menu already rests cannot linger and cut the
# next play animation short.
PAGE_MENU = [
    track("MenuTitle", alpha=[[0, 1]], position=[[0, [0, 0, 0]]]),
    track("containUIMenu", alpha=[[0, 1]], position=[[0, [0, 0, 0]]]),
]
PAGE_PLAYING = [
    track("MenuTitle", alpha=[[0, 0]], position=[[0, [0, 180, 0]]]),
    track("containUIMenu", alpha=[[0, 0]], position=[[0, [0, -160, 0]]]),
]
PAGE = {
    "name": "PageMainGame",
    "defaultState": "Menu",
    "states": [
        state("Menu", tracks=PAGE_MENU),
        state("Play", 0.5, events=[(0.5, "StartMainGame")], tracks=[
            track("MenuTitle", alpha=[[0, 1], [0.15, 1], [0.4, 0]],
                  position=[[0, [0, 0, 0]], [0.12, [0, -14, 0]], [0.5, [0, 180, 0]]]),
            track("containUIMenu", alpha=[[0, 1], [0.3, 0]],
                  position=[[0, [0, 0, 0]], [0.5, [0, -160, 0]]]),
        ]),
        state("Playing", tracks=PAGE_PLAYING),
        state("Reset"),
        state("PlayingAgain"),
    ],
    "transitions": [
        on("TriReset", "Reset"),
        on("TriPlay", "Play", "Menu"),
        on("TriPlay", "PlayingAgain", "Playing"),
        after("Play", "Playing"),
        after("Reset", "Menu"),
        after("PlayingAgain", "Playing"),
    ],
}

# ------------------------------------------------------------------------------------------ banners
# "BONUS ROAD": the two words slide in from both sides, hold, and the banner fades and hides.
BANNER_BONUS = {
    "name": "BannerBonusRoad",
    "defaultState": "TextEffectBonusRoadRun",
    "states": [
        state("TextEffectBonusRoadRun", 2.2, events=[(2.2, "Hide")], tracks=[
            track(alpha=[[0, 0], [0.1, 1], [1.9, 1], [2.2, 0]]),
            track("Glow", scale=[[0, [0.1, 1, 1]], [0.25, [1.05, 1, 1]], [0.35, [1, 1, 1]]]),
            track("TextBonus", position=[[0, [-460, 0, 0]], [0.3, [16, 0, 0]], [0.4, [0, 0, 0]]],
                  scale=[[0, 1], [0.4, 1], [0.5, 1.15], [0.62, 1]]),
            track("TextRoad", position=[[0, [460, 0, 0]], [0.38, [-16, 0, 0]], [0.48, [0, 0, 0]]],
                  scale=[[0, 1], [0.48, 1], [0.58, 1.15], [0.7, 1]]),
        ]),
    ],
}

# "YOU WIN" / "YOU LOSE": the headline slams in, the title and the bonus rise under it; it stays.
WIN_LOSE_REST = [
    track(alpha=[[0, 1]]),
    track("TextHeadline", scale=[[0, 1]]),
    track("TextTitle", position=[[0, [0, 0, 0]]]),
    track("TextBonus", position=[[0, [0, 0, 0]]], scale=[[0, 1]]),
]
BANNER_WIN_LOSE = {
    "name": "BannerWinLose",
    "defaultState": "TextEffectWinLoseRun",
    "states": [
        state("TextEffectWinLoseRun", 1.2, tracks=[
            track(alpha=[[0, 0], [0.12, 1]]),
            track("Glow", scale=[[0, [0.2, 1, 1]], [0.3, [1, 1, 1]]]),
            track("TextHeadline", scale=[[0, 2.4], [0.3, 0.92], [0.42, 1]]),
            track("TextTitle", position=[[0, [0, -60, 0]], [0.4, [0, -60, 0]], [0.7, [0, 0, 0]]]),
            track("TextBonus", position=[[0, [0, -68, 0]], [0.6, [0, -68, 0]], [0.9, [0, 0, 0]]],
                  scale=[[0, 1], [0.9, 1], [1.02, 1.2], [1.2, 1]]),
        ]),
        state("Shown", tracks=WIN_LOSE_REST),
    ],
    "transitions": [after("TextEffectWinLoseRun", "Shown")],
}

# ------------------------------------------------------------------------------------------ countdown
# The resume countdown's number: one cycle per second in real time (the game is paused), each
# ending with "UpdateValueCount", which shows the next number or ends the countdown.
COUNT_NUMBER = {
    "name": "CountNumber",
    "defaultState": "Count",
    "states": [
        state("Count", 1.0, loop=True, events=[(1.0, "UpdateValueCount")], tracks=[
            track(alpha=[[0, 0], [0.1, 1], [0.8, 1], [1.0, 0.2]],
                  scale=[[0, 1.9], [0.22, 0.92], [0.32, 1], [1.0, 1]]),
        ]),
    ],
    "transitions": [after("Count", "Count")],
}

# ------------------------------------------------------------------------------------------ bonus road
# The full-screen transition of the bonus road. The hero waits for "BGEffectBonusRoadShow" (the
# screen is covered) to switch the scene, then closes it; the end of the close hides the panel.
BG_REST_SHOW = [
    track(alpha=[[0, 1]]),
    track("Burst", scale=[[0, 1.6], [0.4, 1.75], [0.8, 1.6]]),
    track("Stripes", position=[[0, [0, 0, 0]], [0.8, [0, -160, 0]]]),
]
BG_EFFECT = {
    "name": "BGEffectBonus",
    "defaultState": "Idle",
    "states": [
        state("Idle", tracks=[track(alpha=[[0, 0]])]),
        state("BGEffectBonusRoadOpen", 0.5, tracks=[
            track(alpha=[[0, 0], [0.35, 1]]),
            track("Burst", scale=[[0, 0.2], [0.5, 1.6]]),
            track("Stripes", position=[[0, [0, 320, 0]], [0.5, [0, 0, 0]]]),
        ]),
        state("BGEffectBonusRoadShow", 0.8, loop=True, tracks=BG_REST_SHOW),
        state("ShowAgain"),
        state("BGEffectBonusRoadClose", 0.5, events=[(0.5, "Hide")], tracks=[
            track(alpha=[[0, 1], [0.5, 0]]),
            track("Burst", scale=[[0, 1.6], [0.5, 2.4]]),
        ]),
        state("Closed", events=[(0, "Hide")], tracks=[track(alpha=[[0, 0]])]),
    ],
    "transitions": [
        on("TriClose", "Closed", "Idle"),
        on("TriOpen", "ShowAgain", "BGEffectBonusRoadShow"),
        on("TriOpen", "BGEffectBonusRoadOpen"),
        on("TriClose", "BGEffectBonusRoadClose"),
        after("BGEffectBonusRoadOpen", "BGEffectBonusRoadShow"),
        after("ShowAgain", "BGEffectBonusRoadShow"),
    ],
}

# ------------------------------------------------------------------------------------------ effects
# "+n" over the multiplier and the menu counters: pops, rises and fades within 0.3 s (the copy is
# destroyed then).
EFFECT_ADD_POINT = {
    "name": "EffectAddPoint",
    "defaultState": "Float",
    "states": [
        state("Float", 0.3, tracks=[
            track(alpha=[[0, 1], [0.2, 1], [0.3, 0]]),
            track("TextXPoint", scale=[[0, 0.4], [0.1, 1.3], [0.2, 1]],
                  position=[[0, [0, 0, 0]], [0.3, [0, 56, 0]]]),
        ]),
        state("Gone", tracks=[track(alpha=[[0, 0]])]),
    ],
    "transitions": [after("Float", "Gone")],
}

# A passed rival: its picture and name swell and float away within 1 s (the copy is destroyed then).
EFFECT_AVATAR = {
    "name": "EffectAvatar",
    "defaultState": "Pass",
    "states": [
        state("Pass", 1.0, tracks=[
            track(alpha=[[0, 1], [0.6, 1], [1.0, 0]], scale=[[0, 0.8], [0.15, 1.35], [0.3, 1.2]],
                  position=[[0, [0, 0, 0]], [1.0, [-60, 90, 0]]]),
        ]),
        state("Gone", tracks=[track(alpha=[[0, 0]])]),
    ],
    "transitions": [after("Pass", "Gone")],
}

# The reward panel: pops in when shown, stays a moment, fades and hides itself.
PANEL_BONUS = {
    "name": "PanelBonus",
    "defaultState": "Show",
    "states": [
        state("Show", 3.0, events=[(3.0, "Hide")], tracks=[
            track(alpha=[[0, 0], [0.12, 1], [2.7, 1], [3.0, 0]],
                  scale=[[0, 0.5], [0.18, 1.1], [0.28, 1], [2.7, 1], [3.0, 0.85]]),
        ]),
    ],
}

# The race view panel: "TriWin" or "TriLose" shows the result over the live picture; the end of the
# result animation fires "HideEffect" (the panel's code then shows the result box).
VIEW_LIVE = [track("textMessage", alpha=[[0, 0]], scale=[[0, 1]])]
VIEW_RESULT = [track("textMessage", alpha=[[0, 1]], scale=[[0, 1]])]
VIEW_POP = [track("textMessage", alpha=[[0, 0], [0.15, 1]], scale=[[0, 2.5], [0.3, 0.92], [0.42, 1]])]
VIEW_ENEMY = {
    "name": "ViewEnemy",
    "defaultState": "Live",
    "states": [
        state("Live", tracks=VIEW_LIVE),
        state("Win", 1.6, events=[(1.6, "HideEffect")], tracks=VIEW_POP),
        state("Lose", 1.6, events=[(1.6, "HideEffect")], tracks=VIEW_POP),
        state("Result", tracks=VIEW_RESULT),
        state("Closed"),
    ],
    "transitions": [
        on("TriWin", "Win"),
        on("TriLose", "Lose"),
        on("TriClose", "Closed"),
        after("Win", "Result"),
        after("Lose", "Result"),
        after("Closed", "Live"),
    ],
}

# A gentle heartbeat for "Tap to play" and the waiting icons.
PULSE = {
    "name": "Pulse",
    "defaultState": "Pulse",
    "states": [
        state("Pulse", 1.2, loop=True, tracks=[track(scale=[[0, 1], [0.6, 1.1], [1.2, 1]])]),
    ],
}

CONTROLLERS = [BOX, PAGE, BANNER_BONUS, BANNER_WIN_LOSE, COUNT_NUMBER, BG_EFFECT, EFFECT_ADD_POINT,
               EFFECT_AVATAR, PANEL_BONUS, VIEW_ENEMY, PULSE]
