// The local social provider's file: any file is read whole or refused whole (no player, no
// friends, not logged in), never a crash; a file read gives a player whose id can travel in the
// invitation's answer, and every call the game makes answers.

#include "FuzzInput.hpp"
#include "platform/services/LocalSocialService.hpp"

using namespace dashra;

namespace {

bool PlainId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::InputFile file;
  LocalSocialService social(file.Write(fuzz::Text(data, size)));
  const bool read = social.Problem().empty();
  if (!read && (social.IsLoggedIn() || !social.Friends().empty())) std::abort();
  for (const LocalSocialService::Friend& f : social.Friends())
    if (!PlainId(f.id) || f.name.empty() || f.score < 0) std::abort();

  bool answered = false;
  auto answer = [&answered](const SocialService::Answer&) { answered = true; };
  social.Init(nullptr);
  social.LogInWithReadPermissions({"public_profile"}, answer);
  if (!answered) std::abort();
  if (social.IsLoggedIn() && (!read || !PlainId(social.AccessTokenUserId()))) std::abort();
  social.LogInWithPublishPermissions({"publish_actions"}, answer);
  social.Api("/me?fields=id,first_name", answer);
  social.Api("/me/picture?type=square&height=128&width=128&redirect=false", answer);
  (void)social.PictureAddress(social.AccessTokenUserId(), 128, 128);
  if (!social.Friends().empty()) (void)social.PictureAddress(social.Friends().back().id, 128, 128);
  social.AppRequest("Come and run", 50, "Invite", [&](const SocialService::Answer& a) {
    if (a.result.empty()) return;
    // The invited ids, joined by ",", each a friend's.
    const nlohmann::json result = nlohmann::json::parse(a.result);
    const std::string to = result.at("to").get<std::string>();
    if (to.empty() || to.size() > 50 * 65) std::abort();
  });
  social.ShareLink("My best run", answer);
  return 0;
}
