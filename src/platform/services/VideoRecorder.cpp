/*
 * Turns a running game's frames into numbered video files and offers the latest one for sharing.
 * Record() picks a free path and obtains an encoder from the factory; while recording, FrameDue()
 * decides from elapsed real time whether to take a picture, and PushFrame() hands it on with its
 * running index. An encoder exists exactly while the state is not stopped, and Stop() is the one
 * place that finishes and releases it, whether reached by the user, by sharing, by disabling, by a
 * failure seen in Update() or by destruction.
 */
#include "platform/services/VideoRecorder.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/engine/Log.hpp"
#include "platform/services/FfmpegVideoEncoder.hpp"

namespace dashra {

namespace fs = std::filesystem;

VideoRecorder::VideoRecorder(Options options, EncoderFactory factory)
    : options_(std::move(options)), factory_(std::move(factory)) {
  if (!factory_) {
    FfmpegVideoEncoder::Options encoding{options_.maxWidth, options_.maxHeight, options_.framesPerSecond,
                                         options_.queueFrames};
    // The encoding options are captured by value, so the factory does not depend on this object's
    // address.
    factory_ = [encoding](const std::string& path) {
      return std::make_unique<FfmpegVideoEncoder>(path, encoding);
    };
  }
}

VideoRecorder::~VideoRecorder() {
  Stop();
}

std::string VideoRecorder::NextPath() const {
  std::string extension = FfmpegVideoEncoder::FileExtension();
  if (extension.empty()) extension = ".mp4";
  for (int n = 1;; ++n) {
    fs::path candidate = fs::path(options_.folder) / ("dashra-" + std::to_string(n) + extension);
    std::error_code error;
    // A link counts as taken whether or not it points anywhere.
    if (!fs::exists(fs::symlink_status(candidate, error))) return candidate.string();
  }
}

void VideoRecorder::SetEnabled(bool enabled) {
  if (!enabled) Stop();
  // An empty folder keeps recording off even when true is passed.
  options_.enabled = enabled && !options_.folder.empty();
}

bool VideoRecorder::Record() {
  if (!options_.enabled || state_ != RecordState::stopped) return false;
  std::error_code error;
  fs::create_directories(options_.folder, error);
  if (error || !fs::is_directory(options_.folder, error)) {
    LogError("video", "cannot record into " + options_.folder + ": " +
                          (error ? error.message() : std::string("not a folder")));
    return false;
  }
  path_ = NextPath();
  encoder_ = factory_(path_);
  if (!encoder_) return false;
  captured_ = written_ = dropped_ = 0;
  sinceFrame_ = -1;  // the first frame is taken at once
  state_ = RecordState::recording;
  LogInfo("video", "recording to " + path_);
  return true;
}

bool VideoRecorder::Pause() {
  if (state_ != RecordState::recording) return false;
  state_ = RecordState::paused;
  return true;
}

bool VideoRecorder::Resume() {
  if (state_ != RecordState::paused) return false;
  state_ = RecordState::recording;
  // Frame numbers go on from captured_, so the time spent paused leaves no gap in the video.
  sinceFrame_ = -1;
  return true;
}

bool VideoRecorder::Stop() {
  if (state_ == RecordState::stopped) return false;
  state_ = RecordState::stopped;
  std::string reason;
  const bool whole = encoder_->Finish(reason);
  // The totals must be copied before the encoder is released, because FramesWritten() and
  // FramesDropped() fall back to them afterwards.
  written_ = encoder_->Written();
  dropped_ = encoder_->Dropped();
  encoder_.reset();
  // A file cut short by a failure still holds what was written up to it: it is kept and offered.
  if (written_ > 0) {
    lastVideo_ = path_;
    shared_ = false;
  }
  if (!whole)
    LogError("video", "recording stopped: " + reason + "; " + std::to_string(written_) + " frames kept");
  else if (written_ > 0)
    LogInfo("video", "recorded " + path_ + ": " + std::to_string(written_) + " frames, " +
                         std::to_string(dropped_) + " dropped");
  return true;
}

bool VideoRecorder::CanShare() const {
  if (!options_.enabled) return false;
  // A running recording counts once a frame was captured, since Share() ends it first.
  if (state_ != RecordState::stopped && captured_ > 0) return true;
  return !lastVideo_.empty() && !shared_;
}

std::string VideoRecorder::Share() {
  if (!CanShare()) return "";
  // A recording that ends here with nothing written has no video, whatever came before it.
  if (Stop() && written_ == 0) return "";
  if (lastVideo_.empty() || shared_) return "";
  shared_ = true;
  return lastVideo_;
}

bool VideoRecorder::FrameDue(double realSeconds) {
  if (state_ != RecordState::recording) return false;
  const double period = 1.0 / options_.framesPerSecond;
  if (sinceFrame_ < 0) {
    sinceFrame_ = 0;
    return true;
  }
  sinceFrame_ += realSeconds;
  // A thousandth of a period of slack: 1/60 s frames give exactly every second one at 30 per
  // second despite rounding.
  if (sinceFrame_ + period * 1e-3 < period) return false;
  // The remainder carries over to keep the average rate: at 30 per second, 0.04 s leaves about
  // 0.0067 s. After a 0.1 s stall it is capped at one period, which limits the burst of catch-up
  // frames. The lower bound matters because the slack could leave a tiny negative value, which
  // would read as the "take at once" marker.
  sinceFrame_ = std::clamp(sinceFrame_ - period, 0.0, period);
  return true;
}

void VideoRecorder::PushFrame(Texture picture) {
  if (state_ != RecordState::recording) return;
  // The index advances even if the encoder drops the picture, so later frames keep their place in
  // time.
  encoder_->Push(std::move(picture), captured_++);
}

void VideoRecorder::Update() {
  if (state_ == RecordState::stopped || encoder_->Failure().empty()) return;
  Stop();
}

long long VideoRecorder::FramesWritten() const {
  return encoder_ ? encoder_->Written() : written_;
}

long long VideoRecorder::FramesDropped() const {
  return encoder_ ? encoder_->Dropped() : dropped_;
}

}  // namespace dashra
