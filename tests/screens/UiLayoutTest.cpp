// The screen and box layouts of content/ui, loaded with the real loaders: every node the game's
// code looks up is where it looks, every box pops with the shared box machine, the touch area takes
// every press that no button takes, and the in-run interface keeps clear of the screen's edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/AnimatorControllerLoader.hpp"
#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/PointerArea.hpp"
#include "platform/engine/PrefabLoader.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/UiSystem.hpp"
#include "platform/sdl/SpriteFactory.hpp"
#include "progression/ButtonItemBuy.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;

// The trailing slash matters: file names from the manifest and the README's name are appended to
// this string as they are, and the directory scan walks the same folder.
const std::string kUiDir = std::string(DASHRA_SOURCE_DIR) + "/content/ui/";

// Where the game's code finds the nodes it names: the node it starts from (the page, a box, a
// panel or a template), the name it searches for depth-first, and the path where that name must be
// found first. The same table is in content/ui/README.md.
struct NamedNode {
  // Resolved with UiContent::Named, so it can be the page, a node anywhere below it, or a template
  // when the page has no node of that name. Templates have rows of their own because the game
  // copies them at run time.
  const char* from;
  // The search must return the node below the starting one, not the starting one itself: the row
  // whose three fields are all TextMissions expects a child with its parent's name.
  const char* name;
  // Relative to the starting node and without its name, one direct child per segment. For textSkis
  // under containUIMenu it is ButtonSkisMenu/textSkis, which means the child ButtonSkisMenu and
  // then its child textSkis.
  const char* path;
};
// A node that is moved or renamed in a layout needs its row changed here and in the README
// together, since one test compares the two tables and another walks the paths. The order of the
// rows has no effect. The name column also decides which names may not be repeated among siblings.
const NamedNode kNamedNodes[] = {
    {"PageMainGame", "containMainGame", "containMainGame"},
    {"PageMainGame", "CamContent", "containMainGame/CamContent"},
    {"containMainGame", "MainCamera", "CamContent/MainCamera"},
    {"PageMainGame", "containUIMenu", "containMainGame/CamContent/CanvasMainGame/containUIMenu"},
    {"PageMainGame", "containUIPlay", "containMainGame/CamContent/CanvasMainGame/containUIPlay"},
    {"containUIPlay", "TouchArea", "TouchArea"},
    {"containMainGame", "MenuTitle", "CamContent/CanvasMainGame/MenuTitle"},
    {"PageMainGame", "panelFakeCity", "containMainGame/panelFakeCity"},
    {"PageMainGame", "containHeroConstruct", "containHeroConstruct"},
    {"PageMainGame", "containAchievement", "containAchievement"},
    {"PageMainGame", "containShopItem", "containShopItem"},
    {"PageMainGame", "containHighScore", "containHighScore"},
    {"PageMainGame", "containOpenBox", "containOpenBox"},
    {"containHeroConstruct", "MainCamera", "MainCamera"},
    {"containAchievement", "MainCamera", "MainCamera"},
    {"containShopItem", "MainCamera", "MainCamera"},
    {"containHighScore", "MainCamera", "MainCamera"},
    {"containOpenBox", "MainCamera", "MainCamera"},
    {"PageMainGame", "parentResultOnline", "containMainGame/CamContent/MainCamera/parentResultOnline"},
    {"containUIMenu", "ButtonPlay", "ButtonPlay"},
    {"containUIMenu", "textTapToPlay", "textTapToPlay"},
    {"containUIMenu", "ButtonSkisMenu", "ButtonSkisMenu"},
    {"containUIMenu", "ButtonKeyMenu", "ButtonKeyMenu"},
    {"containUIMenu", "textSkis", "ButtonSkisMenu/textSkis"},
    {"containUIMenu", "textKey", "ButtonKeyMenu/textKey"},
    {"containUIMenu", "parentSkis", "ButtonSkisMenu/parentSkis"},
    {"containUIMenu", "parentKey", "ButtonKeyMenu/parentKey"},
    {"containUIMenu", "textNoteGetFree", "textNoteGetFree"},
    {"containUIMenu", "ButtonSetting", "ButtonSetting"},
    {"containUIMenu", "ButtonMissions", "ButtonMissions"},
    {"containUIMenu", "textButMission", "ButtonMissions/textButMission"},
    {"containUIMenu", "ButtonChallenge", "ButtonChallenge"},
    {"containUIMenu", "textButChallenge", "ButtonChallenge/textButChallenge"},
    {"containUIMenu", "butShareVideo", "butShareVideo"},
    {"containUIMenu", "textButUpVideo", "butShareVideo/textButUpVideo"},
    {"containUIMenu", "ButtonShareFacebook", "ButtonShareFacebook"},
    {"containUIMenu", "ButtonInviteFacebook", "ButtonInviteFacebook"},
    {"containUIMenu", "ButtonRecord", "ButtonRecord"},
    {"containUIMenu", "imgRecordIcon", "ButtonRecord/imgRecordIcon"},
    {"containUIMenu", "ButtonRanking", "ButtonRanking"},
    {"containUIMenu", "textButTopRun", "ButtonRanking/textButTopRun"},
    {"containUIMenu", "ButtonHero", "ButtonHero"},
    {"containUIMenu", "textButHero", "ButtonHero/textButHero"},
    {"containUIMenu", "ButtonShop", "ButtonShop"},
    {"containUIMenu", "textButShop", "ButtonShop/textButShop"},
    {"containUIMenu", "ButtonOnline", "ButtonOnline"},
    {"containUIMenu", "textButOnline", "ButtonOnline/textButOnline"},
    {"containUIPlay", "ButtonPauseGame", "ButtonPauseGame"},
    {"containUIPlay", "textScorePlay", "textScorePlay"},
    {"containUIPlay", "textCoinPlay", "textCoinPlay"},
    {"containUIPlay", "textXPointPlay", "XPointBack/textXPointPlay"},
    {"containUIPlay", "containEffectAddPoint", "containEffectAddPoint"},
    {"containUIPlay", "panelHighScoreNow", "panelHighScoreNow"},
    {"panelHighScoreNow", "Avatar", "Avatar"},
    {"panelHighScoreNow", "TextHighScore", "TextHighScore"},
    {"panelHighScoreNow", "textHighScore", "textHighScore"},
    {"containUIPlay", "containEffectAvatar", "containEffectAvatar"},
    {"containUIPlay", "panelViewEnemy", "panelViewEnemy"},
    {"panelViewEnemy", "imageCheck", "imageCheck"},
    {"panelViewEnemy", "imageLoading", "imageLoading"},
    {"panelViewEnemy", "avatarEnemy", "avatarEnemy"},
    {"panelViewEnemy", "textMessage", "textMessage"},
    {"containUIPlay", "panelMissions", "panelMissions"},
    {"panelMissions", "IconMissions", "IconMissions"},
    {"panelMissions", "TextMissions", "TextMissions"},
    {"TextMissions", "TextMissions", "TextMissions"},
    {"containUIPlay", "panelChallenge", "panelChallenge"},
    {"panelChallenge", "Content", "Content"},
    {"panelChallenge", "Text", "Content/Text"},
    {"containUIPlay", "panelGameGuide", "panelGameGuide"},
    {"panelGameGuide", "TextGuide", "TextGuide"},
    {"panelGameGuide", "ArrowGuide", "ArrowGuide"},
    {"panelGameGuide", "IconItemBuy", "IconItemBuy"},
    {"containUIPlay", "containMesItems", "containMesItems"},
    {"containUIPlay", "containButtonBuy", "containButtonBuy"},
    {"containMainGame", "panelBonus", "CamContent/CanvasMainGame/containEffects/panelBonus"},
    {"containMainGame", "panelCrackGlass", "CamContent/CanvasMainGame/containEffects/panelCrackGlass"},
    {"containMainGame", "panelBGEffectBonus", "CamContent/CanvasMainGame/containEffects/panelBGEffectBonus"},
    {"containMainGame", "panelTextEffectBonus",
     "CamContent/CanvasMainGame/containEffects/panelTextEffectBonus"},
    {"containMainGame", "panelTextEffectWinLose",
     "CamContent/CanvasMainGame/containEffects/panelTextEffectWinLose"},
    {"panelShowEatItemsLeft", "RunTime", "Body/RunTime"},
    {"panelShowEatItemsLeft", "Icon", "Body/Icon"},
    {"panelShowEatItemsLeft", "Number", "Body/Number"},
    {"panelShowEatItemsRight", "RunTime", "Body/RunTime"},
    {"panelShowEatItemsRight", "Icon", "Body/Icon"},
    {"panelShowEatItemsRight", "Number", "Body/Number"},
    {"ButtonItemBuy", "Body", "Body"},
    {"ButtonItemBuy", "Icon", "Body/Icon"},
    {"ButtonItemBuy", "Number", "Body/Number"},
    {"ButtonItemBuy", "IconLock", "Body/IconLock"},
    {"panelEffectAddPoint", "TextXPoint", "TextXPoint"},
    {"effectAvatar", "Avatar", "Avatar"},
    {"effectAvatar", "TextHighScore", "TextHighScore"},
    {"PageMainGame", "CanvasBoxes", "CanvasBoxes"},
    {"PageMainGame", "mesPauseGame", "CanvasBoxes/mesPauseGame"},
    {"PageMainGame", "mesCountTime", "CanvasBoxes/mesCountTime"},
    {"PageMainGame", "mesSaveMeBox", "CanvasBoxes/mesSaveMeBox"},
    {"PageMainGame", "mesNotEnoughKey", "CanvasBoxes/mesNotEnoughKey"},
    {"PageMainGame", "bonusFirstBox", "CanvasBoxes/bonusFirstBox"},
    {"PageMainGame", "mesSetting", "CanvasBoxes/mesSetting"},
    {"PageMainGame", "listLanguageBox", "CanvasBoxes/listLanguageBox"},
    {"PageMainGame", "getSkisBox", "CanvasBoxes/getSkisBox"},
    {"PageMainGame", "getKeysBox", "CanvasBoxes/getKeysBox"},
    {"PageMainGame", "missionsBox", "CanvasBoxes/missionsBox"},
    {"PageMainGame", "challengeBox", "CanvasBoxes/challengeBox"},
    {"PageMainGame", "rateBox", "CanvasBoxes/rateBox"},
    {"PageMainGame", "shareFBBox", "CanvasBoxes/shareFBBox"},
    {"PageMainGame", "inviteFBBox", "CanvasBoxes/inviteFBBox"},
    {"PageMainGame", "loginFBComplte", "CanvasBoxes/loginFBComplte"},
    {"PageMainGame", "findOpponentsBox", "CanvasBoxes/findOpponentsBox"},
    {"PageMainGame", "networkBox", "CanvasBoxes/networkBox"},
    {"PageMainGame", "roomBox", "CanvasBoxes/roomBox"},
    {"PageMainGame", "resultOnlineBox", "CanvasBoxes/resultOnlineBox"},
    {"mesPauseGame", "ButtonClose", "Body/ButtonClose"},
    {"mesPauseGame", "ButtonHome", "Body/ButtonHome"},
    {"mesPauseGame", "textGoHome", "Body/ButtonHome/textGoHome"},
    {"mesPauseGame", "butShareVideo", "Body/butShareVideo"},
    {"mesPauseGame", "textButUpVideo", "Body/butShareVideo/textButUpVideo"},
    {"mesCountTime", "textStartIn", "Body/textStartIn"},
    {"mesSaveMeBox", "PanelOutside", "PanelOutside"},
    {"mesSaveMeBox", "ButtonSaveMe", "Body/ButtonSaveMe"},
    {"mesSaveMeBox", "iconCooldown", "Body/iconCooldown"},
    {"mesSaveMeBox", "textSaveMe", "Body/Header/textSaveMe"},
    {"mesSaveMeBox", "textKey", "Body/ButtonSaveMe/textKey"},
    {"mesSaveMeBox", "totalTextKey", "Body/KeyBalance/totalTextKey"},
    {"mesSaveMeBox", "butShareVideo", "Body/butShareVideo"},
    {"mesSaveMeBox", "textButUpVideo", "Body/butShareVideo/textButUpVideo"},
    {"mesNotEnoughKey", "textNeedKeys", "Body/Header/textNeedKeys"},
    {"mesNotEnoughKey", "textTotalKeySave", "Body/KeyBalance/textTotalKeySave"},
    {"mesNotEnoughKey", "ButtonApply", "Body/ButtonApply"},
    {"mesNotEnoughKey", "textButApply", "Body/ButtonApply/textButApply"},
    {"mesNotEnoughKey", "ButtonCancel", "Body/ButtonCancel"},
    {"mesNotEnoughKey", "textButCancel", "Body/ButtonCancel/textButCancel"},
    {"bonusFirstBox", "textTitleBonusFirst", "Body/Header/textTitleBonusFirst"},
    {"bonusFirstBox", "textContentBonusFirst", "Body/textContentBonusFirst"},
    {"bonusFirstBox", "textButtonBonusFirst", "Body/ButtonCloseBox/textButtonBonusFirst"},
    {"bonusFirstBox", "ButtonCloseBox", "Body/ButtonCloseBox"},
    {"mesSetting", "textTitle", "Body/Header/textTitle"},
    {"mesSetting", "textLanguage", "Body/RowLanguage/textLanguage"},
    {"mesSetting", "textBGMusic", "Body/RowBGMusic/textBGMusic"},
    {"mesSetting", "textAGMusic", "Body/RowAGMusic/textAGMusic"},
    {"mesSetting", "textLevelEffect", "Body/RowLevelEffect/textLevelEffect"},
    {"mesSetting", "textSkyEffect", "Body/RowSkyEffect/textSkyEffect"},
    {"mesSetting", "textSensitivity", "Body/RowSensitivity/textSensitivity"},
    {"mesSetting", "textCompetitor", "Body/RowCompetitor/textCompetitor"},
    {"mesSetting", "textCurvedWorld", "Body/RowCurvedWorld/textCurvedWorld"},
    {"mesSetting", "textVideoRecording", "Body/RowVideoRecording/textVideoRecording"},
    {"mesSetting", "textButtonPrivacyPolicy", "Body/ButtonPrivacyPolicy/textButtonPrivacyPolicy"},
    {"mesSetting", "textButtonQuitGame", "Body/ButtonQuitGame/textButtonQuitGame"},
    {"mesSetting", "valueLanguage", "Body/RowLanguage/ButtonLanguage/valueLanguage"},
    {"mesSetting", "valueVolumeBG", "Body/RowBGMusic/ButtonVolumeBG/valueVolumeBG"},
    {"mesSetting", "valueVolumeAT", "Body/RowAGMusic/ButtonVolumeAT/valueVolumeAT"},
    {"mesSetting", "valueReducedEffect", "Body/RowLevelEffect/ButtonReducedEffects/valueReducedEffect"},
    {"mesSetting", "valueSkyEffect", "Body/RowSkyEffect/SkyEffectValue/valueSkyEffect"},
    {"mesSetting", "valueCountryEnemy", "Body/RowCompetitor/ButtonCountryEnemy/valueCountryEnemy"},
    {"mesSetting", "valueCurvedWorld", "Body/RowCurvedWorld/ButtonCurvedWorld/valueCurvedWorld"},
    {"mesSetting", "valueVideoRecording", "Body/RowVideoRecording/ButtonVideoRecording/valueVideoRecording"},
    {"mesSetting", "iconFlag", "Body/RowLanguage/ButtonLanguage/iconFlag"},
    {"mesSetting", "sliderSensitivity", "Body/RowSensitivity/sliderSensitivity"},
    {"mesSetting", "ButtonLanguage", "Body/RowLanguage/ButtonLanguage"},
    {"mesSetting", "ButtonVolumeBG", "Body/RowBGMusic/ButtonVolumeBG"},
    {"mesSetting", "ButtonVolumeAT", "Body/RowAGMusic/ButtonVolumeAT"},
    {"mesSetting", "ButtonReducedEffects", "Body/RowLevelEffect/ButtonReducedEffects"},
    {"mesSetting", "ButtonCountryEnemy", "Body/RowCompetitor/ButtonCountryEnemy"},
    {"mesSetting", "ButtonCurvedWorld", "Body/RowCurvedWorld/ButtonCurvedWorld"},
    {"mesSetting", "ButtonVideoRecording", "Body/RowVideoRecording/ButtonVideoRecording"},
    {"mesSetting", "ButtonCloseMessage", "Body/ButtonCloseMessage"},
    {"mesSetting", "ButtonPrivacyPolicy", "Body/ButtonPrivacyPolicy"},
    {"mesSetting", "ButtonQuitGame", "Body/ButtonQuitGame"},
    {"listLanguageBox", "textTitle", "Body/Header/textTitle"},
    {"listLanguageBox", "ListLanguages", "Body/ListLanguages"},
    {"listLanguageBox", "Content", "Body/ListLanguages/Content"},
    {"listLanguageBox", "Item", "Body/ListLanguages/Content/Item"},
    {"listLanguageBox", "Avatar", "Body/ListLanguages/Content/Item/Avatar"},
    {"listLanguageBox", "Name", "Body/ListLanguages/Content/Item/Name"},
    {"listLanguageBox", "ButtonClose", "Body/ButtonClose"},
    {"getSkisBox", "textTitle", "Body/Header/textTitle"},
    {"getSkisBox", "textInfo", "Body/textInfo"},
    {"getSkisBox", "textStatus", "Body/textStatus"},
    {"getSkisBox", "runProgress", "Body/ProgressBack/runProgress"},
    {"getKeysBox", "textTitle", "Body/Header/textTitle"},
    {"getKeysBox", "textInfo", "Body/textInfo"},
    {"getKeysBox", "textStatus", "Body/textStatus"},
    {"getKeysBox", "runProgress", "Body/ProgressBack/runProgress"},
    {"getSkisBox", "ButtonViewAds", "Body/ButtonViewAds"},
    {"getSkisBox", "ButtonClose", "Body/ButtonClose"},
    {"getKeysBox", "ButtonViewAds", "Body/ButtonViewAds"},
    {"getKeysBox", "ButtonClose", "Body/ButtonClose"},
    {"getSkisBox", "textTotalSkis", "Body/Owned/textTotalSkis"},
    {"getKeysBox", "textTotalKeys", "Body/Owned/textTotalKeys"},
    {"missionsBox", "parentContent", "Body/parentContent"},
    {"missionsBox", "iconRequire", "Body/parentContent/RequireCard/iconRequire"},
    {"missionsBox", "iconResult", "Body/parentContent/ResultCard/iconResult"},
    {"missionsBox", "numRequire", "Body/parentContent/RequireCard/numRequire"},
    {"missionsBox", "numResult", "Body/parentContent/ResultCard/numResult"},
    {"missionsBox", "imageButApplyCancel", "Body/imageButApplyCancel"},
    {"missionsBox", "textTitle", "Body/Header/textTitle"},
    {"missionsBox", "textInfo", "Body/textInfo"},
    {"missionsBox", "textNote", "Body/textNote"},
    {"missionsBox", "textNoContent", "Body/textNoContent"},
    {"missionsBox", "textApplyCancel", "Body/imageButApplyCancel/textApplyCancel"},
    {"missionsBox", "ButtonClose", "Body/ButtonClose"},
    {"challengeBox", "parentContent", "Body/parentContent"},
    {"challengeBox", "textValueText", "Body/parentContent/WordCard/textValueText"},
    {"challengeBox", "imageButApplyCancel", "Body/imageButApplyCancel"},
    {"challengeBox", "textTitle", "Body/Header/textTitle"},
    {"challengeBox", "textInfo", "Body/textInfo"},
    {"challengeBox", "textNote", "Body/textNote"},
    {"challengeBox", "textNoContent", "Body/textNoContent"},
    {"challengeBox", "textApplyCancel", "Body/imageButApplyCancel/textApplyCancel"},
    {"challengeBox", "ButtonClose", "Body/ButtonClose"},
    {"rateBox", "textTitle", "Body/Header/textTitle"},
    {"rateBox", "textNote", "Body/textNote"},
    {"rateBox", "textButton", "Body/ButtonRate/textButton"},
    {"rateBox", "ButtonRate", "Body/ButtonRate"},
    {"rateBox", "ButtonClose", "Body/ButtonClose"},
    {"shareFBBox", "textTitle", "Body/Header/textTitle"},
    {"shareFBBox", "textNote", "Body/textNote"},
    {"shareFBBox", "textButton", "Body/ButtonShare/textButton"},
    {"shareFBBox", "ButtonShare", "Body/ButtonShare"},
    {"shareFBBox", "ButtonClose", "Body/ButtonClose"},
    {"inviteFBBox", "textTitle", "Body/Header/textTitle"},
    {"inviteFBBox", "textNote", "Body/textNote"},
    {"inviteFBBox", "textButton", "Body/ButtonInvite/textButton"},
    {"inviteFBBox", "ButtonInvite", "Body/ButtonInvite"},
    {"inviteFBBox", "ButtonClose", "Body/ButtonClose"},
    {"loginFBComplte", "contentHero", "Body/contentHero"},
    {"loginFBComplte", "rotaObj", "Body/rotaObj"},
    {"loginFBComplte", "textTitle", "Body/Header/textTitle"},
    {"loginFBComplte", "textNote", "Body/textNote"},
    {"loginFBComplte", "textButton", "Body/ButtonConfirm/textButton"},
    {"loginFBComplte", "textGiftCoins", "Body/GiftCoins/textGiftCoins"},
    {"loginFBComplte", "textGiftKeys", "Body/GiftKeys/textGiftKeys"},
    {"loginFBComplte", "textGiftHoverboards", "Body/GiftHoverboards/textGiftHoverboards"},
    {"loginFBComplte", "textGiftHeadStarts", "Body/GiftHeadStarts/textGiftHeadStarts"},
    {"loginFBComplte", "ThumbCamera", "Body/contentHero/ThumbCamera"},
    {"loginFBComplte", "ButtonConfirm", "Body/ButtonConfirm"},
    {"loginFBComplte", "ButtonClose", "Body/ButtonClose"},
    {"findOpponentsBox", "textFindOpponents", "Body/Header/textFindOpponents"},
    {"findOpponentsBox", "myAvatar", "Body/myAvatar"},
    {"findOpponentsBox", "enemyAvatar", "Body/enemyAvatar"},
    {"findOpponentsBox", "iconLoading", "Body/iconLoading"},
    {"findOpponentsBox", "numLoading", "Body/numLoading"},
    {"findOpponentsBox", "ButtonCloseBox", "Body/ButtonCloseBox"},
    {"findOpponentsBox", "ButtonRoomList", "Body/ButtonRoomList"},
    {"findOpponentsBox", "textButRoomList", "Body/ButtonRoomList/textButRoomList"},
    {"networkBox", "inputNamePlayer", "Body/panelNetwork/inputNamePlayer"},
    {"networkBox", "inputNameRoom", "Body/panelNetwork/inputNameRoom"},
    {"inputNamePlayer", "Placeholder", "Placeholder"},
    {"inputNameRoom", "Placeholder", "Placeholder"},
    {"networkBox", "listRooms", "Body/panelNetwork/listRooms"},
    {"listRooms", "Content", "Content"},
    {"listRooms", "Item", "Content/Item"},
    {"listRooms", "Name", "Content/Item/Name"},
    {"listRooms", "Member", "Content/Item/Member"},
    {"networkBox", "panelNetwork", "Body/panelNetwork"},
    {"networkBox", "panelRanking", "Body/panelRanking"},
    {"networkBox", "textLoadingA", "Body/panelNetwork/textLoadingA"},
    {"networkBox", "textLoadingB", "Body/panelRanking/textLoadingB"},
    {"networkBox", "contentB", "Body/panelRanking/contentB"},
    {"contentB", "Content", "Content"},
    {"contentB", "Item", "Content/Item"},
    {"networkBox", "boxQuickMessage", "Body/boxQuickMessage"},
    {"networkBox", "textQuickMessage", "Body/boxQuickMessage/textQuickMessage"},
    {"networkBox", "ButtonCreateRoom", "Body/panelNetwork/ButtonCreateRoom"},
    {"networkBox", "ButtonJoinRandom", "Body/panelNetwork/ButtonJoinRandom"},
    {"networkBox", "ButtonNetwork", "Body/ButtonNetwork"},
    {"networkBox", "ButtonRanking", "Body/ButtonRanking"},
    {"networkBox", "ButtonCloseBox", "Body/ButtonCloseBox"},
    {"roomBox", "textTitle", "Body/Header/textTitle"},
    {"roomBox", "textCompetitor", "Body/textCompetitor"},
    {"roomBox", "ButtonKick", "Body/ButtonKick"},
    {"roomBox", "ButtonStart", "Body/ButtonStart"},
    {"roomBox", "ButtonClose", "Body/ButtonClose"},
    {"resultOnlineBox", "imageBackground", "Body/imageBackground"},
    {"resultOnlineBox", "ButtonOkay", "Body/ButtonOkay"},
    {"resultOnlineBox", "textButtonOkay", "Body/ButtonOkay/textButtonOkay"},
    {"containHeroConstruct", "ButtonGoHome", "Canvas/ButtonGoHome"},
    {"containHeroConstruct", "ButtonPlay", "Canvas/ButtonPlay"},
    {"containAchievement", "ButtonGoHome", "Canvas/ButtonGoHome"},
    {"containAchievement", "ButtonPlay", "Canvas/ButtonPlay"},
    {"containShopItem", "ButtonGoHome", "Canvas/ButtonGoHome"},
    {"containShopItem", "ButtonPlay", "Canvas/ButtonPlay"},
    {"containShopItem", "ButtonRank", "Canvas/ButtonRank"},
    {"containHeroConstruct", "ButtonRank", "Canvas/ButtonRank"},
    {"containAchievement", "pointShowHero", "pointShowHero"},
    {"containAchievement", "textCoin", "Canvas/CoinBalance/textCoin"},
    {"containAchievement", "textKey", "Canvas/KeyBalance/textKey"},
    {"containAchievement", "textTitleScore", "Canvas/ScoreCard/textTitleScore"},
    {"containAchievement", "textScore", "Canvas/ScoreCard/textScore"},
    {"containAchievement", "textCoinRun", "Canvas/ScoreCard/textCoinRun"},
    {"containAchievement", "ButtonDoubleCoin", "Canvas/ButtonDoubleCoin"},
    {"containAchievement", "textDoubleCoin", "Canvas/ButtonDoubleCoin/textDoubleCoin"},
    {"containAchievement", "ButtonShop", "Canvas/ButtonShop"},
    {"containAchievement", "textButPlay", "Canvas/ButtonPlay/textButPlay"},
    {"containAchievement", "panelLoginFacebook", "Canvas/parentTopFacebook/panelLoginFacebook"},
    {"containAchievement", "ButtonLoginFacebook",
     "Canvas/parentTopFacebook/panelLoginFacebook/ButtonLoginFacebook"},
    {"containAchievement", "textLoginFacebook",
     "Canvas/parentTopFacebook/panelLoginFacebook/ButtonLoginFacebook/textLoginFacebook"},
    {"containAchievement", "textNoteLogin", "Canvas/parentTopFacebook/panelLoginFacebook/textNoteLogin"},
    {"containAchievement", "headerTopFacebook", "Canvas/parentTopFacebook/headerTopFacebook"},
    {"containAchievement", "panelGift", "Canvas/panelGift"},
    {"containAchievement", "textGift", "Canvas/panelGift/textGift"},
    {"containAchievement", "panelGiftBonus", "Canvas/panelGiftBonus"},
    {"containAchievement", "templateTop", "Canvas/templateTop"},
    {"containAchievement", "templateTopWorld", "Canvas/templateTopWorld"},
    {"containAchievement", "ButtonTopFacebook", "Canvas/ButtonTopFacebook"},
    {"containAchievement", "textTopFacebook", "Canvas/ButtonTopFacebook/textTopFacebook"},
    {"containAchievement", "parentTopFacebook", "Canvas/parentTopFacebook"},
    {"containAchievement", "loadingTopFacebook", "Canvas/parentTopFacebook/loadingTopFacebook"},
    {"containAchievement", "ButtonTopCountry", "Canvas/ButtonTopCountry"},
    {"containAchievement", "textTopCountry", "Canvas/ButtonTopCountry/textTopCountry"},
    {"containAchievement", "parentTopCountry", "Canvas/parentTopCountry"},
    {"containAchievement", "loadingTopCountry", "Canvas/parentTopCountry/loadingTopCountry"},
    {"containAchievement", "ButtonTopWorld", "Canvas/ButtonTopWorld"},
    {"containAchievement", "textTopWorld", "Canvas/ButtonTopWorld/textTopWorld"},
    {"containAchievement", "parentTopWorld", "Canvas/parentTopWorld"},
    {"containAchievement", "loadingTopWorld", "Canvas/parentTopWorld/loadingTopWorld"},
    {"containAchievement", "ButtonTopMultiplayer", "Canvas/ButtonTopMultiplayer"},
    {"containAchievement", "textTopMultiplayer", "Canvas/ButtonTopMultiplayer/textTopMultiplayer"},
    {"containAchievement", "parentTopMultiplayer", "Canvas/parentTopMultiplayer"},
    {"containAchievement", "loadingTopMultiplayer", "Canvas/parentTopMultiplayer/loadingTopMultiplayer"},
    {"templateTop", "Content", "Content"},
    {"templateTop", "Item", "Content/Item"},
    {"templateTop", "Avatar", "Content/Item/Avatar"},
    {"templateTop", "Name", "Content/Item/Name"},
    {"templateTop", "Score", "Content/Item/Score"},
    {"templateTop", "Index", "Content/Item/Index"},
    {"templateTopWorld", "Content", "Content"},
    {"templateTopWorld", "Item", "Content/Item"},
    {"templateTopWorld", "Avatar", "Content/Item/Avatar"},
    {"templateTopWorld", "Name", "Content/Item/Name"},
    {"templateTopWorld", "Score", "Content/Item/Score"},
    {"templateTopWorld", "Index", "Content/Item/Index"},
    {"templateTopWorld", "BGFlag", "Content/Item/BGFlag"},
    {"containHighScore", "ButtonTapScene", "Canvas/ButtonTapScene"},
    {"containHighScore", "textTitle", "Canvas/Header/textTitle"},
    {"containHighScore", "textScore", "Canvas/ScoreCard/textScore"},
    {"containHighScore", "textTapContinue", "Canvas/textTapContinue"},
    {"containHighScore", "pointStart", "pointStart"},
    {"containHighScore", "pointShow", "pointShow"},
    {"containOpenBox", "ButtonTapScene", "Canvas/ButtonTapScene"},
    {"containOpenBox", "textCoin", "Canvas/CoinBalance/textCoin"},
    {"containOpenBox", "textKey", "Canvas/KeyBalance/textKey"},
    {"containOpenBox", "textBox", "Canvas/BoxBalance/textBox"},
    {"containOpenBox", "textStatus", "Canvas/textStatus"},
    {"containOpenBox", "textTitleItem", "Canvas/textTitleItem"},
    {"containOpenBox", "textNoteItem", "Canvas/textNoteItem"},
    {"containShopItem", "textCoin", "Canvas/CoinBalance/textCoin"},
    {"containShopItem", "textKey", "Canvas/KeyBalance/textKey"},
    {"containShopItem", "textHighScore", "Canvas/BestScore/textHighScore"},
    {"containShopItem", "ButtonBuyItem", "Canvas/ButtonBuyItem"},
    {"containShopItem", "ButtonUpgrades", "Canvas/ButtonUpgrades"},
    {"containShopItem", "panelBuyItem", "Canvas/panelBuyItem"},
    {"containShopItem", "panelUpgrades", "Canvas/panelUpgrades"},
    {"containShopItem", "textBuyItem", "Canvas/ButtonBuyItem/textBuyItem"},
    {"containShopItem", "textUpgrades", "Canvas/ButtonUpgrades/textUpgrades"},
    {"containShopItem", "textTitleUpgrades", "Canvas/panelUpgrades/textTitleUpgrades"},
    {"containShopItem", "textSingleUse", "Canvas/panelBuyItem/textSingleUse"},
    {"containShopItem", "textButPlay", "Canvas/ButtonPlay/textButPlay"},
    {"containShopItem", "ListBuyItem", "Canvas/panelBuyItem/ListBuyItem"},
    {"containShopItem", "ListUpgrades", "Canvas/panelUpgrades/ListUpgrades"},
    {"ListUpgrades", "UpgradeRow0", "Content/UpgradeRow0"},
    {"ListUpgrades", "UpgradeRow1", "Content/UpgradeRow1"},
    {"ListUpgrades", "UpgradeRow2", "Content/UpgradeRow2"},
    {"ListUpgrades", "UpgradeRow3", "Content/UpgradeRow3"},
    {"ListUpgrades", "UpgradeRow4", "Content/UpgradeRow4"},
    {"ListUpgrades", "UpgradeRow5", "Content/UpgradeRow5"},
    {"ListBuyItem", "ItemRow2", "Content/ItemRow2"},
    {"ListBuyItem", "ItemRow3", "Content/ItemRow3"},
    {"ListBuyItem", "ItemRow4", "Content/ItemRow4"},
    {"ListBuyItem", "ItemRow5", "Content/ItemRow5"},
    {"UpgradeRow0", "ButDown", "ButDown"},
    {"UpgradeRow0", "textTitle", "textTitle"},
    {"UpgradeRow0", "textDetail", "textDetail"},
    {"UpgradeRow0", "textCost", "textCost"},
    {"UpgradeRow0", "ButtonBuy", "ButtonBuy"},
    {"UpgradeRow0", "textButtonBuy", "ButtonBuy/textButtonBuy"},
    {"UpgradeRow0", "progressBox", "progressBox"},
    {"UpgradeRow0", "Fill", "progressBox/Fill"},
    {"UpgradeRow0", "textNote", "textNote"},
    {"ItemRow2", "ButDown", "ButDown"},
    {"ItemRow2", "textTitle", "textTitle"},
    {"ItemRow2", "textDetail", "textDetail"},
    {"ItemRow2", "textCost", "textCost"},
    {"ItemRow2", "ButtonBuy", "ButtonBuy"},
    {"ItemRow2", "textButtonBuy", "ButtonBuy/textButtonBuy"},
    {"ItemRow2", "textNote", "textNote"},
    {"containHeroConstruct", "pointShowHero", "pointShowHero"},
    {"containHeroConstruct", "textCoin", "Canvas/CoinBalance/textCoin"},
    {"containHeroConstruct", "textKey", "Canvas/KeyBalance/textKey"},
    {"containHeroConstruct", "textHighScore", "Canvas/BestScore/textHighScore"},
    {"containHeroConstruct", "ButtonBuyHero", "Canvas/ButtonBuyHero"},
    {"containHeroConstruct", "ButtonBuySkis", "Canvas/ButtonBuySkis"},
    {"containHeroConstruct", "textTabHero", "Canvas/ButtonBuyHero/textTabHero"},
    {"containHeroConstruct", "textTabSkis", "Canvas/ButtonBuySkis/textTabSkis"},
    {"containHeroConstruct", "iconHeroSale", "Canvas/iconHeroSale"},
    {"containHeroConstruct", "panelBuyHero", "Canvas/panelBuyHero"},
    {"containHeroConstruct", "panelBuySkis", "Canvas/panelBuySkis"},
    {"containHeroConstruct", "textTitleHero", "Canvas/panelBuyHero/textTitleHero"},
    {"containHeroConstruct", "textTitleSkis", "Canvas/panelBuySkis/textTitleSkis"},
    {"containHeroConstruct", "textNoteHero", "Canvas/panelBuyHero/NoteCard/textNoteHero"},
    {"containHeroConstruct", "textNoteSkis", "Canvas/panelBuySkis/NoteCard/textNoteSkis"},
    {"containHeroConstruct", "ButtonCoinHero", "Canvas/panelBuyHero/ButtonCoinHero"},
    {"containHeroConstruct", "ButtonCoinSkis", "Canvas/panelBuySkis/ButtonCoinSkis"},
    {"containHeroConstruct", "textValueHero", "Canvas/panelBuyHero/ButtonCoinHero/textValueHero"},
    {"containHeroConstruct", "textValueSkis", "Canvas/panelBuySkis/ButtonCoinSkis/textValueSkis"},
    {"containHeroConstruct", "contentHero", "Canvas/panelBuyHero/contentHero"},
    {"containHeroConstruct", "contentSkis", "Canvas/panelBuySkis/contentSkis"},
    {"containHeroConstruct", "itemTempHero", "Canvas/itemTempHero"},
    {"containHeroConstruct", "itemTempSkis", "Canvas/itemTempSkis"},
    {"containHeroConstruct", "textButPlay", "Canvas/ButtonPlay/textButPlay"},
    {"itemTempHero", "Badge", "Badge"},
    {"itemTempHero", "Face", "Face"},
    {"itemTempHero", "Stripe", "Face/Stripe"},
    {"itemTempHero", "textName", "textName"},
    {"itemTempHero", "textState", "textState"},
};

