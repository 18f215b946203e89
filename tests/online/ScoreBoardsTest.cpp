// The score post and the three boards against the real score server: what players posted is what
// the boards show, the rival list is drawn from the country board, and the store link redirects.

#include <httplib.h>

#include <map>

#include "ScoreClientFixture.hpp"
#include "core/Modules.hpp"
#include "online/BoardGate.hpp"
#include "online/BoardRequest.hpp"
#include "online/CountryRivals.hpp"
#include "online/PictureDownload.hpp"
#include "online/ScoreLinks.hpp"
#include "online/ScorePost.hpp"
#include "platform/engine/RawImage.hpp"

namespace dashra::testing {
namespace {

class ScoreBoardsTest : public ScoreClientFixture {
 protected:
  void SetUp() override {
    ScoreClientFixture::SetUp();
    StartScoreServer();
  }
  // One player's game: the post of their results page, answered "Done".
  void Posts(const Player& player) {
    BecomePlayer(player);
    TestScreen* page = NewScreen(player.name + "Results");
    page->StartRoutine(PostScore(page->statusPost));
    ASSERT_TRUE(RunUntilDone(page));
    ASSERT_TRUE(page->statusPost) << player.name << "'s post was not kept";
  }
  std::string Flag(const std::string& code) const {
    return server->BaseUrl() + "/VelmorDashra/Velmor/Flags/" + code + ".png";
  }
};

TEST_F(ScoreBoardsTest, TheResultsPageShowsWhatThePlayersPostedOnTheWorldCountryAndRaceBoards) {
  Posts(Player::Other("Ann", "DE", 1500.4f, "https://pictures.example/ann.png"));
  // A half goes to the even neighbour; an empty picture address goes as "Null".
  Player bob = Player::Other("Bob", "FR", 2000.5f, "");
  bob.win = 2;
  bob.lose = 1;
  Posts(bob);
  EXPECT_EQ(Modules::winNow, 0);
  EXPECT_EQ(Modules::loseNow, 0);

  // This player, not logged in to the social network, opens the results page after a run.
  BecomePlayer(Player::Me("DE", 999.5f));
  std::map<BoardKind, BoardAnswer> shown;
  auto show = [&shown](BoardKind kind) { return [&shown, kind](const BoardAnswer& a) { shown[kind] = a; }; };
  screen->StartRoutine(PostScore(screen->statusPost));
  screen->StartRoutine(FetchBoardsWhenPosted(screen->statusPost, [&] {
    screen->StartRoutine(GetScoreWorld(show(BoardKind::world)));
    screen->StartRoutine(GetScoreCountry(show(BoardKind::country)));
    screen->StartRoutine(GetDataMultiplayer(show(BoardKind::race)));
  }));
  ASSERT_TRUE(RunUntilDone(screen));
  ASSERT_EQ(shown.size(), 3u);

  EXPECT_EQ(Shown(shown[BoardKind::world]),
            (std::vector<std::string>{"1 Bob Null 2000 " + Flag("FR"),
                                      "2 Ann https://pictures.example/ann.png 1500 " + Flag("DE"),
                                      "3 Null Null 1000 " + Flag("DE")}));
  EXPECT_EQ(Shown(shown[BoardKind::country]),
            (std::vector<std::string>{"1 Ann https://pictures.example/ann.png 1500", "2 Null Null 1000"}));
  // Bob's two wins and one loss, counted once.
  EXPECT_EQ(Shown(shown[BoardKind::race]), (std::vector<std::string>{"1 Bob Null 1"}));

  // The world board's first flag, downloaded into its row, shows the flag picture.
  Node* flag = scene.CreateNode("BGFlag");
  auto* picture = flag->AddComponent<RawImage>();
  DownloadPicture(*screen, flag, shown[BoardKind::world].rows[0].flagUrl);
  ASSERT_TRUE(RunUntilDone(screen));
  ASSERT_TRUE(picture->texture && picture->texture->Valid());
  EXPECT_LE(picture->texture->width, pictureMaxSize);
  EXPECT_LE(picture->texture->height, pictureMaxSize);
}

TEST_F(ScoreBoardsTest, TheRivalLoaderTakesTheCountryPlayersAtOrAboveTheBestScoreHighestFirst) {
  Posts(Player::Other("Above", "DE", 1500, "https://pictures.example/a.png"));
  Posts(Player::Other("Equal", "DE", 1000));
  Posts(Player::Other("Below", "DE", 999));
  Posts(Player::Other("Other", "FR", 5000));

  // A new run: the loader starts from empty lists and its own post.
  Player me = Player::Me("DE", 1000);
  me.name = "Me";
  BecomePlayer(me);
  screen->StartRoutine(PostScore(screen->statusPost));
  screen->StartRoutine(FetchBoardsWhenPosted(
      screen->statusPost, [&] { screen->StartRoutine(GetScoreCountry(AddCountryRivals)); }));
  ASSERT_TRUE(RunUntilDone(screen));

  // The player's own line is at the best score too, but nobody is their own rival.
  EXPECT_EQ(Modules::fbNameEnemy, (StringList{"Above", "Equal"}));
  EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{1500, 1000}));
  EXPECT_EQ(Modules::fbAvatarEnemy, (StringList{"https://pictures.example/a.png", "Null"}));
}

TEST_F(ScoreBoardsTest, TheStoreLinkIsRedirectedToTheStorePage) {
  httplib::Client client(server->BaseUrl());
  std::string address = StoreRedirectAddress();
  ASSERT_TRUE(address.starts_with(server->BaseUrl()));
  httplib::Result reply = client.Get(address.substr(server->BaseUrl().size()));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status / 100, 3);
  EXPECT_EQ(reply->get_header_value("Location"), storeUrl);
}

}  // namespace
}  // namespace dashra::testing
