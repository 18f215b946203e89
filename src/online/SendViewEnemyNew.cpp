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
    sendImage.assign(static_cast<std::size_t>(widthImage) * heighImage * 3, 0);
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
  if (sendImage.size() != static_cast<std::size_t>(widthImage) * heighImage * 3) return;
  if (codec_.Encode(sendImage.data(), widthImage, heighImage, frameQuality, byteImage)) statusSend = true;
}

std::optional<JpegCodec::Bytes> SendViewEnemyNew::Serialize() {
  if (!isWriting || !statusSend) return std::nullopt;
  statusSend = false;
  ++framesSentTotal;
  return byteImage;
}

void SendViewEnemyNew::Receive(const JpegCodec::Bytes& jpeg) {
  if (isWriting || !Modules::startViewOnline || !myImage || !receiveImage) return;
  int width = 0, height = 0;
  if (!codec_.Decode(jpeg, widthImage, heighImage, maxFrameBytes, decoded_, width, height)) return;
  if (width != widthImage || height != heighImage) return;
  // A fresh texture each frame: the renderer may still hold the previous one.
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * height; i < n; ++i) {
    texture->rgba[i * 4] = decoded_[i * 3];
    texture->rgba[i * 4 + 1] = decoded_[i * 3 + 1];
    texture->rgba[i * 4 + 2] = decoded_[i * 3 + 2];
    texture->rgba[i * 4 + 3] = 255;
  }
  receiveImage = texture;
  myImage->texture = texture;
  myImage->color = Color::White();
  ++framesShownTotal;
}

}  // namespace dashra
