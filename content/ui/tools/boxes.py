"""The pop-up boxes of the main page. Each is hidden at start and animated by the shared "Box"
controller; nodes that fill a field of the box's code carry that field's name."""

from widgets import (BLUE, CLEAR, CREAM, CYAN, GREEN, GREY, INK, NAVY, ORANGE, PINK, PURPLE, RED, WHITE,
                     YELLOW, animator, box, flat_button, icon, image, label, left_rect, node, note, rect,
                     round_button, stretch, text, text_button)
from hud import avatar

ROW_BACK = "#e6eeff"


def pill(name, sprite, count_name, count, r, color=NAVY):
    """A dark pill with an item icon and a count."""
    w, h = r["size"]
    return node(name, r, image("panel", color), children=[
        icon("Icon", sprite, rect(-w / 2 + h / 2 + 4, 0, h - 12, h - 12)),
        label(count_name, count, rect(h / 2 - 2, 1, w - h - 8, h - 6), 26),
    ])


# ------------------------------------------------------------------------------------------ run
def pause_box():
    return box("mesPauseGame", 360, 380, [
        node("PauseBadge", rect(0, 0, 100, 100, 0.5, 1), image("circle", YELLOW, preserveAspect=True), children=[
            icon("Icon", "pause", rect(0, 0, 52, 52), INK),
        ]),
        flat_button("ButtonClose", rect(0, 70, 250, 88), GREEN, [icon("Icon", "arrow", rect(0, 0, 58, 58))]),
        text_button("ButtonHome", "textGoHome", "HOME", rect(0, -30, 250, 64), ORANGE, 26, "home"),
        text_button("butShareVideo", "textButUpVideo", "SHARE VIDEO", rect(0, -115, 250, 64), PURPLE, 22),
    ])


def count_time_box():
    """The resume countdown; its number (effectTimeShow) is created at (0, -35) of the box."""
    return box("mesCountTime", 320, 340, [
        label("textStartIn", "Resume in", rect(0, 120, 300, 60), 40, WHITE, gradient=YELLOW),
        icon("Ring", "circle", rect(0, -35, 210, 210), "#13254dcc"),
        icon("RingEdge", "ring", rect(0, -35, 224, 224), YELLOW),
    ], body_sprite="", body_color=CLEAR, inner=None, backdrop="#0a143366")


def save_me_box():
    return box("mesSaveMeBox", 360, 440, [
        icon("CooldownTrack", "radialBar", rect(0, 36, 214, 214), "#13254d33"),
        node("iconCooldown", rect(0, 36, 214, 214),
             image("radialBar", YELLOW, fillMethod="radial360", fillAmount=1, fillOrigin=0, fillClockwise=True,
                   preserveAspect=True)),
        flat_button("ButtonSaveMe", rect(0, 36, 168, 168), ORANGE, [
            icon("Icon", "key", rect(0, 22, 76, 76)),
            label("textKey", "1", rect(0, -42, 120, 54), 46, WHITE, gradient=YELLOW),
        ], sprite="circle"),
        pill("KeyBalance", "key", "totalTextKey", "10", rect(0, -112, 150, 44)),
        text_button("butShareVideo", "textButUpVideo", "SHARE VIDEO", rect(0, -172, 240, 56), PURPLE, 22),
    ], title=("textSaveMe", "Save me!"), outside="PanelOutside", header_color=GREEN)


def not_enough_keys_box():
    return box("mesNotEnoughKey", 380, 360, [
        icon("IconKey", "key", rect(0, 52, 104, 104)),
        pill("KeyBalance", "key", "textTotalKeySave", "1", rect(0, -30, 160, 48)),
        # Labels nearly as wide as the buttons: some languages' answers need it.
        text_button("ButtonApply", "textButApply", "Apply", rect(-86, -112, 156, 62), GREEN, 26, inset=8),
        text_button("ButtonCancel", "textButCancel", "Cancel", rect(86, -112, 156, 62), RED, 26, inset=8),
    ], title=("textNeedKeys", "NEED KEYS: 2"), header_color=RED)


