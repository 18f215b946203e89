// The results page's boards in the whole game, filled by the real score client and the local
// social provider: the score post and then the world, country and race boards from the real score
// server; a world answer of 50 lines and a country answer of 3 arriving in either order, each with
// all its pictures; the friends board and the friends rivals from the provider file; and the login
// from the results page with its one-time gift.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "LocalAnswerServer.hpp"
#include "online/LoadListEnemy.hpp"
#include "online/PageAchievement.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "progression/ProfileValue.hpp"
#include "support/GameHarness.hpp"
#include "support/PostedScoreServer.hpp"
#include "support/TestPictures.hpp"

namespace dashra {
namespace {

namespace P = ScoreProtocol;
using testing::LocalAnswerServer;
using testing::PostedScoreServer;

Node* Results() {
  return Modules::containAchievement;
}

PageAchievement& Page() {
  return *Results()->Find("MainCamera")->GetComponent<PageAchievement>();
}

std::string TextOf(Node* from, const std::string& name) {
  Node* n = from ? from->Find(name) : nullptr;
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : "<no " + name + ">";
}

bool HasPicture(Node* row, const char* part) {
  Node* n = row->Find(part);
  RawImage* raw = n ? n->GetComponent<RawImage>() : nullptr;
  return raw && raw->texture && raw->texture->Valid();
}

// A board's rows as the player reads them: "rank name score", and "+picture" when the row shows
// one; nothing while the board has not been built.
std::vector<std::string> Rows(TypeBoard kind) {
  std::vector<std::string> rows;
  Node* built = Page().BoardOf(kind).built;
  Node* content = built ? built->Find("Content") : nullptr;
  for (size_t i = 0; content && i < content->ChildCount(); ++i) {
    Node* row = content->Child(i);
    rows.push_back(TextOf(row, "Index") + " " + TextOf(row, "Name") + " " + TextOf(row, "Score") +
                   (HasPicture(row, "Avatar") ? " +picture" : ""));
  }
  return rows;
}

// Rows of the board that show their picture (and, when asked, their flag).
size_t RowsWithPictures(TypeBoard kind, bool flag = false) {
  Node* built = Page().BoardOf(kind).built;
  Node* content = built ? built->Find("Content") : nullptr;
  size_t n = 0;
  for (size_t i = 0; content && i < content->ChildCount(); ++i)
    n += HasPicture(content->Child(i), flag ? "BGFlag" : "Avatar");
  return n;
}

class ResultsBoardsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pictures.Running()); }

  void UseScoreServer(const std::string& base) {
    game.options.settings = {"browserCommand=true", "scoreServerUrl=" + base};
  }
  // A picture the pictures server hands out at `path`; its address.
  std::string Picture(const std::string& path, testing::Rgba colour = {40, 90, 200, 255}) {
    pictures.Set(path, {200, testing::FacePng(64, colour), "image/png"});
    return pictures.BaseUrl() + path;
  }
  // The provider file of the local social network in the player's profile folder.
  void WriteSocialFile(const nlohmann::json& file) {
    const std::string folder = game.folder.Path() + "/data/dashra/player";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/social.json") << file.dump(2);
  }
  nlohmann::json Player(bool loggedIn, std::optional<long long> keptScore = std::nullopt) {
    nlohmann::json player = {
        {"id", "1001"}, {"firstName", "Ana"}, {"picture", Picture("/p/ana.png")}, {"accessToken", "t0k3n"}};
    if (keptScore) player["score"] = *keptScore;
    return {{"player", player},
            {"friends",
             {{{"id", "2001"}, {"name", "Bo Lind"}, {"score", 1200}, {"picture", Picture("/p/bo.png")}},
              {{"id", "2002"}, {"name", "Cy"}, {"score", 300}}}},
            {"loggedIn", loggedIn}};
  }

  // Frames until done() holds, giving the servers real time to answer (30 s at most).
  bool Await(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // The results page opened from the menu, as the ranking button opens it.
  void OpenResults() {
    Modules::bonusFirst = 1;
    game.Tap("ButtonRanking");
    ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Results()});
  }

  LocalAnswerServer pictures;  // the players' pictures
  GameHarness game;
};

