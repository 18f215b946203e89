#pragma once
// The resource registry of the main scene: on start it publishes the icons, the mission and
// challenge catalogues, the sound clips and the pool of one-shot sound sources to the hub. Sprite
// and sound names are those of content/sprites and content/sounds.

#include <string>
#include <utility>
#include <vector>

#include "core/Modules.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class AssetLibrary;

class ListResourcesGame : public ComponentOf<ListResourcesGame> {
 public:
  const AssetLibrary* assets = nullptr;  // where the sounds are
  int audioSourceCount = 8;              // one-shot sounds that can play at once
  // Power-up icons: hoverboard, sneakers, magnet, jetpack, multiplier, hoverbike.
  std::vector<std::string> listIconItem{"hoverboard", "sneakers",   "magnet",
                                        "jetpack",    "multiplier", "hoverbike"};
  // Reward icons: coins, keys, hoverboards, head starts, score boosters.
  std::vector<std::string> listIconBonus{"rewardCoins", "rewardKeys", "rewardHoverboards", "rewardHeadStarts",
                                         "rewardScoreBoosters"};
  std::string iconHeadStart = "headStart", iconScoreBooster = "scoreBooster", iconAvatarNull = "avatar";
  // The mission items and the challenge letters (content's ListMissionsChallenge).
  std::vector<ListMissionsClass> listMissions;
  std::vector<ListChallengeClass> listChallenge;

  void Start() override;
};

}  // namespace dashra
