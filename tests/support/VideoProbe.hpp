#pragma once
// Reads a video file back with FFmpeg's own demuxer and decoder, independently of how the game
// wrote it: every frame is decoded and counted, and one chosen frame is kept as a picture.

#include <string>

#include "platform/engine/Texture.hpp"

namespace dashra::testing {

struct VideoProbe {
  std::string error;  // empty when the file was read to its end
  std::string codec;  // the decoder's name, e.g. "h264"
  int width = 0, height = 0;
  long long frames = 0;        // decoded
  double framesPerSecond = 0;  // the stream's base rate (frames that were dropped leave gaps in it)
  Texture kept;                // the decoded frame numbered keepFrame (from 0), as RGBA rows from the top
};

VideoProbe ProbeVideo(const std::string& path, long long keepFrame = -1);

}  // namespace dashra::testing
