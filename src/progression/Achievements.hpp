#pragma once
// The achievements the game advances, one step per completion, through the games service
// (GameServices::achievements; without one nothing happens). Their identifiers are settings
// (achievementMissionsId, achievementChallengesId), set by the program at start.

#include <string>

namespace dashra {

struct Achievements {
  static inline std::string missionsId = "missions-completed";
  static inline std::string challengesId = "challenges-completed";

  // A mission was completed (its reward granted).
  static void MissionCompleted();
  // A letter challenge was completed (its reward granted).
  static void ChallengeCompleted();
};

}  // namespace dashra
