#pragma once
// The social network served locally, from a provider file in the profile folder
// ($XDG_DATA_HOME/dashra/<profile>/social.json). Without the file the player is not logged in and
// every login, graph request and dialog answers so, naming the file to create. No network access.
//
// The file (at most maxFileBytes, read once at start-up; a malformed or oversized file is refused
// as a whole with the reason, and the game goes on as without one):
//
//   {
//     "player": {
//       "id": "1001",                          1 to 64 of letters, digits, '-' and '_'
//       "firstName": "Ana",                    1 to 64 bytes
//       "picture": "https://example.org/a.png" the player's picture address, at most 2048 bytes
//       "accessToken": "...",                  1 to 2048 bytes; never shown nor logged
//       "score": 1500                          optional, a whole number of at least 0: the score
//                                              the network keeps for the player from earlier
//                                              launches (none: the player has no score entry)
//     },
//     "friends": [                             at most maxFriends
//       {"id": "2001", "name": "Bo", "score": 1200, "picture": "https://example.org/b.png"}
//     ],
//     "loggedIn": false,       optional, default false: the login of an earlier launch still holds
//     "loginAnswer": "ok",     optional, "ok" (default) or "cancel": what the player answers the
//                              login dialog
//     "inviteCount": 3         optional: how many friends the player ticks in the invitation
//                              dialog, from the top of the list (default: every friend, at most
//                              the dialog's limit); 0: the player closes the dialog
//   }
//
// Scores, as the network keeps them for the game: "/<player id>/scores" (or "/me/scores") answers
// {"data": [{"score": n, "user": {"id", "name"}}]} with the player's entry, or an empty list while
// there is none; a post of "score" to "/me/scores" replaces the player's score with that whole
// number (the game posts the higher of the kept score and its best). The kept score lives for the
// launch only: the provider file is the tester's and is never written, so each launch starts
// again from its "score" and the game's first post brings the network up to the best score.
// "/app/scores?fields=score,user.limit(N)" answers the entries of the player (once it has a
// score) and of every friend, highest score first (ties in the file's order), at most N.
//
// The dialogs answer as the real one does: the invitation dialog with {"request": ..., "to":
// "2001,2002"}, the share dialog with {"postId": ...}.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/services/SocialService.hpp"

namespace dashra {

class LocalSocialService : public SocialService {
 public:
  static constexpr const char* fileName = "social.json";
  static constexpr std::size_t maxFileBytes = std::size_t{1} << 20;
  static constexpr std::size_t maxFriends = 5000;

  struct Friend {
    std::string id, name, picture;
    long long score = 0;
  };

  // Reads the provider file at `path` ("" for none: a replay, a throw-away profile).
  explicit LocalSocialService(std::string path);

  // Why there is no player: "" when the file was read; otherwise the reason (no file, or what
  // was wrong with it), ready for the log.
  const std::string& Problem() const { return problem_; }
  const std::vector<Friend>& Friends() const { return friends_; }

  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized_; }
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return loggedIn_; }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, OnAnswer onAnswer) override;
  void LogInWithPublishPermissions(const std::vector<std::string>& permissions, OnAnswer onAnswer) override;
  std::string AccessTokenUserId() const override { return loggedIn_ ? id_ : ""; }
  void Api(const std::string& path, OnAnswer onAnswer) override;
  void ApiPost(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
               OnAnswer onAnswer) override;
  std::string PictureAddress(const std::string& userId, int width, int height) const override;
  void AppRequest(const std::string& message, int maxRecipients, const std::string& title,
                  OnAnswer onAnswer) override;
  void ShareLink(const std::string& description, OnAnswer onAnswer) override;

 private:
  bool Read(const std::string& text);
  // The "/app/scores" answer, at most `limit` entries.
  nlohmann::json Scores(std::size_t limit) const;
  nlohmann::json Entry(const std::string& id, const std::string& name, long long score) const;
  // The answer of a call made while logged out.
  Answer NotLoggedIn() const;

  std::string path_;
  std::string problem_;
  bool initialized_ = false, loggedIn_ = false, cancelLogin_ = false;
  long long inviteCount_ = -1;  // -1: every friend
  std::string id_, firstName_, picture_, accessToken_;
  long long score_ = -1;  // the player's kept score; -1: no entry yet
  std::vector<Friend> friends_;
  int requests_ = 0;  // dialogs answered, for their ids
};

}  // namespace dashra
