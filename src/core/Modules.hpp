#pragma once
// The game-state hub: every shared value of the game in one place, as static members. Parts of the
// game read and write these fields directly, on the main thread; there are no accessors and no
// notifications. Scene objects copy their references in when they are created; the hub never owns
// or destroys them.
//
// The operations are defined in the subsystem that owns them (core/Modules.cpp for the hub's own
// helpers, progression/ModulesProfile.cpp for saving and loading, and so on).

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ModulesHooks.hpp"
#include "core/StatusGame.hpp"
#include "platform/engine/AudioClip.hpp"
#include "platform/engine/Math.hpp"
#include "platform/services/Clock.hpp"
#include "world/TypeItems.hpp"

namespace dashra {

class Node;
class AudioSource;
class FacebookController;
class ParticleSystem;
struct Texture;

using ClipRef = std::shared_ptr<const AudioClip>;
using StringList = std::vector<std::string>;
using PictureRef = std::shared_ptr<const Texture>;

// An entry of the mission catalogue: the picture and the track token's look of one mission kind.
struct ListMissionsClass {
  std::string icon;       // sprite name
  Node* model = nullptr;  // template shown spinning by mission pickups
};

// An entry of the letter catalogue of challenges.
struct ListChallengeClass {
  std::string value;      // one letter
  Node* model = nullptr;  // template shown by challenge pickups carrying that letter
};

class Modules {
 public:
  Modules() = delete;

  static constexpr int versionCode = 2;  // profile format version

