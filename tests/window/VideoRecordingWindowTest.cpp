// The gameplay video recorder in a real window (a private Xvfb with Mesa's software renderer when
// there is no display): the player starts a recording from the menu, the bot plays ten seconds,
// the pause box and Home end the run; the video is read back with FFmpeg's decoder, and SHARE
// VIDEO hands its folder to the browser. DASHRA_SCREENSHOTS=FOLDER keeps a decoded frame there.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "app/Bot.hpp"
#include "app/VideoFrameCapture.hpp"
#include "core/GameServices.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/sdl/DesktopClient.hpp"
#include "platform/sdl/Screenshot.hpp"
#include "platform/services/VideoRecorder.hpp"
#include "support/GameHarness.hpp"
#include "support/TestWindow.hpp"
#include "support/VideoProbe.hpp"
#include "support/VirtualDisplay.hpp"

namespace dashra {
namespace {

namespace fs = std::filesystem;

bool Interactable(const Node* node) {
  const Button* b = node ? node->GetComponent<Button>() : nullptr;
  return b && b->interactable;
}

class VideoRecordingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!display_.Ensure(error)) GTEST_SKIP() << "no display: " << error;
    game_.options.seed = 6;  // the bot's run lasts well past ten seconds
    browserRecord_ = game_.folder / "opened.txt";
    game_.options.settings.push_back("browserCommand=" +
                                     testing::RecordingBrowser(game_.folder, browserRecord_));
    // Every frame is drawn, as in the window program.
    game_.onSceneCreated = [this](Scene& scene) {
      scene.onRender = [this, &scene] { client_.Present(scene); };
    };
  }
  void TearDown() override { client_.Close(); }

  void Open() {
    std::string error;
    ASSERT_TRUE(client_.Open(testing::TestWindowOptions(), game_.session->Models(), error)) << error;
    client_.onFrameDrawn = [this] { CaptureVideoFrame(*game_.session->Recorder(), *client_.GetRenderer()); };
  }

  VirtualDisplay display_;
  GameHarness game_{6};
  DesktopClient client_;
  std::string browserRecord_;
};

TEST_F(VideoRecordingWindowTest, WithTheSettingOffTheRecordAndShareButtonsAreDisabled) {
  game_.Launch();
  Open();
  game_.Frames(2);
  EXPECT_FALSE(Interactable(game_.Find("ButtonRecord")));
  EXPECT_FALSE(Interactable(game_.Find("containUIMenu")->Find("butShareVideo")));
  // Pressing it anyway starts nothing.
  game_.Tap("ButtonRecord");
  EXPECT_EQ(GameServices::videoRecorder->State(), RecordState::stopped);
}

TEST_F(VideoRecordingWindowTest, TenSecondsOfABotRunBecomeAVideoOfTheirFramesThatShareOpensTheFolderOf) {
  game_.options.settings.push_back("videoRecording=true");
  game_.Launch();
  Open();
  VideoRecorder& recorder = *game_.session->Recorder();
  Node* menu = game_.Find("containUIMenu");
  game_.Frames(2);
  ASSERT_TRUE(Interactable(game_.Find("ButtonRecord")));
  EXPECT_FALSE(Interactable(menu->Find("butShareVideo"))) << "nothing recorded yet";

  game_.Tap("ButtonRecord");
  ASSERT_EQ(recorder.State(), RecordState::recording);
  const Image* icon = game_.Find("imgRecordIcon")->GetComponent<Image>();
  Bot bot;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    for (const InputEvent& e : bot.Decide(*Scene::Current())) Input::Queue(e);
    client_.PumpEvents();
    game_.Frames(1);
  }
  ASSERT_EQ(Modules::statusGame, StatusGame::play) << "the bot's run ended early";
  EXPECT_EQ(recorder.State(), RecordState::recording);
  EXPECT_EQ(icon->sprite, "pause") << "a press would pause";

  // The pause box pauses the recording (the frozen game is not filmed) and offers the video.
  game_.Key(KeyCode::escape);
  ASSERT_TRUE(GameHarness::Shown(game_.Find("mesPauseGame")));
  EXPECT_EQ(recorder.State(), RecordState::paused);
  EXPECT_TRUE(Interactable(game_.Find("mesPauseGame")->Find("butShareVideo")));
  const long long captured = recorder.FramesCaptured();
  game_.Seconds(1);
  EXPECT_EQ(recorder.FramesCaptured(), captured);

  // Home ends the run while the recording is paused: back in the menu it is finished.
  game_.Seconds(0.5);  // the box's opening animation
  game_.Tap(game_.Find("mesPauseGame")->Find("ButtonHome"));
  EXPECT_EQ(recorder.State(), RecordState::stopped);
  const std::string video = recorder.LastVideo();
  ASSERT_NE(video, "");
  EXPECT_EQ(fs::path(video).parent_path(), fs::path(game_.session->ProfileFolder()) / "videos");

  // Ten seconds at 30 frames a second, from the tap to the pause; each frame is in the file or
  // counted as dropped.
  EXPECT_NEAR(captured, 300, 2);
  EXPECT_EQ(recorder.FramesWritten() + recorder.FramesDropped(), captured);
  EXPECT_GE(recorder.FramesWritten(), captured * 9 / 10) << recorder.FramesDropped() << " dropped";
  testing::VideoProbe probe = testing::ProbeVideo(video, recorder.FramesWritten() / 2);
  ASSERT_EQ(probe.error, "") << video;
  EXPECT_EQ(probe.frames, recorder.FramesWritten());
  EXPECT_EQ(probe.width, 540);
  EXPECT_EQ(probe.height, 960);
  EXPECT_NEAR(probe.framesPerSecond, 30, 0.01);
  std::printf("video: %lld frames captured, %lld written, %lld dropped\n", captured, recorder.FramesWritten(),
              recorder.FramesDropped());
  // A frame from the middle of the run is the game, not a blank screen.
  ASSERT_TRUE(probe.kept.Valid());
  std::set<std::uint32_t> colours;
  for (size_t i = 0; i < probe.kept.rgba.size(); i += 4)
    colours.insert(probe.kept.rgba[i] << 16 | probe.kept.rgba[i + 1] << 8 | probe.kept.rgba[i + 2]);
  EXPECT_GT(colours.size(), 2000u);
  const char* keep = std::getenv("DASHRA_SCREENSHOTS");
  const std::string shots = keep && *keep ? std::string(keep) : game_.folder / "shots";
  fs::create_directories(shots);
  EXPECT_TRUE(Screenshot::WritePng(probe.kept, shots + "/video-frame.png"));

  // SHARE VIDEO in the menu hands the video's folder to the browser, once.
  ASSERT_TRUE(game_.RunUntil([&] { return !GameHarness::Shown(game_.Find("AdvertPanel")); }, 10));
  Node* share = menu->Find("butShareVideo");
  ASSERT_TRUE(Interactable(share));
  game_.Tap(share);
  const std::string folder = fs::path(video).parent_path().string();
  EXPECT_EQ(testing::ReadWhenWritten(browserRecord_, folder.size() + 1), folder + "\n");
  game_.Frames(1);
  EXPECT_FALSE(Interactable(share));
  EXPECT_TRUE(fs::exists(video)) << "sharing keeps the file";
}

}  // namespace
}  // namespace dashra