// The post goes first; the three boards come from what the players posted, with the pictures and
// flags their rows carry (flags from the server itself).
TEST_F(ResultsBoardsTest, AfterThePostTheBoardsShowWhatThePlayersPostedWithTheirPicturesAndFlags) {
  PostedScoreServer server;
  std::string error;
  ASSERT_TRUE(server.Start(game.folder.Path(), error)) << error;
  server.Post({"Ann", "DE", 1500, Picture("/p/ann.png")});
  server.Post({"Bob", "FR", 2000, "Null", 2});
  server.Post({"Cy", "DE", 700, Picture("/p/cy.png", {200, 60, 60, 255})});
  UseScoreServer(server.BaseUrl());
  game.Launch();
  // The rival loader's post of the launch first, so that it cannot overtake the page's.
  ASSERT_TRUE(Await([] {
    return Scene::Current()->Root().GetComponentsInChildren<LoadListEnemy>(true).front()->statusPost;
  }));
  ProfileValue::Write(ProfileKeys::codeCountry, "DE");
  Modules::totalScore = 1000;
  OpenResults();
  ASSERT_TRUE(Await([] {
    return Rows(TypeBoard::world).size() == 4 && RowsWithPictures(TypeBoard::world) == 2 &&
           RowsWithPictures(TypeBoard::world, true) == 4 && RowsWithPictures(TypeBoard::country) == 2 &&
           !Rows(TypeBoard::race).empty();
  })) << ::testing::PrintToString(Rows(TypeBoard::world));
  EXPECT_TRUE(Page().statusPost);
  // This player's own post is on the boards too: not logged in, so without a name (the server
  // shows "No name").
  EXPECT_EQ(Rows(TypeBoard::world), (std::vector<std::string>{"1 Bob 2000", "2 Ann 1500 +picture",
                                                              "3 No name 1000", "4 Cy 700 +picture"}));
  EXPECT_EQ(Rows(TypeBoard::country),
            (std::vector<std::string>{"1 Ann 1500 +picture", "2 No name 1000", "3 Cy 700 +picture"}));
  EXPECT_EQ(Rows(TypeBoard::race), (std::vector<std::string>{"1 Bob 2"}));
  for (const char* loading : {"loadingTopWorld", "loadingTopCountry", "loadingTopMultiplayer"})
    EXPECT_FALSE(Results()->Find(loading)->ActiveSelf()) << loading;
  // Each board keeps its own pictures, by answer line.
  ASSERT_EQ(Page().BoardOf(TypeBoard::world).pictures->size(), 4u);
  EXPECT_NE((*Page().BoardOf(TypeBoard::world).pictures)[1], nullptr);
  ASSERT_EQ(Page().BoardOf(TypeBoard::country).pictures->size(), 3u);
  EXPECT_NE((*Page().BoardOf(TypeBoard::country).pictures)[2], nullptr);
}

