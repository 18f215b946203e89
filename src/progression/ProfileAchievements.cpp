/*
 * Counts achievement steps in the preferences store, reading and rewriting the entry at each
 * increment.
 */
#include "progression/ProfileAchievements.hpp"

#include "core/GameServices.hpp"
#include "platform/engine/Log.hpp"
#include "progression/ProfileKeys.hpp"
#include "progression/ProfileValue.hpp"

namespace dashra {

namespace {
// The entry only borrows the key's characters, so the string has to outlive its use.
ProfileKeys::DirectInt Entry(const std::string& key) {
  return {key.c_str(), 0, 0, ProfileKeys::noLimit};
}
}  // namespace

void ProfileAchievements::Increment(const std::string& achievementId, int steps) {
  if (!IsAchievementId(achievementId) || steps < 1) {
    LogError("achievements", "refused: '" + achievementId + "' by " + std::to_string(steps));
    return;
  }
  const std::string key = ProfileKeys::achievementPrefix + achievementId;
  const int now = ProfileValue::Read(Entry(key));
  // Comparing against the limit minus steps avoids overflow in the sum; steps is at least 1 here,
  // so the subtraction cannot overflow.
  ProfileValue::Write(Entry(key), now > ProfileKeys::noLimit - steps ? ProfileKeys::noLimit : now + steps);
}

int ProfileAchievements::Steps(const std::string& achievementId) const {
  if (!IsAchievementId(achievementId)) return 0;
  return ProfileValue::Read(Entry(ProfileKeys::achievementPrefix + achievementId));
}

}  // namespace dashra
