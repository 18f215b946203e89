"""The mystery-box screen (containOpenBox): the balances and the boxes held at the top, the box in
the middle, the won prize's name and description under it, and the prompt line. The whole screen is
one touch area ("ButtonTapScene"): a tap opens the box or goes on. The code finds every node by name."""

from shop import balance
from widgets import CYAN, WHITE, YELLOW, flat_button, icon, image, label, node, note, rect, stretch, world


def open_box_screen():
    canvas = node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
        node("Background", stretch(), image("", "#7a52e8")),
        node("Header", rect(0, -124, 380, 76, 0.5, 1), image("button", CYAN), children=[
            label("textTitle", "MYSTERY BOX", rect(0, 3, 350, 62), 34),
        ]),
        balance("CoinBalance", "coin", "textCoin", "0", 80),
        balance("KeyBalance", "key", "textKey", "0", 216),
        balance("BoxBalance", "mysteryBox", "textBox", "0", -80, 128, 1),
        node("Badge", rect(0, 60, 230, 230), image("circle", "#ffffff55", preserveAspect=True), children=[
            icon("Picture", "mysteryBox", rect(0, 0, 150, 150)),
        ]),
        label("textTitleItem", "", rect(0, -110, 440, 48), 32, YELLOW, active=False),
        label("textNoteItem", "", rect(0, -160, 420, 56), 20, WHITE, font="B", active=False),
        label("textStatus", "Tap to open!", rect(0, 120, 440, 50, 0.5, 0), 30),
        # Last, so it lies over everything: every press on the screen is a tap on the box.
        flat_button("ButtonTapScene", stretch(), "#00000000", sprite=""),
    ])
    return world("containOpenBox", active=False, children=[
        world("MainCamera", {"type": "Camera", "backgroundColor": [0.6, 0.4, 0.95, 1], "drawSky": False},
              position=[0, 2.2, -7.5], rotation=[8, 0, 0]),
        canvas,
    ])