// Two boards whose answers cross: whichever comes first, both end with every picture shown and
// kept in their own lists.
TEST_F(ResultsBoardsTest, AWorldAnswerOf50AndACountryAnswerOf3ArrivingInEitherOrderShowAllTheirPictures) {
  for (bool worldFirst : {true, false}) {
    SCOPED_TRACE(worldFirst ? "world first" : "country first");
    LocalAnswerServer scores;
    scores.Set(std::string(P::pathPostScore), {200, std::string(P::answerDone)});
    scores.Set(std::string(P::pathRaceBoard), {200, std::string(P::answerNothing)});
    const std::string world(P::pathWorldBoard), country(P::pathCountryBoard);
    scores.Hold(world);
    scores.Hold(country);
    std::string worldLines, countryLines;
    for (int i = 0; i < 50; ++i)
      worldLines += "W" + std::to_string(i) + ";" + Picture("/p/w" + std::to_string(i) + ".png") + ";" +
                    std::to_string(5000 - i) + ";" + Picture("/f/" + std::to_string(i) + ".png") + "\n";
    for (int i = 0; i < 3; ++i)
      countryLines += "C" + std::to_string(i) + ";" + Picture("/p/c" + std::to_string(i) + ".png") + ";" +
                      std::to_string(900 - i) + "\n";
    UseScoreServer(scores.BaseUrl());
    game.Launch();
    OpenResults();
    // The rival loader of the launch asks for the country board too: both get the same answer.
    ASSERT_TRUE(Await([&] { return scores.Bodies(world).size() == 1 && scores.Bodies(country).size() == 2; }))
        << "the boards were not asked for";
    auto answerWorld = [&] { scores.Release(world, {200, worldLines}); };
    auto answerCountry = [&] {
      for (int request = 0; request < 2; ++request) scores.Release(country, {200, countryLines});
    };
    worldFirst ? answerWorld() : answerCountry();
    const TypeBoard firstKind = worldFirst ? TypeBoard::world : TypeBoard::country;
    ASSERT_TRUE(Await([&] { return RowsWithPictures(firstKind) == (worldFirst ? 50u : 3u); }))
        << RowsWithPictures(firstKind) << " pictures shown, " << pictures.Requests().size()
        << " picture requests arrived";
    EXPECT_EQ(Rows(worldFirst ? TypeBoard::country : TypeBoard::world).size(), 0u) << "not answered yet";
    worldFirst ? answerCountry() : answerWorld();
    ASSERT_TRUE(Await([] {
      return RowsWithPictures(TypeBoard::world) == 50 && RowsWithPictures(TypeBoard::world, true) == 50 &&
             RowsWithPictures(TypeBoard::country) == 3;
    })) << RowsWithPictures(TypeBoard::world)
        << " world and " << RowsWithPictures(TypeBoard::country) << " country pictures";
    for (auto [kind, lines] : {std::pair{TypeBoard::world, 50u}, {TypeBoard::country, 3u}}) {
      const PictureList& list = *Page().BoardOf(kind).pictures;
      EXPECT_EQ(list.size(), lines);
      EXPECT_EQ(std::count(list.begin(), list.end(), nullptr), 0);
    }
    EXPECT_EQ(Rows(TypeBoard::country).back(), "3 C2 898 +picture");
    EXPECT_EQ(Rows(TypeBoard::world).back(), "50 W49 4951 +picture");
    game.Quit();
  }
}

// The friends board as the provider file gives it: the player and the friends by score, names up
// to the first space; the player's score on the network is the higher of the kept one and the best.
TEST_F(ResultsBoardsTest, TheFriendsBoardShowsThePlayerAndTheFriendsFromTheProviderFile) {
  struct Case {
    std::optional<long long> kept;  // the player's score the network keeps from earlier launches
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {std::nullopt, {"1 Bo 1200 +picture", "2 Ana 1000 +picture", "3 Cy 300"}},
      {5000, {"1 Ana 5000 +picture", "2 Bo 1200 +picture", "3 Cy 300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept ? "a higher score kept" : "no score kept");
    WriteSocialFile(Player(true, c.kept));
    UseScoreServer("");
    game.Launch();
    Modules::totalScore = 1000;
    OpenResults();
    // Asked once as the page opens and shown as the network answers, not at a later look.
    EXPECT_EQ(Rows(TypeBoard::friends).size(), c.rows.size());
    game.Tap(Results()->Find("ButtonTopFacebook"));
    ASSERT_TRUE(Await([&] { return Rows(TypeBoard::friends) == c.rows; }))
        << ::testing::PrintToString(Rows(TypeBoard::friends));
    EXPECT_FALSE(Results()->Find("panelLoginFacebook")->ActiveSelf());
    EXPECT_FALSE(Results()->Find("loadingTopFacebook")->ActiveSelf());
    Node* header = Results()->Find("headerTopFacebook");
    EXPECT_EQ(TextOf(header, "Name"), "Ana");
    EXPECT_EQ(TextOf(header, "Score"), "1000");
    EXPECT_TRUE(Await([&] { return HasPicture(header, "Avatar"); })) << "the player's own picture";
    ASSERT_NE(Modules::fbMyAvatar, nullptr);
    EXPECT_EQ(Modules::fbMyAvatar->width, 64);
    game.Quit();
  }
}

// With friends as the rivals: every friend at or above the best, highest first; the player, whose
// own entry is at the best score now, is nobody's rival.
TEST_F(ResultsBoardsTest, FriendsAtOrAboveTheBestAreTheRivalsButNeverThePlayer) {
  WriteSocialFile(Player(true));
  UseScoreServer("");
  game.Launch();
  Modules::countryEnemy = 0;
  Modules::SaveSettingValue();
  Modules::totalScore = 300;
  OpenResults();
  game.Tap(Results()->Find("ButtonGoHome"));  // a reset loads the rivals
  ASSERT_TRUE(Await([] { return !Modules::fbNameEnemy.empty(); }));
  game.Seconds(1);
  EXPECT_EQ(Modules::fbNameEnemy, (StringList{"Bo", "Cy"}));
  EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{1200, 300}));
  EXPECT_EQ(Modules::fbAvatarEnemy, (StringList{pictures.BaseUrl() + "/p/bo.png", ""}));
}