  // The hub's changing fields with their start-up defaults, as one list so that ResetToDefaults
  // and the declarations below cannot drift apart: X(type, name, default).
#define DASHRA_MODULES_FIELDS(X)                                                                            \
  /* profile, loaded at start-up */                                                                         \
  X(int, totalKey, 10)                                                                                      \
  X(int, totalCoin, 0)                                                                                      \
  X(float, totalScore, 100.0f) /* best score */                                                             \
  X(int, totalSkis, 5)         /* hoverboards owned */                                                      \
  X(int, totalScoreBooster, 0)                                                                              \
  X(int, totalHeadStart, 0)                                                                                 \
  /* upgrade levels of sneakers, magnet, jetpack, multiplier, hoverbike, hoverboard */                      \
  X(int, levelUpgradePower, 0)                                                                              \
  X(int, levelUpgradeMagnet, 0)                                                                             \
  X(int, levelUpgradeRocket, 0)                                                                             \
  X(int, levelUpgradeXPoint, 0)                                                                             \
  X(int, levelUpgradeCable, 0)                                                                              \
  X(int, levelUpgradeSkis, 0)                                                                               \
  X(std::string, codeHeroUse, "001") /* chosen character */                                                 \
  X(std::string, codeSkisUse, "001") /* chosen board */                                                     \
  X(StringList, listHeroUnlock, {"001"})                                                                    \
  X(StringList, listSkisUnlock, {"001"})                                                                    \
  X(std::string, gameGuide, "YES") /* "YES" while the guided first run is due */                            \
  X(int, indexLanguage, 0)                                                                                  \
  X(int, volumeBackground, 1) /* music: 1 on, 0 off */                                                      \
  X(int, volumeAction, 1)     /* sound effects */                                                           \
  X(int, reducedEffect, 0)                                                                                  \
  X(int, skyEffect, 0)                                                                                      \
  X(int, valueSensitivity, 60) /* swipe sensitivity 0..100 */                                               \
  X(int, countryEnemy, 1)                                                                                   \
  X(int, curvedWorld, 1)                                                                                    \
  X(int, videoRecording, -1) /* 1 on, 0 off, -1 not chosen yet: the settings file decides */              \
  X(int, autoCheckLang, 1)                                                                                  \
  X(int, clickRate, 0)                                                                                      \
  X(int, totalUseGame, 0) /* launches, at most 1000 */                                                      \
  X(int, bonusFirst, 0)                                                                                     \
  X(int, bonusWin, 0)                                                                                       \
  X(int, totalWin, 0)                                                                                       \
  /* resume point of the track */                                                                           \
  X(int, indexTypeTerrain, 0)                                                                               \
  X(int, indexRunTerrain, 0)                                                                                \
  X(float, pointRunTerrain, 0)                                                                              \
  X(float, pointHeroTerrain, 0)                                                                             \
  X(std::string, listCodeTerrain, "")                                                                       \
  /* missions and challenges */                                                                             \
  X(bool, newMissions, false)                                                                               \
  X(bool, newChallenge, false)                                                                              \
  X(bool, autoGetMissions, true)                                                                            \
  X(bool, autoGetChallenge, true)                                                                           \
  X(std::string, dataMissionsUse, "") /* record in progress, "" none */                                     \
  X(std::string, dataChallengeUse, "")                                                                      \
  X(std::string, dataMissionsNew, "") /* last offered record, not stored */                                 \
  X(std::string, dataChallengeNew, "")                                                                      \
  X(std::string, dataMissionsOld, "") /* last completed record */                                           \
  X(std::string, dataChallengeOld, "")                                                                      \
  X(int, indexItemMissions, 0)                                                                              \
  X(int, totalItemMissions, 0)                                                                              \
  X(int, runItemMissions, 0)                                                                                \
  X(int, indexBonusMissions, 0)                                                                             \
  X(int, totalBonusMissions, 0)                                                                             \
  X(StringList, listTextRequire, {})                                                                        \
  X(StringList, listTextColect, {})                                                                         \
  X(int, indexBonusChallenge, 0)                                                                            \
  X(int, totalBonusChallenge, 0)                                                                            \
  X(std::vector<ListMissionsClass>, listMissions, {})                                                       \
  X(std::vector<ListChallengeClass>, listChallenge, {})                                                     \
  /* social and online */                                                                                   \
  X(std::string, fbID, "Null")                                                                              \
  X(std::string, fbName, "Null")                                                                            \
  X(std::string, fbLinkAvatar, "Null")                                                                      \
  X(std::string, bonusFacebook, "No")                                                                       \
  X(StringList, fbAvatarEnemy, {}) /* rivals of the next-target banner */                                   \
  X(StringList, fbNameEnemy, {})                                                                            \
  X(std::vector<float>, fbHighScore, {})                                                                    \
  X(std::string, namePlayOnline, "")                                                                        \
  X(std::string, nameRoomOnline, "")                                                                        \
  X(StringList, listNamePlayer, {}) /* names in the race room, master first */                              \
  X(PictureRef, fbMyAvatar, nullptr)    /* own social picture, none when not logged in */                   \
  X(PictureRef, fbEnemyAvatar, nullptr) /* the opponent's picture received in the room */                   \
  X(Node*, networkManager, nullptr)     /* carries the room manager */                                      \
  X(int, winNow, 0)                 /* races won, lost, abandoned since the last accepted score post */     \
  X(int, loseNow, 0)                                                                                        \
  X(int, failNow, 0)                                                                                        \
  X(float, requestTime, 0.1f) /* seconds between polls of an online request */                              \
  X(float, maxTime, 10)       /* seconds of counted polling */                                              \
  X(int, coinMaxInvite, 5000) /* invitation coins still to be earned today */                               \
  /* the one object that talks to the social network */                                                     \
  X(FacebookController*, facebookController, nullptr)                                                       \
  /* timed rewards */                                                                                       \
  X(std::string, itemBonusViewAds, "Skis") /* what a finished rewarded video pays: "Skis", "Key", ... */    \
  /* run state (ResetGame resets most of it) */                                                             \
  X(StatusGame, statusGame, StatusGame::menu)                                                               \
  X(int, totalMysteryBox, 0) /* collected in this run; spent by the results pages */                        \
  X(float, totalScoreNow, 0) /* score the rival banner counts towards (not reset) */                        \
  X(float, speedGame, 0.78f)                                                                                \
  X(float, maxSpeedGame, 1.5f) /* cap of the speed ramp (never reset) */                                    \
  X(float, speedAddMoreUse, 1.0f)                                                                           \
  X(int, coinPlayer, 0)                                                                                     \
  X(float, scorePlayer, 0)                                                                                  \
  X(int, xPointPlayer, 1) /* shown as "x" + number */                                                       \
  X(int, numberXpoint, 1) /* what the active multiplier power-up added */                                   \
  X(int, timeSaveMe, 0)   /* continues used; the next costs 2^timeSaveMe keys */                            \
  X(bool, showScorePlay, false)                                                                             \
  X(bool, autoTapPlay, false) /* not reset */                                                               \
  X(std::string, nextPageOpenBox, "ShowAchievement")                                                        \
  /* active power-ups: hoverboard, sneakers, magnet, jetpack, trampoline, multiplier, hoverbike, bonus road \
   */                                                                                                       \
  X(bool, useSkis, false)                                                                                   \
  X(bool, usePower, false)                                                                                  \
  X(bool, useMagnet, false)                                                                                 \
  X(bool, useRocket, false)                                                                                 \
  X(bool, useJumper, false)                                                                                 \
  X(bool, useXPoint, false)                                                                                 \
  X(bool, useCable, false)                                                                                  \
  X(bool, useBonus, false)                                                                                  \
  X(bool, allowUseHoverbike, true)                                                                          \
  X(bool, startBonusRoad, false)                                                                            \
  X(bool, runAffterDownBonus, false) /* not reset */                                                        \
  X(bool, runGameOverEffect, false)                                                                         \
  X(bool, getPointFirst, false)                                                                             \
  X(int, distanceEnemy, 1) /* chaser: 0 caught, 1 close behind, 2 away */                                   \
  X(int, stepGuide, 0)                                                                                      \
  X(float, pitchCoin, 0.95f)                                                                                \
  X(float, oldTime, 0)                                                                                      \
  X(float, oldTimePlayCoin, 0) /* not reset */                                                              \
  X(bool, startViewOnline, false)                                                                           \
  X(int, runTimeShowInterstitial, 0) /* not reset */                                                        \
  /* scene references, set by the scene objects on creation */                                              \
  X(Node*, mainCharacter, nullptr)                                                                          \
  /* power-up models attached to the hero (each carries an ItemAddHero table) */                            \
  X(Node*, itemSkis, nullptr)                                                                               \
  X(Node*, itemShoeLeft, nullptr)                                                                           \
  X(Node*, itemShoeRight, nullptr)                                                                          \
  X(Node*, itemMagnet, nullptr)                                                                             \
  X(Node*, itemRocket, nullptr)                                                                             \
  X(Node*, itemCable, nullptr)                                                                              \
  /* the catalogues, in the order of the hero screen's tiles: character and board templates */              \
  X(std::vector<Node*>, listHeroUse, {})                                                                    \
  X(std::vector<Node*>, listSkisUse, {})                                                                    \
  /* in-run counters */                                                                                     \
  X(Node*, textCoinPlay, nullptr)                                                                           \
  X(Node*, textScorePlay, nullptr)                                                                          \
  X(Node*, textXPointPlay, nullptr)                                                                         \
  X(Node*, textHighScore, nullptr)                                                                          \
  /* in-run panels */                                                                                       \
  X(Node*, panelShowEatItemsLeft, nullptr)                                                                  \
  X(Node*, panelShowEatItemsRight, nullptr)                                                                 \
  X(Node*, panelEffectAddPoint, nullptr)                                                                    \
  X(Node*, panelHighScoreNow, nullptr)                                                                      \
  X(Node*, panelViewEnemy, nullptr)                                                                         \
  X(Node*, panelGameGuide, nullptr)                                                                         \
  X(Node*, panelMissions, nullptr)                                                                          \
  X(Node*, panelChallenge, nullptr)                                                                         \
  X(Node*, panelBonus, nullptr)                                                                             \
  X(Node*, panelCrackGlass, nullptr)                                                                        \
  X(Node*, panelBGEffectBonus, nullptr)                                                                     \
  X(Node*, panelTextEffectBonus, nullptr)                                                                   \
  X(Node*, panelTextEffectWinLose, nullptr)                                                                 \
  X(Node*, panelFakeCity, nullptr)                                                                          \
  /* containers, pages and pools */                                                                         \
  X(Node*, containMesItems, nullptr)                                                                        \
  X(Node*, containButtonBuy, nullptr)                                                                       \
  X(Node*, containEffectAddPoint, nullptr)                                                                  \
  X(Node*, parentResultOnline, nullptr)                                                                     \
  X(Node*, containMainGame, nullptr)                                                                        \
  X(Node*, containHeroConstruct, nullptr)                                                                   \
  X(Node*, containAchievement, nullptr)                                                                     \
  X(Node*, containShopItem, nullptr)                                                                        \
  X(Node*, containHighScore, nullptr)                                                                       \
  X(Node*, containOpenBox, nullptr)                                                                         \
  X(Node*, listResources, nullptr)                                                                          \
  X(Node*, poolTerrains, nullptr)                                                                           \
  X(Node*, poolOthers, nullptr)                                                                             \
  /* dialogs */                                                                                             \
  X(Node*, mesSaveMeBox, nullptr)                                                                           \
  X(Node*, mesNotEnoughKey, nullptr)                                                                        \
  X(Node*, bonusFirstBox, nullptr)                                                                          \
  X(Node*, resultOnlineBox, nullptr)                                                                        \
  /* icons (sprite names): power-ups in the order hoverboard, sneakers, magnet, jetpack,                    \
     multiplier, hoverbike; rewards in the order coins, keys, hoverboards, head starts,                     \
     score boosters */                                                                                      \
  X(StringList, listIconItem, {})                                                                           \
  X(StringList, listIconBonus, {})                                                                          \
  X(std::string, iconHeadStart, "")                                                                         \
  X(std::string, iconScoreBooster, "")                                                                      \
  X(std::string, iconAvatarNull, "")                                                                        \
  /* sound: the pool of one-shot sources and the clips */                                                   \
  X(std::vector<AudioSource*>, audioSource, {})                                                             \
  X(ClipRef, audioBackgrond, nullptr)                                                                       \
  X(ClipRef, audioRoadBonus, nullptr)                                                                       \
  X(ClipRef, audioButton, nullptr)                                                                          \
  X(ClipRef, audioTapPlay, nullptr)                                                                         \
  X(ClipRef, audioOpenBox, nullptr)                                                                         \
  X(ClipRef, audioSwipeMove, nullptr)                                                                       \
  X(ClipRef, audioSwipeUp, nullptr)                                                                         \
  X(ClipRef, audioSwipeDown, nullptr)                                                                       \
  X(ClipRef, audioUpSkis, nullptr)                                                                          \
  X(ClipRef, audioCollider, nullptr)                                                                        \
  X(ClipRef, audioColliderDie, nullptr)                                                                     \
  X(ClipRef, audioSurprise, nullptr)                                                                        \
  X(ClipRef, audioShowMessage, nullptr)                                                                     \
  X(ClipRef, audioRocket, nullptr)                                                                          \
  X(ClipRef, audioCable, nullptr)                                                                           \
  X(ClipRef, audioTrapoline, nullptr)                                                                       \
  X(ClipRef, audioBrokenGlass, nullptr)                                                                     \
  X(ClipRef, audioParReborn, nullptr)                                                                       \
  X(ClipRef, audioParColSkis, nullptr)                                                                      \
  X(ClipRef, audioBonusText, nullptr)                                                                       \
  X(ClipRef, audioEatBonusBox, nullptr)                                                                     \
  X(ClipRef, audioPoStart, nullptr)                                                                         \
  X(ClipRef, audioPoNear, nullptr)                                                                          \
  X(ClipRef, audioPoFar, nullptr)                                                                           \
  /* particle effects */                                                                                    \
  X(ParticleSystem*, parReborn, nullptr)                                                                    \
  X(ParticleSystem*, parSkisCollider, nullptr)                                                              \
  X(ParticleSystem*, parSpeedFly, nullptr)

#define DASHRA_DECLARE_FIELD(type, name, value) static inline type name = value;
  DASHRA_MODULES_FIELDS(DASHRA_DECLARE_FIELD)
#undef DASHRA_DECLARE_FIELD

