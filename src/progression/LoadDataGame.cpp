#include "progression/LoadDataGame.hpp"

#include <algorithm>

#include "core/Modules.hpp"
#include "platform/engine/Time.hpp"
#include "progression/ProfileKeys.hpp"
#include "progression/ProfileValue.hpp"

namespace dashra {

void LoadDataGame::Awake() {
  // The desktop has no screen-sleep setting to follow; the time scale starts at 1.
  Time::timeScale = 1;
  const ProfileKeys::DirectInt& launches = ProfileKeys::launches;
  int before = ProfileValue::Read(launches);
  if (before == 0) {
    Modules::SaveNewDateTime(ProfileKeys::hoverboardTimer);
    Modules::SaveNewDateTime(ProfileKeys::keyTimer);
  }
  Modules::totalUseGame = std::min(before + 1, launches.max);
  ProfileValue::Write(launches, Modules::totalUseGame);
  Modules::LoadDataSave();
  Modules::listResources = listResources;
}

}  // namespace dashra
