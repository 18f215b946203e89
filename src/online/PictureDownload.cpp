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

namespace {

Routine ShowWhenArrived(std::shared_ptr<HttpRequest> request, Node* target, std::weak_ptr<const bool> alive,
                        std::weak_ptr<PictureList> pictures, int index) {
  while (!request->IsDone()) co_await WaitSeconds(picturePollSeconds);
  std::shared_ptr<const Texture> picture = request->Error().empty() ? request->Image() : nullptr;
  request.reset();
  if (!picture || !picture->Valid() || alive.expired()) co_return;
  if (std::shared_ptr<PictureList> list = pictures.lock(); list && index >= 0) {
    if (list->size() <= static_cast<size_t>(index)) list->resize(static_cast<size_t>(index) + 1);
    (*list)[static_cast<size_t>(index)] = picture;
  }
  if (auto* raw = target->GetComponent<RawImage>()) {
    raw->texture = CutLowerLeft(*picture, pictureMaxSize);
    raw->color = Color::White();
  }
}

}  // namespace

void DownloadPicture(Component& owner, Node* target, const std::string& address,
                     const std::shared_ptr<PictureList>& pictures, int index) {
  HttpClient* client = GameServices::http;
  // "Null" is no picture: there is nothing to ask for.
  if (!client || !target || target->IsDestroyed() || address.empty() || address == ScoreProtocol::noValue)
    return;
  auto* mark = target->GetComponent<PictureTarget>();
  if (!mark) mark = target->AddComponent<PictureTarget>();
  std::shared_ptr<HttpRequest> request = client->Get(address);
  if (!request) return;
  owner.StartRoutine(ShowWhenArrived(std::move(request), target, mark->Alive(), pictures, index));
}

}  // namespace dashra