  // Constants of the run.
  static constexpr float speedSlowCollider = 0;  // factor set by a side bump
  static constexpr float speedAddUseRocket = 2.0f;
  static constexpr float moreSpeedAni = 0, maxSpeedAni = 1.75f;
  static constexpr int timeFarEnemy = 5;  // seconds after which the chaser falls back one step

  // ---------------------------------------------------------------- tuning (never changed)
  static constexpr Vector2 timeUseSkis{10, 12};  // seconds at level 0
  static constexpr Vector2 timeUsePower{5, 10}, timeUseMagnet{5, 10}, timeUseRocket{5, 10},
      timeUseXPoint{5, 10}, timeUseCable{5, 10};
  static constexpr float timeAddPerLevel = 3.0f;
  static constexpr int maxLevelItem = 10;
  static constexpr int maxHoverboard = 9999, maxHeadstart = 10, maxScorebooster = 7;
  // The first social login's gift, which the stock caps do not hold back; a stock may therefore
  // hold up to its cap plus the gift, and the profile keeps that much.
  static constexpr int loginGiftCoins = 5000, loginGiftKeys = 10, loginGiftHoverboards = 25, loginGiftHeadStarts = 5;
  static constexpr const char* loginGiftHero = "002";  // the character that comes with it
  static constexpr int maxStoredHoverboards = maxHoverboard + loginGiftHoverboards,
                       maxStoredHeadStarts = maxHeadstart + loginGiftHeadStarts;
  static constexpr float rangeReborn = 100;  // times speedGame
  static constexpr float rangeRunObj = 100, rangeShowCoin = 50, rangeTakeOff = 30, rangeHireBack = 10;
  static constexpr float timeShowChest = 1.5f;
  static constexpr float maxPitchCoin = 0.95f, minPitchCoin = 0.75f, numChangePith = 0.04f;
  static constexpr int timeShowInterstitial = 4;
  static inline const std::string codeSkisReward = "002", codeHeroReward = "002";
  // The score server's addresses: its base address (a setting) followed by each exchange's path,
  // set once at start-up by the program. Empty while the game runs without a server.
  static inline std::string linkPost, linkGetWorld, linkGetCountry, linkGetDataMultiplayer, linkGetMissions,
      linkGetChallenge, linkChange, linkStoreGame;
  static constexpr int coinBonusInvite = 300;
  static constexpr Vector2 numberSkisBonus{1, 3}, numberKeyBonus{1, 2};
  static constexpr Vector2 KTCScenes{480, 800};  // reference screen size in pixels
  static constexpr Color colorListLine{235 / 255.0f, 235 / 255.0f, 235 / 255.0f, 1};

