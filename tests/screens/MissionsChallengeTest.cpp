// The day's mission and challenge in the real game, from a real score server on a loopback port:
// offered in their boxes, taken, counted as the hero collects tokens and letters on the track, and
// paid for. Answers the game cannot use (the real server refuses to serve them, so a stand-in
// answers them) leave the box without content and the record in use as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "core/MessageBox.hpp"
#include "core/GameServices.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Scheduler.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/AchievementService.hpp"
#include "progression/Achievements.hpp"
#include "progression/DailyRecords.hpp"
#include "progression/SaveLoadData.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/ChallengeController.hpp"
#include "screens/MissionsController.hpp"
#include "support/DailyRecordsGame.hpp"

namespace dashra {
namespace {

constexpr const char* kToday = "2026-12-23";  // the harness's clock
// Free texts of the profile's alphabet (no spaces), so that the records survive a restart.
constexpr const char* kMission = "m1;Collect-gems;2;12;0;150";
constexpr const char* kChallenge = "c1;Spell-RUN;RUN;1;10,20";
constexpr double kBoxAnimation = 0.5;

const Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
const Color kDarkBlue{0, 40 / 255.0f, 70 / 255.0f, 1};

std::string Label(Node* box, const std::string& name) {
  Node* n = box ? box->Find(name) : nullptr;
  Text* text = n ? n->GetComponent<Text>() : nullptr;
  return text ? text->text : "(no label " + name + ")";
}
std::string Sprite(Node* box, const std::string& name) {
  Node* n = box ? box->Find(name) : nullptr;
  Image* image = n ? n->GetComponent<Image>() : nullptr;
  return image ? image->sprite : "(no picture " + name + ")";
}

// What the player sees of a box when it opens: "no content", or the content, and the button.
std::string Look(Node* box) {
  const bool content = box->Find("parentContent")->ActiveSelf();
  const bool noContent = box->Find("textNoContent")->ActiveSelf();
  if (content == noContent) return "both or neither shown";
  return (content ? "content" : "no content") + std::string(", button ") + Label(box, "textApplyCancel");
}

int ButtonSoundsPlaying() {
  int playing = 0;
  for (AudioSource* source : Modules::audioSource)
    playing += source && source->IsPlaying() && source->clip == Modules::audioButton;
  return playing;
}

class MissionsChallengeTest : public ::testing::Test {
 protected:
  void LaunchWith(const std::string& serverSetting) {
    game.options.settings.push_back(serverSetting);
    game.Launch();
  }
  void LaunchWithServer(const std::string& mission, const std::string& challenge) {
    server.Start(game.folder, kToday, mission, challenge);
    LaunchWith(server.Setting());
  }
  void Open(const char* button, const char* box) {
    game.Tap(game.Find("containUIMenu")->Find(button));
    game.Seconds(kBoxAnimation);
    ASSERT_TRUE(MessageBox::TakesAnswers(game.Find(box))) << box << " did not open";
  }
  // Waits for the record to be taken (a fresh day takes the first one at once).
  void WaitTaken(const std::string* use, const std::string& record) {
    ASSERT_TRUE(game.RunUntil([&] { return *use == record; }, 30)) << "never taken: " << record;
  }

  GameHarness game;
  ScheduleServer server;
};

TEST_F(MissionsChallengeTest, AMissionIsOfferedCountedAndPaid) {
  LaunchWithServer(kMission, "");
  WaitTaken(&Modules::dataMissionsUse, kMission);
  Open("ButtonMissions", "missionsBox");
  Node* box = game.Find("missionsBox");
  EXPECT_EQ(Look(box), "content, button Cancel");
  EXPECT_EQ(Sprite(box, "iconRequire"), Modules::listMissions.at(2).icon);
  EXPECT_EQ(Label(box, "numRequire"), "x12");
  EXPECT_EQ(Sprite(box, "iconResult"), Modules::listIconBonus.at(0));
  EXPECT_EQ(Label(box, "numResult"), "x150");
  game.Tap(box->Find("ButtonClose"));
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(box));

  game.StartRun();
  Node* panel = Modules::panelMissions;
  ASSERT_TRUE(GameHarness::Shown(panel));
  EXPECT_EQ(Label(panel->Find("TextMissions"), "TextMissions"), "0/12");
  EXPECT_EQ(Sprite(panel, "IconMissions"), Modules::listMissions.at(2).icon);
  for (int i = 0; i < 3; ++i) TouchPickup(game, PlacePickup(TypeItems::missions));
  EXPECT_EQ(Label(panel->Find("TextMissions"), "TextMissions"), "3/12");
  EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissionValueCurrent", true), "3");

