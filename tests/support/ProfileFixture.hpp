#pragma once
// A fresh hub on a real SQLite preferences file, with a fixed clock and a device of our choice, as
// the program wires them at start-up. A relaunch closes the file and opens it again, so only what
// was committed comes back, as after a real restart.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/ServicesTestSupport.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "progression/LoadDataGame.hpp"
#include "progression/SaveLoadData.hpp"

namespace dashra {

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetToDefaults();
    OpenStore();
    GameServices::clock = &clock;
    GameServices::deviceIdentifier = "a1b2c3d4e5f6";
    GameServices::systemLanguage = "English";
    GameServices::cipherInitialKey = "k7Qz2x";
    SaveLoadData::khoaBiMat = GameServices::cipherInitialKey;
  }
  void TearDown() override {
    Modules::ResetToDefaults();
    GameServices::store = nullptr;
    GameServices::clock = nullptr;
  }
  // A new process on the same profile file: the hub starts from its defaults again and the store
  // holds what had been committed. Nothing is committed on the way out.
  void Relaunch() {
    Modules::ResetToDefaults();
    OpenStore();
  }
  // One launch: the loading scene's start-up object runs the whole start-up sequence.
  void Launch() {
    Relaunch();
    Scene scene;
    scene.CreateNode("LoadDataGame")->AddComponent<LoadDataGame>();
  }
  // A profile on another file (the previous one stays as it was).
  void NewProfile(const std::string& name) {
    fileName = name;
    OpenStore();
  }
  // Writes a protected entry as the game would, under this device's key, committed.
  void Put(const std::string& key, const std::string& value) {
    SaveLoadData::khoaBiMat = GameServices::deviceIdentifier.substr(0, 5);
    SaveLoadData::SaveData(key, value, true);
  }

  testing::TempFolder folder;
  std::string fileName = "prefs.sqlite";
  std::unique_ptr<PreferencesStore> store;
  FixedClock clock{LocalDateTime{2026, 12, 23, 9, 30, 0}};

 private:
  void OpenStore() {
    GameServices::store = nullptr;
    store.reset();
    SqlitePreferencesStore::Options options;
    options.durability = SqlitePreferencesStore::Durability::processCrash;  // a kill, not a power loss
    store = SqlitePreferencesStore::Open(folder / fileName, options);
    GameServices::store = store.get();
  }
};

}  // namespace dashra
