#pragma once
// The live view of a race, on each race-sync object: the writing side (this player's object)
// captures its race view every 0.1 s while the relay's ping is at most maxPing, encodes it as a
// JPEG and hands the newest frame to the relay's stream; the reading side (the other player's
// object) decodes each frame it receives into the opponent's live image. Frames are widthImage ×
// heighImage pixels; only the last captured frame waits to be sent.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Texture.hpp"
#include "platform/services/JpegCodec.hpp"

namespace dashra {

class RawImage;

class SendViewEnemyNew : public ComponentOf<SendViewEnemyNew> {
 public:
  static constexpr float capturePeriod = 0.1f;  // seconds
  static constexpr int frameQuality = 75;
  // A frame of 60 × 80 pixels at quality 75 takes 1–3 KB; anything much larger is not a frame.
  static constexpr std::size_t maxFrameBytes = 32 * 1024;

  RawImage* myImage = nullptr;  // the opponent's live image (reading side)
  int widthImage = 60, heighImage = 80;
  bool isWriting = true;
  int maxPing = 500;                      // milliseconds
  int viewId = 0;                         // the object's network view
  std::vector<std::uint8_t> sendImage;    // RGBA of the last capture (writing side)
  std::shared_ptr<Texture> receiveImage;  // the last decoded frame (reading side)
  JpegCodec::Bytes byteImage;
  bool statusSend = false;
  // Frames streamed and shown by every sender of this launch (the run report shows them).
  static inline long long framesSentTotal = 0, framesShownTotal = 0;

  void CallStart();
  // Writing side, every capturePeriod.
  void Capture();
  // The relay's serialization callback: the frame to stream now, if a new one waits.
  std::optional<JpegCodec::Bytes> Serialize();
  // A frame streamed by the other player. A frame that is not a whole JPEG of the expected size
  // is dropped and the image keeps its last frame.
  void Receive(const JpegCodec::Bytes& jpeg);

 private:
  JpegCodec codec_;
};

}  // namespace dashra