// The login button of the results page: the first login pays the gift once and swaps the gift
// panel for the gift-bonus panel; the friends board follows.
TEST_F(ResultsBoardsTest, LoggingInFromTheResultsPagePaysTheFirstLoginGiftOnceAndSwapsTheGiftPanels) {
  WriteSocialFile(Player(false));
  UseScoreServer("");
  game.Launch();
  const int coins = Modules::totalCoin, keys = Modules::totalKey;
  OpenResults();
  ASSERT_TRUE(Results()->Find("panelGift")->ActiveSelf()) << "the first opening offers the gift";
  EXPECT_FALSE(Results()->Find("panelGiftBonus")->ActiveSelf());
  game.Tap(Results()->Find("ButtonTopFacebook"));
  game.Tap(Results()->Find("ButtonLoginFacebook"));
  EXPECT_EQ(Modules::totalCoin, coins + 5000);
  EXPECT_EQ(Modules::totalKey, keys + 10);
  EXPECT_EQ(Modules::bonusFacebook, "Yes");
  EXPECT_FALSE(Results()->Find("panelGift")->ActiveSelf());
  EXPECT_TRUE(Results()->Find("panelGiftBonus")->ActiveSelf());
  EXPECT_EQ(TextOf(Results(), "textCoin"), std::to_string(coins + 5000));
  EXPECT_EQ(TextOf(Results(), "textKey"), std::to_string(keys + 10));
  EXPECT_EQ(Rows(TypeBoard::friends).size(), 3u) << "the friends board is asked for as the login completes";
  EXPECT_FALSE(Results()->Find("panelLoginFacebook")->ActiveSelf());
  game.Tap(game.Find("loginFBComplte")->Find("ButtonConfirm"));  // the login's dialog
  game.Seconds(0.5);

  // Opened again, and in the next launch: logged in, nothing more is paid and no gift is offered.
  for (bool relaunch : {false, true}) {
    SCOPED_TRACE(relaunch ? "next launch" : "opened again");
    if (relaunch) {
      game.Quit();
      WriteSocialFile(Player(true));
      game.Launch();
    } else {
      game.Tap(Results()->Find("ButtonGoHome"));
    }
    OpenResults();
    game.Seconds(1.5);
    EXPECT_EQ(Modules::totalCoin, coins + 5000);
    EXPECT_FALSE(Results()->Find("panelGift")->ActiveSelf());
    EXPECT_FALSE(Results()->Find("panelGiftBonus")->ActiveSelf());
  }
}

// The dialog after the first login, over the results page: the gift's character turning to face
// the player in a picture of its own (the page's own character out of view meanwhile), the gift's
// figures, and its three ways out — OK, the close button and the back key — each of which leaves
// the player on the results page with the gift in its balances and the page's character back.
struct DialogExit {
  const char* name;
  const char* button;  // null: the back key
};
const DialogExit kDialogExits[] = {
    {"Confirm", "ButtonConfirm"}, {"CloseButton", "ButtonClose"}, {"BackKey", nullptr}};
void PrintTo(const DialogExit& c, std::ostream* os) {
  *os << c.name;
}

class LoginDialogTest : public ResultsBoardsTest, public ::testing::WithParamInterface<DialogExit> {};

