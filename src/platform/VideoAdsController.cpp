/*
 * Initializes the video service on Start, waits until its rewarded placement is ready, and shows a
 * placement only when the service reports it ready. Without a service every request does nothing.
 */
#include "platform/VideoAdsController.hpp"

#include "platform/services/AdvertService.hpp"

namespace dashra {

namespace {
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr const char* kDefaultPlacement = "video";
}  // namespace

void VideoAdsController::Awake() { instance = this; }

void VideoAdsController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VideoAdsController::Start() { StartRoutine(WaitUntilReady()); }

Routine VideoAdsController::WaitUntilReady() {
  if (service && service->IsSupported()) service->Initialize(gameId, enableTestMode);
  // Polls twice a second in real time, so a paused game does not hold it up. A null service ends
  // the loop at once.
  while (service && !(service->IsInitialized() && service->IsReady(kRewardedPlacement)))
    co_await WaitRealSeconds(0.5f);
}

void VideoAdsController::ShowRewardedAd() {
  // The result is dropped: no reward is paid from here.
  if (service && service->IsReady(kRewardedPlacement)) service->Show(kRewardedPlacement, [](bool) {});
}

void VideoAdsController::ShowAd() {
  if (service && service->IsReady(kDefaultPlacement)) service->Show(kDefaultPlacement, [](bool) {});
}

bool VideoAdsController::RewardAdIsReady() const { return service && service->IsReady(kRewardedPlacement); }

}  // namespace dashra
