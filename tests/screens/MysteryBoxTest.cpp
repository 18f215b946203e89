// The mystery-box screen as a player meets it: after a run with boxes picked up, a tap anywhere
// (or the back key) opens a box, the prize shown is exactly what was credited and it is in the
// profile store on disk when it appears; the boxes held go down one per box; after the last one
// the results open. A double tap opens one box, and taps while a box is opening are ignored.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/engine/Animator.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "progression/PageOpenMysteryBox.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

std::string TextOf(const std::string& name) {
  Node* n = Modules::containOpenBox ? Modules::containOpenBox->Find(name) : nullptr;
  Text* t = n ? n->GetComponent<Text>() : nullptr;
  return t ? t->text : "<no " + name + ">";
}

bool Shown(const std::string& name) {
  return GameHarness::Shown(Modules::containOpenBox ? Modules::containOpenBox->Find(name) : nullptr);
}

// A prize kind as the player reads it, and where it is kept.
struct Kind {
  const char* title;  // the name at the end of the prize's title
  bool times;         // "2x HOVERBOARD" rather than "2 KEY PACKAGE"
  int* counter;
  int cap;
  const char* storeKey;
  const char* model;  // what the prize looks like when it pops out of the box
};
const Kind kKinds[] = {
    {"COIN PACKAGE", false, &Modules::totalCoin, INT_MAX, "SaveCoin", "prizeCoins"},
    {"KEY PACKAGE", false, &Modules::totalKey, INT_MAX, "SaveKey", "prizeKeys"},
    {"HOVERBOARD", true, &Modules::totalSkis, Modules::maxHoverboard, "SaveSkis", "prizeHoverboard"},
    {"HEADSTART", true, &Modules::totalHeadStart, Modules::maxHeadstart, "SaveHeadStart", "prizeHeadStart"},
    {"SCOREBOOSTER", true, &Modules::totalScoreBooster, Modules::maxScorebooster, "SaveScoreBooster",
     "prizeScoreBooster"},
};

// The state of a shown object's animation ("" when the object or its animator is missing).
std::string StateOf(const Node* node) {
  const Animator* animator = node ? node->GetComponent<Animator>() : nullptr;
  return animator ? animator->CurrentStateName() : "";
}
// The closed box on the screen (none once it has gone).
Node* ShownBox() {
  return Modules::containOpenBox ? Modules::containOpenBox->FindChild("mysteryBox") : nullptr;
}
// The model of the prize shown where the box stood ("" when none or more than one).
std::string ShownPrizeModel() {
  Node* stand = Modules::containOpenBox ? Modules::containOpenBox->Find("containItemBonus") : nullptr;
  if (!stand || stand->ChildCount() != 1 || !GameHarness::Shown(stand->Child(0))) return "";
  const MeshRenderer* mesh = stand->Child(0)->GetComponentInChildren<MeshRenderer>();
  return mesh ? mesh->model : "";
}

struct Prize {
  const Kind* kind = nullptr;
  int amount = 0;
};

// Reads the shown title ("500 COIN PACKAGE", "2x HOVERBOARD"); no kind when it is neither.
Prize ShownPrize() {
  const std::string title = TextOf("textTitleItem");
  for (const Kind& kind : kKinds) {
    const std::string tail = std::string(kind.times ? "x " : " ") + kind.title;
    if (title.size() <= tail.size() || title.compare(title.size() - tail.size(), tail.size(), tail) != 0)
      continue;
    const std::string number = title.substr(0, title.size() - tail.size());
    if (number.find_first_not_of("0123456789") != std::string::npos) continue;
    return {&kind, std::atoi(number.c_str())};
  }
  return {};
}

class BoxScreen {
 public:
  explicit BoxScreen(GameHarness& game) : game_(game) {}
  void Tap() { game_.Tap(Modules::containOpenBox->Find("ButtonTapScene")); }
  // Waits for the prize to appear (half a second after the opening tap).
  void WaitForPrize() {
    ASSERT_TRUE(game_.RunUntil([] { return Shown("textTitleItem"); }, 2)) << "no prize appeared";
  }
  // A second reader of the profile on disk, as the game would find it after being killed.
  std::string Stored(const std::string& key) {
    auto store = SqlitePreferencesStore::Open(game_.folder.Path() + "/data/dashra/player/prefs.sqlite");
    return store ? store->GetString(key).value_or("<missing>") : "<no store>";
  }
  std::vector<int> Balances() {
    std::vector<int> out;
    for (const Kind& kind : kKinds) out.push_back(*kind.counter);
    return out;
  }
  // The prize shown was credited to its own stock only (held at the cap), and is on disk.
  void ExpectPaid(const Prize& prize, const std::vector<int>& before) {
    ASSERT_NE(prize.kind, nullptr) << "unreadable prize: " << TextOf("textTitleItem");
    for (size_t i = 0; i < std::size(kKinds); ++i) {
      const Kind& kind = kKinds[i];
      SCOPED_TRACE(kind.title);
      const long long expected =
          &kind == prize.kind
              ? std::min<long long>(static_cast<long long>(before[i]) + prize.amount, kind.cap)
              : before[i];
      EXPECT_EQ(*kind.counter, expected);
      if (&kind == prize.kind) {
        EXPECT_EQ(Stored(kind.storeKey), std::to_string(expected));
      }
    }
  }

 private:
  GameHarness& game_;
};

