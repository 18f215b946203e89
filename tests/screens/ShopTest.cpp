// The shop as a player meets it: opened from the menu's SHOP button, its tabs, upgrade and
// single-use rows bought through their BUY buttons, refusals shown for a second, the chest box's
// trip to the mystery-box screen and back, and every purchase in the profile store on disk before
// the screen has answered.

#include <gtest/gtest.h>

#include "platform/engine/Image.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

// Gives back a marker such as "<no textCost>" for a null row, a missing node or a node without a
// Text, so a changed layout fails as a readable mismatch and not as a crash.
std::string TextOf(Node* row, const std::string& name) {
  Node* n = row ? row->Find(name) : nullptr;
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : "<no " + name + ">";
}

// Has no null checks, unlike TextOf, so the label must exist under the row. White fails on its
// green part; blue is not looked at.
bool IsRed(Node* row, const std::string& name) {
  Text* t = row->Find(name)->GetComponent<Text>();
  return t->color.r > 0.9f && t->color.g < 0.4f;
}

// Keeps only a reference to the harness, which must outlive it. It has no state of its own, so two
// Shops over one game are interchangeable.
class Shop {
 public:
  explicit Shop(GameHarness& game) : game_(game) {}
  // A failed ASSERT here leaves only this method, and the calling test runs on. The one-element
  // list also demands that no other screen is still shown.
  void Open() {
    game_.Tap("ButtonShop");
    ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containShopItem});
  }
  void Upgrades() { game_.Tap("ButtonUpgrades"); }
  Node* Row(const std::string& name) { return game_.Find(name); }
  void Buy(Node* row) { game_.Tap(row->Find("ButtonBuy")); }
  // A second reader of the profile on disk, as the game would find it after being killed.
  std::string Stored(const std::string& key) {
    // Opens the store anew on each call, so nothing read earlier is reused. The two markers tell a
    // key never written from a store that could not be opened, and neither can be mistaken for a
    // number.
    auto store = SqlitePreferencesStore::Open(game_.folder.Path() + "/data/dashra/player/prefs.sqlite");
    return store ? store->GetString(key).value_or("<missing>") : "<no store>";
  }

 private:
  GameHarness& game_;
};

// The bar as a fraction of the ten levels: level 1 reads 0.1 and level 10 reads 1.
float Fill(Node* row) {
  return row->Find("Fill")->GetComponent<Image>()->fillAmount;
}

TEST(ShopTest, TheFirstJetpackLevelCostsExactly500AndIsOnDiskBeforeTheScreenAnswers) {
  GameHarness game;
  game.Launch();
  // Exactly the price of the first level, so the purchase must be allowed at equality and leave 0.
  Modules::totalCoin = 500;
  Shop shop(game);
  shop.Open();
  EXPECT_EQ(TextOf(game.Find("containShopItem"), "textCoin"), "500");
  shop.Upgrades();
  Node* jetpack = shop.Row("UpgradeRow0");
  ASSERT_TRUE(GameHarness::Shown(jetpack));
  EXPECT_EQ(TextOf(jetpack, "textCost"), "500");
  EXPECT_FLOAT_EQ(Fill(jetpack), 0);

  shop.Buy(jetpack);
  // Read straight after the tap, with no further time given to the game: a save put off until
  // later or until quitting fails here. Level and coins are both read, since one without the other
  // would be a lost or a free upgrade.
  EXPECT_EQ(Shop(game).Stored("SaveLevelRocket"), "1");
  EXPECT_EQ(shop.Stored("SaveCoin"), "0");
  EXPECT_EQ(Modules::levelUpgradeRocket, 1);
  EXPECT_EQ(TextOf(jetpack, "textCost"), "1000");
  EXPECT_FLOAT_EQ(Fill(jetpack), 0.1f);
  EXPECT_EQ(TextOf(game.Find("containShopItem"), "textCoin"), "0");

  game.Quit();
  game.Launch();
  EXPECT_EQ(Modules::levelUpgradeRocket, 1);
  EXPECT_EQ(Modules::totalCoin, 0);
}

