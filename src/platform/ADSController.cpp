/*
 * Loads and shows two kinds of advert, an interstitial and a rewarded video, each with its own
 * state: Loading once requested, then Loaded or Error from the service's callbacks, and None again
 * once shown. An auto-show flag remembers whether an advert should appear as soon as it arrives.
 * Awake wires the video's callbacks once, while each interstitial gets its own when it is
 * requested.
 */
#include "platform/ADSController.hpp"

#include "platform/engine/Log.hpp"
#include "platform/services/AdvertService.hpp"

namespace dashra {

void ADSController::Awake() {
  Instance = this;
  if (!service) return;
  rewardBasedVideo = &service->RewardedVideo();
  Advert& video = *rewardBasedVideo;
  // The caller hears false when the video has loaded, just as when loading fails; only onRewarded
  // passes true. So false means "no reward yet", and true can still follow it.
  video.onLoaded = [this] {
    rewardState = AdsState::Loaded;
    if (callBack) callBack(false);
    if (rewardVideoAutoShow) ShowRewardBasedVideo();
  };
  video.onFailedToLoad = [this](const std::string& error) {
    rewardState = AdsState::Error;
    LogInfo("adverts", "Reward Based Video: load failed: " + error);
    if (callBack) callBack(false);
  };
  video.onOpened = [] { LogInfo("adverts", "Reward Based Video: opened"); };
  video.onStarted = [] { LogInfo("adverts", "Reward Based Video: started"); };
  video.onRewarded = [this] {
    LogInfo("adverts", "Reward Based Video: rewarded");
    if (callBack) callBack(true);
  };
  video.onClosed = [] { LogInfo("adverts", "Reward Based Video: closed"); };
  video.onLeftApplication = [] { LogInfo("adverts", "Reward Based Video: left the application"); };
}

void ADSController::OnDestroy() {
  if (rewardBasedVideo) {
    // The service outlives the scene: no callback may reach this object any more.
    rewardBasedVideo->ClearCallbacks();
    rewardBasedVideo = nullptr;
  }
  // These handlers hold this object too, so they are dropped along with the video's.
  if (interstitial) interstitial->ClearCallbacks();
  // A newer controller may have taken Instance already; it is left in place.
  if (Instance == this) Instance = nullptr;
}

void ADSController::RequestInterstitial(bool autoShow) {
  if (interstitialState == AdsState::Loaded && autoShow) {
    if (interstitial && interstitial->IsLoaded()) {
      interstitial->Show();
      interstitialAutoShow = false;
      interstitialState = AdsState::None;
    }
    return;
  }
  // A request made while one is loading starts no second load and only updates the auto-show flag
  // below, so the latest request decides whether the advert appears on arrival.
  if (interstitialState != AdsState::Loading && (!interstitial || !interstitial->IsLoaded()) && service) {
    interstitial = service->CreateInterstitial();
    interstitial->onLoaded = [this] {
      interstitialState = AdsState::Loaded;
      if (interstitialAutoShow) ShowInterstitial();
    };
    interstitial->onFailedToLoad = [this](const std::string& error) {
      interstitialState = AdsState::Error;
      LogInfo("adverts", "Interstitial: load failed: " + error);
    };
    interstitial->onOpened = [] { LogInfo("adverts", "Interstitial: opened"); };
    interstitial->onClosed = [] { LogInfo("adverts", "Interstitial: closed"); };
    interstitial->onLeftApplication = [] { LogInfo("adverts", "Interstitial: left the application"); };
    interstitial->Load(interstitialAndroid);
    interstitialState = AdsState::Loading;
  }
  interstitialAutoShow = autoShow;
}

void ADSController::ShowInterstitial() {
  if (!interstitial || !interstitial->IsLoaded()) return;
  interstitial->Show();
  // Cleared so that a later load does not show itself unless its own request asks for it.
  interstitialAutoShow = false;
  interstitialState = AdsState::None;
}

void ADSController::RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> onResult) {
  // Replaces the previous listener even during a load, so the answer to that load goes to the
  // latest caller.
  callBack = std::move(onResult);
  if (!rewardBasedVideo) {
    // No advertising service: answered as a load that failed, so a caller never waits for a video.
    rewardState = AdsState::Error;
    if (callBack) callBack(false);
    return;
  }
  if (rewardState == AdsState::Loaded && autoShow) {
    ShowRewardBasedVideo();
    return;
  }
  if (rewardState != AdsState::Loading && rewardBasedVideo) {
    rewardBasedVideo->Load(rewardAndroid);
    rewardState = AdsState::Loading;
  }
  rewardVideoAutoShow = autoShow;
}

// Does nothing until the video is ready. callBack is kept after showing, because the reward is
// reported through it later.
void ADSController::ShowRewardBasedVideo() {
  if (!rewardBasedVideo || !rewardBasedVideo->IsLoaded()) return;
  rewardBasedVideo->Show();
  rewardState = AdsState::None;
  rewardVideoAutoShow = false;
}

}  // namespace dashra