  const int coins = Modules::totalCoin;
  for (int i = 3; i < 11; ++i) TouchPickup(game, PlacePickup(TypeItems::missions));
  EXPECT_EQ(Modules::totalCoin, coins);
  EXPECT_TRUE(GameHarness::Shown(panel));
  TouchPickup(game, PlacePickup(TypeItems::missions));
  EXPECT_EQ(Modules::totalCoin, coins + 200) << "150 coins are paid as the nearest hundred";
  EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), std::to_string(coins + 200));
  EXPECT_FALSE(GameHarness::Shown(panel));
  EXPECT_TRUE(GameHarness::Shown(Modules::panelBonus));
  EXPECT_EQ(Label(Modules::panelBonus, "Amount"), "x200");
  EXPECT_EQ(Modules::dataMissionsUse, "");
  ASSERT_NE(GameServices::achievements, nullptr);
  EXPECT_EQ(GameServices::achievements->Steps(Achievements::missionsId), 1);
  EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissionsOld", true), kMission);
  // No mission in use: the tokens of the track stay hidden.
  ItemInformation* after = PlacePickup(TypeItems::missions);
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(after->GetNode().ActiveSelf());
}

TEST_F(MissionsChallengeTest, AChallengeIsCollectedLetterByLetterInOrder) {
  LaunchWithServer("", kChallenge);
  WaitTaken(&Modules::dataChallengeUse, kChallenge);
  Open("ButtonChallenge", "challengeBox");
  Node* box = game.Find("challengeBox");
  EXPECT_EQ(Look(box), "content, button Cancel");
  EXPECT_EQ(Label(box, "textValueText"), "RUN");
  game.Tap(box->Find("ButtonClose"));
  game.Seconds(kBoxAnimation);

  game.StartRun();
  Node* panel = Modules::panelChallenge;
  EXPECT_TRUE(GameHarness::Shown(panel)) << "shown as the run starts";
  game.Seconds(2.1);
  EXPECT_FALSE(GameHarness::Shown(panel)) << "hidden 2 s later";

  // The row as the player reads it: each letter and whether it is collected (yellow) or not.
  auto row = [panel] {
    std::string seen;
    for (auto& child : panel->Find("Content")->Children()) {
      if (child->IsDestroyed()) continue;
      Text* t = child->GetComponent<Text>();
      seen += t->text + (t->color == kYellow ? "+" : t->color == kDarkBlue ? "-" : "?");
    }
    return seen;
  };
  const int keys = Modules::totalKey;
  TouchPickup(game, PlacePickup(TypeItems::challenge));
  EXPECT_TRUE(GameHarness::Shown(panel));
  EXPECT_EQ(row(), "R+U-N-");
  EXPECT_EQ(SaveLoadData::LoadData("SaveDataTextChallenge", true), "R");
  game.Seconds(2.1);
  EXPECT_FALSE(GameHarness::Shown(panel)) << "hidden 2 s after a letter";

  // Two U's laid out while one letter was collected; the second comes after the first was taken.
  ItemInformation* firstU = PlacePickup(TypeItems::challenge);
  ItemInformation* secondU = PlacePickup(TypeItems::challenge);
  EXPECT_EQ(firstU->valueText, "U");
  TouchPickup(game, firstU);
  EXPECT_EQ(row(), "R+U+N-");
  EXPECT_EQ(SaveLoadData::LoadData("SaveDataTextChallenge", true), "R;U");
  TouchPickup(game, secondU);
  EXPECT_EQ(Modules::listTextColect, (StringList{"R", "U"})) << "a letter out of order counts for nothing";
  EXPECT_EQ(Modules::totalKey, keys);

  ItemInformation* n = PlacePickup(TypeItems::challenge);
  EXPECT_EQ(n->valueText, "N");
  const int drawn = Modules::totalBonusChallenge;
  EXPECT_GE(drawn, 10);
  EXPECT_LT(drawn, 20);
  TouchPickup(game, n);
  EXPECT_EQ(Modules::totalKey, keys + drawn);
  EXPECT_EQ(GameServices::achievements->Steps(Achievements::challengesId), 1);
  EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), std::to_string(keys + drawn));
  EXPECT_FALSE(GameHarness::Shown(panel));
  EXPECT_EQ(Modules::dataChallengeUse, "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveDataChallengeOld", true), kChallenge);
}

