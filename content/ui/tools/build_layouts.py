#!/usr/bin/env python3
"""Writes the UI layouts and animator controllers of content/ui/ from the modules beside it.

    python3 content/ui/tools/build_layouts.py          # rewrite the JSON files
    python3 content/ui/tools/build_layouts.py --table  # also print the named-node tables

The JSON files are the content the game reads; this script is where they are edited. The tables
(--table) are the README's list of named nodes and the matching test table.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import achievement  # noqa: E402
import animators  # noqa: E402
import boxes  # noqa: E402
import hud  # noqa: E402
import menu  # noqa: E402
import open_box  # noqa: E402
import screens  # noqa: E402
import shop  # noqa: E402
from widgets import node, world  # noqa: E402

OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

LAYOUTS = ["hud_templates.json", "boxes_run.json", "boxes_menu.json", "boxes_online.json", "screens.json",
           "main_page.json"]


def use(template_name, active=False):
    """A copy of an already loaded template, placed in the page."""
    return {"name": template_name, "prefab": template_name, "active": active}


def main_page():
    canvas = node("CanvasMainGame", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0}, children=[
        hud.hud(),
        menu.title(),
        menu.menu(),
        hud.effects(),
    ])
    cam_content = world("CamContent", {"type": "Animator", "controller": "PageMainGame"}, children=[
        world("MainCamera", {"type": "Camera", "drawSky": True}, position=[0, 6.5, -9.5], rotation=[14, 0, 0],
              children=[
                  # The race result shows the character here, in front of the camera, between the banner and the
                  # result box.
                  world("parentResultOnline", active=False, position=[0, -2.2, 15], rotation=[0, 180, 0]),
              ]),
        canvas,
    ])
    main = world("containMainGame", children=[
        cam_content,
        # The far skyline of normal scenes; its model belongs to the world's content.
        world("panelFakeCity"),
    ])
    boxes_canvas = node("CanvasBoxes", {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10},
                        children=[use(b) for b in boxes.RUN_BOXES + boxes.MENU_BOXES + boxes.ONLINE_BOXES])
    return world("PageMainGame", children=[main] + [use(s[0]) for s in screens.SCREENS] + [boxes_canvas])


def files():
    box_templates = {b["name"]: b for b in boxes.templates()}
    return {
        "animators.json": {"controllers": animators.CONTROLLERS + open_box.CONTROLLERS},
        "hud_templates.json": {"templates": hud.templates()},
        "boxes_run.json": {"templates": [box_templates[n] for n in boxes.RUN_BOXES]},
        "boxes_menu.json": {"templates": [box_templates[n] for n in boxes.MENU_BOXES]},
        "boxes_online.json": {"templates": [box_templates[n] for n in boxes.ONLINE_BOXES]},
        "screens.json": {"templates": screens.templates()},
        "main_page.json": main_page(),
        "manifest.json": {
            "controllers": ["animators.json"],
            "layouts": LAYOUTS,
            "page": "PageMainGame",
        },
    }


# ------------------------------------------------------------------------------------------ named nodes
# (name, where the code starts its search, who looks it up). Paths are found from the trees.
PAGE = "PageMainGame"
NAMED = [
    # screens and groups
    ("containMainGame", PAGE, "PageMainGame: screens; hub `containMainGame`"),
    ("CamContent", PAGE, "PageMainGame's own node (camera rig `parentCam`, page Animator)"),
    ("MainCamera", "containMainGame", "camera of the main screen (CameraController)"),
    ("containUIMenu", PAGE, "PageMainGame: the menu group"),
    ("containUIPlay", PAGE, "PageMainGame: the in-run interface"),
    ("TouchArea", "containUIPlay", "PageMainGame: InputButtonDown/Stay/Up (PointerArea)"),
    ("MenuTitle", "containMainGame", "page Animator (play animation)"),
    ("panelFakeCity", PAGE, "hub `panelFakeCity` (TerrainController)"),
    ("containHeroConstruct", PAGE, "hub; PageConstructHero"),
    ("containAchievement", PAGE, "hub; PageAchievement"),
    ("containShopItem", PAGE, "hub; PageShopItems"),
    ("containHighScore", PAGE, "hub; PageHighScore"),
    ("containOpenBox", PAGE, "hub; PageOpenMysteryBox"),
    ("MainCamera", "containHeroConstruct", "PageConstructHero's node"),
    ("MainCamera", "containAchievement", "PageAchievement's node"),
    ("MainCamera", "containShopItem", "PageShopItems's node"),
    ("MainCamera", "containHighScore", "PageHighScore's node"),
    ("MainCamera", "containOpenBox", "PageOpenMysteryBox's node"),
    ("parentResultOnline", PAGE, "hub `parentResultOnline` (RunEffectViewEnemy.HideEffect)"),
    # menu
    ("ButtonPlay", "containUIMenu", "PageMainGame.ClickPlayGame(true)"),
    ("textTapToPlay", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    ("ButtonSkisMenu", "containUIMenu", "PageMainGame.ButtonSkisMenuClick"),
    ("ButtonKeyMenu", "containUIMenu", "PageMainGame.ButtonKeyMenuClick"),
    ("textSkis", "containUIMenu", "PageMainGame.UpdateNewTotalSkis; CooldownSkis `textNumMenu`"),
    ("textKey", "containUIMenu", "PageMainGame.UpdateNewTotalKey; CooldownKey `textNumMenu`"),
    ("parentSkis", "containUIMenu", "PageMainGame.EffectAddSkisKeys (\"+N\")"),
    ("parentKey", "containUIMenu", "PageMainGame.EffectAddSkisKeys (\"+N\")"),
    ("textNoteGetFree", "containUIMenu", "PageMainGame.ChangeAllLanguage (font B)"),
    ("ButtonSetting", "containUIMenu", "PageMainGame.ButtonSettingClick"),
    ("ButtonMissions", "containUIMenu", "PageMainGame.ButtonMissionsClick"),
    ("textButMission", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    ("ButtonChallenge", "containUIMenu", "PageMainGame.ButtonChallengeClick"),
    ("textButChallenge", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    ("butShareVideo", "containUIMenu", "PageMainGame.ButtonUploadVideo (`butShareVideo`)"),
    ("textButUpVideo", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    ("ButtonShareFacebook", "containUIMenu", "PageMainGame.ButtonShareFacebook"),
    ("ButtonInviteFacebook", "containUIMenu", "PageMainGame.ButtonInviteFacebook"),
    ("ButtonRecord", "containUIMenu", "PageMainGame.ButtonRecord"),
    ("imgRecordIcon", "containUIMenu", "PageMainGame `imgRecordIcon`"),
    ("ButtonRanking", "containUIMenu", "PageMainGame.ButtonRankingClick"),
    ("textButTopRun", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    ("ButtonHero", "containUIMenu", "PageMainGame.ButtonHeroClick"),
    ("textButHero", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    ("ButtonShop", "containUIMenu", "PageMainGame.ButtonShopClick"),
    ("textButShop", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    ("ButtonOnline", "containUIMenu", "PageMainGame.ButtonOnlineClick"),
    ("textButOnline", "containUIMenu", "PageMainGame.ChangeAllLanguage"),
    # in-run interface
    ("ButtonPauseGame", "containUIPlay", "PageMainGame.ButtonPauseGameClick (the pause button)"),
    ("textScorePlay", "containUIPlay", "hub `textScorePlay` (TerrainController)"),
    ("textCoinPlay", "containUIPlay", "hub `textCoinPlay`"),
    ("textXPointPlay", "containUIPlay", "hub `textXPointPlay`"),
    ("containEffectAddPoint", "containUIPlay", "hub `containEffectAddPoint` (\"+n\" of the multiplier)"),
    ("panelHighScoreNow", "containUIPlay", "hub `panelHighScoreNow` (next-target panel)"),
    ("Avatar", "panelHighScoreNow", "TerrainController, rival banner (picture)"),
    ("TextHighScore", "panelHighScoreNow", "TerrainController, rival banner (rival's name)"),
    ("textHighScore", "panelHighScoreNow", "hub `textHighScore` (distance to the target)"),
    ("containEffectAvatar", "containUIPlay", "TerrainController `containEffectAvatar`"),
    ("panelViewEnemy", "containUIPlay", "hub `panelViewEnemy` (RunEffectViewEnemy)"),
    ("imageCheck", "panelViewEnemy", "RunEffectViewEnemy `imageCheck` (RawImage, live picture)"),
    ("imageLoading", "panelViewEnemy", "RunEffectViewEnemy `imageLoading`"),
    ("avatarEnemy", "panelViewEnemy", "RunEffectViewEnemy `avatarEnemy`"),
    ("textMessage", "panelViewEnemy", "RunEffectViewEnemy `textMessage`"),
    ("panelMissions", "containUIPlay", "hub `panelMissions`"),
    ("IconMissions", "panelMissions", "Modules.UpdateValueMissions (picture)"),
    ("TextMissions", "panelMissions", "Modules.UpdateValueMissions (holder of the label)"),
    ("TextMissions", "TextMissions", "Modules.UpdateValueMissions (progress label \"3/12\")"),
    ("panelChallenge", "containUIPlay", "hub `panelChallenge`"),
    ("Content", "panelChallenge", "Modules.UpdateValueChallenge (row of letters)"),
    ("Text", "panelChallenge", "Modules.UpdateValueChallenge (first letter, copied for the others)"),
    ("panelGameGuide", "containUIPlay", "hub `panelGameGuide`"),
    ("TextGuide", "panelGameGuide", "Modules.ResetGame, guided run (direct child)"),
    ("ArrowGuide", "panelGameGuide", "Modules.ResetGame, guided run (direct child)"),
    ("IconItemBuy", "panelGameGuide", "Modules.ResetGame, guided run (direct child)"),
    ("containMesItems", "containUIPlay", "hub `containMesItems` (power-up panels)"),
    ("containButtonBuy", "containUIPlay", "hub `containButtonBuy` (in-run buttons)"),
    # overlays
    ("panelBonus", "containMainGame", "hub `panelBonus` (Modules.BonusMissionsChallenge, children by index)"),
    ("panelCrackGlass", "containMainGame", "hub `panelCrackGlass`"),
    ("panelBGEffectBonus", "containMainGame", "hub `panelBGEffectBonus` (its Animator's states)"),
    ("panelTextEffectBonus", "containMainGame", "hub `panelTextEffectBonus` (children by index)"),
    ("panelTextEffectWinLose", "containMainGame", "hub `panelTextEffectWinLose` (children by index)"),
    # templates
    ("RunTime", "panelShowEatItemsLeft", "PanelShowUseItem `imgProgressBar` (radial fill)"),
    ("Icon", "panelShowEatItemsLeft", "Modules.SetPanelShowItem"),
    ("Number", "panelShowEatItemsLeft", "Modules.SetPanelShowItem"),
    ("RunTime", "panelShowEatItemsRight", "PanelShowUseItem `imgProgressBar` (radial fill)"),
    ("Icon", "panelShowEatItemsRight", "Modules.SetPanelShowItem"),
    ("Number", "panelShowEatItemsRight", "Modules.SetPanelShowItem"),
    ("Body", "ButtonItemBuy", "ButtonItemBuy.ClickButton / AddForeDown (the Button)"),
    ("Icon", "ButtonItemBuy", "PageMainGame.CallButtonItemBuy"),
    ("Number", "ButtonItemBuy", "PageMainGame.CallButtonItemBuy, ButtonItemBuy.ClickButton"),
    ("IconLock", "ButtonItemBuy", "Modules.SetAllowHoverbike"),
    ("TextXPoint", "panelEffectAddPoint", "Modules.ShowPanelEffectAddPoint"),
    ("Avatar", "effectAvatar", "TerrainController.CreateEffectAvatar"),
    ("TextHighScore", "effectAvatar", "TerrainController.CreateEffectAvatar"),
    # boxes
    ("CanvasBoxes", PAGE, "SceneWiring: the boxes in drawing order (the back key goes to the top one)"),
    *[(b, PAGE, "PageMainGame (box)") for b in boxes.RUN_BOXES + boxes.MENU_BOXES + boxes.ONLINE_BOXES],
    ("ButtonClose", "mesPauseGame", "MessagePauseGame.ButtonCloseClick (resume)"),
    ("ButtonHome", "mesPauseGame", "MessagePauseGame.ButtonHomeClick"),
    ("textGoHome", "mesPauseGame", "MessagePauseGame.UpdateLanguages"),
    ("butShareVideo", "mesPauseGame", "MessagePauseGame share-video button"),
    ("textButUpVideo", "mesPauseGame", "MessagePauseGame.UpdateLanguages"),
    ("textStartIn", "mesCountTime", "MessageTimeCount `textStartIn`"),
    ("PanelOutside", "mesSaveMeBox", "MessageSaveMe.PanelOutsideClick"),
    ("ButtonSaveMe", "mesSaveMeBox", "MessageSaveMe.ButtonSaveMeClick"),
    ("iconCooldown", "mesSaveMeBox", "MessageSaveMe `iconCooldown` (radial fill)"),
    ("textSaveMe", "mesSaveMeBox", "MessageSaveMe `textSaveMe`"),
    ("textKey", "mesSaveMeBox", "MessageSaveMe `textKey` (cost)"),
    ("totalTextKey", "mesSaveMeBox", "MessageSaveMe `totalTextKey` (balance)"),
    ("butShareVideo", "mesSaveMeBox", "MessageSaveMe `butShareVideo`"),
    ("textButUpVideo", "mesSaveMeBox", "MessageSaveMe `textButUpVideo`"),
    ("textNeedKeys", "mesNotEnoughKey", "PageMainGame `textNeedKeys` (UpdateNeedKeys)"),
    ("textTotalKeySave", "mesNotEnoughKey", "PageMainGame `textTotalKeySave` (UpdateKeys)"),
    ("ButtonApply", "mesNotEnoughKey", "MessageBuyKeys apply"),
    ("textButApply", "mesNotEnoughKey", "PageMainGame.ChangeAllLanguage"),
    ("ButtonCancel", "mesNotEnoughKey", "MessageBuyKeys cancel"),
    ("textButCancel", "mesNotEnoughKey", "PageMainGame.ChangeAllLanguage"),
    ("textTitleBonusFirst", "bonusFirstBox", "PageMainGame.ChangeAllLanguage"),
    ("textContentBonusFirst", "bonusFirstBox", "PageMainGame.ChangeAllLanguage (font B)"),
    ("textButtonBonusFirst", "bonusFirstBox", "PageMainGame.ChangeAllLanguage"),
    ("ButtonCloseBox", "bonusFirstBox", "MessageBonusFirst.ButtonCloseBox"),
    *[(n, "mesSetting", "MessageSetting `%s`" % n) for n in [
        "textTitle", "textLanguage", "textBGMusic", "textAGMusic", "textLevelEffect", "textSkyEffect",
        "textSensitivity", "textCompetitor", "textCurvedWorld", "textVideoRecording", "textButtonPrivacyPolicy",
        "textButtonQuitGame", "valueLanguage", "valueVolumeBG", "valueVolumeAT", "valueReducedEffect",
        "valueSkyEffect", "valueCountryEnemy", "valueCurvedWorld", "valueVideoRecording", "iconFlag",
        "sliderSensitivity"]],
    *[(n, "mesSetting", "MessageSetting.%s" % h) for n, h in [
        ("ButtonLanguage", "ButtonLanguageClick"), ("ButtonVolumeBG", "ButtonVolumeBGClick"),
        ("ButtonVolumeAT", "ButtonVolumeATClick"), ("ButtonReducedEffects", "ButtonReducedEffects"),
        ("ButtonCountryEnemy", "ButtonCountryEnemy"), ("ButtonCurvedWorld", "ButtonCurvedWorld"),
        ("ButtonVideoRecording", "ButtonVideoRecording"), ("ButtonCloseMessage", "ButtonCloseMessage"), ("ButtonPrivacyPolicy", "ButtonPrivacyPolicy"),
        ("ButtonQuitGame", "ButtonQuitGame")]],
    ("textTitle", "listLanguageBox", "MessageListLanguage.StartShowMessage"),
    ("ListLanguages", "listLanguageBox", "MessageListLanguage (ScrollRect)"),
    ("Content", "listLanguageBox", "MessageListLanguage (parent of the entries)"),
    ("Item", "listLanguageBox", "MessageListLanguage (entry template; ButtonLanguage)"),
    ("Avatar", "listLanguageBox", "MessageListLanguage (language icon, in each entry)"),
    ("Name", "listLanguageBox", "MessageListLanguage (language name, in each entry)"),
    ("ButtonClose", "listLanguageBox", "MessageListLanguage.CloseListLanguage"),
    *[(n, b, "%s `%s`" % (c, n)) for b, c in [("getSkisBox", "CooldownSkis"), ("getKeysBox", "CooldownKey")]
      for n in ["textTitle", "textInfo", "textStatus", "runProgress"]],
    *[(n, b, "%s.%s" % (c, h)) for b, c in [("getSkisBox", "CooldownSkis"), ("getKeysBox", "CooldownKey")]
      for n, h in [("ButtonViewAds", "ButtonViewAdsClick"), ("ButtonClose", "ButtonCloseClick")]],
    ("textTotalSkis", "getSkisBox", "PageMainGame `textTotalSkis` (ResetGame)"),
    ("textTotalKeys", "getKeysBox", "PageMainGame `textTotalKeys` (ResetGame)"),
    *[(n, "missionsBox", "MissionsController `%s`" % n) for n in [
        "parentContent", "iconRequire", "iconResult", "numRequire", "numResult", "imageButApplyCancel",
        "textTitle", "textInfo", "textNote", "textNoContent", "textApplyCancel"]],
    ("ButtonClose", "missionsBox", "MissionsController.ButtonCloseClick"),
    *[(n, "challengeBox", "ChallengeController `%s`" % n) for n in [
        "parentContent", "textValueText", "imageButApplyCancel", "textTitle", "textInfo", "textNote",
        "textNoContent", "textApplyCancel"]],
    ("ButtonClose", "challengeBox", "ChallengeController.ButtonCloseClick"),
    *[(n, b, "%s (%s)" % (c, n)) for b, c, a in [("rateBox", "MessageRate", "ButtonRate"),
                                                  ("shareFBBox", "share box", "ButtonShare"),
                                                  ("inviteFBBox", "invitation box", "ButtonInvite")]
      for n in ["textTitle", "textNote", "textButton", a, "ButtonClose"]],
    *[(n, "loginFBComplte", "LoginFBComplte `%s`" % n) for n in [
        "contentHero", "rotaObj", "textTitle", "textNote", "textButton", "textGiftCoins", "textGiftKeys",
        "textGiftHoverboards", "textGiftHeadStarts"]],
    ("ThumbCamera", "loginFBComplte", "LoginFBComplte (the picture's camera)"),
    *[(n, "loginFBComplte", "LoginFBComplte.%s" % n) for n in ["ButtonConfirm", "ButtonClose"]],
    ("textFindOpponents", "findOpponentsBox", "PageMainGame.ChangeAllLanguage"),
    *[(n, "findOpponentsBox", "MessageFindOpponent `%s`" % n) for n in [
        "myAvatar", "enemyAvatar", "iconLoading", "numLoading"]],
    ("ButtonCloseBox", "findOpponentsBox", "MessageFindOpponent.ButtonCloseBox"),
    ("ButtonRoomList", "findOpponentsBox", "opens networkBox (the named lobby)"),
    ("textButRoomList", "findOpponentsBox", "PageMainGame.ChangeAllLanguage"),
    ("inputNamePlayer", "networkBox", "MessageNetwork (player name field)"),
    ("inputNameRoom", "networkBox", "MessageNetwork (room name field)"),
    ("Placeholder", "inputNamePlayer", "MessageNetwork (placeholder colour)"),
    ("Placeholder", "inputNameRoom", "MessageNetwork (placeholder colour)"),
    ("listRooms", "networkBox", "MessageNetwork (room list)"),
    ("Content", "listRooms", "MessageNetwork (room rows)"),
    ("Item", "listRooms", "MessageNetwork (room row template; ButtonRoom)"),
    ("Name", "listRooms", "MessageNetwork (room name)"),
    ("Member", "listRooms", "MessageNetwork (player count)"),
    ("panelNetwork", "networkBox", "MessageNetwork.ButtonNetwork"),
    ("panelRanking", "networkBox", "MessageNetwork.ButtonRanking"),
    ("textLoadingA", "networkBox", "MessageNetwork (loading text A)"),
    ("textLoadingB", "networkBox", "MessageNetwork (loading text B)"),
    ("contentB", "networkBox", "MessageNetwork (ranking content B)"),
    ("Content", "contentB", "MessageNetwork (ranking rows)"),
    ("Item", "contentB", "ranking row template (Avatar, Name, Score, Index)"),
    ("boxQuickMessage", "networkBox", "MessageNetwork quick message"),
    ("textQuickMessage", "networkBox", "MessageNetwork quick message text"),
    *[(n, "networkBox", "MessageNetwork.%s" % n) for n in [
        "ButtonCreateRoom", "ButtonJoinRandom", "ButtonNetwork", "ButtonRanking", "ButtonCloseBox"]],
    ("textTitle", "roomBox", "MessageRoom (title)"),
    ("textCompetitor", "roomBox", "MessageRoom (competitor name)"),
    ("ButtonKick", "roomBox", "MessageRoom.ButtonKick"),
    ("ButtonStart", "roomBox", "MessageRoom.ButtonStart"),
    ("ButtonClose", "roomBox", "MessageRoom.ButtonClose"),
    ("imageBackground", "resultOnlineBox", "RunEffectViewEnemy.HideEffect (win/lose colour)"),
    ("ButtonOkay", "resultOnlineBox", "MessageResultOnline.ButtonOkayClick"),
    ("textButtonOkay", "resultOnlineBox", "MessageResultOnline.ShowMessageBox"),
    # secondary screens: Home (also the back key), Play and Rank are wired for each
    *[(n, s[0], "SceneWiring: leave the screen" if s[0] in screens.BUILT else "placeholder page")
      for s in screens.SCREENS if s[0] not in ("containOpenBox", "containHighScore")
      for n in ["ButtonGoHome", "ButtonPlay"]],
    *[("ButtonRank", s, "SceneWiring: the leaderboards") for s in screens.BUILT
      if s not in ("containOpenBox", "containAchievement", "containHighScore")],
    # the results page
    *[(n, "containAchievement", "PageAchievement") for n in [
        "pointShowHero", "textCoin", "textKey", "textTitleScore", "textScore", "textCoinRun", "ButtonDoubleCoin",
        "textDoubleCoin", "ButtonShop", "textButPlay", "panelLoginFacebook", "ButtonLoginFacebook",
        "textLoginFacebook", "textNoteLogin", "headerTopFacebook", "panelGift", "textGift", "panelGiftBonus",
        "templateTop", "templateTopWorld"]],
    *[(n, "containAchievement", "PageAchievement: a tab, its label, its board parent and loading indicator")
      for t in achievement.TABS for n in [t[0], t[1], t[3], achievement.LOADING[t[3]]]],
    *[(n, p, "PageAchievement: the board rows") for p in ["templateTop", "templateTopWorld"]
      for n in ["Content", "Item", "Avatar", "Name", "Score", "Index"]],
    ("BGFlag", "templateTopWorld", "PageAchievement: the world board's flag"),
    # the new-best page
    *[(n, "containHighScore", "PageHighScore") for n in [
        "ButtonTapScene", "textTitle", "textScore", "textTapContinue", "pointStart", "pointShow"]],
    # the mystery-box screen
    *[(n, "containOpenBox", "PageOpenMysteryBox") for n in [
        "ButtonTapScene", "textCoin", "textKey", "textBox", "textStatus", "textTitleItem", "textNoteItem"]],
    # the shop
    *[(n, "containShopItem", "PageShopItems") for n in [
        "textCoin", "textKey", "textHighScore", "ButtonBuyItem", "ButtonUpgrades", "panelBuyItem", "panelUpgrades",
        "textBuyItem", "textUpgrades", "textTitleUpgrades", "textSingleUse", "textButPlay", "ListBuyItem",
        "ListUpgrades"]],
    *[(f"UpgradeRow{u[0]}", "ListUpgrades", "UpgradesController, ButtonUpgradesItem, ButtonDownItem")
      for u in shop.UPGRADES],
    *[(f"ItemRow{i[0]}", "ListBuyItem", "BuyItemController, ButtonBuyItem, ButtonDownItem") for i in shop.ITEMS],
    *[(n, "UpgradeRow0", "the upgrade rows (each the same)") for n in [
        "ButDown", "textTitle", "textDetail", "textCost", "ButtonBuy", "textButtonBuy", "progressBox", "Fill",
        "textNote"]],
    *[(n, "ItemRow2", "the single-use rows (each the same)") for n in [
        "ButDown", "textTitle", "textDetail", "textCost", "ButtonBuy", "textButtonBuy", "textNote"]],
    # the characters and boards
    *[(n, "containHeroConstruct", "PageConstructHero") for n in [
        "pointShowHero", "textCoin", "textKey", "textHighScore", "ButtonBuyHero", "ButtonBuySkis", "textTabHero",
        "textTabSkis", "iconHeroSale", "panelBuyHero", "panelBuySkis", "textTitleHero", "textTitleSkis",
        "textNoteHero", "textNoteSkis", "ButtonCoinHero", "ButtonCoinSkis", "textValueHero", "textValueSkis",
        "contentHero", "contentSkis", "itemTempHero", "itemTempSkis", "textButPlay"]],
    *[(n, "itemTempHero", "PageConstructHero: the tiles (board tiles the same)") for n in [
        "Badge", "Face", "Stripe", "textName", "textState"]],
]


def expand(tree, templates):
    """The tree as it is after loading: prefab references replaced by copies of their templates."""
    if "prefab" in tree:
        copy = dict(templates[tree["prefab"]])
        copy.update({k: v for k, v in tree.items() if k != "prefab"})
        tree = copy
    out = dict(tree)
    if "children" in tree:
        out["children"] = [expand(c, templates) for c in tree["children"]]
    return out


def dfs(tree, name, path=()):
    """Depth-first search of the descendants, as the game's child search does."""
    for child in tree.get("children", []):
        if child["name"] == name:
            return path + (child["name"],)
        found = dfs(child, name, path + (child["name"],))
        if found:
            return found
    return None


