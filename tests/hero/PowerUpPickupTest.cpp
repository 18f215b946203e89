// Touching pickups: coins and their rising pitch, what is not taken, stocks and their caps, the
// multiplier and the score booster, and what a crash and a continue leave of the power-ups.

#include <climits>

#include "PowerUpScene.hpp"

namespace dashra::test {
namespace {

// Puts pickups on the hero during a run and checks what each leaves behind in the shared game
// state: counts, stored values, labels, worn models and the multiplier. Most tests touch an item,
// let a few frames pass for contact and pop-ups, and then read the state. Where an item must be
// prepared before contact it is placed by hand and the frames are run afterwards. The crash test
// goes further, through the continue, to see which power-ups survive each step.
class PowerUpPickupTest : public PowerUpWorld {
 protected:
  void SetUp() override {
    PowerUpWorld::SetUp();
    StartPlay();
  }
};

TEST_F(PowerUpPickupTest, CoinsCountAsTheyAreTouchedAndSoundAtARisingPitch) {
  // The pitch starts at 0.75 and rises by 0.04 a coin: 0.75 + 5 * 0.04 = 0.95 at the sixth. The
  // seventh entry repeats 0.95 to show that it stops there.
  const float pitches[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f};
  for (float expected : pitches) {
    ItemInformation* coin = Touch(TypeItems::coin);
    EXPECT_FALSE(coin->GetNode().ActiveSelf());
    EXPECT_NEAR(Modules::pitchCoin, expected, 1e-4f);
    // The wait has to be long enough for the next coin to sound and shorter than the half second
    // that sends the pitch back to the bottom.
    Frames(16);  // the next coin 0.3 s later
  }
  EXPECT_EQ(Modules::coinPlayer, 7);
  EXPECT_EQ(coinLabel->text, "7");

  // A coin right after the previous one counts but makes no sound and leaves the pitch.
  Touch(TypeItems::coin);
  // Time and pitch are noted after the first of two quick coins. The second must raise the count
  // to 9 and leave both untouched.
  float soundAt = Modules::oldTimePlayCoin, pitch = Modules::pitchCoin;
  Touch(TypeItems::coin);
  EXPECT_EQ(Modules::coinPlayer, 9);
  EXPECT_EQ(Modules::oldTimePlayCoin, soundAt);
  EXPECT_EQ(Modules::pitchCoin, pitch);

  // Half a second of silence starts again at the bottom.
  Frames(40);
  Touch(TypeItems::coin);
  EXPECT_NEAR(Modules::pitchCoin, 0.75f, 1e-4f);
}

TEST_F(PowerUpPickupTest, WhatIsNotTaken) {
  struct Case {
    const char* what;
    StatusGame state;
    TypeItems kind;
    bool hideFirstPart;
  };
  const Case cases[] = {
      {"a coin not yet revealed", StatusGame::play, TypeItems::coin, true},
      {"a key during the start sequence", StatusGame::start, TypeItems::key, false},
      {"a key under the balloon", StatusGame::flyScene, TypeItems::key, false},
      {"a key while the run waits for the continue box", StatusGame::over, TypeItems::key, false},
  };
  for (const Case& c : cases) {
    // The state is set before the item appears, so that it is never in reach while the run is in
    // play.
    Modules::statusGame = c.state;
    int coins = Modules::coinPlayer, keys = Modules::totalKey;
    Vector3 p = heroNode->Position();
    ItemInformation* item = AddPickup(c.kind, {p.x, p.y, 0});
    // The coin case runs in the play state, so the hidden first child is the one thing that keeps
    // the coin from being taken.
    if (c.hideFirstPart) item->GetNode().Child(0)->SetActive(false);
    Frames(2);
    EXPECT_TRUE(item->GetNode().ActiveSelf()) << c.what;
    EXPECT_TRUE(item->startNow) << c.what;
    EXPECT_EQ(Modules::coinPlayer, coins) << c.what;
    EXPECT_EQ(Modules::totalKey, keys) << c.what;
    // The item goes before the state returns to play; left on the hero, it would be collected then
    // and spoil the next case.
    scene.DestroyImmediate(&item->GetNode());
    Modules::statusGame = StatusGame::play;
  }
}

TEST_F(PowerUpPickupTest, StocksGrowUpToTheirCapsAndAreWrittenAtOnce) {
  struct Case {
    TypeItems kind;
    int* stock;
    int before, after;
    const char* key;  // store key, or none
  };
  // Each capped stock is tried below its cap and at it: 9999 boards, 10 head starts, 7 score
  // boosters. Keys and coins stop at INT_MAX, where adding one more would overflow a signed int.
  const Case cases[] = {
      {TypeItems::hoverboard, &Modules::totalSkis, 5, 6, "SaveSkis"},
      {TypeItems::hoverboard, &Modules::totalSkis, 9999, 9999, "SaveSkis"},
      {TypeItems::headStart, &Modules::totalHeadStart, 9, 10, "SaveHeadStart"},
      {TypeItems::headStart, &Modules::totalHeadStart, 10, 10, "SaveHeadStart"},
      {TypeItems::scoreBooster, &Modules::totalScoreBooster, 6, 7, "SaveScoreBooster"},
      {TypeItems::scoreBooster, &Modules::totalScoreBooster, 7, 7, "SaveScoreBooster"},
      {TypeItems::key, &Modules::totalKey, 10, 11, "SaveKey"},
      {TypeItems::key, &Modules::totalKey, INT_MAX, INT_MAX, "SaveKey"},
      {TypeItems::coin, &Modules::coinPlayer, INT_MAX, INT_MAX, nullptr},
      {TypeItems::mysteryBox, &Modules::totalMysteryBox, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    *c.stock = c.before;
    ItemInformation* item = Touch(c.kind);
    EXPECT_FALSE(item->GetNode().ActiveSelf());
    EXPECT_EQ(*c.stock, c.after) << static_cast<int>(c.kind) << " from " << c.before;
    // Coins and mystery boxes carry no key, so their store is not checked. For the others the
    // stored text must match the stock even when the cap left it unchanged.
    if (c.key) {
      EXPECT_EQ(Stored(c.key), std::to_string(c.after)) << c.key;
    }
  }
  EXPECT_EQ(Modules::xPointPlayer, 1) << "a score booster picked up is only stocked";
}

TEST_F(PowerUpPickupTest, ABoughtScoreBoosterRaisesTheMultiplierWithAPopUpAndTheLabelFollows) {
  // The last argument marks the booster as bought. That raises the multiplier from 1 to 2 at once,
  // whereas one picked up goes into the stock.
  hero->RunFunctionItem(TypeItems::scoreBooster, 0, true);
  EXPECT_EQ(Modules::xPointPlayer, 2);
  EXPECT_EQ(Modules::totalScoreBooster, 0) << "the button pays for it";
  ASSERT_EQ(Modules::containEffectAddPoint->ChildCount(), 1u);
  Node* popUp = Modules::containEffectAddPoint->Child(0);
  EXPECT_EQ(Modules::GetChildObject(popUp, "TextXPoint")->GetComponent<Text>()->text, "+1");
  // The multiplier is already 2 here; the label still shows the old value and catches up once the
  // pop-up has gone.
  EXPECT_EQ(xPointLabel->text, "x1") << "the label waits for the pop-up";
  // 20 frames are about 0.33 s, just past the pop-up's 0.3 s.
  Frames(20);
  EXPECT_EQ(xPointLabel->text, "x2");
  EXPECT_EQ(Modules::containEffectAddPoint->ChildCount(), 0u) << "the pop-up goes after 0.3 s";
}

TEST_F(PowerUpPickupTest, TheMultiplierDoublesAndIsUndoneWhenItsPanelCloses) {
  Modules::xPointPlayer = 3;  // two boosters bought
  Touch(TypeItems::xpoint);
  EXPECT_EQ(Modules::xPointPlayer, 6);
  // The amount added is remembered: 3 doubles to 6 by adding 3, and when the panel closes the
  // multiplier is back at 3. A second pickup must not add to it again.
  EXPECT_EQ(Modules::numberXpoint, 3);
  EXPECT_EQ(Modules::GetChildObject(Modules::containEffectAddPoint->Child(0), "TextXPoint")
                ->GetComponent<Text>()
                ->text,
            "+3");
  Frames(20);
  EXPECT_EQ(xPointLabel->text, "x6");
  // Collected again while active: no second doubling.
  Touch(TypeItems::xpoint);
  EXPECT_EQ(Modules::xPointPlayer, 6);
  // Without upgrades the longest duration is ten seconds; the eleventh leaves time for the panel
  // to close.
  ASSERT_GT(FramesUntil([] { return !Modules::useXPoint; }, 11 * 60), 0);
  EXPECT_EQ(Modules::xPointPlayer, 3);
  EXPECT_EQ(xPointLabel->text, "x3");
}

TEST_F(PowerUpPickupTest, ACrashKeepsThePowerUpsUntilTheContinueTakesThemAllAway) {
  Touch(TypeItems::xpoint);
  Touch(TypeItems::magnet);
  Touch(TypeItems::sneaker);
  ASSERT_EQ(Modules::xPointPlayer, 2);
  ASSERT_TRUE(Wears("Magnet") && Wears("ShoeLeft") && Wears("ShoeRight"));
  hero->ColliderWithBarrier(TypeFalling::front);
  Frames(2);
  EXPECT_TRUE(Panels().empty()) << "the crash takes the panels away";
  EXPECT_TRUE(Modules::useXPoint && Modules::useMagnet && Modules::usePower)
      << "without ending the power-ups";
  EXPECT_EQ(Modules::xPointPlayer, 2);

  Modules::totalKey = 5;
  ASSERT_TRUE(Modules::HandleReborn());
  Frames(1);
  // The continue ends what the crash had left running, so the multiplier falls from 2 to 1 along
  // with the flags and the worn models.
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(xPointLabel->text, "x1");
  EXPECT_FALSE(Modules::useXPoint || Modules::useMagnet || Modules::usePower);
  EXPECT_FALSE(Wears("Magnet") || Wears("ShoeLeft") || Wears("ShoeRight"));
  EXPECT_EQ(Modules::statusGame, StatusGame::play);

  // The next multiplier doubles from the plain value.
  Touch(TypeItems::xpoint);
  // Doubling from 1 gives 2. A doubling left over from before the crash would show up here as 4.
  EXPECT_EQ(Modules::xPointPlayer, 2);
}

TEST_F(PowerUpPickupTest, MissionTokensAndChallengeLettersGoToTheirCountingSteps) {
  int tokens = 0;
  std::vector<std::pair<std::string, int>> letters;
  // Both hooks hold references to locals of this test, so they may be called only while its body
  // is running.
  HeroController::hooks.collectMissions = [&] { ++tokens; };
  HeroController::hooks.collectChallenge = [&](const std::string& value, int index) {
    letters.emplace_back(value, index);
    Modules::panelChallenge->SetActive(true);  // the counting step shows the row of letters
  };
  Touch(TypeItems::missions);
  EXPECT_EQ(tokens, 1);
  Vector3 p = heroNode->Position();
  ItemInformation* letter = AddPickup(TypeItems::challenge, {p.x, p.y, 0});
  // Letter and index are filled in after the item is placed but before any frame runs, because
  // contact is noticed when frames pass. A plain touch would leave no time for this.
  letter->valueText = "U";
  letter->indexText = 1;
  Frames(2);
  EXPECT_EQ(hero->valueChallenge, "U");
  EXPECT_EQ(hero->indexChallenge, 1);
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0], (std::pair<std::string, int>{"U", 1}));
  EXPECT_FALSE(letter->GetNode().ActiveSelf());
  // With the 2 frames above this makes 102 frames, 1.7 s, and the row is still shown. The next 25
  // bring it to 127 frames, about 2.1 s, past the two seconds.
  Frames(100);
  EXPECT_TRUE(Modules::panelChallenge->ActiveSelf());
  Frames(25);
  EXPECT_FALSE(Modules::panelChallenge->ActiveSelf()) << "hidden again 2 s later";
}

TEST_F(PowerUpPickupTest, WornModelsHangFromTheirBonesWithTheirPlacement) {
  Touch(TypeItems::sneaker);
  Touch(TypeItems::magnet);
  Touch(TypeItems::hoverbike);
  struct Case {
    const char* item;
    const char* bone;
  };
  for (Case c : {Case{"ShoeLeft", "FootL"}, Case{"ShoeRight", "FootR"}, Case{"Magnet", "HandR"},
                 Case{"Cable", "Body"}}) {
    Node* worn = Modules::GetChildObject(heroNode, c.item);
    ASSERT_NE(worn, nullptr) << c.item;
    // The model must hang directly from the named bone; being somewhere below the hero is not
    // enough.
    EXPECT_EQ(worn->Parent()->name, c.bone) << c.item;
    EXPECT_EQ(CountWorn(c.item), 1) << c.item;
  }
  // The magnet gathers coins for the hero: a visible coin within its reach flies in and counts.
  ItemInformation* coin = AddPickup(TypeItems::coin, {5, 20, 6});
  // The test itself never moves the coin, which waits at the height the hoverbike climbs to. It
  // has two seconds to be drawn in and counted.
  ASSERT_GT(FramesUntil([&] { return Modules::coinPlayer == 1; }, 120), 0);
  EXPECT_FALSE(coin->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace dashra::test
