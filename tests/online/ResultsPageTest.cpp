// The results page and the new-best page as a player meets them, in the whole game: the run's
// figures and the double-coins video (paid once, and only while the page is still up), the page
// opened from the menu, the social gift offered on the first four openings, the boards on their
// loading indicators while nothing answers and filled from the score server's answers once the
// page's post is accepted, and the new best leading through the mystery boxes to the results.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalAnswerServer.hpp"
#include "online/PageAchievement.hpp"
#include "online/PageHighScore.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "support/GameHarness.hpp"
#include "support/TestPictures.hpp"

namespace dashra {
namespace {

Node* In(Node* screen, const std::string& name) {
  return screen ? screen->Find(name) : nullptr;
}

std::string TextOf(Node* screen, const std::string& name) {
  Node* n = In(screen, name);
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : "<no " + name + ">";
}

bool Shown(Node* screen, const std::string& name) {
  return GameHarness::Shown(In(screen, name));
}

Node* Results() {
  return Modules::containAchievement;
}

std::string Stored(GameHarness& game, const std::string& key) {
  auto store = SqlitePreferencesStore::Open(game.folder.Path() + "/data/dashra/player/prefs.sqlite");
  return store ? store->GetString(key).value_or("<missing>") : "<no store>";
}

// A run that crashes and is given up, without a new best: the results open (after the advert).
void RunToTheResults(GameHarness& game, int extraCoins = 0) {
  Modules::bonusFirst = 1;     // not the first game: no first-game bonus box
  Modules::totalScore = 1e9f;  // no new best
  game.StartRun();
  Modules::coinPlayer += extraCoins;
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  ASSERT_TRUE(game.RunUntil([] { return GameHarness::Shown(Results()); }, 10)) << "no results after the run";
  game.WaitForAdvert();
}

// The figure of a counting-up label once it has settled.
std::string Settled(GameHarness& game, const std::string& name) {
  game.Seconds(0.5);
  return TextOf(Results(), name);
}

// The double-coins video pays the run's coins once while the page is up; a video that ends after
// the player went home pays nothing.
TEST(ResultsPageTest, DoubleCoinsPaysTheRunsCoinsOnceAndOnlyWhileThePageIsUp) {
  for (bool leaveFirst : {false, true}) {
    SCOPED_TRACE(leaveFirst ? "left before the video ended" : "stayed on the page");
    GameHarness game;
    game.Launch();
    RunToTheResults(game, 40);  // a run with coins to double
    const int runCoins = Modules::coinPlayer;
    const int before = Modules::totalCoin;
    ASSERT_GT(runCoins, 0);
    EXPECT_EQ(Settled(game, "textCoinRun"), std::to_string(runCoins));
    EXPECT_EQ(TextOf(Results(), "textCoin"), std::to_string(before));
    Button* offer = In(Results(), "ButtonDoubleCoin")->GetComponent<Button>();
    ASSERT_TRUE(offer->interactable);
    game.Tap(In(Results(), "ButtonDoubleCoin"));
    if (leaveFirst) game.Tap(In(Results(), "ButtonGoHome"));
    game.Seconds(1.5);  // the video loads and starts
    ASSERT_TRUE(GameHarness::Shown(game.Find("AdvertPanel"))) << "no video";
    game.WaitForAdvert();
    game.Seconds(1);
    if (leaveFirst) {
      EXPECT_EQ(Modules::totalCoin, before);
      EXPECT_EQ(Stored(game, "SaveCoin"), std::to_string(before));
      continue;
    }
    EXPECT_EQ(Modules::totalCoin, before + runCoins);
    EXPECT_EQ(TextOf(Results(), "textCoin"), std::to_string(before + runCoins));
    EXPECT_EQ(Settled(game, "textCoinRun"), std::to_string(2 * runCoins));
    EXPECT_EQ(Stored(game, "SaveCoin"), std::to_string(before + runCoins))
        << "the coins paid are kept at once";
    EXPECT_FALSE(offer->interactable) << "the offer is spent";
    // Nothing pays a second time: not the same video, not a press on the spent button.
    game.Tap(In(Results(), "ButtonDoubleCoin"));
    game.Seconds(6);
    EXPECT_EQ(Modules::totalCoin, before + runCoins);
  }
}

TEST(ResultsPageTest, OpenedFromTheMenuItShowsTheBestScoreAndTheCoinsHeldWithTheOfferGreyed) {
  GameHarness game;
  game.Launch();
  Modules::totalScore = 4321;
  Modules::totalCoin = 777;
  game.Tap("ButtonRanking");
  ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Results()});
  EXPECT_EQ(Settled(game, "textScore"), "4321");
  EXPECT_EQ(TextOf(Results(), "textCoinRun"), "777");
  Button* offer = In(Results(), "ButtonDoubleCoin")->GetComponent<Button>();
  EXPECT_FALSE(offer->interactable);
  Image* face = In(Results(), "ButtonDoubleCoin")->GetComponent<Image>();
  game.Seconds(1.2);  // no blink either
  EXPECT_EQ(face->color, Color::White());
  // The character stands on the page, turned to face the camera.
  Node* stand = In(Results(), "pointShowHero");
  ASSERT_EQ(stand->ChildCount(), 1u) << "one character on the page";
  EXPECT_NEAR(std::abs(stand->Child(0)->EulerAngles().y), 180, 0.5);
  // The back key leaves as Home does.
  game.Key(KeyCode::escape);
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containMainGame});
}

