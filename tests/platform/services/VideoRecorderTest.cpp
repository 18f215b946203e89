// The gameplay video recorder with the real FFmpeg encoder: its state machine, its pace, the files
// it leaves (read back with FFmpeg's decoder), and what a full disk or an unusable folder does.

#include "platform/services/VideoRecorder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ServicesTestSupport.hpp"
#include "platform/services/FfmpegVideoEncoder.hpp"
#include "support/VideoProbe.hpp"

namespace dashra {
namespace {

namespace fs = std::filesystem;

// A picture that changes from frame to frame (a moving band over a gradient).
Texture Picture(int width, int height, int frame) {
  Texture t;
  t.width = width;
  t.height = height;
  t.rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &t.rgba[(static_cast<size_t>(y) * width + x) * 4];
      const bool band = (y + frame * 8) % height < height / 8;
      p[0] = band ? 250 : std::uint8_t(x * 255 / width);
      p[1] = band ? 200 : std::uint8_t(y * 255 / height);
      p[2] = 90;
      p[3] = 255;
    }
  return t;
}

VideoRecorder::Options On(const testing::TempFolder& folder) {
  VideoRecorder::Options o;
  o.enabled = true;
  o.folder = folder / "videos";
  return o;
}

// Hands frames to the recorder the way the window does, one per due frame.
void Film(VideoRecorder& recorder, int frames, int width = 270, int height = 480) {
  for (int i = 0; i < frames; ++i) recorder.PushFrame(Picture(width, height, i));
}

std::vector<std::string> VideoLines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (const std::string& line : log)
    if (line.find("video") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(VideoRecorderTest, WithTheSettingOffNothingStartsAndNoFolderIsMade) {
  testing::TempFolder folder;
  VideoRecorder::Options options = On(folder);
  options.enabled = false;
  VideoRecorder recorder(options);
  EXPECT_FALSE(recorder.Record());
  EXPECT_EQ(recorder.State(), RecordState::stopped);
  EXPECT_FALSE(recorder.FrameDue(1.0));
  EXPECT_FALSE(recorder.CanShare());
  EXPECT_EQ(recorder.Share(), "");
  EXPECT_FALSE(fs::exists(folder / "videos"));
}

TEST(VideoRecorderTest, CallsThatDoNotFitTheStateDoNothing) {
  testing::TempFolder folder;
  VideoRecorder recorder(On(folder));
  // Stopped: nothing to pause, resume or stop.
  EXPECT_FALSE(recorder.Pause());
  EXPECT_FALSE(recorder.Resume());
  EXPECT_FALSE(recorder.Stop());
  EXPECT_EQ(recorder.State(), RecordState::stopped);
  ASSERT_TRUE(recorder.Record());
  EXPECT_FALSE(recorder.Record());  // already recording
  EXPECT_FALSE(recorder.Resume());  // not paused
  EXPECT_TRUE(recorder.Pause());
  EXPECT_FALSE(recorder.Pause());
  EXPECT_FALSE(recorder.Record());  // paused is not stopped
  EXPECT_EQ(recorder.State(), RecordState::paused);
  EXPECT_TRUE(recorder.Resume());
  EXPECT_EQ(recorder.State(), RecordState::recording);
  EXPECT_TRUE(recorder.Stop());
  EXPECT_FALSE(recorder.Stop());  // stopping twice
  EXPECT_EQ(recorder.State(), RecordState::stopped);
}

TEST(VideoRecorderTest, ShareWithNothingRecordedGivesNothingAndARecordingWithoutFramesLeavesNoFile) {
  testing::TempFolder folder;
  VideoRecorder recorder(On(folder));
  EXPECT_FALSE(recorder.CanShare());
  EXPECT_EQ(recorder.Share(), "");
  // A headless run: recording, but no frame ever comes.
  ASSERT_TRUE(recorder.Record());
  EXPECT_FALSE(recorder.CanShare());
  EXPECT_EQ(recorder.Share(), "");
  EXPECT_TRUE(recorder.Stop());
  EXPECT_FALSE(recorder.CanShare());
  EXPECT_EQ(recorder.LastVideo(), "");
  EXPECT_TRUE(fs::is_empty(folder / "videos"));
}

TEST(VideoRecorderTest, FramesAreDueAtTheVideoRateAndNotWhilePaused) {
  testing::TempFolder folder;
  VideoRecorder recorder(On(folder));  // 30 frames per second
  auto dueIn = [&](int frames, double seconds) {
    int due = 0;
    for (int i = 0; i < frames; ++i) due += recorder.FrameDue(seconds);
    return due;
  };
  EXPECT_EQ(dueIn(60, 1.0 / 60), 0) << "stopped";
  ASSERT_TRUE(recorder.Record());
  EXPECT_EQ(dueIn(60, 1.0 / 60), 30);    // one second of 60 Hz frames
  EXPECT_EQ(dueIn(144, 1.0 / 144), 30);  // a faster screen gives no more
  EXPECT_EQ(dueIn(3, 0.1), 3);           // slow frames: one each, no catching up in bursts
  ASSERT_TRUE(recorder.Pause());
  EXPECT_EQ(dueIn(120, 1.0 / 60), 0);
  ASSERT_TRUE(recorder.Resume());
  EXPECT_EQ(dueIn(60, 1.0 / 60), 30);
  // A frame pushed while paused is not taken.
  ASSERT_TRUE(recorder.Pause());
  Film(recorder, 3);
  EXPECT_EQ(recorder.FramesCaptured(), 0);
}

TEST(VideoRecorderTest, ARecordingThatEndsWhilePausedIsAWholeVideoScaledDownToTheLimit) {
  testing::TempFolder folder;
  VideoRecorder recorder(On(folder));
  ASSERT_TRUE(recorder.Record());
  Film(recorder, 24, 1080, 1920);  // scaled down to 540 x 960
  ASSERT_TRUE(recorder.Pause());
  Film(recorder, 5, 1080, 1920);  // not taken
  ASSERT_TRUE(recorder.Stop());
  EXPECT_EQ(recorder.FramesCaptured(), 24);
  EXPECT_EQ(recorder.FramesWritten() + recorder.FramesDropped(), 24);
  EXPECT_GT(recorder.FramesWritten(), 0);
  const std::string video = recorder.LastVideo();
  EXPECT_EQ(fs::path(video).parent_path(), fs::path(folder / "videos"));
  EXPECT_EQ(fs::path(video).extension(), FfmpegVideoEncoder::FileExtension());
  testing::VideoProbe probe = testing::ProbeVideo(video);
  ASSERT_EQ(probe.error, "") << video;
  EXPECT_EQ(probe.width, 540);
  EXPECT_EQ(probe.height, 960);
  EXPECT_EQ(probe.frames, recorder.FramesWritten());
}

TEST(VideoRecorderTest, AnOddSizedWindowGivesEvenDimensionsOfTheSameProportions) {
  testing::TempFolder folder;
  VideoRecorder recorder(On(folder));
  ASSERT_TRUE(recorder.Record());
  Film(recorder, 4, 601, 999);  // within 540 x 960: 540 x 897.6
  ASSERT_TRUE(recorder.Stop());
  testing::VideoProbe probe = testing::ProbeVideo(recorder.LastVideo());
  ASSERT_EQ(probe.error, "");
  EXPECT_EQ(probe.width, 540);
  EXPECT_EQ(probe.height, 896);
}

TEST(VideoRecorderTest, ShareFinishesTheRecordingAndGivesEachVideoOnceAndNoFileIsOverwritten) {
  testing::TempFolder folder;
  VideoRecorder recorder(On(folder));
  ASSERT_TRUE(recorder.Record());
  EXPECT_FALSE(recorder.CanShare()) << "no frame yet";
  Film(recorder, 6);
  EXPECT_TRUE(recorder.CanShare());
  const std::string first = recorder.Share();
  EXPECT_EQ(recorder.State(), RecordState::stopped);
  ASSERT_NE(first, "");
  EXPECT_EQ(testing::ProbeVideo(first).error, "");
  EXPECT_FALSE(recorder.CanShare());
  EXPECT_EQ(recorder.Share(), "") << "shared once";
  const auto firstSize = fs::file_size(first);

  ASSERT_TRUE(recorder.Record());
  Film(recorder, 6);
  ASSERT_TRUE(recorder.Stop());
  EXPECT_TRUE(recorder.CanShare());
  const std::string second = recorder.Share();
  EXPECT_NE(second, first);
  EXPECT_EQ(fs::file_size(first), firstSize);
  EXPECT_EQ(testing::ProbeVideo(second).error, "");
}

TEST(VideoRecorderTest, AnUnusableFolderRefusesTheRecordingWithALogLine) {
  testing::TempFolder folder;
  testing::WriteBytes(folder / "file", "not a folder");
  VideoRecorder::Options options = On(folder);
  options.folder = folder / "file/videos";
  VideoRecorder recorder(options);
  bool started = true;
  std::vector<std::string> log = VideoLines(testing::LogLinesOf([&] { started = recorder.Record(); }));
  EXPECT_FALSE(started);
  EXPECT_EQ(recorder.State(), RecordState::stopped);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot record into " + options.folder), std::string::npos) << log[0];
  EXPECT_FALSE(recorder.CanShare());
}

TEST(VideoRecorderTest, AFullDiskStopsTheRecordingWithALogLineAndTheFramesGoOnBeingOffered) {
  testing::TempFolder folder;
  // Every file the recorder makes is written to a device that is always full.
  VideoRecorder recorder(On(folder), [](const std::string&) {
    return std::make_unique<FfmpegVideoEncoder>("/dev/full", FfmpegVideoEncoder::Options{});
  });
  ASSERT_TRUE(recorder.Record());
  std::vector<std::string> log = VideoLines(testing::LogLinesOf([&] {
    // As the window does, once a frame, until the encoder's failure has stopped the recording
    // (the bound only keeps a broken encoder from hanging the test).
    for (int frame = 0; frame < 20000 && recorder.State() == RecordState::recording; ++frame) {
      recorder.Update();
      if (recorder.FrameDue(1.0 / 30)) recorder.PushFrame(Picture(270, 480, frame));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }));
  EXPECT_EQ(recorder.State(), RecordState::stopped);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("recording stopped: cannot write /dev/full: No space left on device"),
            std::string::npos)
      << log[0];
  // Offering frames after it does nothing; a new recording can be asked for.
  EXPECT_FALSE(recorder.FrameDue(1.0));
  recorder.PushFrame(Picture(270, 480, 0));
  EXPECT_TRUE(recorder.Record());
}

}  // namespace
}  // namespace dashra