def bonus_first_box():
    return box("bonusFirstBox", 400, 460, [
        icon("RewardCoins", "rewardCoins", rect(-86, 104, 104, 104)),
        label("AmountCoins", "5000", rect(-86, 34, 160, 40), 34, YELLOW, gradient=ORANGE),
        icon("RewardBoard", "hoverboard", rect(86, 104, 104, 104)),
        label("NameBoard", "Outspace SL", rect(86, 34, 170, 40), 22, WHITE),
        note("textContentBonusFirst",
             "You get <color=orange>5000</color> coins and unlock the <color=green>Outspace SL</color> for the "
             "first time play.", rect(0, -60, 350, 110), 19),
        text_button("ButtonCloseBox", "textButtonBonusFirst", "OKAY", rect(0, -172, 220, 64), GREEN, 28),
    ], title=("textTitleBonusFirst", "BONUS"))


# ------------------------------------------------------------------------------------------ menu
def value_button(name, value_name, value, color, children=()):
    return flat_button(name, rect(118, 0, 150, 44), color,
                       list(children) + [label(value_name, value, rect(0, 1, 140, 40), 22)])


def setting_row(name, y, caption_name, caption, right, size=19, height=52):
    return node(name, rect(0, y, 404, height), image("panel", ROW_BACK), children=[
        label(caption_name, caption, left_rect(-194, 0, 232, height - 4, 0.5), size, INK, align="middleLeft",
              outline=False),
        right,
    ])


def setting_box():
    slider = node("sliderSensitivity", rect(118, 0, 150, 26), image("panel", GREY, raycast=True),
                  {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.6}, children=[
                      node("Fill", stretch(), image("panel", BLUE)),
                      node("Handle", rect(0, 0, 38, 38), image("circle", WHITE, preserveAspect=True)),
                  ])
    rows = [
        setting_row("RowLanguage", 273, "textLanguage", "LANGUAGE", value_button(
            "ButtonLanguage", "valueLanguage", "EN", BLUE, [icon("iconFlag", "flag_EN", rect(-46, 0, 42, 28))])),
        setting_row("RowBGMusic", 215, "textBGMusic", "BACKGROUND MUSIC",
                    value_button("ButtonVolumeBG", "valueVolumeBG", "On", GREEN)),
        setting_row("RowAGMusic", 157, "textAGMusic", "GAME SOUNDS",
                    value_button("ButtonVolumeAT", "valueVolumeAT", "On", GREEN)),
        setting_row("RowLevelEffect", 99, "textLevelEffect", "LEVEL OF EFFECTS",
                    value_button("ButtonReducedEffects", "valueReducedEffect", "High", ORANGE)),
        # The sky effects row only shows its value: nothing changes it.
        setting_row("RowSkyEffect", 41, "textSkyEffect", "SKY EFFECTS",
                    node("SkyEffectValue", rect(118, 0, 150, 44), image("button", GREY), children=[
                        label("valueSkyEffect", "Off", rect(0, 1, 140, 40), 22)])),
        setting_row("RowSensitivity", -17, "textSensitivity", "SENSITIVITY", slider),
        setting_row("RowCompetitor", -81, "textCompetitor", "COMPETITOR\n(Need to reset)",
                    value_button("ButtonCountryEnemy", "valueCountryEnemy", "Country", PURPLE), 17, 64),
        setting_row("RowCurvedWorld", -145, "textCurvedWorld", "CURVED WORLD",
                    value_button("ButtonCurvedWorld", "valueCurvedWorld", "On", GREEN)),
        setting_row("RowVideoRecording", -203, "textVideoRecording", "RECORD VIDEOS",
                    value_button("ButtonVideoRecording", "valueVideoRecording", "On", GREEN)),
    ]
    return box("mesSetting", 440, 698, rows + [
        text_button("ButtonPrivacyPolicy", "textButtonPrivacyPolicy", "PRIVACY POLICY", rect(-101, -281, 194, 58),
                    BLUE, 18),
        text_button("ButtonQuitGame", "textButtonQuitGame", "QUIT GAME", rect(101, -281, 194, 58), RED, 18),
    ], title=("textTitle", "SETTINGS"), close="ButtonCloseMessage", header_color=BLUE)


def list_row(name, children, height=52):
    """A row of a scrolling list, hanging from the top of the list's "Content"."""
    r = {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -4], "size": [-16, height]}
    return node(name, r, image("panel", WHITE, raycast=True), {"type": "Button"}, children=children)


def scroll_list(name, r, content_path, rows, content_height):
    content = node("Content", {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                               "pivot": [0.5, 1], "anchoredPosition": [0, 0], "size": [0, content_height]},
                   children=rows)
    return node(name, r, image("panel", ROW_BACK, raycast=True, clipChildren=True),
                {"type": "ScrollRect", "content": content_path, "vertical": True}, children=[content])


