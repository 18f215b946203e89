/*
 * Turns the name lists from content into the two catalogues the game uses, pairing each picture or
 * letter with its template. Problems are collected rather than stopping at the first, so one load
 * reports them all. Calling it again rebuilds both lists from empty, and a false result can still
 * leave partly filled lists behind.
 */
#include "progression/ListMissionsChallenge.hpp"

#include <set>

#include "platform/engine/PrefabLoader.hpp"
#include "progression/DailyRecords.hpp"

namespace dashra {

namespace {

// The template a catalogue entry names, or nullptr (with the problem in errors).
Node* ModelOf(const PrefabLoader& prefabs, const std::string& at, const std::string& name,
              std::vector<std::string>& errors) {
  Node* model = prefabs.Template(name);
  if (!model) errors.push_back(at + ": no template named '" + name + "'");
  return model;
}

}  // namespace

bool ListMissionsChallenge::Resolve(const PrefabLoader& prefabs, const std::string& where,
                                    std::vector<std::string>& errors) {
  // The caller's list may already hold problems from elsewhere, so success means that it did not
  // grow here.
  const size_t before = errors.size();
  listMissions.clear();
  listChallenge.clear();

  const std::string missions = where + ": missions";
  if (missionIcons.empty()) errors.push_back(missions + ": no mission item");
  if (missionIcons.size() != missionModels.size())
    errors.push_back(missions + ": " + std::to_string(missionIcons.size()) + " pictures but " +
                     std::to_string(missionModels.size()) + " models");
  // Runs to the end of the shorter list: 5 pictures and 4 models give one mismatch error and 4
  // entries, with no index out of range.
  for (size_t i = 0; i < missionIcons.size() && i < missionModels.size(); ++i) {
    const std::string at = missions + " " + std::to_string(i);
    if (missionIcons[i].empty()) errors.push_back(at + ": no picture");
    // The entry is added even when its model is null, so that positions keep matching the item
    // index of a mission record.
    listMissions.push_back({missionIcons[i], ModelOf(prefabs, at, missionModels[i], errors)});
  }

  const std::string letterList = where + ": letters";
  if (letters.size() != letterModels.size())
    errors.push_back(letterList + ": " + std::to_string(letters.size()) + " letters but " +
                     std::to_string(letterModels.size()) + " models");
  std::set<std::string> seen;
  for (size_t i = 0; i < letters.size() && i < letterModels.size(); ++i) {
    const std::string at = letterList + " '" + letters[i] + "'";
    // Counts UTF-8 letters, not bytes, so an accented letter of two bytes passes; an empty string
    // has none and is reported.
    if (DailyRecords::Letters(letters[i]).size() != 1) errors.push_back(at + ": not a single letter");
    if (!seen.insert(letters[i]).second) errors.push_back(at + ": listed twice");
    listChallenge.push_back({letters[i], ModelOf(prefabs, at, letterModels[i], errors)});
  }
  return errors.size() == before;
}

}  // namespace dashra
