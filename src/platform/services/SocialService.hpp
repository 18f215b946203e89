#pragma once
// The social network as the game sees it: start-up, login with permissions, the current access
// token's user id, graph requests answered by a dictionary, and the invitation and share dialogs.
// Answers arrive on the main thread; a provider may answer before the call returns.
//
// The access token is the provider's own: nothing here hands it out, so no caller can log it.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace dashra {

class SocialService {
 public:
  // The answer of a login, a graph request or a dialog. `error` set: it failed (the reason, ready
  // for the log); `cancelled`: the player closed the dialog; otherwise `result` (the dialog's JSON
  // text) or `data` (the graph's dictionary).
  struct Answer {
    std::string error;
    bool cancelled = false;
    std::string result;
    nlohmann::json data;
  };
  using OnAnswer = std::function<void(const Answer&)>;

  virtual ~SocialService() = default;

  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, OnAnswer onAnswer) = 0;
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                           OnAnswer onAnswer) = 0;
  // The user id of the current access token; "" when there is none.
  virtual std::string AccessTokenUserId() const = 0;
  // A graph path such as "/me?fields=first_name".
  virtual void Api(const std::string& path, OnAnswer onAnswer) = 0;
  // A graph post to a path such as "/me/scores", with its fields in order.
  virtual void ApiPost(const std::string& path,
                       const std::vector<std::pair<std::string, std::string>>& fields, OnAnswer onAnswer) = 0;
  // The address of a user's picture of the given size.
  virtual std::string PictureAddress(const std::string& userId, int width, int height) const = 0;
  // The invitation dialog: its result's "to" field holds the invited ids joined by ",".
  virtual void AppRequest(const std::string& message, int maxRecipients, const std::string& title,
                          OnAnswer onAnswer) = 0;
  // The share dialog.
  virtual void ShareLink(const std::string& description, OnAnswer onAnswer) = 0;
};

}  // namespace dashra
