#pragma once
// Both advertising services, served locally: an advert "loads" after a set delay and is filled
// with a set probability; showing one covers the screen for a set time (the game draws the
// overlay while Showing() is set) and then reports like a real service: opened, started and
// rewarded for videos, closed. Time moves only through Advance(), so runs stay reproducible.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/services/AdvertService.hpp"

namespace dashra {

class LocalAdvertService : public AdvertService, public VideoAdvertService {
 public:
  struct Options {
    double fillRate = 1.0;         // share of loads that succeed
    double loadDelaySeconds = 1.0;
    double showSeconds = 3.0;
    unsigned seed = 1;             // of the fill decisions (kept apart from the game's randomness)
  };
  explicit LocalAdvertService(const Options& options);
  ~LocalAdvertService() override;

  // AdvertService
  std::shared_ptr<Advert> CreateInterstitial() override;
  Advert& RewardedVideo() override;
  // VideoAdvertService
  bool IsSupported() const override { return true; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, std::function<void(bool)> onResult) override;

  // The player closes the advert on screen before its end: it reports closed, a video without
  // its reward. Nothing when no advert shows.
  void CloseEarly();
  // Moves the service's clock on (real seconds) and delivers the callbacks that fall due.
  void Advance(double seconds);
  // What covers the screen now: "" for nothing, else "interstitial", "rewardedVideo" or the
  // placement of a second-service video.
  const std::string& Showing() const { return showing_; }
  double ShowingSecondsLeft() const { return showLeft_; }
  // How many adverts each kind has shown so far.
  int ShownCount(const std::string& kind) const;

 private:
  class LocalAdvert;
  friend class LocalAdvert;
  bool StartShow(const std::string& kind, std::function<void(bool)> onEnd);
  void EndShow(bool finished);
  bool DrawFill();

  Options options_;
  std::mt19937 random_;
  std::vector<std::weak_ptr<LocalAdvert>> adverts_;
  std::shared_ptr<LocalAdvert> rewarded_;
  bool initializing_ = false, initialized_ = false;
  double initLeft_ = 0;
  bool videoReady_ = false;
  double videoLoadLeft_ = 0;
  std::string showing_;
  double showLeft_ = 0;
  std::function<void(bool)> onShowEnd_;
  std::vector<std::pair<std::string, int>> shown_;
};

}  // namespace dashra
