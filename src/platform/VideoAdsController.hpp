#pragma once
// The game's side of the second advertising service, which only shows a video advert in the
// end-of-run rhythm. One instance, reachable through instance.

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"

namespace dashra {

class VideoAdvertService;

class VideoAdsController : public ComponentOf<VideoAdsController> {
 public:
  static inline VideoAdsController* instance = nullptr;
  static inline VideoAdvertService* service = nullptr;  // set by the program before the scene starts

  std::string gameId = "local-game";
  bool enableTestMode = true;

  void ShowRewardedAd();
  void ShowAd();
  bool RewardAdIsReady() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Routine WaitUntilReady();
};

}  // namespace dashra