def language_box():
    # All eleven languages fit without scrolling: a drag that starts on a row belongs to its button.
    item = list_row("Item", [
        node("Avatar", left_rect(14, 0, 48, 32), image("flag_EN", WHITE, preserveAspect=True)),
        label("Name", "English", left_rect(78, 0, 250, 40), 22, INK, align="middleLeft", outline=False),
    ], height=46)
    return box("listLanguageBox", 400, 650, [
        scroll_list("ListLanguages", rect(0, -22, 360, 11 * 50 + 8), "Body/ListLanguages/Content", [item],
                    11 * 50 + 8),
    ], title=("textTitle", "LANGUAGE"), close="ButtonClose", header_color=BLUE)


def reward_timer_box(name, title, sprite, info, total_name):
    return box(name, 400, 500, [
        icon("IconItem", sprite, rect(0, 142, 120, 120)),
        note("textInfo", info, rect(0, 52, 350, 60), 19),
        pill("Owned", sprite, total_name, "5", rect(0, -8, 150, 46)),
        node("ProgressBack", rect(0, -66, 300, 28), image("panel", GREY), children=[
            node("runProgress", stretch(3, 3, 3, 3), image("panel", GREEN, fillMethod="horizontal", fillAmount=0.4)),
        ]),
        label("textStatus", "Please wait!", rect(0, -106, 330, 36), 24, INK, outline=False),
        flat_button("ButtonViewAds", rect(0, -186, 240, 66), GREEN, [icon("Icon", "arrow", rect(0, 0, 44, 44))]),
    ], title=("textTitle", title), close="ButtonClose", header_color=ORANGE)


def offer_box(name, title, info, content, no_content, note_text, header_color):
    """The missions and challenge boxes: offer or current item, explanation, apply/cancel."""
    return box(name, 420, 600, [
        note("textInfo", info, rect(0, 226, 360, 40), 24),
        content,
        label("textNoContent", no_content, rect(0, 120, 360, 60), 32, INK, outline=False, active=False),
        note("textNote", note_text, rect(0, -62, 372, 170), 17),
        text_button("imageButApplyCancel", "textApplyCancel", "Apply", rect(0, -228, 220, 64), GREEN, 28),
    ], title=("textTitle", title), close="ButtonClose", header_color=header_color)


def missions_box():
    content = node("parentContent", rect(0, 112, 380, 150), children=[
        node("RequireCard", rect(-100, 0, 150, 146), image("panel", WHITE), children=[
            icon("iconRequire", "trophy", rect(0, 16, 84, 84)),
            label("numRequire", "x12", rect(0, -48, 130, 40), 30, INK, outline=False),
        ]),
        icon("Arrow", "arrow", rect(0, 0, 48, 48), BLUE),
        node("ResultCard", rect(100, 0, 150, 146), image("panel", WHITE), children=[
            icon("iconResult", "rewardCoins", rect(0, 16, 84, 84)),
            label("numResult", "x150", rect(0, -48, 130, 40), 30, INK, outline=False),
        ]),
    ])
    return offer_box("missionsBox", "MISSIONS", "Collect items", content, "No missions",
                     "While running, you will see different items on your way. Pick them up, if you collect the "
                     "neccessary number, you will be rewarded with the gift as shown above.", ORANGE)


def challenge_box():
    content = node("parentContent", rect(0, 112, 380, 150), children=[
        node("WordCard", rect(-30, 0, 290, 124), image("panel", NAVY), children=[
            label("textValueText", "RUN", rect(0, 2, 270, 100), 66, YELLOW, gradient=ORANGE),
        ]),
        icon("Gift", "mysteryBox", rect(140, 0, 76, 76)),
    ])
    return offer_box("challengeBox", "CHALLENGE", "Collect letters", content, "No challenge",
                     "While running, you will see the alphabet shown on the road. Pick them up, if you collect the "
                     "full letters in the word above, you will be rewarded with a random gift.", PINK)


def message_box(name, title, sprite, note_text, button_name, button_text, color, h=400, extra=(), note_y=-8):
    """Rate, share and invite: a picture, a note and one action button."""
    return box(name, 390, h, [
        icon("Picture", sprite, rect(0, h / 2 - 120, 104, 104)),
        *extra,
        note("textNote", note_text, rect(0, note_y, 336, 100), 19),
        text_button(button_name, "textButton", button_text, rect(0, -h / 2 + 62, 240, 64), color, 26),
    ], title=("textTitle", title), close="ButtonClose", header_color=ORANGE)