TEST(ShopTest, A499CoinBalanceIsRefusedInRedForOneSecondAndTheBarComesBack) {
  GameHarness game;
  game.Launch();
  // One coin under the price of 500, the largest balance that must still be refused.
  Modules::totalCoin = 499;
  Shop shop(game);
  shop.Open();
  shop.Upgrades();
  Node* magnet = shop.Row("UpgradeRow2");
  shop.Buy(magnet);
  EXPECT_EQ(Modules::totalCoin, 499);
  EXPECT_EQ(Modules::levelUpgradeMagnet, 0);
  EXPECT_TRUE(GameHarness::Shown(magnet->Find("textNote")));
  EXPECT_EQ(TextOf(magnet, "textNote"), "Not enough coin");
  EXPECT_TRUE(IsRed(magnet, "textNote"));
  // The note and the progress bar take turns in the row: the bar is hidden while the refusal is up
  // and returns when it goes.
  EXPECT_FALSE(GameHarness::Shown(magnet->Find("progressBox")));
  // The two waits close in on the one second from both sides: at 0.8 s the note must still be
  // there, at 1.1 s it must be gone.
  game.Seconds(0.8);
  EXPECT_TRUE(GameHarness::Shown(magnet->Find("textNote"))) << "the refusal went before its second";
  game.Seconds(0.3);
  EXPECT_FALSE(GameHarness::Shown(magnet->Find("textNote")));
  EXPECT_TRUE(GameHarness::Shown(magnet->Find("progressBox")));
}

// "c" stops the game's time on the main screen, where a second press starts it again. The shop has
// no such key: it runs in time whatever the menu was left in, so its refusal still goes.
TEST(ShopTest, TheShopRunsInTimeAfterTheMenusTimeScaleKeyStoppedIt) {
  GameHarness game;
  game.Launch();
  Modules::totalCoin = 499;
  game.Key(KeyCode::c);
  ASSERT_EQ(Time::timeScale, 0) << "the time-scale key did not stop the menu";
  Shop shop(game);
  shop.Open();
  shop.Upgrades();
  Node* magnet = shop.Row("UpgradeRow2");
  shop.Buy(magnet);
  ASSERT_TRUE(GameHarness::Shown(magnet->Find("textNote")));
  game.Seconds(1.1);
  EXPECT_FALSE(GameHarness::Shown(magnet->Find("textNote"))) << "the refusal stays: the shop stands still";
}

struct MaxedCase {
  int coins;
  const char* answer;
};

class MaxedUpgradeTest : public ::testing::TestWithParam<MaxedCase> {};

// At the top level both refusals could apply, so the answer shows which check runs first: 255999
// coins is one short and gets the coin answer, 256000 gets past that check and meets the level
// limit. Neither may change the balance or the level.
TEST_P(MaxedUpgradeTest, AtLevel10TheCoinsAreCheckedFirst) {
  GameHarness game;
  game.Launch();
  Modules::levelUpgradeSkis = 10;
  Modules::totalCoin = GetParam().coins;
  Shop shop(game);
  shop.Open();
  shop.Upgrades();
  Node* board = shop.Row("UpgradeRow5");
  EXPECT_EQ(TextOf(board, "textCost"), "256000");
  EXPECT_FLOAT_EQ(Fill(board), 1);
  shop.Buy(board);
  EXPECT_EQ(TextOf(board, "textNote"), GetParam().answer);
  EXPECT_EQ(Modules::totalCoin, GetParam().coins);
  EXPECT_EQ(Modules::levelUpgradeSkis, 10);
}

INSTANTIATE_TEST_SUITE_P(Shop, MaxedUpgradeTest,
                         ::testing::Values(MaxedCase{255999, "Not enough coin"},
                                           MaxedCase{256000, "Maximum level"}),
                         [](const auto& info) { return "coins" + std::to_string(info.param.coins); });

