#pragma once
// The gameplay recorder's encoder: FFmpeg's libavcodec and libavformat on a worker thread. H.264
// (libx264) in fragmented MP4 where the system's libavcodec has it, otherwise VP9, then VP8, in
// WebM. Fragments are written as the video goes, so a game that dies mid-recording leaves a file
// that plays up to its last fragment.
//
// The file is opened with the first frame, at that frame's size scaled down to fit the size
// limit (never up, even dimensions, same proportions); later frames of another size are scaled to
// it. Scaling and colour conversion run on the worker too: the game's thread only queues.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/VideoEncoder.hpp"

namespace dashra {

class FfmpegVideoEncoder : public VideoEncoder {
 public:
  struct Options {
    int maxWidth = 540, maxHeight = 960;  // pixels
    int framesPerSecond = 30;
    size_t queueFrames = 8;  // frames waiting for the worker; more are dropped
  };

  // The file name extension of the format this system's libavcodec can write (".mp4" or
  // ".webm"), or "" when it has none of the encoders.
  static std::string FileExtension();

  FfmpegVideoEncoder(std::string path, Options options);
  ~FfmpegVideoEncoder() override;
  FfmpegVideoEncoder(const FfmpegVideoEncoder&) = delete;
  FfmpegVideoEncoder& operator=(const FfmpegVideoEncoder&) = delete;

  bool Push(Texture picture, long long index) override;
  bool Finish(std::string& error) override;
  std::string Failure() const override;
  long long Written() const override { return written_; }
  long long Dropped() const override { return dropped_; }

 private:
  struct Queued {
    Texture picture;
    long long index = 0;
  };
  class Output;  // the open file, the codec and the scaler (worker thread only)

  void Work();
  void Fail(const std::string& reason);

  const std::string path_;
  const Options options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> queue_;
  bool finishing_ = false;
  std::string failure_;
  std::atomic<long long> written_{0}, dropped_{0};
  bool finished_ = false;  // game thread only
  std::string finishError_;
  std::thread worker_;
};

}  // namespace dashra
