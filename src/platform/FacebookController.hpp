#pragma once
// The one scene object that talks to the social network: it starts the service, logs the player
// in when asked, and whenever the player is logged in fetches the first name, the picture address
// and the social id into the hub (fbName, fbLinkAvatar, fbID). It also opens the invitation and
// share dialogs of the menu's boxes, logging the player in first when needed, and the friends'
// scores of the results page and the rival loader.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Texture.hpp"
#include "platform/services/SocialService.hpp"

namespace dashra {

class FacebookController : public ComponentOf<FacebookController> {
 public:
  static inline SocialService* service = nullptr;  // set by the program before the scene starts
  static constexpr int pictureSize = 128;          // pixels, both ways
  // The picture at an address, to onPicture once it has arrived and decoded (nothing when it does
  // not), as a routine of the controller: how the player's own picture comes over HTTP. Set by the
  // program with the service; without it the player has no picture.
  using FetchPicture = std::function<Routine(std::string address,
                                             std::function<void(std::shared_ptr<const Texture>)> onPicture)>;
  static inline FetchPicture fetchPicture;

  // What the controller tells the game's screens; installed by the program with the scene
  // (app/SceneWiring), empty (nothing happens) otherwise.
  struct Hooks {
    // The player's own picture has arrived in the hub (Modules::fbMyAvatar).
    std::function<void()> myAvatarArrived;
    // A login asked for has logged the player in (after the first login's gift, if it was given).
    std::function<void()> loggedIn;
  };
  static inline Hooks hooks;

  // The dialog's JSON text, passed to the hub's reward.
  using OnResult = std::function<void(const std::string& result)>;
  // Why nothing was asked of the player: not logged in (the reason is logged).
  using OnRefused = std::function<void()>;
  // A login that did not log the player in, with the network's reason (its error, or "" when the
  // player closed the dialog).
  using OnLoginRefused = std::function<void(const std::string& why)>;
  // One entry of the friends' scores (the player's own included), as the network gives it.
  struct ScoreEntry {
    std::string userId, name;
    long long score = 0;
  };

  void Awake() override;
  void OnDestroy() override;

  void FBlogin(OnLoginRefused onRefused = nullptr);
  void SetInit();
  void DealWithFBMenus(bool isLoggedIn);
  void LoginReadCallback(const SocialService::Answer& result);
  void DisplayUsername(const SocialService::Answer& result);
  void DisplayProfilePic(const SocialService::Answer& result);
  bool IsLoggedIn() const;
  // The network's address of a user's picture at pictureSize x pictureSize; "" without one.
  std::string PictureAddress(const std::string& userId) const;

  // The social score post: asks for the player's own score entry, keeps the score it holds as
  // oldScore, then posts to "/me/scores" the best score if it is higher, else oldScore.
  // onPosted(true) once the network has taken the post; onPosted(false) when a step failed (the
  // reason is logged) or the player is not logged in.
  void PostScore(long long bestScore, std::function<void(bool posted)> onPosted);
  // Up to maxScores entries of the player and the friends, in the network's order; an empty list
  // when the request failed (logged).
  void GetScores(std::function<void(std::vector<ScoreEntry>)> onScores);
  static constexpr int maxScores = 30;
  long long oldScore = 0;  // the player's score the network held at the last post

  // The invitation and share dialogs; a player not yet logged in is asked to log in first.
  void InviteFriends(const std::string& message, const std::string& title, OnResult onResult,
                     OnRefused onRefused);
  void ShareWithFriends(const std::string& text, OnResult onResult, OnRefused onRefused);

 private:
  // Runs `then` logged in, after a login when needed; `refused` when the login fails.
  void WhenLoggedIn(std::function<void()> then, OnRefused refused);

  std::function<void()> afterLogin_;
  OnLoginRefused loginRefused_;
};

}  // namespace dashra