TEST_P(LoginDialogTest, ShowsTheGiftsCharacterAndFiguresAndClosesBackToTheResults) {
  const DialogExit& c = GetParam();
  WriteSocialFile(Player(false));
  UseScoreServer("");
  game.Launch();
  const int coins = Modules::totalCoin, keys = Modules::totalKey;
  OpenResults();
  Node* dialog = game.Find("loginFBComplte");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(GameHarness::Shown(dialog));
  Node* pageCharacter = Page().mainCharacter;
  ASSERT_NE(pageCharacter, nullptr);
  game.Tap(Results()->Find("ButtonTopFacebook"));
  game.Tap(Results()->Find("ButtonLoginFacebook"));
  ASSERT_TRUE(GameHarness::Shown(dialog)) << "no dialog after the login";
  game.Seconds(0.5);
  EXPECT_EQ(TextOf(dialog, "textTitle"), "LOGGED IN");
  EXPECT_EQ(TextOf(dialog, "textNote"), "Thanks for logging in! Your gift:");
  EXPECT_EQ(TextOf(dialog, "textButton"), "OKAY");
  EXPECT_EQ((StringList{TextOf(dialog, "textGiftCoins"), TextOf(dialog, "textGiftKeys"),
                        TextOf(dialog, "textGiftHoverboards"), TextOf(dialog, "textGiftHeadStarts")}),
            (StringList{"5000", "10", "25", "5"}));
  Node* shown = dialog->Find("heroChoose");
  ASSERT_NE(shown, nullptr) << "no character in the dialog";
  EXPECT_EQ(shown->Parent(), dialog->Find("contentHero"));
  ASSERT_NE(shown->GetComponent<HeroController>(), nullptr);
  EXPECT_EQ(shown->GetComponent<HeroController>()->idHero, "002") << "the character the login gives";
  EXPECT_NEAR(shown->LocalEulerAngles().y, 180, 0.01) << "turned to face the player";
  EXPECT_FALSE(pageCharacter->ActiveSelf()) << "the page's own character is out of view";
  EXPECT_EQ(TextOf(Results(), "textCoin"), std::to_string(coins + 5000));
  // The star behind the character turns a degree a second.
  Node* star = dialog->Find("rotaObj");
  const float before = star->LocalEulerAngles().z;
  game.Seconds(2);
  EXPECT_NEAR(std::fmod(star->LocalEulerAngles().z - before + 360, 360), 2, 0.1);
  // The page under the dialog takes no taps.
  game.Tap(Results()->Find("ButtonGoHome"));
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Results()});
  ASSERT_TRUE(GameHarness::Shown(dialog));

  if (c.button)
    game.Tap(dialog->Find(c.button));
  else
    game.Key(KeyCode::escape);
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(dialog));
  EXPECT_EQ(dialog->Find("heroChoose"), nullptr) << "the dialog's character is gone";
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Results()}) << "still on the results page";
  EXPECT_TRUE(pageCharacter->ActiveSelf()) << "the page's character is back";
  EXPECT_EQ(TextOf(Results(), "textCoin"), std::to_string(coins + 5000));
  EXPECT_EQ(TextOf(Results(), "textKey"), std::to_string(keys + 10));
  // With the dialog gone the back key is the page's again: home.
  game.Key(KeyCode::escape);
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containMainGame});
}

INSTANTIATE_TEST_SUITE_P(Exits, LoginDialogTest, ::testing::ValuesIn(kDialogExits),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a provider file the login cannot happen, and the login panel says why.
TEST_F(ResultsBoardsTest, WithoutAProviderFileTheLoginButtonSaysWhy) {
  UseScoreServer("");
  game.Launch();
  const int coins = Modules::totalCoin;
  OpenResults();
  game.Tap(Results()->Find("ButtonTopFacebook"));
  game.Tap(Results()->Find("ButtonLoginFacebook"));
  EXPECT_EQ(TextOf(Results(), "textNoteLogin"), "Not logged in: no social provider file");
  EXPECT_TRUE(Results()->Find("panelLoginFacebook")->ActiveSelf());
  EXPECT_EQ(Modules::totalCoin, coins);
  EXPECT_EQ(Modules::bonusFacebook, "No");
}

}  // namespace
}  // namespace dashra
