"""The results page (containAchievement) and the new-best page (containHighScore).

The results page: the balances at the top, the run's score and coins with the double-coins button
beside the character (drawn by the screen's camera, which sees only its stage far below the world),
four tabs over the boards (friends, country, world, race), each board's parent with its loading
indicator, the social login and gift panels, and Home, Shop and Play. A board is a copy of a board
template ("Content" holding one row "Item": Avatar, Name, Score, Index, and BGFlag on the world
board) made by the code for every answer and put into its parent.

The new-best page: its title, the new best counting up, the character running up from its start
point, and the hint; the whole screen is one touch area ("ButtonTapScene"). The code finds every node
by name."""

from hud import avatar
from shop import balance
from widgets import (BLUE, CREAM, GREEN, INK, NAVY, ORANGE, PINK, PURPLE, WHITE, YELLOW, flat_button, icon, image,
                     label, left_rect, node, raw_image, rect, round_button, stretch, text_button, world)

STAGE_Y = -800  # height of the results page's stage
HIGH_STAGE_Y = -1100  # height of the new-best page's stage
ROW = 56  # board row height
BOARD_TOP = -352  # top of the boards, from the top of the screen
BOARD_BOTTOM = 172  # bottom of the boards, from the bottom of the screen (the gift panel below)

# tab button, its label, English caption, board parent, colour
TABS = [
    ("ButtonTopFacebook", "textTopFacebook", "FRIEND", "parentTopFacebook", BLUE),
    ("ButtonTopCountry", "textTopCountry", "COUNTRY", "parentTopCountry", GREEN),
    ("ButtonTopWorld", "textTopWorld", "WORLD", "parentTopWorld", ORANGE),
    ("ButtonTopMultiplayer", "textTopMultiplayer", "MULTI", "parentTopMultiplayer", PINK),
]
# board parent, its loading indicator
LOADING = {
    "parentTopFacebook": "loadingTopFacebook",
    "parentTopCountry": "loadingTopCountry",
    "parentTopWorld": "loadingTopWorld",
    "parentTopMultiplayer": "loadingTopMultiplayer",
}


def board_area():
    """Where the boards go: between the tabs and the bottom buttons, the screen's width less 16 a side."""
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, (BOARD_BOTTOM + BOARD_TOP) / 2], "size": [-32, BOARD_TOP - BOARD_BOTTOM]}


def row(name="Item", flag=False, y=0):
    """A board row: rank, picture, name, score (and the country flag on the world board)."""
    r = {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, y], "size": [0, ROW]}
    kids = [
        label("Index", "1", left_rect(6, 0, 40, 44), 20, INK, outline=False),
        avatar("Avatar", left_rect(50, 0, 44, 44)),
        label("Name", "No name", left_rect(104 + (38 if flag else 0), 0, 180 - (38 if flag else 0), 44), 20, INK,
              align="middleLeft", outline=False),
        label("Score", "0", rect(-70, 0, 124, 44, 1, 0.5), 22, BLUE, align="middleRight", outline=False),
    ]
    if flag:
        kids.insert(2, node("BGFlag", left_rect(100, 0, 34, 24), image("panel", "#ffffff00", preserveAspect=True),
                            raw_image()))
    return node(name, r, image("panel", WHITE), children=kids)


def board_template(name, flag=False):
    """A board: a scrolling list whose "Content" holds the first row; the code copies it for the rest."""
    content = node("Content", {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "size": [0, ROW]}, children=[row(flag=flag)])
    return node(name, stretch(), image("panel", "#ffffff00", raycast=True, clipChildren=True),
                {"type": "ScrollRect", "content": f"Canvas/{name}/Content", "vertical": True}, children=[content], active=False)


def loading(name):
    return label(name, "Loading", rect(0, 0, 300, 44), 26, WHITE)


def friends_panel():
    """The friends board's own parts: the player's header row and the login panel over the board."""
    header = row("headerTopFacebook", y=0)
    login = node("panelLoginFacebook", rect(0, -30, 360, 150), image("panel", "#13254dd0"), children=[
        text_button("ButtonLoginFacebook", "textLoginFacebook", "FACEBOOK LOG IN", rect(0, 20, 300, 60), BLUE, 22),
        label("textNoteLogin", "GET 300 COINS IMMEDIATELY", rect(0, -40, 340, 40), 18, YELLOW, font="B"),
    ])
    return [header, login]


