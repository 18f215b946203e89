/*
 * Turns the social service's callback answers into hub fields and results for the game. Awake
 * starts the service and, for a player already logged in, loads the profile; a login ends in
 * LoginReadCallback, which loads the same profile and then runs whatever was waiting. The dialogs
 * go through WhenLoggedIn, which parks its action in afterLogin_ during a login, whereas the score
 * calls never start one and report failure or an empty list at once. Errors are logged here, and
 * callers learn of them through their callbacks.
 */
#include "platform/FacebookController.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/TextureCut.hpp"

namespace dashra {

namespace {
constexpr int kMaxInvited = 100;  // recipients of one invitation

// object[key], or null when object is no object or has no such member.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  // The pointer leads into the given JSON, so it is usable only while that document lives.
  return it == object.end() ? nullptr : &*it;
}

// A dialog's answer: its result to the game, or the refusal (logged) when it failed. A dialog the
// player closed still answers with its (empty) result.
SocialService::OnAnswer DialogAnswer(FacebookController::OnResult onResult,
                                     FacebookController::OnRefused onRefused) {
  // Both callbacks are captured by value because the answer may come after the caller has
  // returned.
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
  // The service is static and can outlive a controller, so a later one may find it already started
  // and then skips Init. Both branches activate the app before the profile is requested.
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
  // Clears the hub only if it still points here, so a controller that registered later is not
  // dropped.
  if (Modules::facebookController == this) Modules::facebookController = nullptr;
}

bool FacebookController::IsLoggedIn() const {
  return service && service->IsLoggedIn();
}

void FacebookController::FBlogin(OnLoginRefused onRefused) {
  if (!service) {
    if (onRefused) onRefused("no social network on this device");
    return;
  }
  // Stored before the request goes out, because LoginReadCallback takes it from the member and the
  // answer could come at once.
  loginRefused_ = std::move(onRefused);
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
  // An empty id leaves the hub's earlier value in place.
  if (std::string id = service->AccessTokenUserId(); !id.empty()) Modules::fbID = id;
}

void FacebookController::LoginReadCallback(const SocialService::Answer& result) {
  // Both callbacks are taken out and the members cleared before either runs. A callback that
  // starts another login can then store its own pair without this call wiping it, and neither can
  // run twice.
  auto then = std::move(afterLogin_);
  auto refused = std::move(loginRefused_);
  afterLogin_ = nullptr;
  loginRefused_ = nullptr;
  // An answer without an error is not enough: the player may have closed the dialog, so the
  // service is asked as well. The refusal then carries an empty reason.
  if (!result.error.empty() || !IsLoggedIn()) {
    LogInfo("social", result.error.empty() ? "FB is not logged in" : result.error);
    if (refused) refused(result.error);
    return;
  }
  LogInfo("social", "FB is logged in");
  service->LogInWithPublishPermissions({"publish_actions"}, nullptr);
  Modules::RewardLoginFB();
  // Runs before the hook and the waiting action, so a known social id is already in the hub for
  // them. The name and picture come with answers of their own and may arrive later.
  DealWithFBMenus(true);
  if (hooks.loggedIn) hooks.loggedIn();
  if (then) then();
}

void FacebookController::DisplayUsername(const SocialService::Answer& result) {
  if (!result.error.empty()) {
    LogInfo("social", result.error);
    return;
  }
  // A missing or empty name keeps the one the hub already has.
  if (std::string name = JsonFiles::TextField(result.data, "first_name"); !name.empty())
    Modules::fbName = name;
}

void FacebookController::DisplayProfilePic(const SocialService::Answer& result) {
  if (!result.error.empty()) {
    LogInfo("social", result.error);
    return;
  }
  // The network answers with the picture's address; the picture itself comes over HTTP.
  if (std::string url = JsonFiles::TextField(result.data, "url"); !url.empty() && fetchPicture)
    StartRoutine(fetchPicture(url, [](std::shared_ptr<const Texture> picture) {
      Modules::fbMyAvatar = CutLowerLeft(*picture, pictureSize);
      if (hooks.myAvatarArrived) hooks.myAvatarArrived();
    }));
  // The hub's link is built from the user id and does not use the address in the answer, which
  // serves only the download above. It is therefore set even when no picture could be fetched.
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
    // Called without a check, so callers must pass a real function. With the player already logged
    // in it runs before this method returns.
    then();
    return;
  }
  // Must be set before FBlogin, whose answer runs it on success and drops it on failure.
  afterLogin_ = std::move(then);
  FBlogin([refused](const std::string&) {
    if (refused) refused();
  });
}