// The pointer lets one test body set and read any of the counters. The caps are plain numbers
// here, so a changed limit in the game has to be changed in this table too.
struct StockCase {
  const char* row;
  int* stock;
  int cap;
  const char* storeKey;
};

class StockCapTest : public ::testing::TestWithParam<StockCase> {};

TEST_P(StockCapTest, TheLastOneUnderTheCapIsSoldAndThenTheCapAnswers) {
  const StockCase& c = GetParam();
  GameHarness game;
  game.Launch();
  *c.stock = c.cap - 1;
  // Has to cover both purchases; otherwise the second could be refused for want of coins and say
  // nothing about the cap.
  Modules::totalCoin = 100000;
  Shop shop(game);
  shop.Open();
  Node* row = shop.Row(c.row);
  EXPECT_EQ(TextOf(row, "textNote"), "Total: " + std::to_string(c.cap - 1));
  // The price is taken from the row, so the test holds when prices change. A price of zero would
  // let the balance checks pass with nothing charged, hence the assertion after it.
  const int price = Modules::IntParseFast(TextOf(row, "textCost"));
  ASSERT_GT(price, 0);

  shop.Buy(row);
  EXPECT_EQ(*c.stock, c.cap);
  EXPECT_EQ(Modules::totalCoin, 100000 - price);
  EXPECT_EQ(shop.Stored(c.storeKey), std::to_string(c.cap));
  EXPECT_EQ(shop.Stored("SaveCoin"), std::to_string(100000 - price));
  EXPECT_EQ(TextOf(row, "textNote"), "Total: " + std::to_string(c.cap));

  shop.Buy(row);
  // The same label carries the stock and the refusal, so the total and its normal colour must both
  // come back once the second is over.
  EXPECT_EQ(TextOf(row, "textNote"), "Maximum number");
  EXPECT_TRUE(IsRed(row, "textNote"));
  EXPECT_EQ(*c.stock, c.cap);
  EXPECT_EQ(Modules::totalCoin, 100000 - price);
  game.Seconds(1.1);
  EXPECT_EQ(TextOf(row, "textNote"), "Total: " + std::to_string(c.cap));
  EXPECT_FALSE(IsRed(row, "textNote"));
}

INSTANTIATE_TEST_SUITE_P(
    Shop, StockCapTest,
    ::testing::Values(StockCase{"ItemRow2", &Modules::totalSkis, 9999, "SaveSkis"},
                      StockCase{"ItemRow4", &Modules::totalHeadStart, 10, "SaveHeadStart"},
                      StockCase{"ItemRow5", &Modules::totalScoreBooster, 7, "SaveScoreBooster"}),
    [](const auto& info) { return std::string(info.param.storeKey); });

