#pragma once
// The profile as the game meets it at start-up: a real in-memory store, a fixed clock and device,
// the start-up object of the loading scene (launch counter, reward timers, the profile load) and
// the report written from the hub afterwards.

#include <memory>
#include <string>

#include "app/RunReport.hpp"
#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/MemoryPreferencesStore.hpp"
#include "progression/LoadDataGame.hpp"
#include "progression/SaveLoadData.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra::fuzz {

class ProfileGame {
 public:
  explicit ProfileGame(const std::string& deviceIdentifier) {
    static const bool texts = [] {
      std::vector<std::string> errors;
      return AllLanguages::Load(DASHRA_CONTENT_DIR "/text/texts.json", errors);
    }();
    if (!texts) std::abort();
    Modules::ResetToDefaults();
    GameServices::store = &store;
    GameServices::clock = &clock;
    GameServices::deviceIdentifier = deviceIdentifier;
    GameServices::systemLanguage = "Japanese";
    GameServices::cipherInitialKey = "k7Qz2x";
    SaveLoadData::khoaBiMat = GameServices::cipherInitialKey;
  }
  ~ProfileGame() {
    Modules::ResetToDefaults();
    GameServices::store = nullptr;
    GameServices::clock = nullptr;
  }
  // The key the profile load takes from the device.
  std::string DeviceKey() const { return GameServices::deviceIdentifier.substr(0, 5); }
  // The start-up sequence, then the report of what the hub holds.
  void Launch() {
    Scene scene;
    scene.CreateNode("LoadDataGame")->AddComponent<LoadDataGame>();
    RunReport report;
    (void)report.ToJson().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  MemoryPreferencesStore store;
  FixedClock clock{LocalDateTime{2026, 12, 23, 9, 30, 0}};
};

}  // namespace dashra::fuzz