def board_parent(name, color):
    kids = [node("Frame", stretch(), image("panel", color + "55"))]
    if name == "parentTopFacebook":
        kids += friends_panel()
    kids += [node("pointTop", rect(0, 0, 0, 0)), loading(LOADING[name])]
    return node(name, board_area(), active=name == "parentTopCountry", children=kids)


def results_canvas():
    tab_w = 110
    tabs = [text_button(b, l, v, rect(-3 * (tab_w + 4) / 2 + i * (tab_w + 4), BOARD_TOP + 30, tab_w, 54, 0.5, 1),
                        c, 17) for i, (b, l, v, _, c) in enumerate(TABS)]
    return node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
        balance("CoinBalance", "coin", "textCoin", "0", 80),
        balance("KeyBalance", "key", "textKey", "0", 216),
        node("ScoreCard", left_rect(16, -150, 240, 150, 0, 1), image("panel", "#13254dc0"), children=[
            label("textTitleScore", "SCORE", left_rect(14, 46, 200, 34), 22, YELLOW, align="middleLeft"),
            label("textScore", "0", left_rect(14, 10, 216, 46), 38, WHITE, align="middleLeft"),
            icon("CoinIcon", "coin", left_rect(14, -40, 36, 36)),
            label("textCoinRun", "0", left_rect(58, -40, 170, 40), 30, YELLOW, align="middleLeft"),
        ]),
        flat_button("ButtonDoubleCoin", left_rect(16, -262, 240, 58, 0, 1), WHITE, [
            icon("Icon", "coin", rect(-88, 2, 34, 34)),
            label("textDoubleCoin", "Double coins", rect(20, 2, 184, 52), 19, INK, outline=False),
        ]),
        *tabs,
        *[board_parent(p, c) for (_, _, _, p, c) in TABS],
        node("panelGift", rect(0, 142, 448, 44, 0.5, 0), image("panel", ORANGE), active=False, children=[
            label("textGift", "GET 300 COINS IMMEDIATELY", rect(0, 0, 420, 40), 18, WHITE),
        ]),
        node("panelGiftBonus", rect(0, 0, 360, 120), image("panel", GREEN), active=False, children=[
            label("textGiftBonus", "+300", rect(0, 0, 340, 100), 40, WHITE),
        ]),
        round_button("ButtonGoHome", rect(64, 62, 84, 84, 0, 0), BLUE, "home", 0.55),
        round_button("ButtonShop", rect(162, 62, 84, 84, 0, 0), ORANGE, "coin", 0.55),
        text_button("ButtonPlay", "textButPlay", "PLAY", rect(-120, 62, 200, 84, 1, 0), GREEN, 36),
        board_template("templateTop"),
        board_template("templateTopWorld", flag=True),
    ])


def achievement_screen():
    return world("containAchievement", active=False, children=[
        world("MainCamera", {"type": "Camera", "backgroundColor": [0.42, 0.36, 0.86, 1], "drawSky": False},
              position=[0, STAGE_Y + 2.2, -7.5], rotation=[8, 0, 0]),
        # Right of the score card, above the tabs.
        world("pointShowHero", position=[2.4, STAGE_Y + 3.0, 5.0]),
        results_canvas(),
    ])


def high_score_screen():
    canvas = node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
        node("Glow", rect(0, 40, 620, 620), image("circle", "#ffffff30")),
        node("Header", rect(0, -110, 420, 84, 0.5, 1), image("button", PURPLE), children=[
            label("textTitle", "NEW HIGH SCORE", rect(0, 3, 400, 70), 34, WHITE, gradient=YELLOW),
        ]),
        node("ScoreCard", rect(0, -220, 320, 90, 0.5, 1), image("panel", "#13254dc0"), children=[
            label("textScore", "0", rect(0, 0, 300, 80), 54, YELLOW),
        ]),
        label("textTapContinue", "Tap to continue", rect(0, 120, 440, 50, 0.5, 0), 30, WHITE),
        # Last, so it lies over everything: a press anywhere goes on.
        flat_button("ButtonTapScene", stretch(), "#00000000", sprite=""),
    ])
    return world("containHighScore", active=False, children=[
        world("MainCamera", {"type": "Camera", "backgroundColor": [1.0, 0.7, 0.3, 1], "drawSky": False},
              position=[0, HIGH_STAGE_Y + 2.2, -7.5], rotation=[8, 0, 0]),
        # The character runs towards the camera from far back to its place in the middle.
        world("pointStart", position=[0, HIGH_STAGE_Y - 1.2, 14.0], rotation=[0, 180, 0]),
        world("pointShow", position=[0, HIGH_STAGE_Y - 1.2, 2.5]),
        canvas,
    ])
