// The rate prompt in the real game: from the third launch it opens over the menu until the player
// rates, and rating opens the score server's store redirect in the system browser (a real program
// stands in for it).

#include <gtest/gtest.h>

#include "platform/services/ServicesTestSupport.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

constexpr const char* kScores = "http://scores.example:8787";
constexpr const char* kStore = "http://scores.example:8787/VelmorDashra/Velmor/SQL/ChangeLink.php?index=0";

class RateBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.options.settings = {"browserCommand=" + testing::RecordingBrowser(game.folder, record),
                             std::string("scoreServerUrl=") + kScores};
  }
  // A launch up to the menu, and whether the rate box opens there within two seconds.
  bool LaunchPrompts() {
    game.Launch();
    bool prompted = game.RunUntil([this] { return GameHarness::Shown(game.Find("rateBox")); }, 2);
    game.Seconds(0.4);  // its opening pop
    return prompted;
  }

  GameHarness game;
  const std::string record = game.folder / "opened.txt";
};

TEST_F(RateBoxTest, FromTheThirdLaunchItPromptsUntilRatedAndRatingOpensTheStorePage) {
  EXPECT_FALSE(LaunchPrompts());
  game.Quit();
  EXPECT_FALSE(LaunchPrompts());
  game.Quit();
  for (bool backKey : {false, true}) {  // closing, with its button or the back key, is not rating
    ASSERT_TRUE(LaunchPrompts());
    if (backKey)
      game.Key(KeyCode::escape);
    else
      game.Tap(game.Find("rateBox")->Find("ButtonClose"));
    game.Seconds(0.4);
    EXPECT_FALSE(GameHarness::Shown(game.Find("rateBox")));
    game.Quit();
  }
  ASSERT_TRUE(LaunchPrompts());
  game.Tap(game.Find("rateBox")->Find("ButtonRate"));
  EXPECT_EQ(testing::ReadWhenWritten(record, std::string(kStore).size() + 1), std::string(kStore) + "\n");
  game.Seconds(0.4);
  EXPECT_FALSE(GameHarness::Shown(game.Find("rateBox")));
  EXPECT_EQ(Modules::clickRate, 1);
  game.Quit();
  EXPECT_FALSE(LaunchPrompts()) << "rated: the prompt never opens by itself again";
}

TEST_F(RateBoxTest, OfflineRatingOpensNothingButStillCountsAsRated) {
  game.options.settings.push_back("scoreServerUrl=");  // no score server: no redirect address
  for (int launch = 0; launch < 2; ++launch) {
    game.Launch();
    game.Quit();
  }
  ASSERT_TRUE(LaunchPrompts());
  game.Tap(game.Find("rateBox")->Find("ButtonRate"));
  game.Seconds(0.4);
  EXPECT_EQ(Modules::clickRate, 1);
  EXPECT_FALSE(std::filesystem::exists(record));
}

}  // namespace
}  // namespace dashra