TEST(ResultsPageTest, TheGiftPanelShowsOnTheFirstFourOpeningsWithoutALoginAndNeverAfter) {
  GameHarness game;
  game.Launch();
  std::vector<bool> shown;
  for (int opening = 0; opening < 6; ++opening) {
    game.Tap("ButtonRanking");
    shown.push_back(Shown(Results(), "panelGift"));
    game.Tap(In(Results(), "ButtonGoHome"));
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(Stored(game, "fbGift"), "6") << "the counter keeps counting";
  // And so after the game is started again.
  game.Quit();
  game.Launch();
  game.Tap("ButtonRanking");
  EXPECT_FALSE(Shown(Results(), "panelGift"));
}

TEST(ResultsPageTest, WithoutAnAnswerEveryServerBoardStaysOnItsLoadingIndicator) {
  GameHarness game;
  game.Launch();
  game.Tap("ButtonRanking");
  game.Seconds(3);
  for (const char* loading : {"loadingTopCountry", "loadingTopWorld", "loadingTopMultiplayer"}) {
    SCOPED_TRACE(loading);
    EXPECT_TRUE(In(Results(), loading)->ActiveSelf());
    EXPECT_EQ(TextOf(Results(), loading).rfind("Loading", 0), 0u) << TextOf(Results(), loading);
  }
  EXPECT_TRUE(In(Results(), "panelLoginFacebook")->ActiveSelf()) << "not logged in: the login panel";
  EXPECT_FALSE(In(Results(), "loadingTopFacebook")->ActiveSelf());
  // The tabs: exactly one board's parent is shown at a time.
  const std::pair<const char*, const char*> tabs[] = {{"ButtonTopFacebook", "parentTopFacebook"},
                                                      {"ButtonTopWorld", "parentTopWorld"},
                                                      {"ButtonTopMultiplayer", "parentTopMultiplayer"},
                                                      {"ButtonTopCountry", "parentTopCountry"}};
  for (auto [button, parent] : tabs) {
    game.Tap(In(Results(), button));
    int shownParents = 0;
    for (auto [b, p] : tabs) shownParents += Shown(Results(), p);
    EXPECT_EQ(shownParents, 1) << button;
    EXPECT_TRUE(Shown(Results(), parent)) << button;
  }
}

// The board answers become the boards: ranks from the answer's lines (a blank line leaves a
// gap), every other line striped, pictures and flags in their own rows, the indicator gone. The
// boards wait for the score post to be accepted.
TEST(ResultsPageTest, TheAnswersBecomeTheBoardsOnceThePostIsAccepted) {
  namespace P = ScoreProtocol;
  testing::LocalAnswerServer server;
  const std::string post(P::pathPostScore), world(P::pathWorldBoard), country(P::pathCountryBoard),
      race(P::pathRaceBoard);
  server.Hold(post);
  server.Set(race, {200, std::string(P::answerNothing)});
  const std::string png = testing::FacePng(8, {200, 40, 40, 255});
  for (const char* picture : {"/a/1.png", "/a/3.png", "/f/US.png", "/f/FR.png", "/f/DE.png"})
    server.Set(picture, {200, png, "image/png"});
  const std::string at = server.BaseUrl();
  server.Set(world, {200, "Ann;" + at + "/a/1.png;900;" + at + "/f/US.png\nBob;Null;800;" + at +
                              "/f/FR.png\n\nCy;" + at + "/a/3.png;700;" + at + "/f/DE.png\n"});
  server.Set(country, {200, "Ann;" + at + "/a/1.png;900\nBob;Null;800\n\nCy;" + at + "/a/3.png;700"});
  GameHarness game;
  game.options.settings = {"browserCommand=true", "scoreServerUrl=" + at};
  game.Launch();
  game.Tap("ButtonRanking");
  ASSERT_TRUE(server.AwaitRequests(post, 2))
      << "no post from the results page";  // the loader's and the page's
  game.Seconds(2.5);
  EXPECT_TRUE(server.Bodies(world).empty()) << "the boards were asked for before the post was accepted";
  for (int both = 0; both < 2; ++both) server.Release(post, {200, std::string(P::answerDone)});
  // Until every picture the answers carry has arrived: 2 avatars on each board, 3 flags.
  auto filled = [] {
    int pictures = 0;
    for (const char* parent : {"parentTopWorld", "parentTopCountry"}) {
      Node* board = In(Results(), parent)->Find("Board");
      for (RawImage* raw : board ? board->GetComponentsInChildren<RawImage>(true) : std::vector<RawImage*>{})
        pictures += raw->texture != nullptr;
    }
    return pictures == 2 + 2 + 3;
  };
  for (int i = 0; i < 30000 && !filled(); ++i) {
    game.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(server.Bodies(world).size(), 1u);
  EXPECT_EQ(server.Bodies(race).size(), 1u);
  for (const char* parent : {"parentTopCountry", "parentTopWorld"}) {
    SCOPED_TRACE(parent);
    Node* board = In(Results(), parent)->Find("Board");
    ASSERT_NE(board, nullptr);
    Node* content = board->Find("Content");
    ASSERT_EQ(content->ChildCount(), 3u);
    const char* names[] = {"Ann", "Bob", "Cy"};
    const char* ranks[] = {"1", "2", "4"};
    const char* scores[] = {"900", "800", "700"};
    for (size_t i = 0; i < 3; ++i) {
      Node* row = content->Child(i);
      EXPECT_EQ(TextOf(row, "Name"), names[i]);
      EXPECT_EQ(TextOf(row, "Index"), ranks[i]);
      EXPECT_EQ(TextOf(row, "Score"), scores[i]);
      EXPECT_EQ(row->GetComponent<Image>()->color, i > 0 ? Modules::colorListLine : Color::White())
          << "rows of odd lines (1 and 3) are striped";
      EXPECT_EQ(row->Find("Avatar")->GetComponent<RawImage>()->texture != nullptr, i != 1) << names[i];
    }
    EXPECT_FALSE(
        In(Results(), parent)
            ->Find(std::string(parent) == "parentTopCountry" ? "loadingTopCountry" : "loadingTopWorld")
            ->ActiveSelf());
  }
  EXPECT_EQ(In(Results(), "parentTopCountry")->Find("BGFlag"), nullptr) << "flags only on the world board";
  Node* worldRows = In(Results(), "parentTopWorld")->Find("Board")->Find("Content");
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NE(worldRows->Child(i)->Find("BGFlag")->GetComponent<RawImage>()->texture, nullptr) << i;
  EXPECT_TRUE(In(Results(), "loadingTopMultiplayer")->ActiveSelf())
      << "an unusable race answer keeps loading";
}

// A run that beat the best with three boxes picked up: the new-best page, then the boxes one by
// one, then the results. Tapping or the back key goes on alike.
TEST(ResultsPageTest, ANewBestWithThreeBoxesOpensTheBoxesThenTheResults) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey ? "back key" : "tap");
    GameHarness game;
    game.Launch();
    Modules::bonusFirst = 1;
    Modules::totalScore = 1;
    game.StartRun();
    Modules::totalMysteryBox = 3;
    game.RunIntoACrash();
    game.WaitForContinueBox();
    game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
    Node* best = Modules::containHighScore;
    ASSERT_TRUE(game.RunUntil([&] { return GameHarness::Shown(best); }, 10)) << "no new-best page";
    game.WaitForAdvert();
    EXPECT_EQ(TextOf(best, "textTitle"), "NEW HIGH SCORE");
    EXPECT_EQ(TextOf(best, "textTapContinue"), "Tap to continue");
    EXPECT_EQ(TextOf(best, "textScore"), std::to_string(std::llround(Modules::totalScore)));
    // The character runs in from the start point to the show point, 3 units a second.
    Node* hero = best->Find("MainCamera")->GetComponent<PageHighScore>()->mainCharacter;
    ASSERT_NE(hero, nullptr);
    const Vector3 show = In(best, "pointShow")->Position();
    ASSERT_TRUE(game.RunUntil([&] { return (hero->Position() - show).Length() < 0.01f; }, 5))
        << "the character never got to its place";
    if (backKey)
      game.Key(KeyCode::escape);
    else
      game.Tap(In(best, "ButtonTapScene"));
    ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containOpenBox});
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
    for (int box = 0; box < 3; ++box) {
      game.Tap(Modules::containOpenBox->Find("ButtonTapScene"));  // open
      game.Seconds(1.1);
      game.Tap(Modules::containOpenBox->Find("ButtonTapScene"));  // go on
    }
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Results()});
  }
}

TEST(ResultsPageTest, ANewBestWithoutBoxesGoesStraightToTheResults) {
  GameHarness game;
  game.Launch();
  Modules::bonusFirst = 1;
  Modules::totalScore = 1;
  game.StartRun();
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  ASSERT_TRUE(game.RunUntil([] { return GameHarness::Shown(Modules::containHighScore); }, 10));
  // Still running in: the character is on its way, no further than 3 units a second allows.
  Node* hero = Modules::containHighScore->Find("MainCamera")->GetComponent<PageHighScore>()->mainCharacter;
  ASSERT_NE(hero, nullptr);
  const Vector3 start = In(Modules::containHighScore, "pointStart")->Position();
  game.Seconds(1);
  EXPECT_NEAR((hero->Position() - start).Length(), 3.0 * (1 + 1.0 / 60), 0.1);
  game.WaitForAdvert();
  game.Tap(In(Modules::containHighScore, "ButtonTapScene"));
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Results()});
  EXPECT_EQ(Settled(game, "textScore"), std::to_string(std::llround(Modules::scorePlayer)));
}

}  // namespace
}  // namespace dashra
