#pragma once
// Where the gameplay recorder's frames go: one video file per encoder. Frames are handed over
// without waiting; an encoder that cannot keep up drops them (and counts them) rather than stall
// the frame, and one that fails (an unwritable file, a full disk) keeps the reason and takes no
// more frames. All calls come from the game's thread.

#include <string>

#include "platform/engine/Texture.hpp"

namespace dashra {

class VideoEncoder {
 public:
  virtual ~VideoEncoder() = default;
  // The picture's place in the video is `index` frame periods from its start (a frame that was
  // dropped leaves its period to the frame before). False when the frame was dropped.
  virtual bool Push(Texture picture, long long index) = 0;
  // Encodes what is still queued and closes the file; false with the reason when the file is not
  // whole. Further calls return the first answer.
  virtual bool Finish(std::string& error) = 0;
  // Why the encoder gave up; empty while it works.
  virtual std::string Failure() const = 0;
  // Frames in the file so far, and frames dropped (a full queue, or after a failure).
  virtual long long Written() const = 0;
  virtual long long Dropped() const = 0;
};

}  // namespace dashra
