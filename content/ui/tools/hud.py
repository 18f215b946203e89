"""The in-run interface (containUIPlay), its overlays and the templates the run copies."""

from widgets import (BLUE, CLEAR, CREAM, CYAN, GREEN, INK, NAVY, ORANGE, PINK, PURPLE, RED, WHITE, YELLOW,
                     animator, band, flat_button, group, icon, image, label, left_rect, node, raw_image,
                     rect, round_button, stretch, text)

# Where the power-up panels stand: the run puts a left-column copy at localPosition
# (-490, row * 60) and a right-column copy at (250, row * 60) inside containMesItems, which sits
# at the bottom centre, 100 above the bottom edge. The panels' bodies are offset inside their
# roots so that the columns land at x = 90 (the in-run buttons' column) and x = 390.
MES_ITEMS_Y = 100
LEFT_COLUMN_ROOT_X, RIGHT_COLUMN_ROOT_X = -490, 250
LEFT_COLUMN_X, RIGHT_COLUMN_X = 90, 390
PANEL_SIZE = 58  # rows are 60 apart
BUTTON_BUY_SIZE = 96  # the in-run buttons are 120 apart


def avatar(name, r, color="#dfe8ff"):
    """A round picture: the default look as an Image; a downloaded picture goes to its RawImage."""
    return node(name, r, image("circle", color, preserveAspect=True), raw_image())


# ------------------------------------------------------------------------------------------ templates
def item_panel(name, left):
    """Progress panel of one timed power-up: icon inside a draining ring, stock badge."""
    body_x = (LEFT_COLUMN_X - 240 - LEFT_COLUMN_ROOT_X) if left else (RIGHT_COLUMN_X - 240 - RIGHT_COLUMN_ROOT_X)
    badge_x = 20 if left else -20
    return node(name, rect(0, 0, 0, 0), group(), animator("Box"), children=[
        node("Body", rect(body_x, 0, PANEL_SIZE, PANEL_SIZE), image("circle", "#ffffffe6", preserveAspect=True),
             children=[
                 node("RunTime", rect(0, 0, PANEL_SIZE, PANEL_SIZE),
                      image("radialBar", GREEN, fillMethod="radial360", fillAmount=1, fillOrigin=0,
                            fillClockwise=True, preserveAspect=True)),
                 icon("Icon", "magnet", rect(0, 0, 34, 34)),
                 label("Number", "", rect(badge_x, -22, 40, 22), 18, YELLOW),
             ]),
    ])


def button_item_buy():
    """In-run head-start / score-booster button (copied into containButtonBuy at (0, height))."""
    s = BUTTON_BUY_SIZE
    return node("ButtonItemBuy", rect(0, 0, 0, 0), group(), animator("Box"), children=[
        flat_button("Body", rect(0, 0, s, s), ORANGE, [
            icon("Icon", "headStart", rect(0, 4, 62, 62)),
            node("NumberBack", rect(30, -30, 40, 30), image("button", NAVY)),
            label("Number", "1", rect(30, -29, 40, 28), 20),
            # A shade over the button and a lock on it, hidden: only the head-start button shows
            # them, while the hoverbike is not allowed (Modules::SetAllowHoverbike).
            node("IconLock", rect(0, 0, s, s), image("button", "#ffffff70", enabled=False), children=[
                icon("LockSymbol", "lock", rect(0, 4, 48, 48), active=False),
            ]),
        ]),
    ])


def effect_add_point():
    """The "+n" that floats up over the multiplier and the menu counters."""
    return node("panelEffectAddPoint", rect(0, 0, 0, 0), group(), animator("EffectAddPoint"), children=[
        label("TextXPoint", "+1", rect(0, 0, 120, 50), 40, YELLOW, gradient="#ff9a1f"),
    ])


def effect_avatar():
    """A passed rival floating away from the next-target panel."""
    return node("effectAvatar", rect(0, 0, 0, 0), group(), animator("EffectAvatar"), children=[
        avatar("Avatar", rect(0, 12, 56, 56)),
        label("TextHighScore", "HIGH SCORE", rect(0, -30, 160, 26), 18, YELLOW),
    ])


def effect_time_show():
    """The resume countdown's number (created inside mesCountTime at (0, -35))."""
    return node("effectTimeShow", rect(0, 0, 200, 200),
                text("3", 150, WHITE, gradient=YELLOW), group(), animator("CountNumber", real_time=True))


def templates():
    return [item_panel("panelShowEatItemsLeft", True), item_panel("panelShowEatItemsRight", False),
            button_item_buy(), effect_add_point(), effect_avatar(), effect_time_show()]