def rate_box():
    stars = [icon(f"Star{i}", "star", rect(-96 + 48 * i, 30, 44, 44), YELLOW) for i in range(5)]
    return message_box("rateBox", "REVIEW", "trophy", "<color=green>Rate</color> and review.", "ButtonRate",
                       "RATE", GREEN, 420, stars, -50)


def share_box():
    return message_box("shareFBBox", "SHARE", "star",
                       "Share this game with your friends on your Facebook page to unlock <color=green>Max</color> "
                       "for free.", "ButtonShare", "SHARE NOW", BLUE)


def invite_box():
    return message_box("inviteFBBox", "INVITE", "coin",
                       "Send out invitations to your friends <color=green>(300 coins/ friend)</color>. The more "
                       "friends you invite, the more coins you will get.", "ButtonInvite", "INVITE NOW", CYAN)


def login_complete_box():
    """After the first social login: the character it gives turning in its own picture over a slowly
    turning star, the gift's figures (filled by the code from the gift itself) and an OK."""
    gifts = [node(f"Gift{kind}", rect(-141 + 94 * i, -104, 90, 44), image("panel", NAVY), children=[
        icon("Icon", sprite, rect(-25, 0, 32, 32)),
        label(f"textGift{kind}", "0", rect(17, 1, 54, 40), 18),
    ]) for i, (kind, sprite) in enumerate([("Coins", "coin"), ("Keys", "key"), ("Hoverboards", "hoverboard"),
                                           ("HeadStarts", "headStart")])]
    # The picture's camera looks along +z at the model standing at the node's origin.
    camera = node("ThumbCamera", {"type": "Camera", "fieldOfView": 30, "nearClip": 0.5, "farClip": 40},
                  layer=None, position=[0, 1.6, -8.2])
    return box("loginFBComplte", 400, 540, [
        icon("rotaObj", "star", rect(0, 96, 250, 250), "#ffd23f80"),
        node("contentHero", rect(0, 96, 230, 230), {"type": "RawImage", "color": CLEAR, "raycastTarget": False},
             children=[camera]),
        note("textNote", "Thanks for logging in! Your gift:", rect(0, -46, 350, 56), 20),
        *gifts,
        text_button("ButtonConfirm", "textButton", "OKAY", rect(0, -208, 220, 64), GREEN, 28),
    ], title=("textTitle", "LOGGED IN"), close="ButtonClose", header_color=BLUE)


# ------------------------------------------------------------------------------------------ online
def find_opponents_box():
    return box("findOpponentsBox", 420, 500, [
        avatar("myAvatar", rect(-110, 40, 124, 124)),
        icon("MyRing", "ring", rect(-110, 40, 136, 136), BLUE),
        avatar("enemyAvatar", rect(110, 40, 124, 124)),
        icon("EnemyRing", "ring", rect(110, 40, 136, 136), RED),
        label("Versus", "VS", rect(0, 40, 80, 60), 48, YELLOW, gradient=ORANGE),
        node("iconLoading", rect(110, 40, 84, 84), image("ring", CYAN, preserveAspect=True), animator("Pulse")),
        note("textWaitMoment", "Wait a moment...", rect(0, -72, 340, 40), 22),
        label("numLoading", "3", rect(0, -126, 120, 72), 64, WHITE, gradient=YELLOW, active=False),
        # The way into the named lobby: its room list, and rooms created and joined by name.
        text_button("ButtonRoomList", "textButRoomList", "ROOM LIST", rect(0, -204, 240, 56), BLUE, 24),
    ], title=("textFindOpponents", "FIND OPPONENTS"), close="ButtonCloseBox", header_color=CYAN)


def input_field(name, placeholder, r):
    w, h = r["size"]
    return node(name, r, image("panel", WHITE, raycast=True), {"type": "InputField", "characterLimit": 16},
                children=[
                    label("Placeholder", placeholder, left_rect(14, 0, w - 28, h - 6), 22, "#8a96b0",
                          align="middleLeft", outline=False),
                    label("Text", "", left_rect(14, 0, w - 28, h - 6), 22, INK, align="middleLeft",
                          outline=False),
                ])