// Each box listed here must start hidden, carry the shared Box controller and a CanvasGroup on its
// root, and have a direct child named Body. The tests that open, press and measure boxes loop over
// this list, so a new box is covered by them only once it is added.
const char* const kBoxes[] = {
    "mesSetting",  "mesPauseGame", "mesSaveMeBox", "mesNotEnoughKey",  "mesCountTime",    "getSkisBox",
    "getKeysBox",  "missionsBox",  "challengeBox", "listLanguageBox",  "rateBox",         "shareFBBox",
    "inviteFBBox", "networkBox",   "roomBox",      "findOpponentsBox", "resultOnlineBox", "bonusFirstBox"};

// The UI content as the game loads it: controllers, then the layouts in the manifest's order, then
// one copy of the page in the scene.
struct UiContent {
  // The members are built in the order they are declared and destroyed in reverse. The scene comes
  // first because the loader keeps working on it and the page is a copy inside it, so moving this
  // line below the loader would hand the loader an object that does not exist yet.
  Scene scene;
  AssetLibrary assets;
  // The lambda runs on the spot, so the game's own components from GameLayers are registered
  // before the loader below is built. A layout that uses one of them needs it in the registry by
  // the time the layout is read.
  ComponentRegistry registry = [] {
    ComponentRegistry r = ComponentRegistry::Default();
    GameLayers::Register(r);
    return r;
  }();
  // Must stay below scene, registry and assets, which it is built from. It shares the asset
  // library with the controller loader in the constructor, which is how the layouts and the
  // controllers meet.
  PrefabLoader loader{scene, registry, &assets};
  Json manifest;
  // Collects the messages of the manifest, the controllers and the layouts without stopping the
  // test. Only the loading test compares it with an empty list; the others rely on the page being
  // there.
  std::vector<std::string> errors;
  // Stays null when the manifest cannot be parsed or names a page that no layout supplied, so a
  // test asserts it before walking the tree. It points into the scene above and is of no use once
  // this object is gone.
  Node* page = nullptr;

