"""The shop screen (containShopItem): the balances and the best score at the top, two tabs, the list
of single-use items and the list of upgrades, each row expanding to show its description, and
Home and Play at the bottom. The code finds every node by name; each row's "codeItem" is the
number in its name (UpgradeRow0 .. UpgradeRow5, ItemRow2 .. ItemRow5)."""

from widgets import (BLUE, CREAM, CYAN, GREEN, GREY, INK, NAVY, ORANGE, PINK, PURPLE, RED, WHITE, YELLOW, flat_button,
                     icon, image, label, left_rect, node, note, rect, round_button, stretch, text_button, world)

ROW_HEIGHT = 80        # a closed row; an open one is twice as tall (the row code's heights)
LIST_WIDTH = 448
LIST_TOP = -190        # from the top of the screen
LIST_BOTTOM = 124      # from the bottom of the screen
COIN_LEFT = LIST_WIDTH - 204 - 13   # the left edge of a row's price coin, from the row's left
TEXT_WIDTH = COIN_LEFT - 4 - 80     # a row's name and note: from beside the icon to short of the coin

# codeItem, title key text, icon, colour
UPGRADES = [
    (0, "JETPACK", "jetpack", ORANGE),
    (1, "SUPER SNEAKER", "sneakers", GREEN),
    (2, "COIN MAGNET", "magnet", RED),
    (3, "2X MULTIPLIER", "multiplier", PURPLE),
    (4, "HOVERBIKE", "hoverbike", CYAN),
    (5, "HOVERBOARD", "hoverboard", PINK),
]
# codeItem, title, icon, colour, price in coins (a bare number: the purchase charges what it shows)
ITEMS = [
    (2, "HOVERBOARD", "hoverboard", PINK, 2000),
    (3, "CHEST BOX", "mysteryBox", PURPLE, 3000),
    (4, "HEADSTART", "headStart", ORANGE, 2000),
    (5, "SCOREBOOSTER", "scoreBooster", GREEN, 3000),
]


def top_rect(y, h, left=16, right=16):
    """As wide as the parent less the margins, h tall, its top edge y below the parent's top."""
    return {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [(left - right) / 2, y], "size": [-(left + right), h]}


def balance(name, sprite, value_name, value, x, w=128, ax=0):
    return node(name, rect(x, -40, w, 46, ax, 1), image("panel", NAVY), children=[
        icon("Icon", sprite, rect(-w / 2 + 24, 0, 34, 34)),
        label(value_name, value, left_rect(-w / 2 + 46, 1, w - 54, 40, 0.5), 24, WHITE, align="middleLeft"),
    ])


def top_bar():
    return [
        balance("CoinBalance", "coin", "textCoin", "0", 80),
        balance("KeyBalance", "key", "textKey", "0", 216),
        balance("BestScore", "trophy", "textHighScore", "0", -94, 160, 1),
    ]


def tab(name, label_name, value, x, color):
    return text_button(name, label_name, value, rect(x, -104, 214, 58, 0.5, 1), color, 22)


def row_shell(index, name, sprite, color, title, children, detail):
    """A row: its back (which toggles it open), icon, title, and the description shown when open."""
    return node(name, top_rect(-ROW_HEIGHT * index, ROW_HEIGHT, 0, 0), image("panel", WHITE, raycast=True, clipChildren=True),
                children=[
                    flat_button("ButDown", top_rect(0, 2 * ROW_HEIGHT, 0, 0), CREAM, sprite="panel"),
                    node("IconBack", left_rect(10, -40, 60, 60, 0, 1), image("circle", color)),
                    icon("Icon", sprite, left_rect(16, -40, 48, 48, 0, 1)),
                    # Room for two lines: some languages' names need them beside the price and button.
                    # It ends short of the price's coin (Arabic runs a name up to its right edge), so
                    # the longest one-word names (German, Russian) need the smaller size.
                    label("textTitle", title, left_rect(80, -24, TEXT_WIDTH, 44, 0, 1), 15, INK,
                          align="middleLeft", outline=False),
                    *children,
                    note("textDetail", detail, left_rect(16, -120, LIST_WIDTH - 32, 64, 0, 1), 16,
                         align="middleLeft"),
                ])