std::string FacebookController::PictureAddress(const std::string& userId) const {
  return service ? service->PictureAddress(userId, pictureSize, pictureSize) : "";
}

void FacebookController::PostScore(long long bestScore, std::function<void(bool posted)> onPosted) {
  // The text "Null" counts as no id, just like an empty one, since the id becomes part of the
  // request path.
  if (!IsLoggedIn() || Modules::fbID.empty() || Modules::fbID == "Null") {
    if (onPosted) onPosted(false);
    return;
  }
  service->Api(
      "/" + Modules::fbID + "/scores", [this, bestScore, onPosted](const SocialService::Answer& mine) {
        if (!mine.error.empty()) {
          LogInfo("social", mine.error);
          if (onPosted) onPosted(false);
          return;
        }
        // Starts from 0 so that a player without an entry does not inherit the score of an earlier
        // post. If the list holds several integer scores, the last one counts.
        oldScore = 0;
        if (const nlohmann::json* data = Member(mine.data, "data"); data && data->is_array())
          for (const nlohmann::json& entry : *data)
            if (const nlohmann::json* score = Member(entry, "score"); score && score->is_number_integer())
              oldScore = score->get<long long>();
        // Never lowers the network's score: a best of 500 against a held 800 posts 800, while a
        // best of 900 posts 900.
        const long long posted = std::max(bestScore, oldScore);
        service->ApiPost("/me/scores", {{"score", std::to_string(posted)}},
                         [onPosted](const SocialService::Answer& a) {
                           if (!a.error.empty()) LogInfo("social", a.error);
                           if (onPosted) onPosted(a.error.empty());
                         });
      });
}

void FacebookController::GetScores(std::function<void(std::vector<ScoreEntry>)> onScores) {
  if (!IsLoggedIn()) {
    if (onScores) onScores({});
    return;
  }
  service->Api("/app/scores?fields=score,user.limit(" + std::to_string(maxScores) + ")",
               [onScores](const SocialService::Answer& a) {
                 std::vector<ScoreEntry> entries;
                 if (!a.error.empty()) LogInfo("social", a.error);
                 const nlohmann::json* data = Member(a.data, "data");
                 if (data && data->is_array())
                   for (const nlohmann::json& entry : *data) {
                     const nlohmann::json* score = Member(entry, "score");
                     const nlohmann::json* user = Member(entry, "user");
                     // An entry without a whole-number score or a user is skipped, and the rest of
                     // the list still counts.
                     if (!score || !score->is_number_integer() || !user) continue;
                     ScoreEntry e{JsonFiles::TextField(*user, "id"), JsonFiles::TextField(*user, "name"),
                                  score->get<long long>()};
                     // The limit is applied here too, whatever number of entries comes back: of 40
                     // usable ones the first 30 are kept. Entries without a user id take up no
                     // place.
                     if (!e.userId.empty() && entries.size() < maxScores) entries.push_back(std::move(e));
                   }
                 // Runs after a failed request as well, so the caller is not left waiting.
                 if (onScores) onScores(std::move(entries));
               });
}

void FacebookController::InviteFriends(const std::string& message, const std::string& title,
                                       OnResult onResult, OnRefused onRefused) {
  WhenLoggedIn(
      [this, message, title, onResult, onRefused] {
        // The same refusal serves a failed login and a failed dialog. Only one of them can happen
        // per call, because the dialog opens only after the login succeeded.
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