  // Input, Time and Screen are static state shared by every test in the process, so they are set
  // to known values before anything loads. At the default 480 x 800 one canvas unit is one pixel;
  // the tests that pass 1080 x 1920 exercise the scaling.
  explicit UiContent(int width = 480, int height = 800) {
    Input::Reset();
    Time::Reset();
    Screen::width = width;
    Screen::height = height;
    std::ifstream in(kUiDir + "manifest.json");
    // The last argument turns exceptions off: text that is not JSON, or a file that could not be
    // opened, gives a discarded value instead of a throw. The check below turns that into an error
    // message and leaves the page null.
    manifest = Json::parse(in, nullptr, false);
    if (manifest.is_discarded()) {
      errors.push_back("manifest.json: not valid JSON");
      return;
    }
    // The controllers are read before the layouts because the layouts' animators take them from
    // the same library. The box test later compares an animator's controller with the library's
    // Box by pointer.
    AnimatorControllerLoader controllers(assets);
    for (const auto& f : manifest["controllers"]) {
      auto r = controllers.LoadFile(kUiDir + f.get<std::string>());
      // Errors are appended and the loop goes on, so one run reports the trouble of all the files
      // and not just that of the first.
      errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    }
    for (const auto& f : manifest["layouts"]) {
      auto r = loader.LoadFile(kUiDir + f.get<std::string>());
      errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    }
    // The page is itself a template, and the tests work on a copy of it placed at the root of the
    // scene. Templates that are not part of the page stay in the loader until a test instantiates
    // them.
    if (Node* t = loader.Template(manifest["page"].get<std::string>())) page = scene.Instantiate(*t, nullptr);
  }
  // Puts back what a test may have changed: the screen size, the time scale that the pause tests
  // set to 0, and the Modules statics, which one test points at nodes of this scene. The body runs
  // before the members are destroyed, so the scene still exists while Modules is reset.
  ~UiContent() {
    Screen::width = 480;
    Screen::height = 800;
    Time::timeScale = 1;
    Modules::ResetToDefaults();
  }

