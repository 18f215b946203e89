// Cost of the profile's protected write with its commit: two text entries (the value and its
// enciphered twin) and Save(), on a real store file, with each durability level of the store.
// Reported per write as median and tail in microseconds (wall time: a commit mostly waits for
// the disk, which CPU time would not show).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/SqlitePreferencesStore.hpp"

namespace dashra {
namespace {

// A fresh folder under DASHRA_BENCH_DIR, TMPDIR or /tmp (choose one on the disk the profile
// lives on: a RAM-backed /tmp would make commits look free).
std::string MakeFolder() {
  const char* base = std::getenv("DASHRA_BENCH_DIR");
  if (!base || !*base) base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/dashra-bench-store-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

void ProtectedWriteCommit(benchmark::State& state, SqlitePreferencesStore::Durability durability) {
  const std::string folder = MakeFolder();
  if (folder.empty()) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  {
    SqlitePreferencesStore::Options options;
    options.durability = durability;
    auto store = SqlitePreferencesStore::Open(folder + "/prefs.sqlite", options);
    // A profile of realistic size: about fifty protected values and their twins.
    for (int i = 0; i < 50; ++i) {
      store->SetString("SaveKey" + std::to_string(i), std::to_string(i * 37));
      store->SetString("SaveKey" + std::to_string(i) + "mh", "Qz7" + std::to_string(i));
    }
    store->SetString("SaveDataMissions", std::string(300, 'm'));
    store->Save();

    std::vector<double> micros;
    int coins = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      const std::string value = std::to_string(coins++);
      store->SetString("SaveCoin", value);
      store->SetString("SaveCoinmh", "k7" + value);
      const bool saved = store->Save();
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      if (!saved) {
        state.SkipWithError("Save() failed");
        break;
      }
    }
    if (!micros.empty()) {
      std::sort(micros.begin(), micros.end());
      auto at = [&](double q) {
        return micros[static_cast<std::size_t>(q * static_cast<double>(micros.size() - 1))];
      };
      state.counters["median_us"] = at(0.5);
      state.counters["p90_us"] = at(0.9);
      state.counters["p99_us"] = at(0.99);
      state.counters["max_us"] = micros.back();
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

BENCHMARK_CAPTURE(ProtectedWriteCommit, FullSync, SqlitePreferencesStore::Durability::powerLoss)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ProtectedWriteCommit, NormalSync, SqlitePreferencesStore::Durability::processCrash)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dashra

BENCHMARK_MAIN();
