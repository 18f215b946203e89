// The game's advert glue against the local advertising services, driven frame by frame.

#include <gtest/gtest.h>

#include "core/Modules.hpp"
#include "platform/ADSController.hpp"
#include "platform/AdvertOverlay.hpp"
#include "platform/VideoAdsController.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/services/LocalAdvertService.hpp"

namespace dashra {
namespace {

// Sets up one scene with the overlay and both controllers on a single local service. The service
// is declared before the scene, so it is destroyed after the components that point to it.
struct AdvertFixture {
  // The static service pointers are set before the components are created. The waits of 1.1 s and
  // 3.1 s in the tests run just past the 1.0 and 3.0 passed here.
  explicit AdvertFixture(double fillRate = 1.0) : service({fillRate, 1.0, 3.0, 7}) {
    ADSController::service = &service;
    VideoAdsController::service = &service;
    Node* node = scene.CreateNode("Adverts");
    overlay = node->AddComponent<AdvertOverlay>();
    overlay->service = &service;
    ads = node->AddComponent<ADSController>();
    video = node->AddComponent<VideoAdsController>();
  }
  // The pointers are static and outlive the fixture, so they are cleared before the service they
  // point to is destroyed.
  ~AdvertFixture() {
    ADSController::service = nullptr;
    VideoAdsController::service = nullptr;
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 1.1 s gives 66 frames.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) scene.Frame(1.0f / 60);
  }
  LocalAdvertService service;
  Scene scene;
  AdvertOverlay* overlay;
  ADSController* ads;
  VideoAdsController* video;
};

TEST(ADSControllerTest, AFullScreenAdvertLoadsThenShowsCoveringTheScreen) {
  AdvertFixture f;
  f.ads->RequestInterstitial(false);
  EXPECT_EQ(f.ads->interstitialState, AdsState::Loading);
  f.Seconds(1.1);
  EXPECT_EQ(f.ads->interstitialState, AdsState::Loaded);
  EXPECT_EQ(f.service.ShownCount("interstitial"), 0);
  f.ads->RequestInterstitial(false);  // already loaded: stays loaded, nothing shows
  EXPECT_EQ(f.ads->interstitialState, AdsState::Loaded);
  f.ads->ShowInterstitial();
  // The state falls back to None as soon as the show is asked for, while the advert itself is
  // still on screen.
  EXPECT_EQ(f.ads->interstitialState, AdsState::None);
  f.Seconds(0.1);
  EXPECT_EQ(f.service.Showing(), "interstitial");
  EXPECT_TRUE(f.overlay->panel->ActiveInHierarchy());
  f.Seconds(3.1);
  EXPECT_EQ(f.service.Showing(), "");
  EXPECT_FALSE(f.overlay->panel->ActiveInHierarchy());
  EXPECT_EQ(f.service.ShownCount("interstitial"), 1);
}

TEST(ADSControllerTest, ARewardedVideoPaysOnlyWhenWatchedAndTheLastCallerWins) {
  AdvertFixture f;
  std::vector<std::string> calls;
  // This callback is never heard: the second request replaces it before the load ends.
  f.ads->RequestRewardBasedVideo(true, [&](bool paid) { calls.push_back(std::string("first:") + (paid ? "1" : "0")); });
  f.ads->RequestRewardBasedVideo(true, [&](bool paid) { calls.push_back(std::string("second:") + (paid ? "1" : "0")); });
  EXPECT_EQ(f.ads->rewardState, AdsState::Loading);  // one load only
  // The false at load time is not the final answer; a true follows once the video has been
  // watched, so a callback must cope with being called twice.
  f.Seconds(1.1);  // loaded: the callback hears false, then the video shows by itself
  EXPECT_EQ(calls, (std::vector<std::string>{"second:0"}));
  EXPECT_EQ(f.service.Showing(), "rewardedVideo");
  f.Seconds(3.1);
  EXPECT_EQ(calls, (std::vector<std::string>{"second:0", "second:1"}));
}

TEST(ADSControllerTest, AnUnfilledLoadReportsAnErrorAndAnswersFalse) {
  AdvertFixture f(0.0);
  // Both start at the opposite of the expected result, so a callback that never ran could not
  // pass.
  bool answered = false, paid = true;
  f.ads->RequestRewardBasedVideo(true, [&](bool p) {
    answered = true;
    paid = p;
  });
  f.ads->RequestInterstitial(true);
  f.Seconds(1.1);
  EXPECT_EQ(f.ads->rewardState, AdsState::Error);
  EXPECT_EQ(f.ads->interstitialState, AdsState::Error);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(paid);
  EXPECT_EQ(f.service.Showing(), "");
}

// A rewarded-video service whose loads finish only when the test says, counting them.
class CountingAdvert : public Advert {
 public:
  void Load(const std::string&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  // A show uses up the load, so a second one without a new FinishLoad counts nothing.
  void Show() override {
    if (!loaded) return;
    loaded = false;
    ++shows;
  }
  // The flag goes up before the callback, because an auto-show calls Show from inside it and Show
  // ignores an advert that is not loaded.
  void FinishLoad() {
    loaded = true;
    if (onLoaded) onLoaded();
  }
  int loads = 0, shows = 0;
  bool loaded = false;
};
class CountingAdvertService : public AdvertService {
 public:
  std::shared_ptr<Advert> CreateInterstitial() override { return std::make_shared<CountingAdvert>(); }
  // Hands out the same object each time, which lets a test finish the load and read the counts
  // through the video member.
  Advert& RewardedVideo() override { return video; }
  CountingAdvert video;
};

TEST(ADSControllerTest, ARequestWhileLoadingOnlyReplacesTheCallbackAndTheAutoShow) {
  CountingAdvertService service;
  ADSController::service = &service;
  Scene scene;
  auto* ads = scene.CreateNode("Adverts")->AddComponent<ADSController>();
  std::vector<std::string> calls;
  ads->RequestRewardBasedVideo(false, [&](bool paid) { calls.push_back(paid ? "first:1" : "first:0"); });
  ads->RequestRewardBasedVideo(true, [&](bool paid) { calls.push_back(paid ? "second:1" : "second:0"); });
  EXPECT_EQ(service.video.loads, 1);
  EXPECT_TRUE(ads->rewardVideoAutoShow);
  service.video.FinishLoad();
  EXPECT_EQ(calls, (std::vector<std::string>{"second:0"}));
  EXPECT_EQ(service.video.shows, 1);  // the second request's auto-show took effect
  // The counting advert never reports a reward by itself, so the test fires it.
  service.video.onRewarded();
  EXPECT_EQ(calls, (std::vector<std::string>{"second:0", "second:1"}));
  ADSController::service = nullptr;
}

TEST(ADSControllerTest, AFullScreenRequestWithoutAutoShowKeepsTheLoadedAdvertForTheEndOfRunCheck) {
  AdvertFixture f;
  f.ads->RequestInterstitial(false);
  f.Seconds(1.1);
  ASSERT_EQ(f.ads->interstitialState, AdsState::Loaded);
  f.ads->RequestInterstitial(false);  // the return to the menu asks again
  EXPECT_EQ(f.ads->interstitialState, AdsState::Loaded);
  EXPECT_FALSE(f.ads->interstitialAutoShow);
  EXPECT_EQ(f.service.Showing(), "");
  // This value is static; setting it here keeps the result independent of what an earlier test
  // left.
  Modules::runTimeShowInterstitial = 0;
  Modules::CheckShowAds();  // the end of the next run
  // No frame has run since the check, so the advert is shown within that call.
  EXPECT_EQ(f.service.Showing(), "interstitial");
  EXPECT_EQ(f.ads->interstitialState, AdsState::None);
}

// Needs the static service pointer to be null, hence no fixture here. No frame runs either: the
// answer comes inside the request itself.
TEST(ADSControllerTest, WithoutAnAdvertServiceARewardedRequestIsAnsweredFalseAtOnce) {
  Scene scene;
  auto* ads = scene.CreateNode("Adverts")->AddComponent<ADSController>();
  std::vector<bool> calls;
  ads->RequestRewardBasedVideo(true, [&](bool paid) { calls.push_back(paid); });
  EXPECT_EQ(calls, std::vector<bool>{false});
  EXPECT_EQ(ads->rewardState, AdsState::Error);
}

TEST(VideoAdsControllerTest, TheSecondServiceBecomesReadyAndShowsItsVideo) {
  AdvertFixture f;
  EXPECT_FALSE(f.video->RewardAdIsReady());
  // The test requests no load; the controller gets its video ready by itself within these 96
  // frames.
  f.Seconds(1.6);
  EXPECT_TRUE(f.video->RewardAdIsReady());
  f.video->ShowRewardedAd();
  EXPECT_EQ(f.service.Showing(), "rewardedVideo");
  EXPECT_FALSE(f.video->RewardAdIsReady());  // one at a time
  EXPECT_EQ(f.service.ShownCount("rewardedVideo"), 1);
}

}  // namespace
}  // namespace dashra
