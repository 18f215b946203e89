// A careless player: random taps anywhere, double taps, the back key, the time-scale key "c", the
// pause button, random swipes, two buttons pressed in one frame, the back key pressed with a tap,
// long drags from and onto buttons, and the lane keys, at odd moments, for many seeds. Whatever they do,
// checked after every frame: one screen shows at a time, no box stays open over another screen, the game
// never stands still without a box that explains it or the player's own "c" (which a second press undoes; the
// watchdog never finds a run standing still), no balance goes negative, coins change only by a known credit
// (a run's coins once, the first game's bonus, a mystery box's coin prize as shown) or a purchase where
// things are sold (a chest box's price as its box is opened), a run's coins are never dropped uncredited,
// keys are spent only on a continue; and the store's verified values always agree with what the game shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <sstream>

#include "core/MessageBox.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "progression/PageOpenMysteryBox.hpp"
#include "progression/ProfileValue.hpp"
#include "screens/AllLanguages.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

constexpr const char* kBoxes[] = {
    "mesSetting",  "mesPauseGame", "mesSaveMeBox",    "mesNotEnoughKey",  "getSkisBox",    "getKeysBox",
    "missionsBox", "challengeBox", "listLanguageBox", "mesCountTime",     "rateBox",       "shareFBBox",
    "inviteFBBox", "networkBox",   "roomBox",         "findOpponentsBox", "bonusFirstBox", "resultOnlineBox"};

class RandomPlayer {
 public:
  RandomPlayer(GameHarness& game, unsigned seed) : game_(game), random_(seed) {
    for (const char* name : kBoxes) boxes_.push_back(game.Find(name));
    pauseBox_ = game.Find("mesPauseGame");
    countdown_ = game.Find("mesCountTime");
    pauseButton_ = game.Find("ButtonPauseGame");
    saveMeBox_ = game.Find("mesSaveMeBox");
    lastCoins_ = Modules::totalCoin;
    lastKeys_ = Modules::totalKey;
    lastBonusFirst_ = Modules::bonusFirst;
  }

  // One random act, then a random wait of up to half a second; false with the reason when a rule broke.
  bool Step(std::string& broken) {
    broken_.clear();
    Act();
    // In a run the player mostly lets it run; around boxes and screens they keep tapping.
    const bool running = Modules::statusGame == StatusGame::play && Time::timeScale > 0;
    for (int frames = Uniform(1, running ? 150 : 30); frames > 0 && broken_.empty(); --frames) Frame();
    if (broken_.empty()) CheckStore();
    broken = broken_;
    return broken.empty();
  }
  std::string Log() const { return log_.str(); }

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  Vector2 AnyPoint() {
    return {static_cast<float>(Uniform(0, Screen::width - 1)),
            static_cast<float>(Uniform(0, Screen::height - 1))};
  }
  // One frame, then the rules; the first broken rule is kept.
  void Frame() {
    game_.Frames(1);
    if (broken_.empty()) Check(broken_);
  }
  void TapAt(Vector2 p) {
    Input::Queue(InputEvent::PointerDown(p));
    Frame();
    Input::Queue(InputEvent::PointerUp(p));
    Frame();
  }
  // A shown button that takes presses now, if any.
  Node* AnyLiveButton() {
    std::vector<Node*> live;
    for (Button* b : Scene::Current()->Root().GetComponentsInChildren<Button>())
      if (b->IsInteractable()) live.push_back(b->NodePtr());
    return live.empty() ? nullptr : live[Uniform(0, static_cast<int>(live.size()) - 1)];
  }

  void Act() {
    const int roll = Uniform(0, 119);
    log_ << Time::frameCount << " [" << State() << "] ";
    if (roll < 30) {
      Vector2 p = AnyPoint();
      log_ << "tap " << p.x << "," << p.y << "\n";
      TapAt(p);
    } else if (roll < 60) {
      if (Node* button = AnyLiveButton()) {
        log_ << "tap " << button->Path() << (roll < 40 ? " twice" : "") << "\n";
        Vector2 p = GameHarness::TouchPoint(*button);
        TapAt(p);
        if (roll < 40) TapAt(p);
      }
    } else if (roll < 70) {
      log_ << "back key\n";
      game_.Key(KeyCode::escape);
    } else if (roll < 74) {
      log_ << "pause\n";
      if (GameHarness::Shown(pauseButton_)) TapAt(GameHarness::TouchPoint(*pauseButton_));
    } else if (roll < 78) {
      log_ << "key c\n";
      PressTimeScaleKey();
    } else if (roll >= 100) {
      ActClumsily(roll - 100);
    } else {
      Vector2 p = AnyPoint(),
              step{static_cast<float>(Uniform(-60, 60)), static_cast<float>(Uniform(-60, 60))};
      log_ << "swipe " << step.x << "," << step.y << "\n";
      Input::Queue(InputEvent::PointerDown(p));
      Frame();
      Input::Queue(InputEvent::PointerMove(p + step));
      Frame();
      Input::Queue(InputEvent::PointerUp(p + step * 2));
      Frame();
    }
  }