def network_box():
    room = list_row("Item", [
        label("Name", "Room1", left_rect(16, 0, 240, 44), 22, INK, align="middleLeft", outline=False),
        label("Member", "1/2", rect(-48, 0, 80, 44, 1, 0.5), 22, BLUE, outline=False),
    ])
    rank = list_row("Item", [
        label("Index", "1", left_rect(8, 0, 36, 44), 22, INK, outline=False),
        avatar("Avatar", left_rect(48, 0, 42, 42)),
        label("Name", "No name", left_rect(100, 0, 160, 44), 20, INK, align="middleLeft", outline=False),
        label("Score", "0", rect(-56, 0, 100, 44, 1, 0.5), 22, BLUE, align="middleRight", outline=False),
    ])
    network = node("panelNetwork", rect(0, -34, 404, 560), children=[
        input_field("inputNamePlayer", "Player name", rect(0, 240, 370, 52)),
        input_field("inputNameRoom", "Room name", rect(0, 180, 370, 52)),
        text_button("ButtonCreateRoom", "textCreateRoom", "CREATE", rect(-94, 118, 176, 54), GREEN, 22),
        text_button("ButtonJoinRandom", "textJoinRandom", "RANDOM", rect(94, 118, 176, 54), ORANGE, 22),
        scroll_list("listRooms", rect(0, -100, 380, 340), "Body/panelNetwork/listRooms/Content", [room], 64),
        label("textLoadingA", "Loading", rect(0, -100, 300, 40), 24, INK, outline=False),
    ])
    ranking = node("panelRanking", rect(0, -34, 404, 560), active=False, children=[
        scroll_list("contentB", rect(0, 0, 380, 540), "Body/panelRanking/contentB/Content", [rank], 64),
        label("textLoadingB", "Loading", rect(0, 0, 300, 40), 24, INK, outline=False),
    ])
    quick = node("boxQuickMessage", rect(0, -300, 404, 76), image("panel", NAVY), active=False, children=[
        label("textQuickMessage", "", rect(0, 0, 380, 68), 18, WHITE, font="B"),
    ])
    return box("networkBox", 440, 700, [
        text_button("ButtonNetwork", "textTabNetwork", "ROOMS", rect(-96, 272, 180, 50), BLUE, 22),
        text_button("ButtonRanking", "textTabRanking", "RANKING", rect(96, 272, 180, 50), PURPLE, 22),
        network, ranking, quick,
    ], title=("textTitle", "ONLINE"), close="ButtonCloseBox", header_color=CYAN)


def room_box():
    return box("roomBox", 400, 400, [
        avatar("avatarCompetitor", rect(0, 76, 110, 110)),
        label("textCompetitor", "COMPETITOR", rect(0, -14, 340, 44), 28, INK, outline=False),
        text_button("ButtonKick", "textKick", "KICK", rect(-90, -118, 160, 60), RED, 26),
        text_button("ButtonStart", "textStart", "START", rect(90, -118, 160, 60), GREEN, 26),
    ], title=("textTitle", "Room1 (1/2)"), close="ButtonClose", header_color=CYAN)


def result_online_box():
    """The race result: low on the screen, under the win/lose banner and the character shown above."""
    return box("resultOnlineBox", 380, 220, [
        icon("IconResult", "trophy", rect(0, 42, 84, 84)),
        text_button("ButtonOkay", "textButtonOkay", "OKAY", rect(0, -52, 220, 64), ORANGE, 28),
    ], y=-220, backdrop="#0a143340", inner=("imageBackground", GREEN))


def templates():
    return [
        pause_box(), count_time_box(), save_me_box(), not_enough_keys_box(), bonus_first_box(),
        setting_box(), language_box(), reward_timer_box(
            "getSkisBox", "GET HOVERBOARD", "hoverboard",
            "Click the button below to get free <color=green>HOVERBOARD</color>.", "textTotalSkis"),
        reward_timer_box("getKeysBox", "GET KEYS", "key",
                         "Click the button below to get free <color=orange>KEYS</color>.", "textTotalKeys"),
        missions_box(), challenge_box(), rate_box(), share_box(), invite_box(), login_complete_box(),
        find_opponents_box(), network_box(), room_box(), result_online_box(),
    ]


RUN_BOXES = ["mesPauseGame", "mesCountTime", "mesSaveMeBox", "mesNotEnoughKey", "bonusFirstBox"]
MENU_BOXES = ["mesSetting", "listLanguageBox", "getSkisBox", "getKeysBox", "missionsBox", "challengeBox",
              "rateBox", "shareFBBox", "inviteFBBox", "loginFBComplte"]
ONLINE_BOXES = ["findOpponentsBox", "networkBox", "roomBox", "resultOnlineBox"]