# ------------------------------------------------------------------------------------------ HUD
def score_corner():
    """Top right: the seven-digit score, the run's coins, the next target."""
    return [
        node("ScoreBack", rect(-143, -50, 262, 64, 1, 1), image("panel", "#0b1a3a66")),
        label("textScorePlay", "0000000", rect(-148, -48, 236, 62, 1, 1), 48, WHITE, align="middleRight",
              gradient="#ffe27a"),
        node("CoinBack", rect(-104, -108, 184, 48, 1, 1), image("panel", "#0b1a3a66")),
        icon("IconCoin", "coin", rect(-170, -108, 40, 40, 1, 1)),
        label("textCoinPlay", "0", rect(-92, -107, 140, 46, 1, 1), 36, YELLOW, align="middleRight"),
        node("panelHighScoreNow", rect(-124, -166, 212, 60, 1, 1), image("panel", "#0b1a3a99"), active=False,
             children=[
                 avatar("Avatar", rect(-76, 0, 48, 48)),
                 label("TextHighScore", "HIGH SCORE", left_rect(-46, 12, 146, 24, 0.5), 17, WHITE, align="middleLeft"),
                 label("textHighScore", "0", left_rect(-46, -12, 146, 28, 0.5), 24, YELLOW, align="middleLeft"),
             ]),
        # Passed rivals fly off from the next-target panel's picture.
        node("containEffectAvatar", rect(-200, -166, 0, 0, 1, 1)),
    ]


def top_left():
    """Top left: pause, the multiplier and where "+n" appears; the mission progress below."""
    return [
        round_button("ButtonPauseGame", rect(54, -50, 64, 64, 0, 1), YELLOW, "pause", 0.5),
        node("XPointBack", rect(140, -50, 92, 54, 0, 1), image("button", PURPLE), children=[
            label("textXPointPlay", "x1", rect(0, 2, 84, 48), 34),
        ]),
        node("containEffectAddPoint", rect(140, -92, 0, 0, 0, 1)),
        node("panelMissions", rect(100, -124, 164, 50, 0, 1), image("panel", "#ffffffe0"), active=False, children=[
            icon("IconMissions", "trophy", rect(-56, 0, 40, 40)),
            node("TextMissions", rect(22, 0, 104, 38), image("panel", "#ffd23f"), children=[
                label("TextMissions", "0/12", rect(0, 1, 96, 34), 24, INK, outline=False),
            ]),
        ]),
    ]


def challenge_panel():
    """The row of the day's letters (the first label is the template the run copies)."""
    return node("panelChallenge", rect(0, -228, 300, 54, 0.5, 1), image("panel", "#ffffffe6"), active=False,
                children=[
                    icon("IconChallenge", "star", rect(24, 0, 34, 34, 0, 0.5), YELLOW),
                    node("Content", stretch(48, 4, 12, 4), children=[
                        label("Text", "R", left_rect(0, 0, 30, 46), 32, "#ffeb04"),
                        # Samples of the look; the run replaces every letter after "Text".
                        label("Sample1", "U", left_rect(30, 0, 30, 46), 32, "#ffeb04"),
                        label("Sample2", "N", left_rect(60, 0, 30, 46), 32, "#002846"),
                    ]),
                ])


def view_enemy_panel():
    """The opponent's live picture during a race, with the race result over it."""
    return node("panelViewEnemy", rect(-88, 40, 144, 200, 1, 0.5), image("panel", WHITE), animator("ViewEnemy"),
                active=False, children=[
                    node("imageCheck", rect(0, -8, 120, 160), raw_image(NAVY)),
                    node("imageLoading", rect(0, -8, 54, 54), image("ring", CYAN, preserveAspect=True), animator("Pulse")),
                    avatar("avatarEnemy", rect(-58, 86, 46, 46)),
                    node("textMessage", rect(0, -8, 140, 110), text("YOU\nWIN", 34, WHITE), group(0)),
                ])


def guide_panel():
    """The guided first run: what to do, an arrow, and a pointer to the head-start button."""
    return node("panelGameGuide", stretch(), active=False, children=[
        label("TextGuide", "Swipe left", rect(0, 90, 440, 120), 44, WHITE, gradient=YELLOW),
        icon("ArrowGuide", "arrowLeft", rect(0, -30, 136, 136), ORANGE),
        icon("IconItemBuy", "arrowDown", rect(90, 250, 72, 72, 0, 0), ORANGE),
    ])


def touch_area():
    """Catches every press that no button takes: the swipes of the run."""
    return node("TouchArea", stretch(), image("", CLEAR, raycast=True), {"type": "PointerArea"})


def hud():
    return node("containUIPlay", stretch(), active=False, children=[
        touch_area(),
        *top_left(),
        *score_corner(),
        challenge_panel(),
        view_enemy_panel(),
        guide_panel(),
        node("containMesItems", rect(0, MES_ITEMS_Y, 0, 0, 0.5, 0)),
        node("containButtonBuy", rect(LEFT_COLUMN_X, 120, 0, 0, 0, 0)),
    ])