// From the menu through a run that picked up this many boxes to the mystery-box screen.
void RunWithBoxes(GameHarness& game, int boxes) {
  Modules::bonusFirst = 1;     // not the first game: no first-game bonus box
  Modules::totalScore = 1e9f;  // no new best: the boxes come straight after the run
  game.StartRun();
  Modules::totalMysteryBox = boxes;
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  ASSERT_TRUE(game.RunUntil([] { return GameHarness::Shown(Modules::containOpenBox); }, 10))
      << "the mystery-box screen did not open after the run";
  game.WaitForAdvert();
}

TEST(MysteryBoxTest, BoxesFromARunAreOpenedOneByOneEachPayingWhatItShowsThenTheResultsOpen) {
  GameHarness game;
  game.Launch();
  // Hoverboards at their cap: a hoverboard prize still shows what was drawn and adds nothing.
  Modules::totalSkis = Modules::maxHoverboard;
  Modules::SaveSkis();
  constexpr int boxes = 60;
  RunWithBoxes(game, boxes);
  BoxScreen screen(game);
  std::set<const Kind*> seen;
  for (int held = boxes; held > 0; --held) {
    SCOPED_TRACE("boxes held " + std::to_string(held));
    ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containOpenBox});
    EXPECT_EQ(TextOf("textBox"), std::to_string(held));
    EXPECT_EQ(TextOf("textStatus"), "Tap to open!");
    EXPECT_FALSE(Shown("textTitleItem"));
    EXPECT_EQ(TextOf("textCoin"), std::to_string(Modules::totalCoin));
    // A closed box, bobbing, with nothing popped out of it yet.
    ASSERT_EQ(StateOf(ShownBox()), "Closed");
    EXPECT_EQ(ShownPrizeModel(), "");
    const std::vector<int> before = screen.Balances();
    if (held % 2)
      screen.Tap();
    else
      game.Key(KeyCode::escape);
    EXPECT_EQ(StateOf(ShownBox()), "Open") << "the lid did not fly open";
    screen.WaitForPrize();
    EXPECT_EQ(ShownBox(), nullptr) << "the opened box is still there";
    const Prize prize = ShownPrize();
    screen.ExpectPaid(prize, before);
    if (!prize.kind) return;
    EXPECT_EQ(ShownPrizeModel(), prize.kind->model) << "the prize looks like another kind";
    game.Seconds(0.4);
    EXPECT_EQ(StateOf(Modules::containOpenBox->Find("containItemBonus")), "Turn")
        << "the prize did not pop up";
    EXPECT_EQ(StateOf(Modules::containOpenBox->FindChild("effectAura")), "Shine") << "the glow did not flare";
    seen.insert(prize.kind);
    if (prize.kind == &kKinds[0]) {
      EXPECT_GE(prize.amount, 100);
      EXPECT_EQ(prize.amount % 100, 0);
      EXPECT_EQ(TextOf("textCoin"), std::to_string(Modules::totalCoin));
    } else {
      EXPECT_GE(prize.amount, 1);
    }
    EXPECT_TRUE(Shown("textNoteItem"));
    EXPECT_EQ(TextOf("textStatus"), "Tap to continue");
    EXPECT_EQ(Modules::totalMysteryBox, held - 1);
    game.Seconds(0.6);
    if (held % 2)
      game.Key(KeyCode::escape);
    else
      screen.Tap();
  }
  for (const Kind& kind : kKinds) EXPECT_TRUE(seen.count(&kind)) << kind.title << " never came up";
  EXPECT_EQ(Modules::totalSkis, Modules::maxHoverboard);
  EXPECT_EQ(Modules::totalMysteryBox, 0);
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containAchievement});
}

TEST(MysteryBoxTest, ADoubleTapOpensOneBoxAndTapsWhileItOpensAreIgnored) {
  GameHarness game;
  game.Launch();
  RunWithBoxes(game, 2);
  BoxScreen screen(game);
  const std::vector<int> before = screen.Balances();
  screen.Tap();
  screen.Tap();
  screen.WaitForPrize();
  const Prize first = ShownPrize();
  // A tap just after the prize appeared, still within a second of the opening tap: nothing.
  screen.Tap();
  game.Seconds(1);
  screen.ExpectPaid(first, before);
  EXPECT_EQ(Modules::totalMysteryBox, 1);
  EXPECT_EQ(TextOf("textStatus"), "Tap to continue");

  screen.Tap();  // the next box
  EXPECT_EQ(TextOf("textBox"), "1");
  EXPECT_FALSE(Shown("textTitleItem"));
  screen.Tap();
  screen.WaitForPrize();
  EXPECT_EQ(Modules::totalMysteryBox, 0);
  game.Seconds(1);
  // Wherever nothing names a page to go to, the last box leads to the results, not to a blank screen.
  Modules::nextPageOpenBox = "Nowhere";
  screen.Tap();
  EXPECT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containAchievement});
}

TEST(MysteryBoxTest, ACoinPrizeIsAtLeast100InWholeHundredsHalvesToTheEvenHundred) {
  const std::pair<int, int> cases[] = {{0, 100},   {99, 100},  {149, 100}, {150, 200},  {151, 200},
                                       {250, 200}, {350, 400}, {449, 400}, {1000, 1000}};
  for (auto [drawn, paid] : cases) EXPECT_EQ(PageOpenMysteryBox::CoinPrize(drawn), paid) << drawn;
}

}  // namespace
}  // namespace dashra
