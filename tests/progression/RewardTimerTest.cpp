// The hoverboard and key boxes of the menu as a player meets them: the bar fills for 15 s after the
// box's last use, the watch button then plays a rewarded video, and a video watched to the end pays
// a few of the box's item into the menu's counter. Time is the game's fixed clock, moved on by the
// frames or, to play many videos, set forward as a player who waits would find it.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/GameServices.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/LocalAdvertService.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

constexpr double kBoxAnimation = 0.4;

struct TimerBox {
  const char* opener;
  const char* storeKey;  // where the profile keeps the stock
  const char* box;
  const char* stamp;
  int* stock;
  const char* menuCount;   // the menu's label of the stock
  const char* gainAnchor;  // where its "+N" rises
  const char* owned;       // the box's own count
};
const TimerBox kTimerBoxes[] = {
    {"ButtonSkisMenu", "SaveSkis", "getSkisBox", "GetSkis", &Modules::totalSkis, "textSkis", "parentSkis",
     "textTotalSkis"},
    {"ButtonKeyMenu", "SaveKey", "getKeysBox", "GetKey", &Modules::totalKey, "textKey", "parentKey",
     "textTotalKeys"},
};
void PrintTo(const TimerBox& c, std::ostream* os) {
  *os << c.box;
}

FixedClock& GameClock() {
  return dynamic_cast<FixedClock&>(*GameServices::clock);
}
long long SinceStamp(const TimerBox& c) {
  return GameClock().Now().SecondsSinceEpoch() - Modules::LoadOldDateTime(c.stamp).SecondsSinceEpoch();
}
std::string Stored(const TimerBox& c) {
  return GameServices::store->GetString(c.storeKey).value_or("none");
}
bool Clicked() {
  for (AudioSource* source : Modules::audioSource)
    if (source && source->IsPlaying() && source->clip == Modules::audioButton) return true;
  return false;
}

// A launched game with one of the boxes, as the player sees it.
class RewardBox {
 public:
  RewardBox(GameHarness& game, const TimerBox& c) : game_(game), c_(c) {}
  void Open() {
    game_.Tap(c_.opener);
    game_.Seconds(kBoxAnimation);
    ASSERT_TRUE(GameHarness::Shown(Box()));
  }
  Node* Box() const { return game_.Find(c_.box); }
  std::string Status() const { return Box()->Find("textStatus")->GetComponent<Text>()->text; }
  float Fill() const { return Box()->Find("runProgress")->GetComponent<Image>()->fillAmount; }
  void Watch() { game_.Tap(Box()->Find("ButtonViewAds")); }
  // Waits until the box's next update shows its state (it is updated once a second).
  void NextUpdate() { game_.Seconds(1.1); }
  // The whole cooldown passes, as if the player waited with the game closed.
  void CooldownPasses() {
    GameClock().AdvanceSeconds(15);
    NextUpdate();
  }
  // Watches a video to its end and gives what it paid.
  int WatchToTheEnd() {
    const int before = *c_.stock;
    Watch();
    EXPECT_TRUE(game_.RunUntil([this] { return game_.session->Adverts()->Showing() == "rewardedVideo"; }, 5))
        << "no video";
    EXPECT_TRUE(game_.RunUntil([this] { return game_.session->Adverts()->Showing().empty(); }, 10));
    game_.Frames(2);
    return *c_.stock - before;
  }

 private:
  GameHarness& game_;
  const TimerBox& c_;
};

class RewardTimerTest : public ::testing::TestWithParam<TimerBox> {
 protected:
  // Launches the game and opens the box from the menu.
  RewardBox& LaunchAndOpen() {
    game.Launch();
    box_ = std::make_unique<RewardBox>(game, GetParam());
    box_->Open();
    return *box_;
  }
  GameHarness game;
  std::unique_ptr<RewardBox> box_;
};

TEST_P(RewardTimerTest, OnTheFirstLaunchTheBarFillsAndIsReady15SecondsAfterTheFirstStart) {
  const TimerBox& c = GetParam();
  game.Launch();
  RewardBox box(game, c);
  ASSERT_LT(SinceStamp(c), 10) << "the stamp was not written at the first start";
  box.Open();
  EXPECT_EQ(box.Status(), "Please wait!");
  EXPECT_GT(box.Fill(), 0);
  EXPECT_LT(box.Fill(), 1);
  ASSERT_TRUE(game.RunUntil([&] { return SinceStamp(c) >= 14; }, 20));
  EXPECT_EQ(box.Status(), "Please wait!") << SinceStamp(c) << " s after the first start";
  ASSERT_TRUE(game.RunUntil([&] { return box.Status() == "Click view"; }, 3));
  EXPECT_GE(SinceStamp(c), 15);
  EXPECT_LE(SinceStamp(c), 16);
  EXPECT_EQ(box.Fill(), 1);
}

TEST_P(RewardTimerTest, TheWatchButtonWhileTheBarFillsOnlyPlaysTheButtonSound) {
  const TimerBox& c = GetParam();
  RewardBox& box = LaunchAndOpen();
  const LocalDateTime stamp = Modules::LoadOldDateTime(c.stamp);
  const int stock = *c.stock;
  game.Seconds(1);  // the opening click has ended
  box.Watch();
  EXPECT_TRUE(Clicked());
  game.Seconds(6);
  EXPECT_EQ(game.session->Adverts()->ShownCount("rewardedVideo"), 0);
  EXPECT_EQ(Modules::LoadOldDateTime(c.stamp), stamp);
  EXPECT_EQ(*c.stock, stock);
  EXPECT_EQ(box.Status(), "Please wait!");
}

