#pragma once
// A fresh hub with a real in-memory preferences store, a fixed clock and a device of our choice,
// as the program wires them at start-up.

#include <gtest/gtest.h>

#include <memory>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/MemoryPreferencesStore.hpp"
#include "progression/SaveLoadData.hpp"

namespace dashra {

class ProfileFixture : public testing::Test {
 protected:
  void SetUp() override {
    Modules::ResetToDefaults();
    GameServices::store = store.get();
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
  // A new launch of the game on the same store: the hub starts from its defaults again.
  void Relaunch() { Modules::ResetToDefaults(); }

  std::unique_ptr<MemoryPreferencesStore> store = std::make_unique<MemoryPreferencesStore>();
  FixedClock clock{LocalDateTime{2026, 12, 23, 9, 30, 0}};
};

}  // namespace dashra
