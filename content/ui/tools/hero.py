"""The characters-and-boards screen (containHeroConstruct): the balances and the best score, two tabs,
the 3D preview on its turntable in the middle (drawn by the screen's camera), the description card
and the buy/select button, the row of tiles at the bottom, and Home, Rank and Play. The tiles are
copies of the templates itemTempHero and itemTempSkis, made by the code for every catalogue entry."""

from shop import balance
from widgets import (BLUE, CREAM, GREEN, INK, NAVY, ORANGE, PINK, WHITE, YELLOW, flat_button, icon, image, label,
                     left_rect, node, note, rect, round_button, stretch, text_button, world)

STAGE_Y = -500  # height of the preview's stage
TILE = 112  # tile width and height; the list steps by TILE + 8


def tile_template(name):
    """A tile: its face (the character's or board's colours), its code, its price or state, the badge."""
    return flat_button(name, rect(0, 0, TILE, TILE + 24, 0, 0.5), WHITE, [
        node("Badge", rect(-8, -8, 30, 30, 1, 1), image("star", "#ffffff00", preserveAspect=True)),
        node("Face", rect(0, 26, 68, 68), image("circle", ORANGE, preserveAspect=True), children=[
            node("Stripe", rect(0, -6, 54, 20), image("panel", BLUE)),
        ]),
        label("textName", "Name", rect(0, -24, TILE - 6, 30), 13, INK, outline=False),
        label("textState", "0", rect(0, -52, TILE - 8, 22), 15, ORANGE, outline=False),
    ], sprite="panel", active=False)


def tile_list(name, panel):
    """A horizontal list of tiles above the bottom buttons."""
    r = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
         "anchoredPosition": [0, 118], "size": [-24, TILE + 40]}
    content = node("Content", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                               "anchoredPosition": [0, 0], "size": [TILE, 0]})
    return node(name, r, image("panel", "#ffffff40", raycast=True, clipChildren=True),
                {"type": "ScrollRect", "content": f"Canvas/{panel}/{name}/Content", "horizontal": True,
                 "vertical": False},
                children=[content])


def panel(name, title_name, title, list_name, button_name, value_name, note_name, active=True):
    return node(name, stretch(), active=active, children=[
        label(title_name, title, rect(0, -158, 300, 30, 0.5, 1), 24, WHITE),
        node("NoteCard", left_rect(-186, -300, 176, 200, 1, 1), image("panel", "#fff7e6e0"), children=[
            note(note_name, "", left_rect(10, 0, 156, 186), 14, align="middleLeft"),
        ]),
        flat_button(button_name, rect(0, 302, 230, 64, 0.5, 0), GREEN, [
            icon("CoinIcon", "coin", rect(-86, 2, 34, 34)),
            label(value_name, "10000", rect(16, 2, 170, 52), 28),
        ]),
        tile_list(list_name, name),
    ])


def hero_screen():
    canvas = node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
        balance("CoinBalance", "coin", "textCoin", "0", 80),
        balance("KeyBalance", "key", "textKey", "0", 216),
        balance("BestScore", "trophy", "textHighScore", "0", -94, 160, 1),
        text_button("ButtonBuyHero", "textTabHero", "CHARACTERS", rect(-110, -104, 214, 58, 0.5, 1), PINK, 22),
        text_button("ButtonBuySkis", "textTabSkis", "HOVERBOARD", rect(110, -104, 214, 58, 0.5, 1), BLUE, 22),
        icon("iconHeroSale", "star", left_rect(20, -190, 44, 44, 0, 1), "#ffffff00"),
        panel("panelBuyHero", "textTitleHero", "CHARACTERS", "contentHero", "ButtonCoinHero", "textValueHero",
              "textNoteHero"),
        panel("panelBuySkis", "textTitleSkis", "HOVERBOARD", "contentSkis", "ButtonCoinSkis", "textValueSkis",
              "textNoteSkis", active=False),
        round_button("ButtonGoHome", rect(64, 62, 84, 84, 0, 0), BLUE, "home", 0.55),
        round_button("ButtonRank", rect(162, 62, 84, 84, 0, 0), ORANGE, "trophy", 0.55),
        text_button("ButtonPlay", "textButPlay", "PLAY", rect(-120, 62, 200, 84, 1, 0), GREEN, 36),
        tile_template("itemTempHero"),
        tile_template("itemTempSkis"),
    ])
    # The preview stands far below the world, so that the camera sees nothing else.
    return world("containHeroConstruct", active=False, children=[
        world("MainCamera", {"type": "Camera", "backgroundColor": [0.55, 0.78, 1.0, 1], "drawSky": False},
              position=[0, STAGE_Y + 2.2, -7.5], rotation=[8, 0, 0]),
        world("pointShowHero", position=[-1.2, STAGE_Y + 0.45, 1.5]),
        canvas,
    ])
