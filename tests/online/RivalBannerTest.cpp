// The rivals of the next-target banner as a run meets them: loaded at every run reset (from the
// country board through the board feed, or from friends once logged in), shown a second after
// play starts, counted down as the run scores and passed one by one, nearest first.

#include <gtest/gtest.h>

#include "online/BoardFeed.hpp"
#include "online/LoadListEnemy.hpp"
#include "platform/engine/Text.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

class FeedScope {
 public:
  explicit FeedScope(BoardFeedHooks hooks) { BoardFeed::hooks = std::move(hooks); }
  ~FeedScope() { BoardFeed::hooks = {}; }
};

std::string BannerText(const char* name) {
  Node* n = Modules::GetChildObject(Modules::panelHighScoreNow, name);
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : std::string("<none>");
}

bool BannerShown() {
  return GameHarness::Shown(Modules::panelHighScoreNow);
}

// With friends as competitors and no login, the lists stay empty, whatever the score client
// would answer: after its five further looks the banner shows the player's own best.
TEST(RivalBannerTest, WithoutCountryRivalsAndWithoutALoginTheBannerShowsTheOwnBest) {
  int friendsAsked = 0;
  FeedScope feed({.postScore = [&](std::function<void(bool)> done) { done(true); },
                  .fetchBoard =
                      [&](TypeBoard kind, std::function<void(BoardRows)> done) {
                        friendsAsked += kind == TypeBoard::friends;
                        done(std::vector<BoardRow>{{0, "Ann", "Null", "999999", ""}});
                      }});
  GameHarness game;
  game.Launch();
  Modules::countryEnemy = 0;
  Modules::SaveSettingValue();
  Modules::bonusFirst = 1;
  Modules::totalScore = 1e6f;
  ASSERT_FALSE(Modules::fbNameEnemy.empty()) << "the country rivals of the first reset";
  game.Tap("ButtonRanking");
  game.Tap(Modules::containAchievement->Find("ButtonGoHome"));  // a reset: the loader starts again
  game.StartRun();
  game.Seconds(5.5);
  EXPECT_FALSE(BannerShown()) << "still looking for rivals";
  ASSERT_TRUE(game.RunUntil(BannerShown, 1.0));
  EXPECT_EQ(friendsAsked, 0) << "friends are asked for only once logged in";
  EXPECT_TRUE(Modules::fbNameEnemy.empty());
  EXPECT_EQ(BannerText("TextHighScore"), "HIGH SCORE");
  EXPECT_EQ(Modules::totalScoreNow, Modules::totalScore);
  game.Seconds(0.1);
  EXPECT_EQ(BannerText("textHighScore"),
            std::to_string(std::llround(Modules::totalScore - Modules::scorePlayer)));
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

// The country path through the feed: the score post, then the country board; players at or
// above the best are rivals, in the board's order; one point below is not.
TEST(RivalBannerTest, CountryRivalsAreTheBoardsPlayersAtOrAboveTheBest) {
  std::vector<TypeBoard> asked;
  FeedScope feed({.postScore = [&](std::function<void(bool)> done) { done(true); },
                  .fetchBoard =
                      [&](TypeBoard kind, std::function<void(BoardRows)> done) {
                        asked.push_back(kind);
                        done(std::vector<BoardRow>{{0, "Ann", "http://a/1", "900", ""},
                                                   {1, "Bob", "Null", "500", ""},
                                                   {2, "Cy", "Null", "499", ""},
                                                   {3, "Di", "Null", "12.5", ""}});
                      }});
  GameHarness game;
  game.Launch();
  Modules::totalScore = 500;
  game.Tap("ButtonRanking");
  asked.clear();
  game.Tap(Modules::containAchievement->Find("ButtonGoHome"));  // a reset loads the rivals
  game.Seconds(0.1);
  EXPECT_EQ(asked, std::vector<TypeBoard>{TypeBoard::country});
  EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{900, 500}));
  EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"http://a/1", "Null"}));
}

}  // namespace
}  // namespace dashra
