// A player whose system speaks another language opens the boxes of the menu and of a run through
// their buttons and goes on to the pages after the run and the shop: no label shown is left
// reading the English text of a key that the language translates.

#include <gtest/gtest.h>

#include "core/Modules.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "screens/AllLanguages.hpp"
#include "support/GameHarness.hpp"
#include "support/LocaleScope.hpp"

namespace dashra {
namespace {

// The shown labels of a box that read a key's English text where the language has another.
std::vector<std::string> EnglishLabels(const Node* box, int language) {
  std::vector<std::string> left;
  for (const Text* label : box->GetComponentsInChildren<Text>()) {
    if (!label->GetNode().ActiveInHierarchy() || label->text.empty()) continue;
    for (const std::string& key : AllLanguages::Keys())
      if (AllLanguages::Get(key, 0) == label->text && AllLanguages::Get(key, language) != label->text) {
        left.push_back(label->GetNode().Path() + " reads '" + label->text + "' (" + key + ")");
        break;
      }
  }
  return left;
}

struct Locale {
  const char* lang;
  int language;
};

class BoxLanguageTest : public ::testing::TestWithParam<Locale> {};

TEST_P(BoxLanguageTest, TheBoxesAndPagesOfAGameReadThePlayersLanguage) {
  testing::LocaleScope locale(GetParam().lang);
  GameHarness game;
  game.Launch();
  ASSERT_EQ(Modules::indexLanguage, GetParam().language);
  for (const char* opener :
       {"ButtonSetting", "ButtonSkisMenu", "ButtonKeyMenu", "ButtonMissions", "ButtonChallenge",
        "ButtonOnline", "ButtonShareFacebook", "ButtonInviteFacebook"}) {
    game.Tap(opener);
    game.Seconds(0.4);
    for (const char* name : {"mesSetting", "getSkisBox", "getKeysBox", "missionsBox", "challengeBox",
                             "findOpponentsBox", "shareFBBox", "inviteFBBox"})
      if (Node* box = game.Find(name); GameHarness::Shown(box)) {
        EXPECT_EQ(EnglishLabels(box, GetParam().language), std::vector<std::string>{}) << opener;
      }
    game.Key(KeyCode::escape);
    game.Seconds(0.4);
  }
  game.StartRun();
  game.Seconds(1);
  game.Tap(game.Find("containUIPlay")->Find("ButtonPauseGame"));
  game.Seconds(0.4);
  Node* pause = game.Find("mesPauseGame");
  ASSERT_TRUE(GameHarness::Shown(pause));
  EXPECT_EQ(EnglishLabels(pause, GetParam().language), std::vector<std::string>{});
  game.Tap(pause->Find("ButtonClose"));
  ASSERT_TRUE(game.RunUntil([] { return Time::timeScale == 1; }, 5));
  game.RunIntoACrash();
  game.WaitForContinueBox();
  EXPECT_EQ(EnglishLabels(game.Find("mesSaveMeBox"), GetParam().language), std::vector<std::string>{});
  // The first game's bonus, the pages after the run, and the shop reached from them.
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  Node* bonus = game.Find("bonusFirstBox");
  ASSERT_TRUE(game.RunUntil([&] { return GameHarness::Shown(bonus); }, 5));
  game.Seconds(0.4);
  EXPECT_EQ(EnglishLabels(bonus, GetParam().language), std::vector<std::string>{});
  game.Tap(bonus->Find("ButtonCloseBox"));
  ASSERT_TRUE(game.RunUntil([&] { return game.AfterRunScreen() != nullptr; }, 5));
  game.WaitForAdvert();
  EXPECT_EQ(EnglishLabels(game.AfterRunScreen(), GetParam().language), std::vector<std::string>{});
  Node* results = game.Results();
  ASSERT_NE(results, nullptr);
  game.Seconds(0.5);
  EXPECT_EQ(EnglishLabels(results, GetParam().language), std::vector<std::string>{});
  game.Tap(results->Find("ButtonShop"));
  game.Seconds(0.5);
  EXPECT_EQ(EnglishLabels(Modules::containShopItem, GetParam().language), std::vector<std::string>{});
  game.Tap(Modules::containShopItem->Find("ButtonUpgrades"));
  game.Seconds(0.5);
  EXPECT_EQ(EnglishLabels(Modules::containShopItem, GetParam().language), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, BoxLanguageTest,
                         ::testing::Values(Locale{"ru_RU.UTF-8", 1}, Locale{"ja_JP.UTF-8", 7},
                                           Locale{"ar_EG.UTF-8", 6}),
                         [](const auto& info) { return AllLanguages::listLangShort[info.param.language]; });

}  // namespace
}  // namespace dashra