TEST_P(RewardTimerTest, AVideoClosedBeforeItsEndPaysNothingAndTheCooldownHasRestarted) {
  const TimerBox& c = GetParam();
  RewardBox& box = LaunchAndOpen();
  box.CooldownPasses();
  ASSERT_EQ(box.Status(), "Click view");
  const int stock = *c.stock;
  box.Watch();
  ASSERT_TRUE(game.RunUntil([&] { return game.session->Adverts()->Showing() == "rewardedVideo"; }, 5));
  game.Tap("AdvertClose");
  game.Seconds(5);
  EXPECT_EQ(*c.stock, stock);
  EXPECT_EQ(box.Status(), "Please wait!");
  EXPECT_LT(box.Fill(), 0.5f);
  EXPECT_LT(SinceStamp(c), 7) << "the cooldown restarts at the press";
}

TEST_P(RewardTimerTest, AClockSetBackBehindTheLastUseKeepsTheStockAndTheBarStartsAgain) {
  const TimerBox& c = GetParam();
  game.Launch();
  RewardBox box(game, c);
  *c.stock = 37;
  Modules::SaveSkis();
  Modules::SaveKey();
  GameClock().AdvanceSeconds(-3600);
  box.Open();
  EXPECT_EQ(*c.stock, 37);
  EXPECT_EQ(Stored(c), "37");
  EXPECT_LE(SinceStamp(c), 1) << "the stamp is renewed to now";
  EXPECT_TRUE(GameHarness::Shown(box.Box())) << "the box goes on";
  EXPECT_EQ(box.Status(), "Please wait!");
  EXPECT_LT(box.Fill(), 0.5f);
  ASSERT_TRUE(game.RunUntil([&] { return box.Status() == "Click view"; }, 16)) << "the box never works again";
}

TEST_P(RewardTimerTest, AVideoWatchedToTheEndPaysIntoTheMenuCounterWithAFloatingGain) {
  const TimerBox& c = GetParam();
  game.options.settings.push_back("advertShowSeconds=0.5");
  RewardBox& box = LaunchAndOpen();
  box.CooldownPasses();
  const int paid = box.WatchToTheEnd();
  ASSERT_GE(paid, 1);
  // The menu's counters are refreshed every 2 s: the gain floats up at the next refresh.
  Node* menu = game.Find("containUIMenu");
  Node* anchor = menu->Find(c.gainAnchor);
  const std::string gain = "+" + std::to_string(paid);
  EXPECT_TRUE(game.RunUntil(
      [&] {
        for (auto& child : anchor->Children())
          if (Node* n = child->Find("TextXPoint"); n && n->GetComponent<Text>()->text == gain) return true;
        return false;
      },
      2.5))
      << "no " << gain << " floated up";
  game.Seconds(1.1);
  EXPECT_EQ(game.Find(c.box)->Find(c.owned)->GetComponent<Text>()->text, std::to_string(*c.stock))
      << "the box's own count";
  game.Tap(game.Find(c.box)->Find("ButtonClose"));
  game.Seconds(kBoxAnimation);
  EXPECT_TRUE(game.RunUntil(
      [&] { return menu->Find(c.menuCount)->GetComponent<Text>()->text == std::to_string(*c.stock); }, 1));
}

INSTANTIATE_TEST_SUITE_P(Boxes, RewardTimerTest, ::testing::ValuesIn(kTimerBoxes),
                         [](const auto& info) { return std::string(info.param.box); });

// What the videos of one box pay over many seeds of the game's randomness.
struct Payout {
  const char* box;
  std::set<int> paid;
};
const Payout kPayouts[] = {{"getSkisBox", {1, 2}}, {"getKeysBox", {1}}};
void PrintTo(const Payout& p, std::ostream* os) {
  *os << p.box;
}

class RewardPayoutTest : public ::testing::TestWithParam<Payout> {};

TEST_P(RewardPayoutTest, TheHoverboardBoxPaysOneOrTwoAndTheKeyBoxExactlyOne) {
  const Payout& p = GetParam();
  const TimerBox& c = std::string(p.box) == "getSkisBox" ? kTimerBoxes[0] : kTimerBoxes[1];
  std::set<int> paid;
  for (unsigned long long seed : {3ull, 11ull, 29ull}) {
    GameHarness game(seed);
    game.options.settings.push_back("advertLoadDelaySeconds=0.1");
    game.options.settings.push_back("advertShowSeconds=0.2");
    game.Launch();
    RewardBox box(game, c);
    box.Open();
    for (int video = 0; video < 8; ++video) {
      box.CooldownPasses();
      ASSERT_EQ(box.Status(), "Click view");
      paid.insert(box.WatchToTheEnd());
      EXPECT_EQ(Stored(c), std::to_string(*c.stock));
    }
  }
  EXPECT_EQ(paid, p.paid);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RewardPayoutTest, ::testing::ValuesIn(kPayouts),
                         [](const auto& info) { return std::string(info.param.box); });

TEST(RewardTimerTest, With9999HoverboardsTheHoverboardVideoLeaves9999) {
  GameHarness game;
  game.options.settings.push_back("advertShowSeconds=0.5");
  game.Launch();
  Modules::totalSkis = Modules::maxHoverboard;
  Modules::SaveSkis();
  RewardBox box(game, kTimerBoxes[0]);
  box.Open();
  box.CooldownPasses();
  EXPECT_EQ(box.WatchToTheEnd(), 0);
  EXPECT_EQ(Modules::totalSkis, 9999);
  EXPECT_EQ(Stored(kTimerBoxes[0]), "9999");
}

}  // namespace
}  // namespace dashra