  // A node of the page found by name (depth-first), or else a template.
  Node* Named(const std::string& name) const {
    // The page needs a check of its own because Find looks below the node it is called on. A page
    // node wins over a template of the same name, and where a name occurs several times in the
    // page the first one depth-first is returned.
    if (page && page->name == name) return page;
    if (Node* n = page ? page->Find(name) : nullptr) return n;
    return loader.Template(name);
  }
  // Records a missing node as a failure with its name but still returns null, because ASSERT
  // cannot be used in a function that returns a value. A test that has to stop there asserts the
  // result itself.
  Node* Must(const std::string& name) const {
    Node* n = Named(name);
    EXPECT_NE(n, nullptr) << name;
    return n;
  }
  // Steps the scene in whole frames, so a time that is not a multiple of the frame is rounded up:
  // 0.1 s is 6 frames, while 0.07 s is 5 frames, or about 0.083 s. The small tolerance keeps the
  // rounding error of the summed floats from adding one frame too many.
  void Run(float seconds, float frame = 1.0f / 60) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) scene.Frame(frame);
  }
  // The smaller of the two ratios, so that the 480 x 800 design fits whole on the screen. For 1080
  // x 1920 the ratios are 2.25 and 2.4, and the scale is 2.25.
  float Scale() const { return std::min(Screen::width / 480.0f, Screen::height / 800.0f); }
  // The direction that did not set the scale gains room: 1080 x 1920 gives a canvas of 480 x 853.3
  // units. Loops over the screen and edge checks use this size, not the fixed 800.
  Vector2 CanvasSize() const { return {Screen::width / Scale(), Screen::height / Scale()}; }
  // HandlerAt takes screen pixels while CanvasRect gives canvas units, so each tested point passes
  // through here. The point (20, 20) stays as it is at 480 x 800 and becomes (45, 45) at 1080 x
  // 1920.
  Vector2 ToScreen(Vector2 canvas) const { return {canvas.x * Scale(), canvas.y * Scale()}; }
};