  // Clumsier hands: two buttons in the same frame, the back key with a tap in the same frame, a
  // long drag from one place to another (a button's press dragged off it, or a drag ending on a
  // button), and a lane key (arrows, WASD, space) wherever the player is.
  void ActClumsily(int roll) {
    if (roll < 5) {
      Node* first = AnyLiveButton();
      Node* second = AnyLiveButton();
      if (!first || !second) return;
      log_ << "tap " << first->Path() << " and " << second->Path() << " in one frame\n";
      for (Node* button : {first, second}) {
        const Vector2 p = GameHarness::TouchPoint(*button);
        Input::Queue(InputEvent::PointerDown(p));
        Input::Queue(InputEvent::PointerUp(p));
      }
      Frame();
    } else if (roll < 9) {
      Node* button = AnyLiveButton();
      const Vector2 p = button ? GameHarness::TouchPoint(*button) : AnyPoint();
      log_ << "back key with a tap " << (button ? button->Path() : "anywhere") << " in one frame\n";
      Input::Queue(InputEvent::KeyDown(KeyCode::escape));
      Input::Queue(InputEvent::PointerDown(p));
      Input::Queue(InputEvent::PointerUp(p));
      Frame();
      Input::Queue(InputEvent::KeyUp(KeyCode::escape));
      Frame();
    } else if (roll < 15) {
      Node* from = Uniform(0, 1) ? AnyLiveButton() : nullptr;
      Node* to = Uniform(0, 1) ? AnyLiveButton() : nullptr;
      const Vector2 start = from ? GameHarness::TouchPoint(*from) : AnyPoint();
      const Vector2 end = to ? GameHarness::TouchPoint(*to) : AnyPoint();
      const int moves = Uniform(2, 12);
      log_ << "drag " << (from ? from->Path() : "anywhere") << " to " << (to ? to->Path() : "anywhere")
           << " in " << moves << " moves\n";
      Input::Queue(InputEvent::PointerDown(start));
      Frame();
      for (int i = 1; i <= moves; ++i) {
        Input::Queue(InputEvent::PointerMove(start + (end - start) * (static_cast<float>(i) / moves)));
        Frame();
      }
      Input::Queue(InputEvent::PointerUp(end));
      Frame();
    } else {
      constexpr KeyCode kLaneKeys[] = {
          KeyCode::leftArrow, KeyCode::rightArrow, KeyCode::upArrow, KeyCode::downArrow, KeyCode::a,
          KeyCode::d,         KeyCode::w,          KeyCode::s,       KeyCode::space,     KeyCode::enter};
      const KeyCode key = kLaneKeys[Uniform(0, static_cast<int>(std::size(kLaneKeys)) - 1)];
      log_ << "lane key " << static_cast<int>(key) << "\n";
      game_.Key(key);
    }
  }

  // "c" stops the game's time with no box, and a second press starts it again; over a box it does
  // nothing. Pressed and released, as a player does (a key held down is not pressed again).
  void PressTimeScaleKey() {
    const bool moving = Time::timeScale > 0;
    const bool overBox = std::any_of(boxes_.begin(), boxes_.end(), GameHarness::Shown);
    game_.Key(KeyCode::c);
    if (!broken_.empty() || overBox) return;
    if (moving && Time::timeScale == 0) stoppedByKey_ = true;
    if (!moving && stoppedByKey_ && Time::timeScale == 0)
      broken_ = "a second \"c\" did not start the game again";
  }

