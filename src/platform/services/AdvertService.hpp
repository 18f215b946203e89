#pragma once
// The two advertising services as the game sees them. The first serves full-screen adverts
// (interstitials, one object per load) and one rewarded-video object for the whole launch; the
// second serves videos by placement. Callbacks arrive on the main thread, from Advance().

#include <functional>
#include <memory>
#include <string>

namespace dashra {

// One advert of the first service: loaded for an advert unit, then shown once.
class Advert {
 public:
  virtual ~Advert() = default;
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the advert when it is loaded; otherwise nothing happens.
  virtual void Show() = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onStarted;   // videos
  std::function<void()> onRewarded;  // videos watched to the end
  std::function<void()> onClosed;
  std::function<void()> onLeftApplication;

  void ClearCallbacks() {
    onLoaded = onOpened = onStarted = onRewarded = onClosed = onLeftApplication = nullptr;
    onFailedToLoad = nullptr;
  }
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual std::shared_ptr<Advert> CreateInterstitial() = 0;
  virtual Advert& RewardedVideo() = 0;
};

class VideoAdvertService {
 public:
  virtual ~VideoAdvertService() = default;
  virtual bool IsSupported() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  // Shows the placement's video; the callback gets whether it was watched to the end.
  virtual void Show(const std::string& placement, std::function<void(bool finished)> onResult) = 0;
};

}  // namespace dashra
