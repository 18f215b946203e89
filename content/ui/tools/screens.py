"""The five secondary screens: each container holds its camera "MainCamera" (where the screen's
page object goes) and a placeholder canvas with a title and the Home and Play buttons."""

import achievement
import hero
import open_box
import shop
from widgets import (BLUE, CYAN, GREEN, ORANGE, PINK, PURPLE, WHITE, YELLOW, icon, image, label, node, rect,
                     round_button, text_button, world)

# container, title, picture, header colour, camera background
SCREENS = [
    ("containHeroConstruct", "CHARACTERS", "star", PINK, [0.55, 0.78, 1.0, 1]),
    ("containAchievement", "TOP RUN", "trophy", ORANGE, [0.42, 0.36, 0.86, 1]),
    ("containShopItem", "SHOP", "coin", GREEN, [0.2, 0.6, 0.95, 1]),
    ("containHighScore", "NEW HIGH SCORE", "trophy", PURPLE, [1.0, 0.7, 0.3, 1]),
    ("containOpenBox", "MYSTERY BOX", "mysteryBox", CYAN, [0.6, 0.4, 0.95, 1]),
]


# The results show the selected character on a stage of their own, far below the world, where the
# screen's camera sees nothing else.
RESULTS_STAGE_Y = -520


def screen(name, title, sprite, color, background):
    stage = RESULTS_STAGE_Y if name == "containAchievement" else 0
    shows = [world("pointShowHero", position=[-1.5, stage - 0.6, 0])] if stage else []
    return world(name, active=False, children=[
        world("MainCamera", {"type": "Camera", "backgroundColor": background, "drawSky": False},
              position=[0, stage + 2.2, -7.5], rotation=[8, 0, 0]),
    ] + shows + [
        node("Canvas", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
            node("Header", rect(0, -64, 380, 76, 0.5, 1), image("button", color), children=[
                label("textTitle", title, rect(0, 3, 350, 62), 34),
            ]),
            node("Badge", rect(0, 40, 190, 190), image("circle", "#ffffff55", preserveAspect=True), children=[
                icon("Picture", sprite, rect(0, 0, 120, 120)),
            ]),
            round_button("ButtonGoHome", rect(64, 70, 84, 84, 0, 0), BLUE, "home", 0.55),
            text_button("ButtonPlay", "textButPlay", "PLAY", rect(-120, 70, 200, 84, 1, 0), GREEN, 36),
        ]),
    ])


# Screens with a layout of their own; the others are placeholders.
BUILT = {"containShopItem": shop.shop_screen, "containHeroConstruct": hero.hero_screen,
         "containOpenBox": open_box.open_box_screen, "containAchievement": achievement.achievement_screen,
         "containHighScore": achievement.high_score_screen}


def templates():
    return [BUILT[s[0]]() if s[0] in BUILT else screen(*s) for s in SCREENS]