// Follows the path through direct children only, unlike Find, which searches the whole subtree.
// That difference is what the named-node test relies on: one gives the place a node should be, the
// other the place a search ends. Returns null as soon as a segment has no match.
Node* ByPath(Node* from, const std::string& path) {
  Node* n = from;
  size_t start = 0;
  while (n) {
    size_t slash = path.find('/', start);
    // For Body/Icon the slash is at 4, so the first round takes Body and the next starts at 5.
    // With no slash left the length is npos, which takes the rest of the string, and the loop ends
    // after that child.
    n = n->FindChild(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return n;
}

// Parents come before their children, and the starting node is included. The active flag is not
// looked at, so hidden panels and boxes are collected too.
void Collect(Node* node, std::vector<Node*>& out) {
  out.push_back(node);
  for (auto& c : node->Children()) Collect(c.get(), out);
}

// Templates are walked as well as the page, because rows, buttons and pop-ups that are copied in
// during a run exist only there at start. The page is used without a null check, so a caller
// asserts it first.
std::vector<Node*> AllNodes(const UiContent& ui) {
  std::vector<Node*> out;
  Collect(ui.page, out);
  for (auto& [name, t] : ui.loader.Templates()) Collect(t, out);
  return out;
}

// For nodes known to have a RectTransform, which is used unchecked. The result is in canvas units
// with y growing upwards; ToScreen converts a point of it for HandlerAt.
Rect CanvasRectOf(Node* n) {
  return n->GetComponent<RectTransform>()->CanvasRect();
}

TEST(UiLayoutTest, EveryFileLoadsWithTheRealLoaders) {
  UiContent ui;
  // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
  // the messages themselves.
  EXPECT_EQ(ui.errors, std::vector<std::string>{});
  ASSERT_NE(ui.page, nullptr);
  // Every content file is read: none is left out of the manifest.
  std::set<std::string> listed;
  // Controllers and layouts go into one set, since the scan below only asks whether a file is
  // listed at all, not under which heading.
  for (const char* list : {"controllers", "layouts"})
    for (const auto& f : ui.manifest[list]) listed.insert(f.get<std::string>());
  // The scan does not enter subfolders and compares bare file names, so the manifest has to list
  // its files by plain name. The manifest itself and files that are not .json, such as the README,
  // are passed over.
  for (const auto& entry : std::filesystem::directory_iterator(kUiDir)) {
    std::string file = entry.path().filename().string();
    if (entry.path().extension() == ".json" && file != "manifest.json") {
      EXPECT_TRUE(listed.count(file)) << file;
    }
  }
  // Everything is hidden at start except the main screen and its menu.
  for (const char* hidden :
       {"containUIPlay", "containHeroConstruct", "containAchievement", "containShopItem", "containHighScore",
        "containOpenBox", "panelHighScoreNow", "panelViewEnemy", "panelGameGuide", "panelMissions",
        "panelChallenge", "panelBonus", "panelCrackGlass", "panelBGEffectBonus", "panelTextEffectBonus",
        "panelTextEffectWinLose", "parentResultOnline"})
    EXPECT_FALSE(ui.Must(hidden)->ActiveSelf()) << hidden;
  // The hidden nodes above are asked for their own flag, as each must be off by itself whatever
  // its parent does. Here every ancestor counts too, since a node that is on inside a hidden
  // parent would not be seen.
  for (const char* shown : {"containMainGame", "containUIMenu", "MenuTitle"})
    EXPECT_TRUE(ui.Must(shown)->ActiveInHierarchy()) << shown;
}

// Guards against a layout edit that adds a second node with a known name earlier in the
// depth-first order: the path would still exist, but the game's search would stop at the new node.
// It compares the pointer from the search with the pointer from the path.
TEST(UiLayoutTest, EveryNamedNodeIsFoundFirstWhereTheCodeLooks) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  for (const NamedNode& n : kNamedNodes) {
    Node* from = ui.Named(n.from);
    ASSERT_NE(from, nullptr) << n.from;
    Node* at = ByPath(from, n.path);
    // Needed beside the comparison below: if the node were gone altogether, both lookups would
    // give null and the comparison alone would pass.
    EXPECT_NE(at, nullptr) << n.from << ": " << n.path;
    EXPECT_EQ(from->Find(n.name), at) << n.from << ": " << n.name << " is not found first at " << n.path;
  }
}

// Each table row becomes one string, and the two sets must be equal, so a row present on one side
// only fails in either direction. Sets ignore order and repeated rows.
TEST(UiLayoutTest, TheReadmeListsTheSameNamedNodesAsThisTest) {
  std::ifstream in(kUiDir + "README.md");
  ASSERT_TRUE(in);
  std::set<std::string> readme, here;
  // Matches only lines that begin with three cells in backticks, which leaves out the table's
  // heading and the prose. Any other table of that shape in the README would be read as well.
  std::regex row(R"(^\| `([^`]+)` \| `([^`]+)` \| `([^`]+)` \|)");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    // The README puts the searched name in its first column and the starting node in its second,
    // so the groups are swapped here to match the field order of NamedNode. A row with ButtonPlay,
    // containUIMenu, ButtonPlay becomes "containUIMenu ButtonPlay ButtonPlay".
    if (std::regex_search(line, m, row)) readme.insert(m[2].str() + " " + m[1].str() + " " + m[3].str());
  }
  for (const NamedNode& n : kNamedNodes) here.insert(std::string(n.from) + " " + n.name + " " + n.path);
  EXPECT_EQ(readme, here);
}

// Find and FindChild return a single node, so of two siblings with one name the second could not
// be reached by that name. Only names in the table are counted; decorative nodes may repeat
// theirs. A child named like its parent passes, because only children of the same node are
// compared.
TEST(UiLayoutTest, NamesTheCodeLooksUpAreNotSharedBySiblings) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  std::set<std::string> looked;
  for (const NamedNode& n : kNamedNodes) looked.insert(n.name);
  for (Node* node : AllNodes(ui)) {
    std::map<std::string, int> count;
    for (auto& c : node->Children())
      if (looked.count(c->name)) ++count[c->name];
    for (auto& [name, k] : count)
      EXPECT_EQ(k, 1) << node->Path() << " has " << k << " children named " << name;
  }
}

// Tracks name their target by text, so a node renamed in a layout would leave a clip moving
// nothing. This walks every state of every animator, in the page and in the templates, and
// resolves each track the way described below.
TEST(UiLayoutTest, EveryAnimatorTrackReachesItsNode) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  int animators = 0;
  for (Node* node : AllNodes(ui)) {
    Animator* a = node->GetComponent<Animator>();
    if (!a) continue;
    ++animators;
    ASSERT_NE(a->controller, nullptr) << node->Path();
    for (const AnimatorStateDef& s : a->controller->states) {
      // A state may have no clip, and then there are no tracks to resolve.
      if (!s.clip) continue;
      for (const BoneTrack& t : s.clip->tracks) {
        // An empty track name stands for the node that holds the animator; any other name is
        // searched depth-first below it. Two nodes of one name under an animator would therefore
        // leave the later one still.
        Node* target = t.bone.empty() ? node : node->Find(t.bone);
        ASSERT_NE(target, nullptr) << node->Path() << " " << s.name << ": no node " << t.bone;
        // The opacity keys of a track are applied through a CanvasGroup, so one must sit on the
        // very node that the track names.
        if (!t.alphas.empty()) {
          EXPECT_NE(target->GetComponent<CanvasGroup>(), nullptr)
              << node->Path() << " " << s.name << ": " << t.bone << " fades without a CanvasGroup";
        }
      }
    }
  }
  // A floor on the count, so that the test cannot pass by finding no animators and checking
  // nothing. The templates' animators are part of it.
  EXPECT_GT(animators, 25);
}