  // ---------------------------------------------------------------- hub helpers (core/Modules.cpp)
  static void ResetGame();
  static int SecondsToTimePerFrame(int seconds);
  static int IntParseFast(const std::string& value);
  // Adds to a balance or stock (coins, keys, hoverboards, head starts, score boosters) and holds
  // the result to [0, cap]: an excess is lost, and a balance already at the int limit stays there.
  // A stock already above its cap (the login gift passes the caps) is never lowered by a gain.
  static void AddSaturating(int& balance, int amount, int cap = INT_MAX);
  static Vector2 GetTimeItemUse(TypeItems codeItem);
  static void PlayAudioClipFree(const ClipRef& audio, bool typeCoin);
  static void PlayAudioClipLoop(const ClipRef& audio, Node* tran);
  static Node* GetChildObject(const Node* obj, const std::string& name);
  static void SetLayer(Node* parent, const std::string& layerName, bool includeChildren);
  static Node* SetModelUseItem(Node* tran, const std::string& codeBody, const Node* itemAdd,
                               const std::string& nameItem, bool autoScale);
  static void RemoveModelUseItem(Node* tran, const std::string& nameItem);
  static Node* HideModelUseItem(Node* tran, const std::string& nameItem);
  static void SetAllRenderer(Node* tran, const std::vector<std::string>& nameStop, bool status);
  static void ShowPanelEffectAddPoint(int pointAdd, Vector3 location, Node* parent, float timeDestroy);
  static void SetAllowHoverbike(bool valueSet);
  // The guided run's hint (a text key) on its panel, in the current language.
  static void ShowGuideText(const std::string& textKey);
  static void SetPanelShowItem(TypeItems codeItem, const std::string& icon);  // hero/ModulesPowerUps.cpp
  static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     Vector3 pointShow);
  static void UpdateValueSensitivity();  // swipe thresholds from valueSensitivity (hero/SwipeInput.cpp)
  // What the hub calls in other systems (see ModulesHooks); unset hooks do nothing.
  static inline ModulesHooks hooks;

