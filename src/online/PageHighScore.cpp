/*
 * Fills the new-best page when it opens, then moves its character a little each frame. CallStart
 * builds the character that Update carries toward pointShow, and the escape key ends in
 * TapToContinue, which picks the next page.
 */
#include "online/PageHighScore.hpp"

#include <cmath>

#include "core/Modules.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Time.hpp"
#include "progression/CharacterDisplay.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/EffectUpScore.hpp"

namespace dashra {

void PageHighScore::CallStart() {
  ChangeAllLanguage();
  if (textScore) textScore->StartEffect(std::llround(Modules::totalScore));
  if (mainCharacter) GetScene().DestroyImmediate(mainCharacter);
  // Cleared before the early return below, so Update never moves a destroyed node when there is no
  // start point.
  mainCharacter = nullptr;
  if (!pointStart) return;
  // Made at the page's origin, then put on the start point: the run in is in world units.
  mainCharacter = CharacterDisplay::Create(TypeDisplay::run, screen, 1.0f, {});
  if (mainCharacter) {
    mainCharacter->SetPosition(pointStart->Position());
    mainCharacter->SetEulerAngles(pointStart->EulerAngles());
  }
}

void PageHighScore::ChangeAllLanguage() {
  AllLanguages::Show(textTitle, "otherNewHighScore");
  AllLanguages::Show(textTapContinue, "otherTapContinue");
}

void PageHighScore::Update() {
  // MoveTowards stops at the target instead of passing it: at speed 3, a frame of 0.02 s covers
  // 0.06 units.
  if (mainCharacter && pointShow)
    mainCharacter->SetPosition(
        Vector3::MoveTowards(mainCharacter->Position(), pointShow->Position(), speedMove * Time::deltaTime));
  if (Input::GetKeyDown(KeyCode::escape)) TapToContinue();
}

void PageHighScore::TapToContinue() {
  // While the page is hidden the call does nothing, not even the click sound.
  if (!screen || !screen->ActiveInHierarchy()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (Modules::totalMysteryBox >= 1) {
    Modules::nextPageOpenBox = "ShowAchievement";
    ScreenPage::Open(Modules::containOpenBox);
  } else {
    ScreenPage::Open(Modules::containAchievement);
  }
}

}  // namespace dashra