  // What the player sees: the game state, a standing-still game, the screen and the boxes shown.
  std::string State() const {
    std::ostringstream out;
    out << "state " << static_cast<int>(Modules::statusGame) << (Time::timeScale == 0 ? " still" : "");
    for (Node* screen : GameHarness::ShownScreens()) out << " " << screen->name;
    for (Node* box : boxes_)
      if (GameHarness::Shown(box))
        out << " " << box->name << (MessageBox::TakesAnswers(box) ? "" : "(closing)");
    return out.str();
  }

  bool Check(std::string& broken) {
    if (std::string now = State(); now != lastState_) {
      log_ << Time::frameCount << "   now " << now << "\n";
      lastState_ = now;
    }
    std::vector<Node*> screens = GameHarness::ShownScreens();
    if (screens.size() != 1) return broken = std::to_string(screens.size()) + " screens shown at once", false;
    if (screens[0] != Modules::containMainGame)
      for (Node* box : boxes_)
        if (MessageBox::TakesAnswers(box))
          return broken = box->name + " is open over " + screens[0]->name, false;
    if (Time::timeScale > 0) stoppedByKey_ = false;
    const bool explained = GameHarness::Shown(pauseBox_) || GameHarness::Shown(countdown_) || stoppedByKey_;
    stillFrames_ = Time::timeScale == 0 && !explained ? stillFrames_ + 1 : 0;
    if (stillFrames_ > 30) return broken = "the game stands still with no pause box", false;
    for (auto [name, value] :
         {std::pair{"keys", Modules::totalKey}, std::pair{"coins", Modules::totalCoin},
          std::pair{"hoverboards", Modules::totalSkis}, std::pair{"head starts", Modules::totalHeadStart},
          std::pair{"score boosters", Modules::totalScoreBooster}})
      if (value < 0) return broken = std::string(name) + " went negative", false;
    return CheckLedger(broken);
  }

  // Coins move only by known credits: the coins a run collected, once, when it ends (or is left
  // from the pause box), the first game's bonus, a mystery box's coin prize and, once per run, the
  // results page's double coins (the run's coins again, while the page shows); and by purchases in
  // the shop and on the hero screen. A run's coins are never dropped uncredited.
  // Keys go down only to pay for a continue.
  bool CheckLedger(std::string& broken) {
    if (Modules::coinPlayer > lastRunCoins_) uncredited_ += Modules::coinPlayer - lastRunCoins_;
    const bool bonusPaid = lastBonusFirst_ == 0 && Modules::bonusFirst == 1;
    if (const long long gain = static_cast<long long>(Modules::totalCoin) - lastCoins_; gain != 0) {
      const long long bonus = bonusPaid ? 5000 : 0;
      if (gain == bonus + uncredited_ && uncredited_ > 0) {
        uncredited_ = 0;
        doubled_ = false;
      } else if (gain == Modules::coinPlayer && gain > 0 && !doubled_ && uncredited_ == 0 &&
                 GameHarness::Shown(Modules::containAchievement)) {
        doubled_ = true;  // the double-coins video watched to its end
      } else if (gain < 0 && (Buying() || wasBuying_))
        ;  // a purchase in the shop or on the hero screen (pressed as the back key or a chest box left it)
      else if (gain == CoinPrizeShown() - lastChestPrice_ && (gain > 0 || lastChestPrice_ > 0))
        ;  // a mystery box's coin prize as its title reads, less a chest's price paid as it opens
      else if (gain != bonus)
        return broken = "coins changed by " + std::to_string(gain) + " with " + std::to_string(uncredited_) +
                        " run coins uncredited" + (bonusPaid ? " and the first bonus paid" : ""),
               false;
    }
    if (Modules::coinPlayer < lastRunCoins_ && uncredited_ > 0)
      return broken = "a run's " + std::to_string(uncredited_) + " coins were dropped uncredited", false;
    if (Modules::totalKey < lastKeys_ && !GameHarness::Shown(saveMeBox_))
      return broken = "keys were spent with no continue box", false;
    lastRunCoins_ = Modules::coinPlayer;
    lastCoins_ = Modules::totalCoin;
    lastChestPrice_ = ChestPricePending();
    lastKeys_ = Modules::totalKey;
    lastBonusFirst_ = Modules::bonusFirst;
    wasBuying_ = Buying();
    return true;
  }

