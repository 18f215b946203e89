// The hub's rewards outside the run: the rewarded video of the timer boxes, the social network's
// first-login reward, invitations and sharing.

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Modules.hpp"
#include "platform/FacebookController.hpp"
#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Rounding.hpp"

namespace dashra {

namespace {

// A whole number from the pair's minimum up to, not including, its maximum (both rounded).
int DrawBonus(Vector2 range) {
  const int low = static_cast<int>(RoundHalfEven(range.x));
  const int high = static_cast<int>(RoundHalfEven(range.y));
  return high > low ? Random::Range(low, high) : low;
}

bool Owns(const StringList& list, const std::string& code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

}  // namespace

void Modules::RewardKeysSkis() {
  if (itemBonusViewAds == "Skis") {
    AddSaturating(totalSkis, DrawBonus(numberSkisBonus), maxHoverboard);
    SaveSkis();
  } else if (itemBonusViewAds == "Key") {
    AddSaturating(totalKey, DrawBonus(numberKeyBonus));
    SaveKey();
  }
}

bool Modules::CheckReceivedFB() {
  return Owns(listHeroUnlock, codeHeroReward);
}

void Modules::RewardShareFB(const std::string&) {
  if (CheckReceivedFB()) return;
  listHeroUnlock.push_back(codeHeroReward);
  SaveListHeroUnlock();
}

void Modules::RewardInviteFB(const std::string& result) {
  std::string error;
  std::optional<nlohmann::json> answer = JsonFiles::Parse(result, error);
  if (!answer) return;
  const std::string to = JsonFiles::TextField(*answer, "to");
  if (to.empty()) return;
  const long long invited = 1 + std::count(to.begin(), to.end(), ',');
  const long long coins = std::min<long long>(invited * coinBonusInvite, std::max(coinMaxInvite, 0));
  AddSaturating(totalCoin, static_cast<int>(coins));
  SaveCoin();
  coinMaxInvite -= static_cast<int>(coins);
  SaveCheckInviteFB();
}

void Modules::RewardLoginFB() {
  if (bonusFacebook != "No") return;
  // The stock caps of hoverboards and head starts do not hold back this gift.
  AddSaturating(totalCoin, loginGiftCoins);
  SaveCoin();
  AddSaturating(totalKey, loginGiftKeys);
  SaveKey();
  AddSaturating(totalSkis, loginGiftHoverboards);
  SaveSkis();
  AddSaturating(totalHeadStart, loginGiftHeadStarts);
  SaveHeadStart();
  if (!Owns(listHeroUnlock, loginGiftHero)) {
    listHeroUnlock.push_back(loginGiftHero);
    SaveListHeroUnlock();
  }
  if (hooks.loginFBComplte) hooks.loginFBComplte();
  bonusFacebook = "Yes";
  SaveBonusFacebook();
}

void Modules::ClickShareFB(const std::string& text, const std::function<void()>& onRefused) {
  if (facebookController)
    facebookController->ShareWithFriends(text, RewardShareFB, onRefused);
  else if (onRefused)
    onRefused();
}

}  // namespace dashra