def buy_button(price):
    """The price (a bare number) with a coin, and the BUY button, at the right of a row."""
    return [
        icon("CoinIcon", "coin", rect(COIN_LEFT + 13 - LIST_WIDTH, -40, 26, 26, 1, 1)),
        label("textCost", str(price), left_rect(-188, -40, 68, 30, 1, 1), 20, ORANGE, align="middleLeft",
              outline=False),
        # Wide enough for the longest word for "buy" of the eleven languages.
        text_button("ButtonBuy", "textButtonBuy", "BUY", rect(-64, -40, 112, 50, 1, 1), GREEN, 18),
    ]


def upgrade_row(index, code, title, sprite, color):
    return row_shell(index, f"UpgradeRow{code}", sprite, color, title, [
        node("progressBox", left_rect(80, -54, 150, 16, 0, 1), image("panel", GREY), children=[
            node("Fill", stretch(2, 2, 2, 2), image("panel", GREEN, fillMethod="horizontal", fillAmount=0)),
        ]),
        label("textNote", "", left_rect(80, -54, TEXT_WIDTH, 24, 0, 1), 16, INK, font="B", align="middleLeft",
              outline=False, active=False),
        *buy_button(500),
    ], f"Increase time to use {title}")


def item_row(index, code, title, sprite, color, price, detail):
    return row_shell(index, f"ItemRow{code}", sprite, color, title, [
        label("textNote", "Total: 0", left_rect(80, -54, TEXT_WIDTH, 24, 0, 1), 16, INK, font="B", align="middleLeft",
              outline=False),
        *buy_button(price),
    ], detail)


def scroll_list(name, panel, rows, top=LIST_TOP):
    r = {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, top], "size": [LIST_WIDTH, top - LIST_BOTTOM]}
    content = node("Content", top_rect(0, ROW_HEIGHT * len(rows), 0, 0), children=rows)
    return node(name, r, image("panel", "#ffffff40", raycast=True, clipChildren=True),
                {"type": "ScrollRect", "content": f"Canvas/{panel}/{name}/Content", "vertical": True}, children=[content])


DETAILS = {
    2: "If you hit an object while riding a hoverboard, your run won't end.",
    3: "It is a mystery gift box, with random prizes inside, such as coins, keys, hoverboards and more.",
    4: "Lets you use HOVERBIKE at any time.",
    5: "Boost your score while running.",
}


def shop_screen():
    canvas = node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
        node("Background", stretch(), image("", "#2a8be6")),
        node("BackgroundGlow", rect(0, 60, 700, 700, 0.5, 0.5), image("circle", "#ffffff22")),
        *top_bar(),
        tab("ButtonBuyItem", "textBuyItem", "BUY ITEMS", -110, ORANGE),
        tab("ButtonUpgrades", "textUpgrades", "UPGRADES", 110, BLUE),
        node("panelBuyItem", stretch(), children=[
            label("textSingleUse", "SINGLE USE", rect(0, -158, 300, 30, 0.5, 1), 22, WHITE),
            scroll_list("ListBuyItem", "panelBuyItem", [item_row(i, c, t, s, col, p, DETAILS[c])
                                       for i, (c, t, s, col, p) in enumerate(ITEMS)]),
        ]),
        node("panelUpgrades", stretch(), active=False, children=[
            label("textTitleUpgrades", "UPGRADES", rect(0, -158, 300, 30, 0.5, 1), 22, WHITE),
            scroll_list("ListUpgrades", "panelUpgrades", [upgrade_row(i, *u) for i, u in enumerate(UPGRADES)]),
        ]),
        round_button("ButtonGoHome", rect(64, 62, 84, 84, 0, 0), BLUE, "home", 0.55),
        round_button("ButtonRank", rect(162, 62, 84, 84, 0, 0), ORANGE, "trophy", 0.55),
        text_button("ButtonPlay", "textButPlay", "PLAY", rect(-120, 62, 200, 84, 1, 0), GREEN, 36),
    ])
    return world("containShopItem", active=False, children=[
        world("MainCamera", {"type": "Camera", "backgroundColor": [0.2, 0.6, 0.95, 1], "drawSky": False},
              position=[0, 2.2, -7.5], rotation=[8, 0, 0]),
        canvas,
    ])
