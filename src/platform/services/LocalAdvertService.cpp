/*
 * Simulates interstitials, a rewarded video and a second video service with countdowns that
 * Advance moves on. Both services show through StartShow, which holds the single screen slot and
 * the callback for its end; EndShow empties the slot and reports whether the advert ran its full
 * time. The service holds interstitials weakly, so their owner decides how long they live, while
 * the rewarded video is kept by the service itself.
 */
#include "platform/services/LocalAdvertService.hpp"

#include <algorithm>
#include <memory>

namespace dashra {

class LocalAdvertService::LocalAdvert : public Advert, public std::enable_shared_from_this<LocalAdvert> {
 public:
  LocalAdvert(LocalAdvertService& service, std::string kind) : service_(service), kind_(std::move(kind)) {}

  void Load(const std::string&) override {
    // A second Load during the countdown does not restart it. A Load after that discards an advert
    // that was ready.
    if (loading_) return;
    loading_ = true;
    loaded_ = false;
    loadLeft_ = service_.options_.loadDelaySeconds;
  }
  bool IsLoaded() const override { return loaded_; }
  void Show() override {
    if (!loaded_) return;
    bool video = kind_ == "rewardedVideo";
    // The game may drop the advert while it shows: report only to an advert still alive.
    std::weak_ptr<LocalAdvert> self = weak_from_this();
    // When another advert holds the screen, loaded_ stays set and Show can be tried again later.
    if (!service_.StartShow(kind_, [self, video](bool finished) {
          auto advert = self.lock();
          if (!advert) return;
          // The reward comes before the close. The locked pointer keeps the advert alive through
          // both, even if the first callback drops it.
          if (video && finished && advert->onRewarded) advert->onRewarded();
          if (advert->onClosed) advert->onClosed();
        }))
      return;
    loaded_ = false;
    if (onOpened) onOpened();
    if (video && onStarted) onStarted();
  }

  void Advance(double seconds) {
    if (!loading_) return;
    loadLeft_ -= seconds;
    if (loadLeft_ > 0) return;
    // Cleared before the callbacks, so onFailedToLoad can call Load again at once instead of being
    // ignored.
    loading_ = false;
    if (service_.DrawFill()) {
      loaded_ = true;
      if (onLoaded) onLoaded();
    } else if (onFailedToLoad) {
      onFailedToLoad("no fill");
    }
  }

 private:
  LocalAdvertService& service_;
  std::string kind_;
  bool loading_ = false, loaded_ = false;
  double loadLeft_ = 0;
};

LocalAdvertService::LocalAdvertService(const Options& options) : options_(options), random_(options.seed) {
  rewarded_ = std::make_shared<LocalAdvert>(*this, "rewardedVideo");
  adverts_.push_back(rewarded_);
}

LocalAdvertService::~LocalAdvertService() = default;

std::shared_ptr<Advert> LocalAdvertService::CreateInterstitial() {
  auto advert = std::make_shared<LocalAdvert>(*this, "interstitial");
  adverts_.push_back(advert);
  return advert;
}

Advert& LocalAdvertService::RewardedVideo() { return *rewarded_; }

void LocalAdvertService::Initialize(const std::string&, bool) {
  if (initializing_ || initialized_) return;
  initializing_ = true;
  initLeft_ = options_.loadDelaySeconds;
}

bool LocalAdvertService::IsReady(const std::string&) const { return initialized_ && videoReady_ && showing_.empty(); }

void LocalAdvertService::Show(const std::string& placement, std::function<void(bool)> onResult) {
  if (!IsReady(placement)) return;
  if (!StartShow(placement, std::move(onResult))) return;
  videoReady_ = false;
  videoLoadLeft_ = options_.loadDelaySeconds;
}

bool LocalAdvertService::StartShow(const std::string& kind, std::function<void(bool)> onEnd) {
  if (!showing_.empty()) return false;  // one advert covers the screen at a time
  showing_ = kind;
  showLeft_ = options_.showSeconds;
  onShowEnd_ = std::move(onEnd);
  auto it = std::find_if(shown_.begin(), shown_.end(), [&](auto& p) { return p.first == kind; });
  if (it == shown_.end()) shown_.push_back({kind, 1});
  else ++it->second;
  return true;
}

int LocalAdvertService::ShownCount(const std::string& kind) const {
  for (auto& [k, n] : shown_)
    if (k == kind) return n;
  return 0;
}

bool LocalAdvertService::DrawFill() {
  // The draw lies in [0, 1): a rate of 1 fills each load, 0 fills none.
  return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < options_.fillRate;
}

void LocalAdvertService::CloseEarly() {
  if (!showing_.empty()) EndShow(false);
}

void LocalAdvertService::EndShow(bool finished) {
  showing_.clear();
  showLeft_ = 0;
  // The callback is moved out and the slot emptied first, so it may start another show without
  // being refused or having its own callback wiped.
  auto onEnd = std::move(onShowEnd_);
  onShowEnd_ = nullptr;
  if (onEnd) onEnd(finished);
}

void LocalAdvertService::Advance(double seconds) {
  if (initializing_) {
    initLeft_ -= seconds;
    if (initLeft_ <= 0) {
      initializing_ = false;
      initialized_ = true;
      // Lets the first fill be drawn in this same call if the screen is free.
      videoLoadLeft_ = 0;
    }
  }
  // The wait for the next video stands still while an advert covers the screen.
  if (initialized_ && !videoReady_ && showing_.empty()) {
    videoLoadLeft_ -= seconds;
    if (videoLoadLeft_ <= 0) {
      videoReady_ = DrawFill();
      if (!videoReady_) videoLoadLeft_ = options_.loadDelaySeconds;  // try again later
    }
  }
  // Callbacks may create adverts and so grow the vector, which would break iterators; an index
  // stays valid.
  for (size_t i = 0; i < adverts_.size(); ++i)
    if (auto advert = adverts_[i].lock()) advert->Advance(seconds);
  std::erase_if(adverts_, [](auto& w) { return w.expired(); });
  if (!showing_.empty()) {
    showLeft_ -= seconds;
    if (showLeft_ <= 0) EndShow(true);
  }
}

}  // namespace dashra
