/*
 * Each completion becomes one increment on the games service, under the identifier held at that
 * moment, so a changed setting applies from the next call.
 */
#include "progression/Achievements.hpp"

#include "core/GameServices.hpp"
#include "platform/services/AchievementService.hpp"

namespace dashra {

void Achievements::MissionCompleted() {
  if (GameServices::achievements) GameServices::achievements->Increment(missionsId, 1);
}

void Achievements::ChallengeCompleted() {
  if (GameServices::achievements) GameServices::achievements->Increment(challengesId, 1);
}

}  // namespace dashra
