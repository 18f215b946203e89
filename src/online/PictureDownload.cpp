/*
 * Waits for a picture in a routine that polls its request, then puts it on a node and in a list
 * slot. DownloadPicture starts FetchPicture on the owner and holds both destinations by weak
 * handles during the wait. A vanished node drops the picture altogether, a vanished list only its
 * slot.
 */
#include "online/PictureDownload.hpp"

#include "core/GameServices.hpp"
#include "online/PictureTarget.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/TextureCut.hpp"
#include "platform/services/HttpClient.hpp"

namespace dashra {

Routine FetchPicture(std::string address, std::function<void(std::shared_ptr<const Texture>)> onPicture) {
  HttpClient* client = GameServices::http;
  // "Null" is no picture: there is nothing to ask for.
  if (!client || address.empty() || address == ScoreProtocol::noValue) co_return;
  std::shared_ptr<HttpRequest> request = client->Get(address);
  if (!request) co_return;
  while (!request->IsDone()) co_await WaitSeconds(picturePollSeconds);
  std::shared_ptr<const Texture> picture = request->Error().empty() ? request->Image() : nullptr;
  request.reset();
  // The callback runs only with a valid picture, which is why DownloadPicture's lambda
  // dereferences it unchecked.
  if (picture && picture->Valid() && onPicture) onPicture(std::move(picture));
}

void DownloadPicture(Component& owner, Node* target, const std::string& address,
                     const std::shared_ptr<PictureList>& pictures, int index) {
  if (!target || target->IsDestroyed()) return;
  auto* mark = target->GetComponent<PictureTarget>();
  if (!mark) mark = target->AddComponent<PictureTarget>();
  std::weak_ptr<const bool> alive = mark->Alive();
  std::weak_ptr<PictureList> list = pictures;
  owner.StartRoutine(
      FetchPicture(address, [target, alive, list, index](std::shared_ptr<const Texture> picture) {
        // The captured target is a raw pointer, so this test must come before any use of it.
        if (alive.expired()) return;
        if (std::shared_ptr<PictureList> slots = list.lock(); slots && index >= 0) {
          // Index 4 in an empty list grows it to 5 slots, the first four null.
          if (slots->size() <= static_cast<size_t>(index)) slots->resize(static_cast<size_t>(index) + 1);
          (*slots)[static_cast<size_t>(index)] = picture;
        }
        if (auto* raw = target->GetComponent<RawImage>()) {
          // Only the shown texture is cut; the list slot keeps the whole picture.
          raw->texture = CutLowerLeft(*picture, pictureMaxSize);
          raw->color = Color::White();
        }
      }));
}

}  // namespace dashra