// Takes each box through opening, rest, closing and a plain second showing with the game's time at
// 0. The boxes' animators must therefore advance with the frame time itself and not with the
// scaled time. Each box is left hidden for the next round.
TEST(UiLayoutTest, EveryBoxOpensAndClosesWithTheSharedMachineEvenWhilePaused) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  AnimatorControllerPtr boxMachine = ui.assets.Controller("Box");
  ASSERT_NE(boxMachine, nullptr);
  Time::timeScale = 0;  // the pause and countdown boxes work while the game stands still
  for (const char* name : kBoxes) {
    SCOPED_TRACE(name);
    Node* box = ui.Must(name);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->ActiveSelf());
    Animator* a = box->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // A pointer comparison: the box must use the one shared controller, not a copy with the same
    // states, so that a change to the machine reaches all the boxes.
    EXPECT_EQ(a->controller, boxMachine);
    Node* body = box->FindChild("Body");
    ASSERT_NE(body, nullptr);
    CanvasGroup* group = box->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);

    box->SetActive(true);  // how the code opens a box: show it, then "TriOpen"
    a->SetTrigger("TriOpen");
    ui.Run(0.1f);
    EXPECT_EQ(a->CurrentStateName(), "Open");
    EXPECT_GT(body->localScale.x, 0.6f);  // popping out of its small start
    EXPECT_LT(body->localScale.x, 1.1f);
    // Makes 0.3 s since the trigger. By then the pop must be over, and the scale is compared
    // exactly, because an end pose that is only nearly 1 would leave the box slightly off its size
    // for as long as it is open.
    ui.Run(0.2f);
    EXPECT_EQ(a->CurrentStateName(), "Shown");
    EXPECT_EQ(body->localScale, Vector3::One());
    EXPECT_FLOAT_EQ(group->alpha, 1);

    a->SetTrigger("TriClose");
    // 0.15 s is 9 frames, which is still inside the close. The 0.07 s below adds 5 more, so the
    // box is checked again at 14 frames, about 0.233 s.
    ui.Run(0.15f);
    EXPECT_EQ(a->CurrentStateName(), "Close");
    EXPECT_TRUE(box->ActiveSelf());
    ui.Run(0.07f);  // past the 0.2 s of the close: the box hides itself
    EXPECT_FALSE(box->ActiveSelf());

    box->SetActive(true);  // shown again without a trigger: at rest, fully visible
    // The close has just shrunk or faded the box, so this shows that hiding it does not leave that
    // pose behind for the next caller who shows it without a trigger.
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(body->localScale, Vector3::One());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    box->SetActive(false);
  }
}

// Covers code that asks for the same box twice in quick succession. The second trigger must be
// consumed at once by restarting the opening; one that stayed set would fire from Shown and pop a
// box that is already open.
TEST(UiLayoutTest, ASecondTriOpenWhileOpeningRestartsThePopOnce) {
  UiContent ui;
  Node* box = ui.Must("rateBox");
  Animator* a = box->GetComponent<Animator>();
  box->SetActive(true);
  a->SetTrigger("TriOpen");
  ui.Run(0.1f);
  a->SetTrigger("TriOpen");
  // 0.2 s after the first trigger but only 0.1 s after the second, so the box is still opening.
  ui.Run(0.1f);
  EXPECT_EQ(a->CurrentStateName(), "Open");
  EXPECT_FALSE(a->IsTriggerSet("TriOpen"));  // used up, so the box does not pop again later
  ui.Run(0.3f);
  EXPECT_EQ(a->CurrentStateName(), "Shown");
  // Half a second more at rest, long enough for a leftover trigger to show itself as a new
  // opening.
  ui.Run(0.5f);
  EXPECT_EQ(a->CurrentStateName(), "Shown");
}

// Buttons of the in-run interface as it looks in the middle of a race with everything shown.
struct PlayingHud {
  // Held by reference, so the UiContent must outlive this object. The constructor changes its
  // scene and nothing here changes it back.
  UiContent& ui;
  // Null when the TouchArea node has no PointerArea, which the touch test asserts before it
  // compares handlers with it.
  PointerArea* touch = nullptr;
  explicit PlayingHud(UiContent& content) : ui(content) {
    ui.Must("containUIMenu")->SetActive(false);  // the tap on the menu hides it
    ui.Must("containUIPlay")->SetActive(true);
    // All the panels are switched on together, more than a single moment of a run is likely to
    // show, so that any of them that wrongly took presses would be caught by the tests.
    for (const char* shown : {"panelHighScoreNow", "panelViewEnemy", "panelMissions", "panelChallenge",
                              "panelGameGuide", "panelBonus", "panelCrackGlass", "panelBGEffectBonus",
                              "panelTextEffectBonus", "panelTextEffectWinLose"})
      ui.Must(shown)->SetActive(true);
    Node* items = ui.Must("containMesItems");
    for (int row = 0; row < 3; ++row) {
      // The two templates hold their Body at different offsets, so these positions are not the
      // columns themselves: -490 puts the left Body's centre at x 90 and 250 puts the right one's
      // at 390, as the stacking test measures. Rows are 60 units apart.
      Instantiate(*ui.Must("panelShowEatItemsLeft"), items)->localPosition = {-490, row * 60.0f, 0};
      Instantiate(*ui.Must("panelShowEatItemsRight"), items)->localPosition = {250, row * 60.0f, 0};
    }
    Node* buttons = ui.Must("containButtonBuy");
    for (float height : {0.0f, 120.0f})
      Instantiate(*ui.Must("ButtonItemBuy"), buttons)->localPosition = {0, height, 0};
    touch = ui.Must("TouchArea")->GetComponent<PointerArea>();
  }
  // Keeps the buttons that can take a press right now, since a disabled or hidden one would not be
  // returned by HandlerAt. The search starts at the main canvas, so buttons on the boxes' canvas
  // are not in the list.
  std::vector<Button*> Buttons() const {
    std::vector<Button*> out;
    for (Button* b : ui.Must("CanvasMainGame")->GetComponentsInChildren<Button>())
      if (b->IsActiveAndEnabled() && b->IsInteractable()) out.push_back(b);
    return out;
  }
};

TEST(UiLayoutTest, TheTouchAreaTakesEveryPressThatNoButtonTakes) {
  for (auto [width, height] : {std::pair{480, 800}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    UiContent ui(width, height);
    ASSERT_NE(ui.page, nullptr);
    PlayingHud hud(ui);
    ASSERT_NE(hud.touch, nullptr);
    std::vector<Button*> buttons = hud.Buttons();
    EXPECT_GE(buttons.size(), 3u);  // pause and the two in-run buttons
    for (Button* b : buttons) {
      Vector2 centre = CanvasRectOf(&b->GetNode()).Center();
      // The button itself must answer at its centre. A graphic lying over it, or another button,
      // would give a different handler or none.
      EXPECT_EQ(ui.scene.Ui().HandlerAt(ui.ToScreen(centre)), b) << b->GetNode().Path();
    }
    Vector2 size = ui.CanvasSize();
    int onTouchArea = 0, points = 0;
    // Samples the canvas every 16 units starting 2 units inside the edge. At 480 x 800 that is 30
    // columns by 50 rows, 1500 points; the taller canvas of the second size has 54 rows.
    for (float x = 2; x < size.x; x += 16) {
      for (float y = 2; y < size.y; y += 16) {
        ++points;
        Component* h = ui.scene.Ui().HandlerAt(ui.ToScreen({x, y}));
        bool onButton = std::any_of(buttons.begin(), buttons.end(), [&](Button* b) {
          return CanvasRectOf(&b->GetNode()).Contains({x, y});
        });
        if (onButton) {
          // Any button is accepted here, not a particular one, because the rectangles of two
          // buttons could overlap. That each button answers for itself is checked at its centre
          // above.
          EXPECT_NE(dynamic_cast<Button*>(h), nullptr) << x << ", " << y;
        } else {
          // A press that reaches nothing fails as well, since null is not the touch area; the
          // message then says "nothing". Otherwise it names the node that swallowed the press.
          EXPECT_EQ(h, hud.touch) << x << ", " << y << " goes to " << (h ? h->GetNode().Path() : "nothing");
          ++onTouchArea;
        }
      }
    }
    EXPECT_GT(onTouchArea, points * 3 / 4);  // most of the screen is for swiping
  }
}

// The in-run interface stays active underneath while each box is opened over it. A press may go to
// a control of the open box or to nothing, but not to the touch area or to a button of the run.
TEST(UiLayoutTest, AnOpenBoxKeepsEveryPressFromTheRun) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  PlayingHud hud(ui);
  Vector2 size = ui.CanvasSize();
  for (const char* name : kBoxes) {
    SCOPED_TRACE(name);
    Node* box = ui.Must(name);
    box->SetActive(true);
    for (float x = 4; x < size.x; x += 24) {
      for (float y = 4; y < size.y; y += 24) {
        Component* h = ui.scene.Ui().HandlerAt(ui.ToScreen({x, y}));
        EXPECT_NE(h, hud.touch) << x << ", " << y;
        // Null is fine here: the box's background stops the press without handling it. The rule
        // that matters is that a handler, if there is one, lies inside the box.
        if (h) {
          EXPECT_TRUE(h->GetNode().IsDescendantOf(box)) << x << ", " << y << ": " << h->GetNode().Path();
        }
      }
    }
    // Hidden again before the next round, so that the handlers found belong to one box at a time.
    box->SetActive(false);
  }
}

