#pragma once
// The two catalogues of the day's records, as content names them: the mission items (the item
// index of a mission record is a position in this list) with the picture shown in the missions
// box and the in-run panel and the template of the token spinning on the track; and the letters
// a challenge word may use, each with the template its pickup shows. The content load resolves the
// template names (Resolve); the resource registry publishes the lists to the hub.

#include <string>
#include <vector>

#include "core/Modules.hpp"
#include "platform/engine/Component.hpp"

namespace dashra {

class PrefabLoader;

class ListMissionsChallenge : public ComponentOf<ListMissionsChallenge> {
 public:
  std::vector<std::string> missionIcons, missionModels;  // sprite and template names, by item index
  std::vector<std::string> letters, letterModels;        // one letter each, and its template name
  // Resolved by Resolve, in catalogue order.
  std::vector<ListMissionsClass> listMissions;
  std::vector<ListChallengeClass> listChallenge;

  // Finds every named template and checks the lists: at least one mission item, each with a
  // picture and a model; every letter a single character, listed once, with a model. Problems are
  // added to errors ("<where>: ..."); false when there was any.
  bool Resolve(const PrefabLoader& prefabs, const std::string& where, std::vector<std::string>& errors);
};

}  // namespace dashra
