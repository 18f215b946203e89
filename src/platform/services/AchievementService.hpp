#pragma once
// The platform games service's achievements as the game sees them: an achievement, named by its
// identifier (a configuration value), is advanced step by step; its steps so far can be read.

#include <string>

namespace dashra {

// A usable identifier: 1 to 48 of ASCII letters, digits, '-', '_' and '.' (it names a stored entry).
inline bool IsAchievementId(const std::string& id) {
  if (id.empty() || id.size() > 48) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
          c == '_' || c == '.'))
      return false;
  return true;
}

class AchievementService {
 public:
  virtual ~AchievementService() = default;
  // Adds steps (1 or more) to the achievement; an unusable identifier is refused and logged.
  virtual void Increment(const std::string& achievementId, int steps) = 0;
  virtual int Steps(const std::string& achievementId) const = 0;
};

}  // namespace dashra
