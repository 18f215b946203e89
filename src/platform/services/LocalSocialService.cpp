/*
 * Answers social-network requests from one JSON file that holds the player, the friends and how
 * logins and invitations turn out. The constructor reads it once; when that fails, problem_ keeps
 * the reason and logins report it as their error. Each request builds an Answer and calls back
 * before it returns, so callers must expect the callback inside their own call. Logins and posted
 * scores change only the members and are not written back to the file.
 */
#include "platform/services/LocalSocialService.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/engine/JsonFiles.hpp"
#include "platform/services/FileUtil.hpp"

namespace dashra {

namespace {

// These count bytes, not letters: an accented letter takes two or more in UTF-8.
constexpr std::size_t kMaxIdBytes = 64, kMaxNameBytes = 64, kMaxAddressBytes = 2048, kMaxTokenBytes = 2048;

// Ids travel joined by "," in the invitation's answer: they hold no separator of any kind.
bool PlainId(const std::string& id) {
  // The cast matters because isalnum is undefined for the negative values a plain char can hold.
  return !id.empty() && id.size() <= kMaxIdBytes && std::all_of(id.begin(), id.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

// Reads object[key] as a text of 1 to maxBytes bytes (0 to maxBytes when optional); the reason
// in `problem` otherwise.
bool TextOf(const nlohmann::json& object, const char* key, std::size_t maxBytes, const std::string& where,
            std::string& out, std::string& problem, bool optional = false) {
  auto it = object.find(key);
  // A missing optional field leaves `out` as it was; one that is present but not a text is still
  // refused.
  if (it == object.end() && optional) return true;
  if (it == object.end() || !it->is_string()) {
    problem = where + "." + key + ": expected a text";
    return false;
  }
  out = it->get<std::string>();
  if ((out.empty() && !optional) || out.size() > maxBytes) {
    problem = where + "." + key + ": expected 1 to " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  return true;
}

}  // namespace

LocalSocialService::LocalSocialService(std::string path) : path_(std::move(path)) {
  if (path_.empty() || !PathExists(path_)) {
    problem_ = "no social provider file; create " + (path_.empty() ? std::string(fileName) : path_) +
               " with the player and friends to log in";
    return;
  }
  std::string error;
  std::optional<std::string> text = ReadWholeFile(path_, maxFileBytes, &error);
  if (!text) {
    problem_ = path_ + " was refused: " + error;
    return;
  }
  if (!Read(*text)) {
    problem_ = path_ + " was refused: " + problem_;
    // Read fills the members as it goes, so a fault in friends[3] leaves the player and three
    // friends behind. They are emptied and the login is withdrawn; with problem_ still set, no
    // later login succeeds.
    id_.clear();
    firstName_.clear();
    picture_.clear();
    accessToken_.clear();
    friends_.clear();
    loggedIn_ = false;
  }
}

bool LocalSocialService::Read(const std::string& text) {
  std::optional<nlohmann::json> document = JsonFiles::Parse(text, problem_);
  if (!document) return false;
  const nlohmann::json& json = *document;
  // The comma expression stores the reason and then returns false; the checks below use the same
  // form.
  if (!json.is_object()) return problem_ = "expected an object with 'player' and 'friends'", false;
  // A misspelt optional field such as "logedIn" is refused here instead of quietly leaving the
  // default. Only the top level is checked this way; extra fields inside the player or a friend
  // are ignored.
  for (auto& [key, value] : json.items())
    if (key != "player" && key != "friends" && key != "loggedIn" && key != "loginAnswer" &&
        key != "inviteCount")
      return problem_ = "unknown field '" + key.substr(0, kMaxNameBytes) + "'", false;
  auto player = json.find("player");
  if (player == json.end() || !player->is_object()) return problem_ = "player: expected an object", false;
  if (!TextOf(*player, "id", kMaxIdBytes, "player", id_, problem_) ||
      !TextOf(*player, "firstName", kMaxNameBytes, "player", firstName_, problem_) ||
      !TextOf(*player, "picture", kMaxAddressBytes, "player", picture_, problem_) ||
      !TextOf(*player, "accessToken", kMaxTokenBytes, "player", accessToken_, problem_))
    return false;
  if (!PlainId(id_)) return problem_ = "player.id: expected letters, digits, '-' and '_'", false;
  // Optional for the player, though required for each friend. A negative score_ means no score,
  // and the player is then left out of the score lists.
  if (auto it = player->find("score"); it != player->end()) {
    // The JSON type decides, so 3.0 is refused although its value is whole.
    if (!it->is_number_integer() || it->get<long long>() < 0)
      return problem_ = "player.score: expected a whole number of at least 0", false;
    score_ = it->get<long long>();
  }

  auto friends = json.find("friends");
  if (friends == json.end() || !friends->is_array()) return problem_ = "friends: expected a list", false;
  if (friends->size() > maxFriends)
    return problem_ = "friends: more than " + std::to_string(maxFriends) + " entries", false;
  for (std::size_t i = 0; i < friends->size(); ++i) {
    const nlohmann::json& entry = (*friends)[i];
    const std::string where = "friends[" + std::to_string(i) + "]";
    if (!entry.is_object()) return problem_ = where + ": expected an object", false;
    Friend f;
    // Only the picture may be missing or empty; the id and name are required.
    if (!TextOf(entry, "id", kMaxIdBytes, where, f.id, problem_) ||
        !TextOf(entry, "name", kMaxNameBytes, where, f.name, problem_) ||
        !TextOf(entry, "picture", kMaxAddressBytes, where, f.picture, problem_, true))
      return false;
    if (!PlainId(f.id)) return problem_ = where + ".id: expected letters, digits, '-' and '_'", false;
    auto score = entry.find("score");
    if (score == entry.end() || !score->is_number_integer() || score->get<long long>() < 0)
      return problem_ = where + ".score: expected a whole number of at least 0", false;
    f.score = score->get<long long>();
    friends_.push_back(std::move(f));
  }

  if (auto it = json.find("loggedIn"); it != json.end()) {
    if (!it->is_boolean()) return problem_ = "loggedIn: expected true or false", false;
    loggedIn_ = it->get<bool>();
  }
  if (auto it = json.find("loginAnswer"); it != json.end()) {
    if (!it->is_string() || (*it != "ok" && *it != "cancel"))
      return problem_ = "loginAnswer: expected \"ok\" or \"cancel\"", false;
    cancelLogin_ = *it == "cancel";
  }
  if (auto it = json.find("inviteCount"); it != json.end()) {
    if (!it->is_number_integer() || it->get<long long>() < 0)
      return problem_ = "inviteCount: expected a whole number of at least 0", false;
    inviteCount_ = it->get<long long>();
  }
  // An empty problem_ is what tells LogInWithReadPermissions that the file is usable.
  problem_.clear();
  return true;
}

SocialService::Answer LocalSocialService::NotLoggedIn() const {
  Answer answer;
  // Names the trouble with the file if there was one, so the caller learns why logging in cannot
  // work.
  answer.error =
      "not logged in: " + (problem_.empty() ? std::string("the player has not logged in") : problem_);
  return answer;
}

void LocalSocialService::Init(std::function<void()> onInitComplete) {
  // Set before the callback, so code run from it already finds the flag up.
  initialized_ = true;
  if (onInitComplete) onInitComplete();
}

void LocalSocialService::LogInWithReadPermissions(const std::vector<std::string>&, OnAnswer onAnswer) {
  Answer answer;
  // A file problem comes before the scripted cancel, so it is reported as an error. A cancelled
  // login leaves loggedIn_ as it was.
  if (!problem_.empty())
    answer = NotLoggedIn();
  else if (cancelLogin_)
    answer.cancelled = true;
  else
    loggedIn_ = true;
  if (onAnswer) onAnswer(answer);
}

void LocalSocialService::LogInWithPublishPermissions(const std::vector<std::string>&, OnAnswer onAnswer) {
  Answer answer;
  // Needs an earlier login and grants nothing new: success is an empty answer with no error.
  if (!loggedIn_) answer = NotLoggedIn();
  if (onAnswer) onAnswer(answer);
}

void LocalSocialService::Api(const std::string& path, OnAnswer onAnswer) {
  Answer answer;
  // The order of the tests matters: the bare "/me" prefix comes after "/me/picture" and
  // "/me/scores", which it would otherwise catch as well.
  if (!loggedIn_) {
    answer = NotLoggedIn();
  } else if (path.rfind("/me/picture", 0) == 0) {
    answer.data = {{"url", picture_}};
  } else if (path == "/me/scores" || path == "/" + id_ + "/scores") {
    answer.data = {{"data", nlohmann::json::array()}};
    if (score_ >= 0) answer.data["data"].push_back(Entry(id_, firstName_, score_));
  } else if (path.rfind("/app/scores", 0) == 0) {
    // "user.limit(N)": at most N entries; the whole list without one.
    std::size_t limit = friends_.size() + 1;
    // The number starts six characters on, right after "limit(". "limit(3)" gives 3, while
    // "limit()" or "limit(x)" keeps the default, which is 21 for 20 friends and the player.
    if (std::size_t at = path.find("limit("); at != std::string::npos) {
      std::size_t n = 0;
      const char* begin = path.data() + at + 6;
      auto [end, error] = std::from_chars(begin, path.data() + path.size(), n);
      if (error == std::errc() && end != begin) limit = n;
    }
    answer.data = Scores(limit);
  } else if (path.rfind("/me", 0) == 0) {
    answer.data = {{"id", id_}, {"first_name", firstName_}};
  } else {
    answer.error = "the local provider has no graph path " + path.substr(0, kMaxAddressBytes);
  }
  if (onAnswer) onAnswer(answer);
}

nlohmann::json LocalSocialService::Entry(const std::string& id, const std::string& name,
                                         long long score) const {
  // The player's own scores and the shared list both use this shape, so callers can read them
  // alike.
  return {{"score", score}, {"user", {{"id", id}, {"name", name}}}};
}

nlohmann::json LocalSocialService::Scores(std::size_t limit) const {
  std::vector<const Friend*> order;
  // A local entry for the player; `order` holds only pointers, so this must live until the list is
  // built.
  Friend me{id_, firstName_, picture_, score_};
  if (score_ >= 0) order.push_back(&me);
  for (const Friend& f : friends_) order.push_back(&f);
  // Highest first, and equal scores keep their order, with the player ahead of friends and friends
  // as in the file. A player with 50 and friends with 80 and 50 come out as 80, player, 50; a
  // limit of 2 drops the last.
  std::stable_sort(order.begin(), order.end(),
                   [](const Friend* a, const Friend* b) { return a->score > b->score; });
  nlohmann::json data = nlohmann::json::array();
  for (std::size_t i = 0; i < order.size() && i < limit; ++i)
    data.push_back(Entry(order[i]->id, order[i]->name, order[i]->score));
  return {{"data", data}};
}

void LocalSocialService::ApiPost(const std::string& path,
                                 const std::vector<std::pair<std::string, std::string>>& fields,
                                 OnAnswer onAnswer) {
  Answer answer;
  auto score = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.first == "score"; });
  long long value = -1;
  if (score != fields.end()) {
    const std::string& text = score->second;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "12" gives 12, while "12a", an empty text or an overflow
    // gives -1. That is also the value for a missing field, and "-5" is refused by the same test
    // below.
    if (error != std::errc() || end != text.data() + text.size()) value = -1;
  }
  if (!loggedIn_)
    answer = NotLoggedIn();
  else if (path != "/me/scores" && path != "/" + id_ + "/scores")
    answer.error = "the local provider has no graph path " + path.substr(0, kMaxAddressBytes) + " to post to";
  else if (value < 0)
    answer.error = "a score post needs \"score\", a whole number of at least 0";
  else {
    // Replaces the old score even when the new one is lower; later score lists show it.
    score_ = value;
    answer.data = {{"success", true}};
  }
  if (onAnswer) onAnswer(answer);
}

std::string LocalSocialService::PictureAddress(const std::string& userId, int, int) const {
  // The file gives one picture per person, whatever the size asked for.
  if (userId == id_) return picture_;
  // Duplicate ids are not refused on reading; the first friend in the file wins. An unknown id
  // gives an empty address.
  for (const Friend& f : friends_)
    if (f.id == userId) return f.picture;
  return "";
}

void LocalSocialService::AppRequest(const std::string&, int maxRecipients, const std::string&,
                                    OnAnswer onAnswer) {
  Answer answer;
  // With 5 friends, maxRecipients 3 and inviteCount 2, two are invited. A negative maxRecipients
  // counts as 0, and a negative inviteCount_ sets no limit.
  long long count = std::min<long long>(static_cast<long long>(friends_.size()), std::max(maxRecipients, 0));
  if (inviteCount_ >= 0) count = std::min(count, inviteCount_);
  if (!loggedIn_) {
    answer = NotLoggedIn();
  } else if (count == 0) {
    // Inviting nobody is reported as the player closing the dialog, not as an error.
    answer.cancelled = true;
  } else {
    std::string to;
    // Takes the first friends in file order and puts a comma before each but the first, as in
    // "ann,bob".
    for (long long i = 0; i < count; ++i) to += (i ? "," : "") + friends_[static_cast<std::size_t>(i)].id;
    // The counter is shared with ShareLink, so an invitation "local-1" followed by a share gives a
    // post id ending in "_2".
    answer.result = nlohmann::json{{"request", "local-" + std::to_string(++requests_)}, {"to", to}}.dump();
  }
  if (onAnswer) onAnswer(answer);
}

void LocalSocialService::ShareLink(const std::string&, OnAnswer onAnswer) {
  Answer answer;
  if (!loggedIn_)
    answer = NotLoggedIn();
  else
    answer.result = nlohmann::json{{"postId", id_ + "_" + std::to_string(++requests_)}}.dump();
  if (onAnswer) onAnswer(answer);
}

}  // namespace dashra