TEST_F(MissionsChallengeTest, OnTheSameDayTheMissionInProgressIsCurrentWithoutAQuery) {
  LaunchWithServer(kMission, kChallenge);
  WaitTaken(&Modules::dataMissionsUse, kMission);
  WaitTaken(&Modules::dataChallengeUse, kChallenge);
  game.Quit();
  ASSERT_EQ(server.process.Stop(), 0);  // a query now would be answered by nothing

  game.Launch();
  Open("ButtonMissions", "missionsBox");
  EXPECT_EQ(Look(game.Find("missionsBox")), "content, button Cancel");
  EXPECT_EQ(Label(game.Find("missionsBox"), "numRequire"), "x12");
  game.Tap(game.Find("missionsBox")->Find("ButtonClose"));
  game.Seconds(kBoxAnimation);
  Open("ButtonChallenge", "challengeBox");
  EXPECT_EQ(Look(game.Find("challengeBox")), "content, button Cancel");
  EXPECT_EQ(Label(game.Find("challengeBox"), "textValueText"), "RUN");
  EXPECT_EQ(Modules::listTextRequire, (StringList{"R", "U", "N"}));
  EXPECT_EQ(Modules::totalItemMissions, 12);
}

TEST_F(MissionsChallengeTest, CancelInAnotherLanguagesTextStillAbandonsTheMission) {
  LaunchWithServer(kMission, "");
  WaitTaken(&Modules::dataMissionsUse, kMission);
  Open("ButtonMissions", "missionsBox");
  Node* box = game.Find("missionsBox");
  // The button still reads as it did in German while the game has gone on in English.
  box->Find("textApplyCancel")->GetComponent<Text>()->text = AllLanguages::Get("menuCancel", 3);
  ASSERT_NE(AllLanguages::Get("menuCancel", 3), AllLanguages::Get("menuCancel", 0));
  Modules::dataMissionsNew = "";  // to see the fresh query's offer arrive
  game.Tap(box->Find("imageButApplyCancel"));
  EXPECT_EQ(Modules::dataMissionsUse, "");
  EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), "");
  EXPECT_EQ(Label(box, "textApplyCancel"), "Apply");
  // The fresh query offers the day's mission again, not taken until the player applies.
  ASSERT_TRUE(game.RunUntil([] { return Modules::dataMissionsNew == kMission; }, 30));
  EXPECT_EQ(Look(box), "content, button Apply");
  EXPECT_EQ(Modules::dataMissionsUse, "");
  game.Tap(box->Find("imageButApplyCancel"));
  EXPECT_EQ(Modules::dataMissionsUse, kMission);
  EXPECT_EQ(Look(box), "content, button Cancel");
}

// ------------------------------------------------------------------ answers from a stand-in

class StandInAnswersTest : public MissionsChallengeTest {
 protected:
  // Sets the answers, returns to the menu (a refresh asks again on a fresh day) and waits until
  // both boxes have their answer.
  void Refresh(const std::string& mission, const std::string& challenge) {
    standIn.Answer(mission, challenge);
    game.Tap(game.Find("containUIMenu")->Find("ButtonShop"));
    game.Tap(Modules::containShopItem->Find("ButtonGoHome"));
    Scheduler& scheduler = Scene::Current()->GetScheduler();
    const Component* boxes[] = {PageMainGame::Instance->missionsController,
                                PageMainGame::Instance->challengeController};
    ASSERT_TRUE(game.RunUntil(
        [&] { return !scheduler.RoutineCount(boxes[0]) && !scheduler.RoutineCount(boxes[1]); }, 30))
        << "no answer";
  }
  RecordStandIn standIn;
};

TEST_F(StandInAnswersTest, TheQueriesSendTheTableAndTheDateWithoutLeadingZeros) {
  game.options.clock = "2018-01-09T10:00:00";
  LaunchWith(standIn.Setting());
  ASSERT_TRUE(game.RunUntil([&] { return standIn.Forms().size() >= 2; }, 30));
  std::map<std::string, std::string> tableOf, dateOf;
  for (const RecordStandIn::Form& form : standIn.Forms()) {
    tableOf[form.path] = form.table;
    dateOf[form.path] = form.date;
  }
  const std::string missions(ScoreProtocol::pathMissions), challenge(ScoreProtocol::pathChallenge);
  EXPECT_EQ(tableOf[missions], "missionsirun");
  EXPECT_EQ(tableOf[challenge], "challengeirun");
  EXPECT_EQ(dateOf[missions], "2018-1-9");
  EXPECT_EQ(dateOf[challenge], "2018-1-9");
}

