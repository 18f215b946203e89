// The rivals of the next-target banner as a run meets them: loaded at every run reset (from the
// country board of the real score server, or from friends once logged in), shown a second after
// play starts, counted down as the run scores and passed one by one, nearest first.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "online/LoadListEnemy.hpp"
#include "platform/engine/Text.hpp"
#include "progression/ProfileValue.hpp"
#include "support/GameHarness.hpp"
#include "support/PostedScoreServer.hpp"

namespace dashra {
namespace {

// The game against the real score server, with other players posted to it.
class ServerGame {
 public:
  explicit ServerGame(const std::vector<testing::PostedScoreServer::Player>& players) {
    std::string error;
    EXPECT_TRUE(server.Start(game.folder.Path(), error)) << error;
    for (const auto& player : players) server.Post(player);
    game.options.settings = {"browserCommand=true", "scoreServerUrl=" + server.BaseUrl()};
    game.Launch();
    // The loader's post of the launch first, so that it cannot overtake a later one.
    LoadListEnemy* loader = Scene::Current()->Root().GetComponentsInChildren<LoadListEnemy>(true).front();
    for (int i = 0; i < 30000 && !loader->statusPost; ++i) {
      game.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(loader->statusPost) << "the loader's post was not kept";
    ProfileValue::Write(ProfileKeys::codeCountry, "DE");
  }
  // A run reset (the results page left for home), and frames until the rival lists are filled or
  // 3 s of real time have passed.
  bool ResetAndLoadRivals() {
    game.Tap("ButtonRanking");
    game.Tap(Modules::containAchievement->Find("ButtonGoHome"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Modules::fbNameEnemy.empty() && std::chrono::steady_clock::now() < deadline) {
      game.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !Modules::fbNameEnemy.empty();
  }

  testing::PostedScoreServer server;
  GameHarness game;
};

std::string BannerText(const char* name) {
  Node* n = Modules::GetChildObject(Modules::panelHighScoreNow, name);
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : std::string("<none>");
}

bool BannerShown() {
  return GameHarness::Shown(Modules::panelHighScoreNow);
}

// With friends as competitors and no login, the lists stay empty, though the country board has a
// rival: after its five further looks the banner shows the player's own best.
TEST(RivalBannerTest, WithoutCountryRivalsAndWithoutALoginTheBannerShowsTheOwnBest) {
  ServerGame online({{"Ann", "DE", 2000000}});
  GameHarness& game = online.game;
  Modules::bonusFirst = 1;
  Modules::totalScore = 1e6f;
  ASSERT_TRUE(online.ResetAndLoadRivals()) << "the country rivals, while the setting is on";
  Modules::countryEnemy = 0;
  Modules::SaveSettingValue();
  EXPECT_FALSE(online.ResetAndLoadRivals()) << "friends are rivals only once logged in";
  game.StartRun();
  game.Seconds(5.5);
  EXPECT_FALSE(BannerShown()) << "still looking for rivals";
  ASSERT_TRUE(game.RunUntil(BannerShown, 1.0));
  EXPECT_TRUE(Modules::fbNameEnemy.empty());
  EXPECT_EQ(BannerText("TextHighScore"), "HIGH SCORE");
  EXPECT_EQ(Modules::totalScoreNow, Modules::totalScore);
  game.Seconds(0.1);
  EXPECT_EQ(BannerText("textHighScore"),
            std::to_string(std::llround(Modules::totalScore - Modules::scorePlayer)));
}

// The guided first run counts no score, but the banner that comes up a second into it still reads
// the distance to the best (all of it), not a number left over from the layout or an earlier run.
TEST(RivalBannerTest, InTheGuidedFirstRunTheBannerReadsTheWholeBest) {
  GameHarness game;
  game.Launch();
  ASSERT_EQ(Modules::gameGuide, "YES");
  game.Tap("ButtonPlay");
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10));
  ASSERT_TRUE(game.RunUntil(BannerShown, 7.0));
  game.Seconds(0.1);
  EXPECT_EQ(Modules::scorePlayer, 0);
  EXPECT_EQ(BannerText("textHighScore"), std::to_string(std::llround(Modules::totalScore)));
}

// Rivals fed straight into the lists (highest first): the nearest is shown; a rival exactly at
// the best score is passed the moment the run reaches it, and the next one takes its place.
TEST(RivalBannerTest, ARivalAtExactlyTheBestIsPassedAsTheRunReachesIt) {
  GameHarness game;
  game.Launch();
  Modules::bonusFirst = 1;
  Modules::totalScore = 30;
  game.StartRun();
  Modules::fbNameEnemy = {"zed", "amy"};
  Modules::fbHighScore = {60, 30};
  Modules::fbAvatarEnemy = {"Null", "Null"};
  ASSERT_TRUE(game.RunUntil(BannerShown, 1.5));
  EXPECT_EQ(BannerText("TextHighScore"), "AMY");
  EXPECT_EQ(Modules::totalScoreNow, 30);
  ASSERT_LT(Modules::scorePlayer, 30) << "the run went past the rival before the banner";
  ASSERT_TRUE(game.RunUntil([] { return Modules::scorePlayer >= 30; }, 60)) << "the run never got there";
  EXPECT_EQ(Modules::fbNameEnemy, std::vector<std::string>{"zed"});
  EXPECT_EQ(BannerText("TextHighScore"), "ZED");
  EXPECT_EQ(Modules::totalScoreNow, 60);
  Node* passing = Modules::GetChildObject(
      Modules::mainCharacter->GetScene().Root().Find("containEffectAvatar"), "TextHighScore");
  ASSERT_NE(passing, nullptr) << "no passing effect";
  EXPECT_EQ(passing->GetComponent<Text>()->text, "AMY");
}

// The country path: the loader's score post, then the country board; players at or above the
// best are rivals, in the board's order; one point below is not, nor a player of another country.
// The player's own post is on the board at the best score, yet the player is nobody's rival:
// without a social picture the row that carries what the post sent, with one the row of the
// player's picture address (made from the social id), whatever name it shows.
TEST(RivalBannerTest, CountryRivalsAreTheBoardsPlayersAtOrAboveTheBestButNeverThePlayer) {
  ServerGame online({{"Ann", "DE", 900, "http://pictures.example/ann.png"},
                     {"Bob", "DE", 500},
                     {"Cy", "DE", 499},
                     {"Di", "FR", 5000}});
  Modules::totalScore = 500;
  ASSERT_TRUE(online.ResetAndLoadRivals());
  EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{900, 500}));
  EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"http://pictures.example/ann.png", "Null"}));
  // Logged in as Ann (her picture address, made from her social id): the loader's post puts the
  // player's row under her picture, and every row of that picture is the player's own.
  Modules::fbLinkAvatar = "http://pictures.example/ann.png";
  Modules::fbName = "Ann";
  Modules::totalScore = 400;
  ASSERT_TRUE(online.ResetAndLoadRivals());
  EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"Bob", "Cy"}));
}

}  // namespace
}  // namespace dashra
