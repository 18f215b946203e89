#pragma once
// The gameplay video recorder: its state machine and the videos it leaves in its folder (the
// profile's "videos" folder), one numbered file per recording ("dashra-1.mp4", ...; files already
// there are never overwritten).
//
//   stopped --Record--> recording --Pause--> paused --Resume--> recording
//   recording or paused --Stop--> stopped (the file is finished)
//
// A call that does not fit the state (pausing while stopped, stopping twice) does nothing and
// answers false. With the setting off (Enabled() false) nothing ever starts.
//
// Frames come from whoever draws (the window): it asks FrameDue with each frame's real seconds —
// true at most framesPerSecond times a second while recording — and then hands the drawn picture
// to PushFrame. Paused time is cut out of the video. The encoder is made per recording by the
// factory (FFmpeg unless a test gives another); without frames (a headless run) it never opens a
// file, and the recording leaves no video. An encoder that fails stops the recording at the next
// Update with one log line; the game goes on.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Texture.hpp"
#include "platform/services/VideoEncoder.hpp"

namespace dashra {

enum class RecordState { stopped, recording, paused };

class VideoRecorder {
 public:
  using EncoderFactory = std::function<std::unique_ptr<VideoEncoder>(const std::string& path)>;
  struct Options {
    bool enabled = false;                 // the videoRecording setting
    std::string folder;                   // where the videos go; made when the first recording starts
    int maxWidth = 540, maxHeight = 960;  // pixels: larger pictures are scaled down
    int framesPerSecond = 30;
    size_t queueFrames = 8;  // frames the encoder may have waiting before it drops
  };

  explicit VideoRecorder(Options options, EncoderFactory factory = {});
  ~VideoRecorder();  // a recording still running is finished
  VideoRecorder(const VideoRecorder&) = delete;
  VideoRecorder& operator=(const VideoRecorder&) = delete;

  bool Enabled() const { return options_.enabled; }
  // The player turns recording on or off; off finishes a recording in progress. Without a folder
  // (a replay) it stays off.
  void SetEnabled(bool enabled);
  RecordState State() const { return state_; }
  bool Record();
  bool Pause();
  bool Resume();
  bool Stop();

  // Whether Share would give a video: a recording with frames, running or paused, or a finished
  // video not shared yet.
  bool CanShare() const;
  // The video to share, finishing a recording in progress first; "" when nothing was recorded or
  // the last video was shared already. Each video is given once.
  std::string Share();
  // The last finished video that holds frames ("" none).
  const std::string& LastVideo() const { return lastVideo_; }

  // Frame source side.
  bool FrameDue(double realSeconds);
  void PushFrame(Texture picture);
  // Stops a recording whose encoder failed (logged).
  void Update();

  // The current or last recording: frames taken from the window, written, and dropped.
  long long FramesCaptured() const { return captured_; }
  long long FramesWritten() const;
  long long FramesDropped() const;

 private:
  std::string NextPath() const;

  Options options_;
  EncoderFactory factory_;
  RecordState state_ = RecordState::stopped;
  std::unique_ptr<VideoEncoder> encoder_;
  std::string path_;  // of the recording in progress
  std::string lastVideo_;
  bool shared_ = false;    // lastVideo_ was given to Share
  double sinceFrame_ = 0;  // real seconds since the last frame taken; negative: none taken yet
  long long captured_ = 0, written_ = 0, dropped_ = 0;
};

}  // namespace dashra
