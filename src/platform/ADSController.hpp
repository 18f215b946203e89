#pragma once
// The game's side of the first advertising service: the full-screen advert between runs and the
// rewarded video that pays the player. One instance, reachable through Instance.

#include <functional>
#include <memory>
#include <string>

#include "platform/AdsState.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class Advert;
class AdvertService;

class ADSController : public ComponentOf<ADSController> {
 public:
  static inline ADSController* Instance = nullptr;
  // Set by the program before the scene starts; none when the game runs without adverts (the
  // advertsEnabled setting off).
  static inline AdvertService* service = nullptr;
  static bool AdvertsAvailable() { return service != nullptr; }

  std::shared_ptr<Advert> interstitial;
  Advert* rewardBasedVideo = nullptr;
  std::string interstitialAndroid = "local-interstitial";  // advert unit identifiers (settings)
  std::string rewardAndroid = "local-rewarded";
  AdsState interstitialState = AdsState::None;
  AdsState rewardState = AdsState::None;
  AdsState nativeState = AdsState::None;
  bool interstitialAutoShow = false;
  bool rewardVideoAutoShow = false;
  std::function<void(bool)> callBack;

  void RequestInterstitial(bool autoShow);
  void ShowInterstitial();
  void RequestRewardBasedVideo(bool autoShow, std::function<void(bool)> onResult);
  void ShowRewardBasedVideo();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace dashra