  // The coins a mystery box shows it paid ("500 COIN PACKAGE"); 0 when no coin prize is shown.
  static long long CoinPrizeShown() {
    Node* title = Modules::containOpenBox ? Modules::containOpenBox->Find("textTitleItem") : nullptr;
    if (!GameHarness::Shown(title)) return 0;
    const std::string text = title->GetComponent<Text>()->text;
    const std::string name = " " + AllLanguages::GetItem("otherNameItemBonus", 0, Modules::indexLanguage);
    if (text.size() <= name.size() || text.compare(text.size() - name.size(), name.size(), name) != 0)
      return 0;
    return std::atoll(text.substr(0, text.size() - name.size()).c_str());
  }

  // The price of a chest box bought in the shop that its box screen takes as it opens it.
  static int ChestPricePending() {
    Node* camera = Modules::containOpenBox ? Modules::containOpenBox->Find("MainCamera") : nullptr;
    const PageOpenMysteryBox* box = camera ? camera->GetComponent<PageOpenMysteryBox>() : nullptr;
    return box ? box->chestPrice : 0;
  }

  // Coins may be spent only where things are sold.
  static bool Buying() {
    return GameHarness::Shown(Modules::containShopItem) || GameHarness::Shown(Modules::containHeroConstruct);
  }

  // What the store holds, read back through its checked reads, is what the game shows: a balance
  // changed in memory but not written would be lost if the game were killed now.
  void CheckStore() {
    for (const ProfileKeys::Int* entry : {&ProfileKeys::coins, &ProfileKeys::keys, &ProfileKeys::skis,
                                          &ProfileKeys::headStart, &ProfileKeys::scoreBooster}) {
      const int shown = *entry->field;
      ProfileValue::Load(*entry);
      const int stored = *entry->field;
      *entry->field = shown;
      if (stored != shown) {
        broken_ = std::string(entry->key) + " is " + std::to_string(shown) + " in the game but " +
                  std::to_string(stored) + " in the store";
        return;
      }
    }
  }

  GameHarness& game_;
  std::vector<Node*> boxes_;
  Node *pauseBox_, *countdown_, *pauseButton_, *saveMeBox_;
  std::string broken_;
  // The ledger: balances as last seen, and the coins runs collected that no credit has paid yet.
  long long lastCoins_ = 0, uncredited_ = 0;
  int lastRunCoins_ = 0, lastKeys_ = 0, lastBonusFirst_ = 0;
  int lastChestPrice_ = 0;  // a chest's price its box screen was to take, at the last check
  bool doubled_ = false;    // the last credited run's coins were doubled on the results page
  bool wasBuying_ = false;  // a shop or the hero screen was shown at the last check
  std::mt19937 random_;
  std::ostringstream log_;
  int stillFrames_ = 0;
  bool stoppedByKey_ =
      false;  // the player's own "c" stopped the game's time, and nothing has started it since
  std::string lastState_;
};

class RandomPlayerTest : public ::testing::TestWithParam<unsigned> {};

// A longer hunt: DASHRA_RANDOM_PLAYER_STEPS acts per seed, seeds moved by DASHRA_RANDOM_PLAYER_SEED.
int FromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : fallback;
}

TEST_P(RandomPlayerTest, BreaksNoRuleOfTheScreens) {
  const unsigned seed = GetParam() + static_cast<unsigned>(FromEnvironment("DASHRA_RANDOM_PLAYER_SEED", 0));
  GameHarness game(seed);
  if (seed % 3 == 0) game.options.settings.push_back("advertFillRate=0");  // no advert ever covers a tap
  game.Launch();
  // Players differ: some can pay for continues and some cannot, some can shop, some own in-run
  // items, half have played before.
  Modules::totalKey = std::array{0, 3, 50}[seed % 3];
  Modules::totalCoin = std::array{0, 2500, 80000}[seed / 3 % 3];
  Modules::totalHeadStart = Modules::totalScoreBooster = seed % 4 == 0 ? 2 : 0;
  if (seed % 2 == 0) Modules::gameGuide = "NO";
  Modules::SaveKey();
  Modules::SaveCoin();
  Modules::SaveHeadStart();
  Modules::SaveScoreBooster();
  Modules::SaveGameGuide();
  RandomPlayer player(game, seed);
  const int count = FromEnvironment("DASHRA_RANDOM_PLAYER_STEPS", 150);
  std::string broken;
  for (int i = 0; i < count; ++i) ASSERT_TRUE(player.Step(broken)) << broken << "\nafter:\n" << player.Log();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayerTest, ::testing::Range(1u, 25u));

}  // namespace
}  // namespace dashra