  // ---------------------------------------------------------------- missions and challenges
  // (progression/ModulesMissions.cpp)
  // Fields 2 to 5 of dataMissionsUse into indexItemMissions, totalItemMissions, indexBonusMissions
  // and totalBonusMissions; ResetMissions also sets runItemMissions to 0 (in memory only).
  static void setValueMissions();
  static void ResetMissions();
  // Stores runItemMissions and shows the mission's picture and "run/total" on panelMissions.
  static void UpdateValueMissions();
  // The hero collected a mission token: counted; the mission completes when the count reaches
  // the required one exactly (its reward paid, panelMissions hidden), else the panel shows it.
  static void CollectMissions();
  // The word of dataChallengeUse into listTextRequire, field 3 into indexBonusChallenge and a new
  // draw a <= totalBonusChallenge < b from field 4; ResetChallenge also empties listTextColect
  // (in memory only). Nothing when no challenge is in use.
  static void setValueChallenge();
  static void ResetChallenge();
  // Stores listTextColect and rebuilds panelChallenge's row of letters, collected ones in yellow.
  static void UpdateValueChallenge();
  // The hero collected a challenge letter placed when indexText letters were collected: appended
  // only when that is still the number collected; the challenge completes with its last letter.
  static void CollectChallenge(const std::string& valueText, int indexText);