TEST_F(StandInAnswersTest, AnswersTheGameCannotUseLeaveTheBoxEmptyAndTheRecordInUse) {
  LaunchWith(standIn.Setting());
  Refresh(kMission, kChallenge);
  ASSERT_EQ(Modules::dataMissionsUse, kMission);
  ASSERT_EQ(Modules::dataChallengeUse, kChallenge);
  struct Case {
    const char* what;
    const char* mission;
    const char* challenge;
  };
  const Case cases[] = {
      {"five and four fields", "m;x;2;12;0", "c;x;RUN;1"},
      {"seven and six fields", "m;x;2;12;0;150;9", "c;x;RUN;1;10,20;9"},
      {"nothing for the day", "null", "null"},
      {"an empty answer", "", ""},
      {"an item outside the catalogue, an empty word", "m;x;5;12;0;150", "c;x;;1;10,20"},
      {"a reward kind outside 0..4", "m;x;2;12;5;150", "c;x;RUN;5;10,20"},
      {"an amount with a sign, a range upside down", "m;x;2;12;1;-5", "c;x;RUN;1;20,10"},
      {"numbers with letters, a range without a comma", "m;x;2;1a;0;150", "c;x;RUN;1;10"},
  };
  for (const Case& c : cases) {
    Refresh(c.mission, c.challenge);
    for (const char* box : {"missionsBox", "challengeBox"})
      EXPECT_EQ(Look(game.Find(box)), "no content, button Apply") << c.what << ": " << box;
    EXPECT_EQ(Modules::dataMissionsUse, kMission) << c.what;
    EXPECT_EQ(Modules::dataChallengeUse, kChallenge) << c.what;
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), kMission) << c.what;
  }
}

TEST_F(StandInAnswersTest, ApplyWithoutContentClosesTheBoxWithTwoButtonSounds) {
  LaunchWith(standIn.Setting());
  Refresh("null", "null");
  for (const char* button : {"ButtonMissions", "ButtonChallenge"}) {
    const char* name = button == std::string("ButtonMissions") ? "missionsBox" : "challengeBox";
    Open(button, name);
    Node* box = game.Find(name);
    ASSERT_EQ(Look(box), "no content, button Apply");
    game.Seconds(1.0);  // the sound of the menu button is over
    ASSERT_EQ(ButtonSoundsPlaying(), 0);
    game.Tap(box->Find("imageButApplyCancel"));
    EXPECT_EQ(ButtonSoundsPlaying(), 2) << name;
    game.Seconds(kBoxAnimation);
    EXPECT_FALSE(GameHarness::Shown(box)) << name;
    EXPECT_EQ(Modules::dataMissionsUse, "");
  }
}

}  // namespace
}  // namespace dashra

namespace dashra {
namespace {

// Every record of the schedule the game ships with (the one `make play` serves) names only items
// and letters the game has, and can be kept in the profile: its characters are all of the
// profile cipher's alphabet, or a restart would lose the mission in progress.
TEST(ShippedScheduleTest, NamesOnlyWhatTheGameHasAndSurvivesARestart) {
  GameHarness game;
  game.Launch();
  std::ifstream file(testing::ScoreServerProcess::ShippedSchedule());
  const nlohmann::json schedule = nlohmann::json::parse(file);
  EXPECT_EQ(schedule["missionItemKinds"].get<size_t>(), Modules::listMissions.size());
  auto hasModel = [](const std::string& letter) {
    for (const ListChallengeClass& entry : Modules::listChallenge)
      if (entry.value == letter) return entry.model != nullptr;
    return false;
  };
  for (const std::string& letter : DailyRecords::Letters(schedule["letters"].get<std::string>()))
    EXPECT_TRUE(hasModel(letter)) << letter;
  auto records = [&](const char* kind) {
    std::vector<std::string> out = schedule[kind]["rotation"].get<std::vector<std::string>>();
    for (auto& [date, record] : schedule[kind]["dates"].items()) out.push_back(record.get<std::string>());
    return out;
  };
  auto storable = [](const std::string& record) {
    return std::all_of(record.begin(), record.end(),
                       [](char c) { return SaveLoadData::IndexInAlphabet(c) >= 0; });
  };
  for (const std::string& record : records("missions")) {
    EXPECT_TRUE(DailyRecords::MissionUsable(record)) << record;
    EXPECT_TRUE(storable(record)) << record;
  }
  for (const std::string& record : records("challenges")) {
    EXPECT_TRUE(DailyRecords::ChallengeUsable(record)) << record;
    EXPECT_TRUE(storable(record)) << record;
    for (const std::string& letter : DailyRecords::Letters(DailyRecords::Fields(record).at(2)))
      EXPECT_TRUE(hasModel(letter)) << record;
  }
}

}  // namespace
}  // namespace dashra