def at(tree, path):
    for part in path:
        tree = next(c for c in tree.get("children", []) if c["name"] == part)
    return tree


def named_table(all_files):
    templates = {}
    for f in LAYOUTS[:-1]:
        for t in all_files[f]["templates"]:
            templates[t["name"]] = t
    page = expand(all_files["main_page.json"], templates)
    rows = []
    for name, root_name, used_by in NAMED:
        if root_name == PAGE:
            root = page
        else:
            root_path = dfs(page, root_name)
            root = at(page, root_path) if root_path else templates[root_name]
        path = dfs(root, name)
        if path is None:
            raise SystemExit(f"named node {name} not found from {root_name}")
        rows.append((name, root_name, "/".join(path), used_by))
    return rows


def to_json(value, indent=0):
    """JSON with one line per field and lists of numbers (vectors, keys) kept on one line."""
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if not value:
            return "{}"
        flat = all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(
            not isinstance(x, (dict, list)) for x in v)) for v in value.values())
        if flat:
            line = "{" + ", ".join(f"{json.dumps(k)}: {to_json(v)}" for k, v in value.items()) + "}"
            if len(line) + len(pad) <= 110:
                return line
        fields = [f"{inner}{json.dumps(k)}: {to_json(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(fields) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value) or all(
                isinstance(v, list) and all(not isinstance(x, dict) for x in v) for v in value):
            return json.dumps(value, ensure_ascii=False)
        return "[\n" + ",\n".join(inner + to_json(v, indent + 1) for v in value) + "\n" + pad + "]"
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return json.dumps(value, ensure_ascii=False)


def main():
    all_files = files()
    for name, content in all_files.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
            f.write(to_json(content) + "\n")
    rows = named_table(all_files)
    if "--table" in sys.argv:
        print("| node | found from | path | used by |")
        print("|---|---|---|---|")
        for name, root, path, used in rows:
            print(f"| `{name}` | `{root}` | `{path}` | {used} |")
        print()
        for name, root, path, used in rows:
            print(f'      {{"{root}", "{name}", "{path}"}},')


if __name__ == "__main__":
    main()
