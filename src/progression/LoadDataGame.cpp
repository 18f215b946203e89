#include "progression/LoadDataGame.hpp"

#include <algorithm>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Time.hpp"
#include "platform/services/PreferencesStore.hpp"

namespace dashra {

void LoadDataGame::Awake() {
  // The desktop has no screen-sleep setting to follow; the time scale starts at 1.
  Time::timeScale = 1;
  PreferencesStore* store = GameServices::store;
  Modules::totalUseGame = store ? store->GetInt("SaveTotalUseGame").value_or(0) : 0;
  if (Modules::totalUseGame == 0) {
    Modules::SaveNewDateTime("GetSkis");
    Modules::SaveNewDateTime("GetKey");
  }
  Modules::totalUseGame = std::min(Modules::totalUseGame, 999) + 1;
  if (store) {
    store->SetInt("SaveTotalUseGame", Modules::totalUseGame);
    store->Save();
  }
  Modules::LoadDataSave();
  Modules::listResources = listResources;
}

}  // namespace dashra
