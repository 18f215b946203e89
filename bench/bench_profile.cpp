// Cost of the profile's persistence: one protected write with its commit (the writers run right
// after every change), and the full profile load at start-up. Bars: under 0.2 ms and 5 ms median.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "platform/services/Clock.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "progression/SaveLoadData.hpp"

namespace dashra {
namespace {

struct TempStore {
  std::string folder;
  std::unique_ptr<PreferencesStore> store;
  FixedClock clock{LocalDateTime{2026, 12, 23, 9, 0, 0}};
  TempStore() {
    char pattern[] = "/tmp/dashra-bench-XXXXXX";
    folder = mkdtemp(pattern);
    store = SqlitePreferencesStore::Open(folder + "/prefs.sqlite");
    GameServices::store = store.get();
    GameServices::clock = &clock;
    GameServices::deviceIdentifier = "0123456789abcdef0123456789abcdef";
    SaveLoadData::khoaBiMat = "01234";
  }
  ~TempStore() {
    GameServices::store = nullptr;
    store.reset();
    std::filesystem::remove_all(folder);
  }
};

void BM_ProtectedWriteWithCommit(benchmark::State& state) {
  TempStore t;
  int coins = 0;
  for (auto _ : state) {
    Modules::totalCoin = ++coins;
    Modules::SaveCoin();
  }
}
BENCHMARK(BM_ProtectedWriteWithCommit)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FullProfileLoad(benchmark::State& state) {
  TempStore t;
  // A played profile: every protected entry present, as after many runs.
  Modules::LoadDataSave();
  Modules::totalCoin = 12345;
  Modules::SaveCoin();
  Modules::listHeroUnlock = {"001", "002", "003", "004"};
  Modules::SaveListHeroUnlock();
  Modules::dataMissionsUse = "12;Daily;3;40;0;500";
  Modules::SaveDataMissions();
  Modules::SaveSettingValue();
  for (auto _ : state) {
    Modules::ResetToDefaults();
    Modules::LoadDataSave();
    benchmark::DoNotOptimize(Modules::totalCoin);
  }
}
BENCHMARK(BM_FullProfileLoad)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace dashra

BENCHMARK_MAIN();
