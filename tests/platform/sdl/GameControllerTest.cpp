// A game controller plays a run through the same path as the keys: a virtual controller (SDL's
// virtual joystick) pushes its stick and d-pad, presses A, B, X and Start, and the hero in the
// real game does each.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/engine/Time.hpp"
#include "platform/sdl/GameControllers.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(controllers.Open());
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device)) << "the virtual device has no controller mapping";
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    Pump();
    ASSERT_EQ(controllers.Count(), 1);
  }
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    controllers.Close();
  }
  // The window loop's share of a frame: SDL's events to the controllers.
  void Pump() {
    SDL_Event event;
    SDL_JoystickUpdate();
    while (SDL_PollEvent(&event)) controllers.Handle(event);
  }
  // Frames of the game, each with the controller's events first.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Pump();
      game.Frames(1);
    }
  }
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    Frames(1);
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    Frames(1);
  }
  void PushStick(Sint16 x) {
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    Frames(1);
  }

  GameHarness game;
  GameControllers controllers;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(GameControllerTest, TheStickAndTheButtonsSteerJumpRollCallTheBoardAndPause) {
  game.Launch();
  Modules::totalSkis = 3;
  game.StartRun();
  HeroController* hero = GameHarness::Hero();
  ASSERT_NE(hero, nullptr);
  game.Seconds(1);

  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(hero->numberLaneNew, -1) << "the d-pad's left changes lane";
  Frames(30);
  PushStick(30000);
  EXPECT_EQ(hero->numberLaneNew, 0) << "the stick pushed right changes lane";
  PushStick(25000);  // still pushed: no second lane change
  PushStick(20000);
  Frames(30);
  EXPECT_EQ(hero->numberLaneNew, 0);
  PushStick(0);
  PushStick(30000);
  EXPECT_EQ(hero->numberLaneNew, 1) << "released and pushed again: another lane";
  PushStick(0);
  Frames(30);

  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(hero->statusHero, StatusHero::jump) << "A jumps";
  ASSERT_TRUE(game.RunUntil([&] { return hero->statusHero == StatusHero::run; }, 3));
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(hero->isDown) << "B rolls";
  ASSERT_TRUE(game.RunUntil([&] { return !hero->isDown; }, 3));

  Press(SDL_CONTROLLER_BUTTON_X);
  EXPECT_TRUE(Modules::useSkis) << "X calls the hoverboard";
  EXPECT_EQ(Modules::totalSkis, 2);

  Press(SDL_CONTROLLER_BUTTON_START);
  Frames(20);
  EXPECT_TRUE(GameHarness::Shown(game.Find("mesPauseGame"))) << "Start pauses the run";
  EXPECT_EQ(Time::timeScale, 0);
}

TEST_F(GameControllerTest, AControllerPluggedInLaterIsTakenAndOneUnpluggedIsLetGo) {
  const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(second, 0);
  Pump();
  EXPECT_EQ(controllers.Count(), 2);
  SDL_JoystickDetachVirtual(second);
  Pump();
  EXPECT_EQ(controllers.Count(), 1);
}

}  // namespace
}  // namespace dashra
