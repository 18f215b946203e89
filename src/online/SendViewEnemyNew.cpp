/*
 * Moves race pictures from one player to the other. On the writing side Capture fills sendImage
 * and encodes it into byteImage, and statusSend marks it as new for Serialize. On the reading side
 * Receive decodes into a texture for myImage. isWriting must be set before CallStart, which
 * prepares only that side's buffers.
 */
#include "online/SendViewEnemyNew.hpp"

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/services/RealtimeClient.hpp"

namespace dashra {

void SendViewEnemyNew::CallStart() {
  statusSend = false;
  CancelInvoke("Capture");
  if (isWriting) {
    // Four bytes per pixel: 60 × 80 gives 19200.
    sendImage.assign(static_cast<std::size_t>(widthImage) * heighImage * 4, 0);
    InvokeRepeating("Capture", capturePeriod, capturePeriod, [this] { Capture(); });
  } else {
    receiveImage = std::make_shared<Texture>();
  }
}

void SendViewEnemyNew::Capture() {
  if (!Modules::startViewOnline || !GameServices::captureRaceView) return;
  const RealtimeClient* client = GameServices::realtime;
  if (!client || client->PingMilliseconds() > maxPing) return;
  if (!GameServices::captureRaceView(widthImage, heighImage, sendImage)) return;
  // Encode gets a bare pointer and no length, so the size must match first.
  if (sendImage.size() != static_cast<std::size_t>(widthImage) * heighImage * 4) return;
  if (codec_.Encode(sendImage.data(), widthImage, heighImage, frameQuality, byteImage)) statusSend = true;
}

std::optional<JpegCodec::Bytes> SendViewEnemyNew::Serialize() {
  if (!isWriting || !statusSend) return std::nullopt;
  // Lowering the flag sends each capture at most once; a newer capture before this call replaces
  // the older.
  statusSend = false;
  ++framesSentTotal;
  return byteImage;
}

void SendViewEnemyNew::Receive(const JpegCodec::Bytes& jpeg) {
  if (isWriting || !Modules::startViewOnline || !myImage || !receiveImage) return;
  // A fresh texture each frame: the renderer may still hold the previous one.
  auto texture = std::make_shared<Texture>();
  if (!codec_.Decode(jpeg, widthImage, heighImage, maxFrameBytes, texture->rgba, texture->width,
                     texture->height))
    return;
  if (texture->width != widthImage || texture->height != heighImage) return;
  receiveImage = texture;
  myImage->texture = texture;
  myImage->color = Color::White();
  ++framesShownTotal;
}

}  // namespace dashra