  // ---------------------------------------------------------------- run flow (core/ModulesRunFlow.cpp)
  // Continues the run for 2^timeSaveMe keys; false (nothing changed) when the keys do not suffice.
  static bool HandleReborn();
  static void RebornGame();
  static void HandleGameOver();
  static void CheckShowAds();
  // The end of a run, at its game over or left before it (the pause box's Home, the race result's
  // OK): the advert rhythm, the track's resume point, the run's coins and the best score kept.
  // True when the run beat the best score.
  static bool SettleRunLeft();
  static void ShowBonusFirst();
  static void ShowMessageBonusRoad(int typeMessage);
  static void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus);
  // Keys the next continue costs: 2^timeSaveMe, held at the largest int (no run ever gets there).
  static int CostSaveMe();

  // ---------------------------------------------------------------- profile (progression/ModulesProfile.cpp)
  static void LoadDataSave();
  static void SaveScore();
  static void SaveCoin();
  static void SaveKey();
  static void SaveSkis();
  static void SaveHeadStart();
  static void SaveScoreBooster();
  static void SaveBodyHero();
  static void SaveSkisHero();
  static void SaveLevelRocket();
  static void SaveLevelPower();
  static void SaveLevelMagnet();
  static void SaveLevelXPoint();
  static void SaveLevelCable();
  static void SaveLevelSkis();
  static void SaveListHeroUnlock();
  static void SaveListSkisUnlock();
  static void SaveBonusFacebook();
  static void SaveCheckLanguage();
  static void SaveSettingValue();
  static void SaveRateGame();
  static void SaveCheckInviteFB();
  static void SaveGameGuide();
  static void SaveBonusWinFirst();
  static void SaveNetworkNamePlay();
  static void SaveNetworkNameRoom();
  static void SaveDataMissions();
  static void SaveDataMissionsOld();
  static void SaveDataChallenge();
  static void SaveDataChallengeOld();
  static void SaveDataMissionValueCurrent();
  static void SaveDataTextCollectChallenge();
  static void SaveIndexTypeTerrain();
  static void SaveIndexRunTerrain();
  static void SavePointRunTerrain();
  static void SavePointHeroTerrain();
  static void SaveCodeRunTerrain();
  static void UpdateIndexRunTerrain();  // takes the track's resume point and saves it (world/)
  static void SaveNewDateTime(const std::string& firstSave);
  static LocalDateTime LoadOldDateTime(const std::string& firstSave);

  // ---------------------------------------------------------------- rewards (progression/ModulesRewards.cpp)
  // Pays the rewarded video named by itemBonusViewAds: 1 or 2 hoverboards (capped at
  // maxHoverboard), or 1 key.
  static void RewardKeysSkis();
  // The player owns the character given for sharing.
  static bool CheckReceivedFB();
  // The answers of the share and invitation dialogs (a JSON text; "" or an error pays nothing).
  static void RewardShareFB(const std::string& result);
  static void RewardInviteFB(const std::string& result);
  // The one-time reward of the first social login (bonusFacebook "No" -> "Yes").
  static void RewardLoginFB();
  // Shares the text through the social network; the answer goes to RewardShareFB. onRefused: the
  // player is not logged in and the login failed.
  static void ClickShareFB(const std::string& text, const std::function<void()>& onRefused);

  // Every changing field back to its start-up default (tests run many games in one process).
  static void ResetToDefaults();
};

}  // namespace dashra