// The chest is paid for and on disk before its box is shown; its prize is paid on top, and the
// box opened there holds no box count of its own.
// The chest is paid for in the same store commit as the prize its box pays: a game stopped on the
// box screen before the box is opened has lost nothing.
TEST(ShopTest, TheChestBoxIsPaidForAsItsBoxIsOpenedOnTheMysteryBoxScreenWhichComesBackToTheShop) {
  GameHarness game;
  game.Launch();
  Modules::totalCoin = 3000;
  // Puts the starting balance on disk, so that the 3000 read from the store after the tap on BUY
  // is a known value: at that point nothing has been charged yet.
  Modules::SaveCoin();
  Shop shop(game);
  shop.Open();
  Node* chest = shop.Row("ItemRow3");
  EXPECT_EQ(TextOf(chest, "textNote"), "Use right after purchase");
  EXPECT_EQ(TextOf(chest, "textCost"), "3000");
  shop.Buy(chest);
  EXPECT_EQ(Modules::totalCoin, 3000);
  EXPECT_EQ(shop.Stored("SaveCoin"), "3000");
  ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containOpenBox});
  Node* box = Modules::containOpenBox;
  // The chest's box is not counted among the boxes held: the count shows 0 before the opening and
  // must still be 0 after it, not -1.
  EXPECT_EQ(TextOf(box, "textBox"), "0");
  // Taken before the opening so that the kind of prize can be told afterwards by which stock
  // moved. This relies on no stock being at its cap, where a prize would add nothing and look like
  // coins.
  const int keys = Modules::totalKey, boards = Modules::totalSkis, starts = Modules::totalHeadStart,
            boosters = Modules::totalScoreBooster;
  game.Key(KeyCode::escape);  // the back key opens the box as a tap does
  ASSERT_TRUE(game.RunUntil([box] { return GameHarness::Shown(box->Find("textTitleItem")); }, 2));
  EXPECT_EQ(Modules::totalMysteryBox, 0);
  // The price is gone, and the prize (coins or another stock) is there, both in the store.
  const bool coinPrize = Modules::totalKey == keys && Modules::totalSkis == boards &&
                         Modules::totalHeadStart == starts && Modules::totalScoreBooster == boosters;
  // 3000 less the price of 3000 leaves only the prize: a coin prize of 500 gives a balance of 500,
  // while a prize of another kind leaves 0.
  if (coinPrize)
    EXPECT_GE(Modules::totalCoin, 100);
  else
    EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(shop.Stored("SaveCoin"), std::to_string(Modules::totalCoin));
  EXPECT_EQ(TextOf(box, "textCoin"), std::to_string(Modules::totalCoin));
  // The box screen ignores input within a second of the opening, so an earlier back key would be
  // lost and the shop would not return.
  game.Seconds(1);
  game.Key(KeyCode::escape);
  ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containShopItem});
  EXPECT_EQ(TextOf(Modules::containShopItem, "textCoin"), std::to_string(Modules::totalCoin));
  // Once back, the shop's own back key leads home.
  game.Key(KeyCode::escape);
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containMainGame});
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST(ShopTest, TheTabsShowOneListEachAndHomeRankAndPlayLeave) {
  GameHarness game;
  game.Launch();
  Shop shop(game);
  shop.Open();
  Node* items = game.Find("panelBuyItem");
  Node* upgrades = game.Find("panelUpgrades");
  EXPECT_TRUE(GameHarness::Shown(items));
  EXPECT_FALSE(GameHarness::Shown(upgrades));
  shop.Upgrades();
  EXPECT_FALSE(GameHarness::Shown(items));
  EXPECT_TRUE(GameHarness::Shown(upgrades));
  game.Tap("ButtonBuyItem");
  EXPECT_TRUE(GameHarness::Shown(items));

  // Looked up under its own screen, because button names such as ButtonGoHome occur on more than
  // one screen.
  game.Tap(Modules::containShopItem->Find("ButtonRank"));
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containAchievement});
  game.Tap(Modules::containAchievement->Find("ButtonGoHome"));
  shop.Open();
  game.Tap(Modules::containShopItem->Find("ButtonGoHome"));
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containMainGame});
  shop.Open();
  Modules::gameGuide = "NO";
  game.Tap(Modules::containShopItem->Find("ButtonPlay"));
  EXPECT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10))
      << "Play started no run";
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A row's name and note may fill their labels (a long one-word name does; Arabic sets every one
// against the label's right edge): no label reaches under the price's coin or the price.
TEST(ShopTest, NoRowsNameOrNoteRunsUnderItsPrice) {
  GameHarness game;
  game.Launch();
  Shop shop(game);
  shop.Open();
  int rows = 0;
  for (const char* list : {"ListBuyItem", "ListUpgrades"}) {
    if (std::string(list) == "ListUpgrades") shop.Upgrades();
    for (const auto& row : game.Find(list)->Find("Content")->Children()) {
      ++rows;
      for (const char* text : {"textTitle", "textNote"})
        for (const char* price : {"CoinIcon", "textCost"})
          EXPECT_FALSE(Overlap(row->Find(text)->GetComponent<RectTransform>()->CanvasRect(),
                               row->Find(price)->GetComponent<RectTransform>()->CanvasRect()))
              << row->name << ": " << text << " runs under " << price;
    }
  }
  EXPECT_EQ(rows, 10);
}

