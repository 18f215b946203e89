#include "hero/SwipeInput.hpp"

#include <cmath>
#include <vector>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Rounding.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

namespace {
std::vector<SwipeInput*>& Recognizers() {
  static std::vector<SwipeInput*> live;
  return live;
}

constexpr float kReferenceWidth = Modules::KTCScenes.x, kReferenceHeight = Modules::KTCScenes.y;
}  // namespace

void Modules::UpdateValueSensitivity() {
  if (SwipeInput* input = SwipeInput::Current()) input->ApplySensitivity(valueSensitivity);
}

SwipeInput* SwipeInput::Current() {
  for (SwipeInput* s : Recognizers())
    if (&s->GetScene() == Scene::Current()) return s;
  return nullptr;
}

void SwipeInput::Awake() {
  Recognizers().push_back(this);
  originSwipeDistX = minSwipeDistX;
  originSwipeDistY = minSwipeDistY;
  ApplySensitivity(Modules::valueSensitivity);
}

void SwipeInput::OnDestroy() {
  std::erase(Recognizers(), this);
}

void SwipeInput::ApplySensitivity(int valueSensitivity) {
  // 0 -> +10, 60 -> -2, 100 -> -10 reference pixels: higher settings need shorter swipes.
  float v = static_cast<float>(RoundHalfEven((50 - valueSensitivity) / 10.0 * 2));
  minSwipeDistX = originSwipeDistX + v;
  minSwipeDistY = originSwipeDistY + v;
}

HeroController* SwipeInput::Hero() const {
  return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

void SwipeInput::SendSwipe(const std::string& direction, bool check) {
  HeroController* hero = Hero();
  if (!hero) return;
  if (direction == "left")
    hero->MoveLeft(check);
  else if (direction == "right")
    hero->MoveRight(check);
  else if (direction == "up")
    hero->MoveUp(check);
  else if (direction == "down")
    hero->MoveDown(check);
}

void SwipeInput::SendUseSkis() {
  if (HeroController* hero = Hero()) hero->UseSkis();
}

void SwipeInput::InputButtonDown() {
  Vector2 p = Input::MousePosition();
  float radius = 20.0f * (Screen::width / kReferenceWidth);
  if (Vector2::Distance(oldTap, p) <= radius) {
    SendUseSkis();
    oldTap = {-1000, -1000};
  } else {
    oldTap = p;
    // Earlier resets stay scheduled: a tap is forgotten 2 s after it, or sooner.
    Invoke("ResetDoubleTap", 2.0f, [this] { ResetDoubleTap(); });
  }
  startPos = p;
  firstSwipe = true;
}

void SwipeInput::InputButtonStay() {
  if (!firstSwipe) return;
  Vector2 p = Input::MousePosition();
  float dx = std::fabs(p.x - startPos.x), dy = std::fabs(p.y - startPos.y);
  std::string direction;
  if (dx > dy) {
    if (dx > minSwipeDistX * Screen::width / kReferenceWidth)
      direction = p.x - startPos.x > 0 ? "right" : "left";
  } else if (dy > minSwipeDistY * Screen::height / kReferenceHeight) {
    direction = p.y - startPos.y > 0 ? "up" : "down";
  }
  if (direction.empty()) return;
  bool check = oldSwipe.empty();
  oldSwipe = direction;
  SendSwipe(direction, check);
  firstSwipe = false;
}

void SwipeInput::InputButtonUp() {
  oldSwipe.clear();
  firstSwipe = false;
}

void SwipeInput::Update() {
  const bool dialogOpen = isAnyDialogOpen && isAnyDialogOpen();
  // Over a dialog the back key is the dialog's (resume from the pause box, close the settings),
  // paused or not; and the time-scale key does nothing, so it cannot run the game under a box.
  if (dialogOpen && Input::GetKeyDown(KeyCode::escape) && backInDialog) backInDialog();
  if (Time::timeScale == 0) {
    // No swipe survives a pause. The time-scale key still works, or it could never undo itself.
    InputButtonUp();
    if (!dialogOpen && Input::GetKeyDown(KeyCode::c)) Time::timeScale = 1;
    return;
  }
  if (Input::GetKeyDown(KeyCode::escape) && !dialogOpen) {
    if (Modules::statusGame == StatusGame::play) {
      if (openPauseBox) openPauseBox();
    } else if (Modules::statusGame == StatusGame::menu) {
      if (openSettingsBox) openSettingsBox();
    }
  }
  if (!dialogOpen && Input::GetKeyDown(KeyCode::c)) {
    Time::timeScale = Time::timeScale == 1 ? 0.0f : 1.0f;
  } else {
    // Desktop keys steer like recognised swipes, and space calls the hoverboard like a double tap.
    struct KeySwipe {
      KeyCode key;
      const char* direction;
    };
    static constexpr KeySwipe keys[] = {{KeyCode::leftArrow, "left"},   {KeyCode::a, "left"},
                                        {KeyCode::rightArrow, "right"}, {KeyCode::d, "right"},
                                        {KeyCode::upArrow, "up"},       {KeyCode::w, "up"},
                                        {KeyCode::downArrow, "down"},   {KeyCode::s, "down"}};
    for (const KeySwipe& k : keys)
      if (Input::GetKeyDown(k.key)) SendSwipe(k.direction, true);
    if (Input::GetKeyDown(KeyCode::space)) SendUseSkis();
  }
  if (afterKeys) afterKeys();
}

}  // namespace dashra