TEST(UiLayoutTest, TheContinueBoxTellsATapOutsideFromATapOnIt) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  Node* box = ui.Must("mesSaveMeBox");
  box->SetActive(true);
  UiSystem& pointer = ui.scene.Ui();
  Rect body = CanvasRectOf(box->FindChild("Body"));
  // Held as a Component pointer because that is what HandlerAt returns; the comparisons below are
  // by identity.
  Component* outside = box->FindChild("PanelOutside")->GetComponent<Button>();
  EXPECT_EQ(pointer.HandlerAt(ui.ToScreen({20, 20})), outside);
  // The point lies 30 units in and 24 up from the body's lower left corner. The body has to block
  // the outside panel behind it while handling nothing itself, or a tap on the box's own surface
  // would count as a tap outside.
  EXPECT_EQ(pointer.HandlerAt(ui.ToScreen({body.x + 30, body.y + 24})), nullptr);  // on the box, no button
  EXPECT_EQ(pointer.HandlerAt(ui.ToScreen(CanvasRectOf(box->Find("ButtonSaveMe")).Center())),
            box->Find("ButtonSaveMe")->GetComponent<Button>());
  EXPECT_EQ(pointer.HandlerAt(ui.ToScreen(CanvasRectOf(box->Find("butShareVideo")).Center())),
            box->Find("butShareVideo")->GetComponent<Button>());
}

TEST(UiLayoutTest, TheMenuAndTheRunKeepClearOfTheScreenEdges) {
  // In canvas units, so it grows with the screen: at 1080 x 1920 it is 27 pixels.
  const float kMargin = 12;
  for (auto [width, height] : {std::pair{480, 800}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    UiContent ui(width, height);
    ASSERT_NE(ui.page, nullptr);
    Vector2 size = ui.CanvasSize();
    auto check = [&](Node* root) {
      for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
        const RectTransform* rt = g->Rect();
        // Anchors that differ mean a graphic stretched with its parent, such as a full-screen
        // background, which is meant to reach the edge. Only graphics anchored to a point are held
        // to the margin.
        if (!rt || rt->anchorMin.x != rt->anchorMax.x || rt->anchorMin.y != rt->anchorMax.y)
          continue;  // fills
        Rect r = rt->CanvasRect();
        EXPECT_TRUE(r.x >= kMargin && r.y >= kMargin && r.x + r.width <= size.x - kMargin &&
                    r.y + r.height <= size.y - kMargin)
            << g->GetNode().Path() << " at " << r.x << ", " << r.y << " size " << r.width << " x "
            << r.height;
      }
    };
    // The menu is measured before PlayingHud is built, because building it hides the menu.
    check(ui.Must("containUIMenu"));
    check(ui.Must("MenuTitle"));
    PlayingHud hud(ui);
    check(ui.Must("containUIPlay"));
    for (const char* name : kBoxes) {
      Node* box = ui.Must(name);
      box->SetActive(true);
      Node* body = box->FindChild("Body");
      Rect r = CanvasRectOf(body);
      // The extra 32 applies to the upper edge only. On the 800-unit canvas the body may reach up
      // to 756, since 756 + 32 + 12 = 800.
      EXPECT_TRUE(r.x >= kMargin && r.y >= kMargin && r.x + r.width <= size.x - kMargin &&
                  r.y + r.height + 32 <= size.y - kMargin)  // the title ribbon stands 32 above the body
          << name;
      // The content stays on the body; only the ribbon, a badge and the close button stand out.
      for (Graphic* g : body->GetComponentsInChildren<Graphic>()) {
        Rect c = g->Rect()->CanvasRect();
        // Parts of the box may stand out by 16 units at the sides and 52 at the top, but not at
        // all below the body. Stretched graphics are measured here too, as inside a box they have
        // to keep to the body.
        EXPECT_TRUE(c.x >= r.x - 16 && c.y >= r.y && c.x + c.width <= r.x + r.width + 16 &&
                    c.y + c.height <= r.y + r.height + 52)
            << g->GetNode().Path();
      }
      box->SetActive(false);
    }
  }
}

// Layouts refer to sprites by name, so a misspelt name would load without complaint and find no
// picture. Each name is looked up in an atlas filled by the same factory the renderer uses; an
// Image without a name is counted but not looked up.
TEST(UiLayoutTest, EverySpriteIsOneThatTheRendererPaints) {
  SpriteAtlas painted;  // as the renderer paints it at start-up
  SpriteFactory::AddAll(painted);
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  int images = 0;
  for (Node* node : AllNodes(ui)) {
    for (auto& c : node->Components()) {
      auto* image = dynamic_cast<Image*>(c.get());
      if (!image) continue;
      ++images;
      if (!image->sprite.empty()) {
        EXPECT_NE(painted.Find(image->sprite), nullptr) << node->Path() << ": " << image->sprite;
      }
    }
  }
  // Guards against a walk that finds no images and so checks nothing.
  EXPECT_GT(images, 300);
}

TEST(UiLayoutTest, TheHudIsLegible) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  Text* score = ui.Must("textScorePlay")->GetComponent<Text>();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->text, "0000000");  // seven digits
  for (const char* big : {"textScorePlay", "textCoinPlay", "textXPointPlay"}) {
    Text* t = ui.Must(big)->GetComponent<Text>();
    EXPECT_GE(t->fontSize, 32) << big;
    EXPECT_TRUE(t->outline) << big;
  }
  EXPECT_GE(score->fontSize, 44);
  // The argument asks for inactive children too, so the panels that start hidden are held to the
  // same minimum size.
  for (Text* t : ui.Must("containUIPlay")->GetComponentsInChildren<Text>(true)) {
    EXPECT_GE(t->fontSize, 16) << t->GetNode().Path();
    // Light text is outlined; unoutlined text is dark, on a light card.
    if (!t->outline) {
      // The sum of the three channels, each from 0 to 1, so the average must stay below 0.4. A
      // grey of 0.3 sums to 0.9 and passes; white sums to 3 and fails.
      EXPECT_LT(t->color.r + t->color.g + t->color.b, 1.2f) << t->GetNode().Path();
    }
  }
}

// Places the copies at the same offsets as PlayingHud and measures where their bodies land. The
// expected numbers tie the templates to those offsets, so moving a Body inside its template shows
// up here.
TEST(UiLayoutTest, PowerUpPanelsAndInRunButtonsStackInTheirColumns) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  ui.Must("containUIPlay")->SetActive(true);
  Node* items = ui.Must("containMesItems");
  std::vector<Rect> left, right;
  for (int row = 0; row < 6; ++row) {
    Node* l = Instantiate(*ui.Must("panelShowEatItemsLeft"), items);
    l->localPosition = {-490, row * 60.0f, 0};
    Node* r = Instantiate(*ui.Must("panelShowEatItemsRight"), items);
    r->localPosition = {250, row * 60.0f, 0};
    left.push_back(CanvasRectOf(l->FindChild("Body")));
    right.push_back(CanvasRectOf(r->FindChild("Body")));
  }
  for (int row = 0; row < 6; ++row) {
    EXPECT_NEAR(left[row].Center().x, 90, 0.01);
    EXPECT_NEAR(right[row].Center().x, 390, 0.01);
    // The first row is centred at y 100 and each further row is 60 higher, so the sixth is at 400.
    EXPECT_NEAR(left[row].Center().y, 100 + 60 * row, 0.01);
    if (row > 0) {
      EXPECT_GE(left[row].y, left[row - 1].y + left[row - 1].height);  // no overlap
    }
  }
  Node* buttons = ui.Must("containButtonBuy");
  Node* low = Instantiate(*ui.Must("ButtonItemBuy"), buttons);
  Node* high = Instantiate(*ui.Must("ButtonItemBuy"), buttons);
  high->localPosition = {0, 120, 0};
  Rect a = CanvasRectOf(low->FindChild("Body")), b = CanvasRectOf(high->FindChild("Body"));
  EXPECT_NEAR(a.Center().x, 90, 0.01);  // the column that the left panels leave free
  // The second button is 120 units above the first, which therefore also bounds the height of the
  // template's Body.
  EXPECT_GE(b.y, a.y + a.height);
  // The Button sits on Body and not on the root of the template, so code that wants the press has
  // to look there.
  EXPECT_NE(low->FindChild("Body")->GetComponent<Button>(), nullptr);
}

