#include "platform/FacebookController.hpp"

#include "core/Modules.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Log.hpp"

namespace dashra {

namespace {
constexpr int kMaxInvited = 100;  // recipients of one invitation

// A dialog's answer: its result to the game, or the refusal (logged) when it failed. A dialog the
// player closed still answers with its (empty) result.
SocialService::OnAnswer DialogAnswer(FacebookController::OnResult onResult,
                                     FacebookController::OnRefused onRefused) {
  return [onResult, onRefused](const SocialService::Answer& a) {
    if (!a.error.empty()) {
      LogInfo("social", a.error);
      if (onRefused) onRefused();
    } else if (onResult) {
      onResult(a.result);
    }
  };
}
}  // namespace

void FacebookController::Awake() {
  Modules::facebookController = this;
  if (!service) return;
  if (service->IsInitialized()) {
    service->ActivateApp();
    SetInit();
  } else {
    service->Init([this] {
      service->ActivateApp();
      SetInit();
    });
  }
}

void FacebookController::OnDestroy() {
  if (Modules::facebookController == this) Modules::facebookController = nullptr;
}

bool FacebookController::IsLoggedIn() const {
  return service && service->IsLoggedIn();
}

void FacebookController::FBlogin() {
  if (!service) return;
  service->LogInWithReadPermissions(
      {"user_friends", "public_profile", "email"},
      [this](const SocialService::Answer& answer) { LoginReadCallback(answer); });
}

void FacebookController::SetInit() {
  DealWithFBMenus(IsLoggedIn());
}

void FacebookController::DealWithFBMenus(bool isLoggedIn) {
  if (!isLoggedIn || !service) return;
  service->Api("/me?fields=first_name", [this](const SocialService::Answer& a) { DisplayUsername(a); });
  service->Api("/me/picture?type=square&height=128&width=128",
               [this](const SocialService::Answer& a) { DisplayProfilePic(a); });
  if (std::string id = service->AccessTokenUserId(); !id.empty()) Modules::fbID = id;
}

void FacebookController::LoginReadCallback(const SocialService::Answer& result) {
  auto then = std::move(afterLogin_);
  auto refused = std::move(loginRefused_);
  afterLogin_ = nullptr;
  loginRefused_ = nullptr;
  if (!result.error.empty() || !IsLoggedIn()) {
    LogInfo("social", result.error.empty() ? "FB is not logged in" : result.error);
    if (refused) refused();
    return;
  }
  LogInfo("social", "FB is logged in");
  service->LogInWithPublishPermissions({"publish_actions"}, nullptr);
  Modules::RewardLoginFB();
  DealWithFBMenus(true);
  if (then) then();
}

void FacebookController::DisplayUsername(const SocialService::Answer& result) {
  if (!result.error.empty()) {
    LogInfo("social", result.error);
    return;
  }
  if (std::string name = JsonFiles::TextField(result.data, "first_name"); !name.empty())
    Modules::fbName = name;
}

void FacebookController::DisplayProfilePic(const SocialService::Answer& result) {
  if (!result.error.empty()) {
    LogInfo("social", result.error);
    return;
  }
  const std::string id = service ? service->AccessTokenUserId() : "";
  if (id.empty()) return;
  Modules::fbLinkAvatar = service->PictureAddress(id, pictureSize, pictureSize);
  LogInfo("social", "picture: " + Modules::fbLinkAvatar);
}

void FacebookController::WhenLoggedIn(std::function<void()> then, OnRefused refused) {
  if (!service) {
    if (refused) refused();
    return;
  }
  if (IsLoggedIn()) {
    then();
    return;
  }
  afterLogin_ = std::move(then);
  loginRefused_ = std::move(refused);
  FBlogin();
}

void FacebookController::InviteFriends(const std::string& message, const std::string& title,
                                       OnResult onResult, OnRefused onRefused) {
  WhenLoggedIn(
      [this, message, title, onResult, onRefused] {
        service->AppRequest(message, kMaxInvited, title, DialogAnswer(onResult, onRefused));
      },
      onRefused);
}

void FacebookController::ShareWithFriends(const std::string& text, OnResult onResult, OnRefused onRefused) {
  WhenLoggedIn(
      [this, text, onResult, onRefused] { service->ShareLink(text, DialogAnswer(onResult, onRefused)); },
      onRefused);
}

}  // namespace dashra
