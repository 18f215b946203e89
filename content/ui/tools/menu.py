"""The menu of the main screen (containUIMenu) and the title that the play animation flies away."""

from widgets import (BLUE, CLEAR, CYAN, GREEN, INK, ORANGE, PINK, PURPLE, RED, WHITE, YELLOW, animator,
                     flat_button, group, icon, image, label, left_rect, node, rect, round_button, stretch,
                     text, tile_button)


def counter(name, sprite, count_name, anchor_name, x):
    """A stock counter at the top that is also the button to the item's reward box."""
    return flat_button(name, rect(x, -48, 150, 50, 0, 1), WHITE, [
        icon("Icon", sprite, rect(-52, 1, 40, 40)),
        label(count_name, "0", left_rect(-28, 1, 64, 40, 0.5), 26, INK, align="middleLeft", outline=False),
        node("Plus", rect(56, 0, 34, 34), image("circle", GREEN, preserveAspect=True), children=[
            label("PlusText", "+", rect(0, 2, 30, 30), 28),
        ]),
        # The "+N" of a gain floats up from here.
        node(anchor_name, rect(-4, 12, 0, 0)),
    ], sprite="panel")


def title():
    """The game's name; not part of containUIMenu, so the play animation is seen flying away."""
    return node("MenuTitle", rect(0, -190, 440, 190, 0.5, 1), group(), children=[
        label("TitleTop", "VELMOR & QUIX", rect(0, 62, 420, 36), 26, WHITE, gradient="#bfe3ff"),
        label("TitleMain", "DASHRA", rect(0, 4, 440, 96), 84, YELLOW, gradient=ORANGE),
        label("TitleSub", "ENDLESS RUN", rect(0, -56, 420, 30), 22, WHITE),
    ])


def menu():
    return node("containUIMenu", stretch(), group(), children=[
        # Tapping anywhere between the menu's buttons starts a run.
        node("ButtonPlay", stretch(0, 150, 0, 170), image("", CLEAR, raycast=True), {"type": "Button"}),
        label("textTapToPlay", "Tap to play", rect(0, 205, 400, 60, 0.5, 0), 42, WHITE, gradient=YELLOW,
              extra=[animator("Pulse")]),

        # Top bar: stocks with their reward boxes, settings.
        counter("ButtonSkisMenu", "hoverboard", "textSkis", "parentSkis", 91),
        counter("ButtonKeyMenu", "key", "textKey", "parentKey", 251),
        label("textNoteGetFree", "Get free Keys, Hoverboard", left_rect(18, -90, 270, 26, 0, 1), 16, WHITE,
              font="B", align="middleLeft"),
        round_button("ButtonSetting", rect(-50, -48, 60, 60, 1, 1), BLUE, "settings", 0.6),

        # Left column: missions, challenge, the recorded video.
        tile_button("ButtonMissions", "textButMission", "MISSIONS", "check", rect(70, 100, 104, 92, 0, 0.5), ORANGE,
                    15),
        tile_button("ButtonChallenge", "textButChallenge", "CHALLENGE", "mysteryBox", rect(70, -10, 104, 92, 0, 0.5),
                    PINK, 15),
        flat_button("butShareVideo", rect(70, -110, 104, 60, 0, 0.5), PURPLE, [
            label("textButUpVideo", "SHARE VIDEO", rect(0, 2, 96, 52), 15),
        ]),

        # Right column: social and the video recorder.
        tile_button("ButtonShareFacebook", "textShare", "SHARE", "arrowUp", rect(-70, 100, 104, 92, 1, 0.5), BLUE,
                    15),
        tile_button("ButtonInviteFacebook", "textInvite", "INVITE", "heart", rect(-70, -10, 104, 92, 1, 0.5), CYAN,
                    15),
        flat_button("ButtonRecord", rect(-70, -110, 64, 64, 1, 0.5), WHITE, [
            icon("imgRecordIcon", "circle", rect(0, 0, 30, 30), RED),
        ], sprite="circle"),

        # Bottom bar: the other screens and the race.
        tile_button("ButtonRanking", "textButTopRun", "TOP RUN", "trophy", rect(-165, 70, 104, 92, 0.5, 0), PURPLE,
                    17),
        tile_button("ButtonHero", "textButHero", "HERO", "star", rect(-55, 70, 104, 92, 0.5, 0), PINK, 17),
        tile_button("ButtonShop", "textButShop", "SHOP", "coin", rect(55, 70, 104, 92, 0.5, 0), GREEN, 17),
        tile_button("ButtonOnline", "textButOnline", "ONLINE", "arrow", rect(165, 70, 104, 92, 0.5, 0), CYAN, 17),
    ])