# ------------------------------------------------------------------------------------------ overlays
def bonus_panel():
    """Reward of a mission, challenge or bonus-road box: child 1 holds picture, amount and title."""
    return node("panelBonus", rect(0, 110, 300, 170), group(), animator("PanelBonus"), active=False, children=[
        node("Back", stretch(), image("panel", YELLOW), children=[
            node("Shine", stretch(10, 10, 10, 10), image("panel", BLUE)),
        ]),
        node("Reward", stretch(), children=[
            icon("Icon", "rewardCoins", rect(-78, 12, 96, 96)),
            label("Amount", "x100", rect(56, 12, 150, 60), 46, WHITE, gradient=YELLOW),
            label("Title", "", rect(0, -56, 270, 36), 22, WHITE),
        ]),
    ])


def crack_rays():
    """Jagged cracks from the impact point: short strokes of uneven length, across then along."""
    import random
    rng = random.Random(7)  # the same cracks every time the file is written
    rays = [(1.0, 0.35, 300), (0.2, 1.0, 260), (-0.9, 0.55, 280), (-0.6, -1.0, 300), (0.8, -0.7, 260),
            (-1.0, -0.15, 220), (0.45, 0.9, 180)]
    strokes = []
    for i, (dx, dy, length) in enumerate(rays):
        norm = (dx * dx + dy * dy) ** 0.5
        dx, dy = dx / norm, dy / norm
        x = y = travelled = 0.0
        s = 0
        while travelled < length:
            step = rng.uniform(12, 30)
            wobble = rng.uniform(-6, 6)
            nx, ny = x + dx * step - wobble * dy, y + dy * step + wobble * dx
            strokes.append(node(f"Crack{i}_{s}a", rect(round((x + nx) / 2 + 60, 1), round(y + 120, 1),
                                                       round(abs(nx - x) + 3, 1), 3), image("", "#ffffffe0")))
            strokes.append(node(f"Crack{i}_{s}b", rect(round(nx + 60, 1), round((y + ny) / 2 + 120, 1), 3,
                                                       round(abs(ny - y) + 3, 1)), image("", "#ffffffe0")))
            x, y, travelled, s = nx, ny, travelled + step, s + 1
    return strokes


def crack_glass():
    return node("panelCrackGlass", stretch(), active=False, children=[
        node("Tint", stretch(), image("", "#0a1a3a30")),
        icon("RingInner", "ring", rect(60, 120, 80, 80), "#ffffffa0"),
        *crack_rays(),
        icon("Impact", "circle", rect(60, 120, 44, 44), "#ffffffd8"),
    ])


def bg_effect_bonus():
    """Full-screen transition into and out of the bonus road."""
    stripes = [node(f"Stripe{i}", rect(0, y, 700, h), image("", "#ffffff55"))
               for i, (y, h) in enumerate([(-400, 40), (-240, 70), (-80, 30), (80, 60), (240, 36), (400, 80),
                                           (560, 44)])]
    return node("panelBGEffectBonus", stretch(), group(0), animator("BGEffectBonus"), active=False, children=[
        node("Flash", stretch(), image("", "#ffc62e")),
        node("Stripes", stretch(), children=stripes),
        icon("Glow", "circle", rect(0, 0, 420, 420), "#fff6c9aa"),
        icon("Burst", "ring", rect(0, 0, 220, 220), "#ffffffee"),
    ])


def banner(name, controller, y, glow_color, labels):
    return node(name, rect(0, y, 480, 240), group(), animator(controller), active=False, children=[
        node("Glow", rect(0, -4, 460, 228), image("panel", glow_color)),
        node("Labels", stretch(), children=labels),
    ])


def banners():
    bonus = banner("panelTextEffectBonus", "BannerBonusRoad", 130, "#ff8a1fe6", [
        label("TextBonus", "BONUS", rect(0, 40, 440, 100), 84, WHITE, gradient=ORANGE),
        label("TextRoad", "ROAD", rect(0, -45, 440, 100), 84, WHITE, gradient=YELLOW),
    ])
    win_lose = banner("panelTextEffectWinLose", "BannerWinLose", 170, "#13254dd8", [
        label("TextHeadline", "YOU WIN", rect(0, 44, 460, 100), 70, WHITE, gradient=GREEN),
        label("TextTitle", "WIN 3 TIMES", rect(0, -30, 440, 44), 30, WHITE),
        label("TextBonus", "+1000 coins", rect(0, -82, 440, 48), 36, YELLOW, gradient=ORANGE),
    ])
    return [bonus, win_lose]


def effects():
    """Overlays above the in-run interface (they stay when it is hidden at the end of a race)."""
    return node("containEffects", stretch(), children=[
        crack_glass(),
        bg_effect_bonus(),
        bonus_panel(),
        *banners(),
    ])
