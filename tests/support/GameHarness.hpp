#pragma once
// The whole game in the test process, as `dashra --headless` runs it: a throw-away profile folder,
// a fixed seed and clock, 1/60 s frames. Tests act as a player does: taps on what is shown,
// keys, and waiting. The progress watchdog is armed: a run that stands still fails the test.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/services/ServicesTestSupport.hpp"
#include "screens/PageMainGame.hpp"
#include "screens/PressPoint.hpp"

namespace dashra {

class GameHarness {
 public:
  explicit GameHarness(unsigned long long seed = 7, std::string clock = "2026-12-23T10:00:00") {
    setenv("XDG_DATA_HOME", (folder.Path() + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    options.headless = true;
    options.seed = seed;
    options.clock = clock;
    options.profile = "player";
    // A page the game opens goes nowhere; no score server unless a test starts one (the default
    // address is a port of this machine that anything may hold).
    options.settings = {"browserCommand=true", "scoreServerUrl="};
  }
  // Launches the game and waits until the menu is up.
  void Launch() {
    session = std::make_unique<GameSession>();
    session->onSceneCreated = onSceneCreated;
    // Every game test is watched: a run that stands still fails it.
    session->onStall = [](const nlohmann::json& stall) { ADD_FAILURE() << "the run stood still: " << stall.dump(); };
    std::vector<std::string> usage, errors;
    ASSERT_TRUE(session->Start(options, usage, errors)) << (errors.empty() ? "" : errors.front());
    ASSERT_TRUE(
        RunUntil([] { return PageMainGame::Instance && Modules::statusGame == StatusGame::menu; }, 10))
        << "the menu never came up";
    Seconds(0.5);
  }
  void Quit() { session.reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Frame(1.0f / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Runs until the condition holds (checked every frame); false after maxSeconds.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    for (int i = 0; i < maxSeconds * 60; ++i) {
      if (done()) return true;
      session->Frame(1.0f / 60);
    }
    return done();
  }

  // A finger down and up on the middle of a shown widget.
  void Tap(const Node* node) {
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->ActiveInHierarchy()) << node->Path() << " is not shown";
    const Canvas* canvas = node->GetComponentInParent<Canvas>();
    const RectTransform* rt = node->GetComponent<RectTransform>();
    ASSERT_TRUE(canvas && rt);
    Vector2 p = TouchPoint(*node);
    Input::Queue(InputEvent::PointerDown(p));
    Frames(1);
    Input::Queue(InputEvent::PointerUp(p));
    Frames(1);
  }
  void Tap(const std::string& name) { Tap(Find(name)); }
  // A finger dragged across the play area, in screen pixels (y up): down, two moves, up.
  void Swipe(Vector2 step) {
    Node* area = Find("TouchArea");
    ASSERT_TRUE(Shown(area)) << "the touch area is not shown";
    Vector2 p = TouchPoint(*area);
    Input::Queue(InputEvent::PointerDown(p));
    Frames(1);
    Input::Queue(InputEvent::PointerMove(p + step));
    Frames(1);
    Input::Queue(InputEvent::PointerMove(p + step * 2));
    Frames(1);
    Input::Queue(InputEvent::PointerUp(p + step * 2));
    Frames(1);
  }
  // A point on the screen where a press goes to this widget (its centre, unless something covers it).
  static Vector2 TouchPoint(const Node& node) { return PressPoint(node); }
  void Key(KeyCode key) {
    Input::Queue(InputEvent::KeyDown(key));
    Frames(1);
    Input::Queue(InputEvent::KeyUp(key));
    Frames(1);
  }
  Node* Find(const std::string& name) const {
    return PageMainGame::Instance ? Scene::Current()->Root().Find(name) : nullptr;
  }
  static bool Shown(const Node* n) { return n && n->ActiveInHierarchy(); }
  // The screen containers shown now (the main screen or one of the five others).
  static std::vector<Node*> ShownScreens() {
    std::vector<Node*> shown;
    for (Node* screen : {Modules::containMainGame, Modules::containHeroConstruct, Modules::containAchievement,
                         Modules::containShopItem, Modules::containHighScore, Modules::containOpenBox})
      if (Shown(screen)) shown.push_back(screen);
    return shown;
  }
  static HeroController* Hero() {
    return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
  }

  // From the menu into play, past the guided run (as a player who has played before).
  void StartRun() {
    Modules::gameGuide = "NO";
    Tap("ButtonPlay");
    ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10))
        << "the run did not start";
  }
  // Runs straight on until the hero crashes into something.
  void RunIntoACrash() {
    ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::over; }, 120))
        << "no crash in two minutes";
  }
  // An advert covers the screen for a few seconds at the end of a run.
  void WaitForAdvert() {
    ASSERT_TRUE(RunUntil([this] { return !Shown(Find("AdvertPanel")); }, 10)) << "the advert never closed";
  }
  // The page shown after a run ended: the new best or the results.
  Node* AfterRunScreen() const {
    return Shown(Modules::containHighScore)     ? Modules::containHighScore
           : Shown(Modules::containAchievement) ? Modules::containAchievement
                                                : nullptr;
  }
  // From the page shown after a run on to the results: a new best is tapped past (boxes picked
  // up would come in between). Null when the results did not open.
  Node* Results() {
    if (Shown(Modules::containHighScore)) Tap(Modules::containHighScore->Find("ButtonTapScene"));
    return Shown(Modules::containAchievement) ? Modules::containAchievement : nullptr;
  }
  // The continue box opens a few seconds after a crash.
  void WaitForContinueBox() {
    ASSERT_TRUE(RunUntil([this] { return Shown(Find("mesSaveMeBox")); }, 5)) << "no continue box";
    Seconds(0.4);  // its opening animation
  }

  testing::TempFolder folder;
  CommandLine options;
  std::function<void(Scene&)> onSceneCreated;  // before each scene's first frame (a window hooks in)
  std::unique_ptr<GameSession> session;
};

}  // namespace dashra
