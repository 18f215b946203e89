#pragma once
// The one scene object that talks to the social network: it starts the service, logs the player
// in when asked, and whenever the player is logged in fetches the first name, the picture address
// and the social id into the hub (fbName, fbLinkAvatar, fbID). It also opens the invitation and
// share dialogs of the menu's boxes, logging the player in first when needed.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/services/SocialService.hpp"

namespace dashra {

class FacebookController : public ComponentOf<FacebookController> {
 public:
  static inline SocialService* service = nullptr;  // set by the program before the scene starts
  static constexpr int pictureSize = 128;          // pixels, both ways

  // The dialog's JSON text, passed to the hub's reward.
  using OnResult = std::function<void(const std::string& result)>;
  // Why nothing was asked of the player: not logged in (the reason is logged).
  using OnRefused = std::function<void()>;

  void Awake() override;
  void OnDestroy() override;

  void FBlogin();
  void SetInit();
  void DealWithFBMenus(bool isLoggedIn);
  void LoginReadCallback(const SocialService::Answer& result);
  void DisplayUsername(const SocialService::Answer& result);
  void DisplayProfilePic(const SocialService::Answer& result);
  bool IsLoggedIn() const;

  // The invitation and share dialogs; a player not yet logged in is asked to log in first.
  void InviteFriends(const std::string& message, const std::string& title, OnResult onResult,
                     OnRefused onRefused);
  void ShareWithFriends(const std::string& text, OnResult onResult, OnRefused onRefused);

 private:
  // Runs `then` logged in, after a login when needed; `refused` when the login fails.
  void WhenLoggedIn(std::function<void()> then, OnRefused refused);

  std::function<void()> afterLogin_;
  OnRefused loginRefused_;
};

}  // namespace dashra
