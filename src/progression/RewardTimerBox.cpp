#include "progression/RewardTimerBox.hpp"

#include <algorithm>

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "platform/ADSController.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/Clock.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

namespace {
constexpr float kUpdateSeconds = 1.0f;
}  // namespace

void RewardTimerBox::ShowMessageBox() {
  AllLanguages::Show(textTitle, item_.titleKey);
  AllLanguages::Show(textInfo, item_.infoKey);
  if (textInfo) textInfo->font = FontSlot::b;
  const bool full = runProgress && runProgress->fillAmount >= 1;
  AllLanguages::Show(textStatus, full ? "menuClickView" : "menuPleaseWait");
  CancelInvoke("UpdateTime");
  UpdateTime();
  InvokeRepeating("UpdateTime", kUpdateSeconds, kUpdateSeconds, [this] { UpdateTime(); });
}

void RewardTimerBox::UpdateTime() {
  if (!GameServices::clock) return;
  const long long now = GameServices::clock->Now().SecondsSinceEpoch();
  long long elapsed = now - Modules::LoadOldDateTime(item_.stampPrefix).SecondsSinceEpoch();
  if (elapsed < 0) {
    // The clock was set back behind the stamp: the cooldown starts again from now. The player's
    // stock is theirs and stays as it is.
    Modules::SaveNewDateTime(item_.stampPrefix);
    elapsed = 0;
  }
  const float ratio =
      secondsCooldown > 0 ? static_cast<float>(elapsed) / static_cast<float>(secondsCooldown) : 1;
  allowClick = ratio >= 1;
  AllLanguages::Show(textStatus, allowClick ? "menuClickView" : "menuPleaseWait");
  if (runProgress) runProgress->fillAmount = std::min(ratio, 1.0f);
  if (textOwned) textOwned->text = std::to_string(*item_.stock);
}

void RewardTimerBox::ButtonViewAdsClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!allowClick) return;
  Modules::SaveNewDateTime(item_.stampPrefix);
  Modules::itemBonusViewAds = item_.rewardTag;
  if (ADSController::Instance)
    ADSController::Instance->RequestRewardBasedVideo(true, [this](bool watched) { CallReward(watched); });
  // The box stays open and shows the fresh cooldown at once: a second press pays nothing more.
  UpdateTime();
}

void RewardTimerBox::CallReward(bool obj) {
  if (obj) Modules::RewardKeysSkis();
}

void RewardTimerBox::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  CancelInvoke("UpdateTime");
  MessageBox::Close(messageBox);
}

}  // namespace dashra
