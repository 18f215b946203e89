#pragma once
// The games service's achievements kept in the player's profile: each one's steps are a plain
// integer entry of the preferences store (ProfileKeys::achievementPrefix + identifier), committed
// at every step, so progress survives a relaunch. Identifiers that IsAchievementId refuses are refused. A
// damaged entry (text, negative) counts as no steps; a count at the int limit stays there.

#include "platform/services/AchievementService.hpp"

namespace dashra {

class ProfileAchievements : public AchievementService {
 public:
  void Increment(const std::string& achievementId, int steps) override;
  int Steps(const std::string& achievementId) const override;
};

}  // namespace dashra
