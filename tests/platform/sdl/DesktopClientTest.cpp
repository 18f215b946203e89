/*
 * Runs a whole DesktopClient for a few frames with a model, a sound and a key press, then inspects
 * its window state, a saved screenshot and the mixed audio. The scene calls Present through
 * onRender inside Frame, so requests and key events must be queued before the frame meant to show
 * them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "DisplayFixture.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/SoundLibrary.hpp"
#include "platform/sdl/DesktopClient.hpp"
#include "support/ReadPng.hpp"

namespace dashra {
namespace {

using testing::DisplayFixture;

// The inherited SetUp skips the test when no display can be had; the client opens a window of its
// own.
class DesktopClientTest : public DisplayFixture {};

TEST_F(DesktopClientTest, RunsTheLoopTogglesTheOverlayAndWritesScreenshots) {
  ModelLibrary models;
  models.Add({"box", "test", {{ModelShape::box, {2, 2, 2}, {0, 1, 0}, {}, {1, 0, 0, 1}, 12, true}}});
  DesktopOptions options;
  options.window.width = 320;
  options.window.height = 480;
  options.window.vsync = false;
  DesktopClient client;
  std::string error;
  ASSERT_TRUE(client.Open(options, models, error)) << error;
  Input::Reset();

  Scene scene;
  scene.CreateNode("Camera")->AddComponent<Camera>()->GetNode().localPosition = {0, 2, -6};
  scene.CreateNode("Box")->AddComponent<MeshRenderer>()->model = "box";
  // A playing source reaches the sound device's mixer (when there is a device).
  auto* source = scene.CreateNode("Music")->AddComponent<AudioSource>();
  SoundRecipe r;
  r.layers.push_back(SoundLayer{});
  source->clip = SoundLibrary::Synthesize(r);
  source->loop = true;
  source->Play();
  // Captures client and scene by reference, so both have to outlive the frames run below.
  scene.onRender = [&] { client.Present(scene); };

  int frames = 0;
  // The process id keeps test programs running at the same time from overwriting each other's
  // picture.
  auto path = std::filesystem::temp_directory_path() / ("dashra-shot-" + std::to_string(::getpid()) + ".png");
  InputEvent f3;
  f3.kind = InputEvent::Kind::keyDown;
  f3.key = KeyCode::f3;
  while (client.PumpEvents() && frames < 5) {
    if (frames == 1) Input::Queue(f3);
    // Requested before the frame that writes it, and after F3 has switched the overlay on, so the
    // picture contains the overlay.
    if (frames == 4) client.RequestScreenshot(path.string());
    // The first frame takes the client's own measured time; the others are fixed so that the run
    // does not depend on the machine's speed.
    scene.Frame(frames == 0 ? client.FrameSeconds() : 1 / 60.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 5);
  EXPECT_TRUE(client.GetRenderer()->OverlayVisible());
  EXPECT_EQ(Screen::width, 320);
  ASSERT_TRUE(client.ScreenshotWritten());
  Texture picture = testing::ReadPng(path.string());
  ASSERT_TRUE(picture.Valid());
  EXPECT_EQ(picture.width, 320);
  EXPECT_EQ(picture.height, 480);
  // The box in the middle, the overlay's dark band at the top.
  const std::uint8_t* mid = Pixel(picture, 160, 240);
  EXPECT_GT(mid[0], 200);
  EXPECT_LT(mid[1], 60);
  const std::uint8_t* band = Pixel(picture, 317, 2);
  EXPECT_LT(band[0] + band[1] + band[2], 3 * 120);
  std::filesystem::remove(path);
  // Present handed the playing source to the sound mixer (device or not): it mixes a tone.
  ASSERT_NE(client.Sound().Mixer(), nullptr);
  // Samples are interleaved, so 480 frames need 480 values per channel.
  std::vector<float> out(static_cast<size_t>(480) * client.Sound().Mixer()->Channels());
  client.Sound().Mixer()->Mix(out.data(), 480);
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.5f);
  // A failed write must clear the success reported for the earlier screenshot.
  client.RequestScreenshot("/nonexistent-folder/shot.png");
  scene.Frame(1 / 60.0f);
  EXPECT_FALSE(client.ScreenshotWritten());
  client.Close();
  EXPECT_EQ(client.GetWindow(), nullptr);
}

}  // namespace
}  // namespace dashra