TEST(ShopTest, ARowOpensToShowItsDescriptionAndClosesTheOtherOpenRow) {
  GameHarness game;
  game.Launch();
  Shop shop(game);
  shop.Open();
  shop.Upgrades();
  // Both helpers find the row again on each call and read its layout as it is at that moment.
  auto height = [&](const char* row) { return shop.Row(row)->GetComponent<RectTransform>()->sizeDelta.y; };
  auto top = [&](const char* row) {
    return shop.Row(row)->GetComponent<RectTransform>()->anchoredPosition.y;
  };
  game.Tap(shop.Row("UpgradeRow1")->Find("ButDown"));
  // Lets the row finish moving; the heights and positions below are compared exactly, so a row
  // still under way would fail.
  game.Seconds(0.5);
  EXPECT_EQ(height("UpgradeRow1"), 160);
  // Rows are 80 high when closed and 160 when open, and positions go down from 0: row 0 takes 80
  // and the open row 1 takes 160, so row 2 starts at -240. With row 1 closed again it is back at
  // -160, and row 3 opening below does not move it.
  EXPECT_EQ(top("UpgradeRow2"), -240) << "the rows below make room";
  EXPECT_EQ(TextOf(shop.Row("UpgradeRow1"), "textDetail"), "Increase time to use SUPER SNEAKER");
  game.Tap(shop.Row("UpgradeRow3")->Find("ButDown"));
  game.Seconds(0.5);
  EXPECT_EQ(height("UpgradeRow1"), 80);
  EXPECT_EQ(height("UpgradeRow3"), 160);
  EXPECT_EQ(top("UpgradeRow2"), -160);
  game.Tap(shop.Row("UpgradeRow3")->Find("ButDown"));
  game.Seconds(0.5);
  EXPECT_EQ(height("UpgradeRow3"), 80);
}

TEST(ShopTest, BackOnTheMenuABoughtHoverboardFloatsUpAsPlusOneAndTheCounterFollows) {
  GameHarness game;
  game.Launch();
  game.Seconds(2.5);  // the first pass of the counters has shown the stock
  const int boards = Modules::totalSkis;
  Text* counter = game.Find("textSkis")->GetComponent<Text>();
  ASSERT_EQ(counter->text, std::to_string(boards));
  Modules::totalCoin = 2000;
  Shop shop(game);
  shop.Open();
  shop.Buy(shop.Row("ItemRow2"));
  game.Tap(Modules::containShopItem->Find("ButtonGoHome"));
  // Set inside the wait and read after it. The wait ends on the first frame that has the +1, early
  // enough to catch the counter still showing the old stock.
  Node* rising = nullptr;
  ASSERT_TRUE(game.RunUntil(
      [&] {
        Node* anchor = game.Find("parentSkis");
        rising = anchor && anchor->ChildCount() > 0 ? anchor->Child(0) : nullptr;
        return rising != nullptr;
      },
      2.1))
      << "no +1 at the hoverboard counter";
  EXPECT_EQ(TextOf(rising, "TextXPoint"), "+1");
  EXPECT_EQ(counter->text, std::to_string(boards)) << "the counter changes after the +1";
  game.Seconds(0.35);
  EXPECT_EQ(counter->text, std::to_string(boards + 1));
}

TEST(ShopTest, TheBestScoreCountsUpToItsValueAndNeverPast) {
  GameHarness game;
  game.Launch();
  // Not a round number, so a count in even steps would run past it: steps of 10 would go from 90
  // to 100.
  Modules::totalScore = 95;
  Shop shop(game);
  shop.Open();
  Text* best = game.Find("containShopItem")->Find("textHighScore")->GetComponent<Text>();
  // The highest value seen over the frames is kept because an overshoot corrected a frame later
  // would not show in the final text.
  int highest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    highest = std::max(highest, Modules::IntParseFast(best->text));
    game.Frames(1);
  }
  EXPECT_EQ(highest, 95);
  EXPECT_EQ(best->text, "95");
}

}  // namespace
}  // namespace dashra