// Modules reaches these nodes through static pointers and then finds children by name or by index.
// The test sets the pointers its calls need, as no game is running to do it, and runs the real
// operations on the real layout; the UiContent destructor resets Modules afterwards.
TEST(UiLayoutTest, TheHubsOwnOperationsFindTheirChildren) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  Modules::panelGameGuide = ui.Must("panelGameGuide");
  Modules::panelBonus = ui.Must("panelBonus");
  Modules::containButtonBuy = ui.Must("containButtonBuy");
  Modules::containMesItems = ui.Must("containMesItems");
  Modules::textXPointPlay = ui.Must("textXPointPlay");
  Modules::panelEffectAddPoint = ui.Must("panelEffectAddPoint");
  // The order is the reward's index: the call with 1 below shows rewardKeys. Reordering the list
  // would show the wrong picture without any lookup failing.
  Modules::listIconBonus = {"rewardCoins", "rewardKeys", "rewardHoverboards", "rewardHeadStarts",
                            "rewardScoreBoosters"};
  ui.Must("containUIPlay")->SetActive(true);

  // The reset of a run: the guide's labels, arrow and hint picture.
  Node* arrow = ui.Must("ArrowGuide");
  // The arrow and the label are put into a wrong state first, so that the checks after ResetGame
  // show it restoring them and not just the layout's starting values.
  arrow->SetLocalEulerAngles({0, 0, 90});
  ui.Must("TextGuide")->SetActive(false);
  Modules::gameGuide = "YES";
  Modules::ResetGame();
  EXPECT_TRUE(ui.Must("TextGuide")->ActiveSelf());
  EXPECT_EQ(ui.Must("TextGuide")->GetComponent<Text>()->text, "Swipe left");
  EXPECT_NEAR(arrow->LocalEulerAngles().z, 0, 1e-3);
  EXPECT_FALSE(ui.Must("IconItemBuy")->GetComponent<Image>()->Enabled());
  EXPECT_EQ(ui.Must("textXPointPlay")->GetComponent<Text>()->text, "x1");

  // A reward: picture, amount and title by child index.
  Modules::BonusMissionsChallenge(1, "MISSIONS", 3, {});
  // The code reaches the reward's parts by position: the panel's second child holds the picture,
  // the amount and the title in that order. A node inserted before any of them in the layout would
  // shift the indexes.
  Node* holder = Modules::panelBonus->Child(1);
  EXPECT_TRUE(Modules::panelBonus->ActiveSelf());
  EXPECT_EQ(holder->Child(0)->GetComponent<Image>()->sprite, "rewardKeys");
  EXPECT_EQ(holder->Child(1)->GetComponent<Text>()->text, "x3");
  EXPECT_EQ(holder->Child(2)->GetComponent<Text>()->text, "MISSIONS");

  // The head-start button's lock.
  Node* headStart = Instantiate(*ui.Must("ButtonItemBuy"), Modules::containButtonBuy);
  // The layout template carries no item code, so the copy gets its component here.
  // SetAllowHoverbike is then expected to find this button below containButtonBuy by that code.
  headStart->AddComponent<ButtonItemBuy>()->codeItem = "headStart";
  Modules::SetAllowHoverbike(false);
  Node* lock = headStart->Find("IconLock");
  // The lock has two parts that are switched in different ways: the picture is enabled or disabled
  // as a component, while the symbol is a child node turned on or off. Both must follow the call.
  EXPECT_TRUE(lock->GetComponent<Image>()->Enabled());
  EXPECT_TRUE(lock->FindChild("LockSymbol")->ActiveSelf());
  Modules::SetAllowHoverbike(true);
  EXPECT_FALSE(lock->GetComponent<Image>()->Enabled());
  EXPECT_FALSE(lock->FindChild("LockSymbol")->ActiveSelf());

  // The "+n" pop-up of the multiplier.
  Modules::ShowPanelEffectAddPoint(4, {}, ui.Must("containEffectAddPoint"), 0.3f);
  // The container starts without children, so the pop-up is its first. After its 0.3 s it must be
  // removed, not just hidden, which the child count at the end shows.
  Node* copy = ui.Must("containEffectAddPoint")->Child(0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Find("TextXPoint")->GetComponent<Text>()->text, "+4");
  ui.Run(0.4f);
  EXPECT_EQ(ui.Must("containEffectAddPoint")->ChildCount(), 0u);
}

TEST(UiLayoutTest, BannersAndTheRewardPanelHaveTheirLabelsAtTheCodesIndexes) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  // Follows panel, child i, child j and gives null if any step is missing or the last node has no
  // Text. A changed layout then ends in a failed check and not in a crash.
  auto textAt = [&](const char* panel, size_t i, size_t j) -> Text* {
    Node* p = ui.Must(panel);
    Node* holder = p ? p->Child(i) : nullptr;
    Node* n = holder ? holder->Child(j) : nullptr;
    return n ? n->GetComponent<Text>() : nullptr;
  };
  Text* bonus = textAt("panelTextEffectBonus", 1, 0);
  ASSERT_NE(bonus, nullptr);
  EXPECT_TRUE(bonus->useGradient);  // the code turns its end colour orange
  EXPECT_EQ(bonus->text, "BONUS");
  ASSERT_NE(textAt("panelTextEffectBonus", 1, 1), nullptr);
  Text* headline = textAt("panelTextEffectWinLose", 1, 0);
  ASSERT_NE(headline, nullptr);
  EXPECT_TRUE(headline->useGradient);
  ASSERT_NE(textAt("panelTextEffectWinLose", 1, 1), nullptr);
  ASSERT_NE(textAt("panelTextEffectWinLose", 1, 2), nullptr);
  // Position 0 holds a picture and not a label, so it is checked apart from textAt.
  EXPECT_NE(ui.Must("panelBonus")->Child(1)->Child(0)->GetComponent<Image>(), nullptr);
  EXPECT_NE(textAt("panelBonus", 1, 1), nullptr);
  EXPECT_NE(textAt("panelBonus", 1, 2), nullptr);
}

// The StartMainGame event is what begins a run, so it has to come exactly once per play. The
// listener records every event of the page's animator, and the list is compared after each phase:
// the reset at rest, the play, a stray tap and the return to the menu.
TEST(UiLayoutTest, ThePlayAnimationEndsWithStartMainGameOnceAndTheResetBringsTheMenuBack) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  Animator* page = ui.Must("CamContent")->GetComponent<Animator>();
  ASSERT_NE(page, nullptr);
  std::vector<std::string> events;
  page->AddEventListener([&](const std::string& e, const std::string&) { events.push_back(e); });
  CanvasGroup* menu = ui.Must("containUIMenu")->GetComponent<CanvasGroup>();
  Node* title = ui.Must("MenuTitle");

  page->SetTrigger("TriReset");  // every return to the menu fires it, also when the menu already rests
  ui.Run(0.1f);
  EXPECT_EQ(page->CurrentStateName(), "Menu");
  page->SetTrigger("TriPlay");
  ui.Run(0.3f);
  EXPECT_EQ(page->CurrentStateName(), "Play");
  EXPECT_TRUE(events.empty());
  EXPECT_GT(title->localPosition.y, 0);  // flying up
  // 0.55 s since the trigger in all. The play was still going at 0.3 s, so its end and its event
  // fall between the two checks.
  ui.Run(0.25f);
  EXPECT_EQ(events, std::vector<std::string>{"StartMainGame"});
  EXPECT_EQ(page->CurrentStateName(), "Playing");
  EXPECT_FLOAT_EQ(menu->alpha, 0);
  page->SetTrigger("TriPlay");  // a stray second tap
  ui.Run(1);
  EXPECT_EQ(events.size(), 1u);

  page->SetTrigger("TriReset");
  ui.Run(0.05f);
  EXPECT_EQ(page->CurrentStateName(), "Menu");
  EXPECT_FLOAT_EQ(menu->alpha, 1);
  // Compared exactly: a title that came back only nearly to its place would drift a little with
  // each return to the menu.
  EXPECT_EQ(title->localPosition, Vector3::Zero());
  // If the stray TriPlay had stayed set, it would fire now that the page is back in Menu. A second
  // of waiting would show it as a second event.
  ui.Run(1);
  EXPECT_EQ(events.size(), 1u);  // nothing left over starts a run by itself
}

// The box and the number have separate animators: the box opens and stays, while the copy of
// effectTimeShow raises UpdateValueCount each second. Both must run on the frame time, as the
// game's time stands at 0.
TEST(UiLayoutTest, TheResumeCountdownCountsEachSecondInRealTime) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  Node* box = ui.Must("mesCountTime");
  box->SetActive(true);
  box->GetComponent<Animator>()->SetTrigger("TriOpen");
  Node* number = Instantiate(*ui.Must("effectTimeShow"), box);
  number->localPosition = {0, -35, 0};
  int counts = 0;
  number->GetComponent<Animator>()->AddEventListener([&](const std::string& e, const std::string&) {
    if (e == "UpdateValueCount") ++counts;
  });
  Time::timeScale = 0;  // the game is paused during the countdown
  // 57 frames, just short of the first second. The next 6 bring it to 1.05 s and the last 120 to
  // 3.05 s, so the counts 0, 1 and 3 place an event at each full second.
  ui.Run(0.95f);
  EXPECT_EQ(counts, 0);
  ui.Run(0.1f);
  EXPECT_EQ(counts, 1);
  ui.Run(2);
  EXPECT_EQ(counts, 3);
  EXPECT_EQ(box->GetComponent<Animator>()->CurrentStateName(), "Shown");
}

TEST(UiLayoutTest, TheBonusRoadTransitionCoversTheScreenUntilClosed) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  Node* panel = ui.Must("panelBGEffectBonus");
  Animator* a = panel->GetComponent<Animator>();
  CanvasGroup* group = panel->GetComponent<CanvasGroup>();
  panel->SetActive(true);
  a->SetTrigger("TriOpen");
  ui.Run(0.3f);
  EXPECT_EQ(a->CurrentStateName(), "BGEffectBonusRoadOpen");
  // Unlike the boxes, which restart their pop, this panel must ignore the repeat. At 0.3 s it was
  // still opening, so a restart here would leave it opening at the next check, where it has to be
  // in its show state.
  a->SetTrigger("TriOpen");  // opened again while opening: no second opening
  ui.Run(0.3f);
  EXPECT_TRUE(a->IsInState("BGEffectBonusRoadShow"));
  EXPECT_FLOAT_EQ(group->alpha, 1);
  ui.Run(2);
  EXPECT_TRUE(a->IsInState("BGEffectBonusRoadShow"));  // it waits for the hero's code
  a->SetTrigger("TriClose");
  // The close is still running after 0.4 s and has hidden the panel by 0.55 s. Code that waits for
  // the panel to go must allow for that time.
  ui.Run(0.4f);
  EXPECT_TRUE(panel->ActiveSelf());
  ui.Run(0.15f);
  EXPECT_FALSE(panel->ActiveSelf());
}

// Two ways to start a banner: the bonus one is started by state name, while the win or lose one
// plays merely by being shown and comes to rest by itself.
TEST(UiLayoutTest, TheBannersPlayWhenShown) {
  UiContent ui;
  ASSERT_NE(ui.page, nullptr);
  Node* bonus = ui.Must("panelTextEffectBonus");
  Node* winLose = ui.Must("panelTextEffectWinLose");
  bonus->SetActive(true);
  winLose->SetActive(true);
  Animator* a = bonus->GetComponent<Animator>();
  a->Play("TextEffectBonusRoadRun");  // "plays from the start"
  EXPECT_EQ(a->CurrentStateName(), "TextEffectBonusRoadRun");
  ui.Run(1.5f);
  EXPECT_TRUE(bonus->ActiveSelf());
  EXPECT_EQ(winLose->GetComponent<Animator>()->CurrentStateName(), "Shown");
  // 2.3 s in all. The bonus banner was still active at 1.5 s, so its clip ends and hides it
  // somewhere between the two checks.
  ui.Run(0.8f);
  EXPECT_FALSE(bonus->ActiveSelf());   // the bonus-road banner goes by itself
  EXPECT_TRUE(winLose->ActiveSelf());  // the race result stays until the menu
}

}  // namespace
}  // namespace dashra
