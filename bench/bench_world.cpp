// Cost of the world's own work on the real catalogue. Bar: a frame of track work under 50 µs
// (printed at the end with the pool build).
//
// A frame, as the scene runs it at 60 frames per second with four segments shown: the track
// controller's move, recycling and score (LateUpdate), the spread-out restarts of the segments
// (Update), and the fixed steps of every shown obstacle and pickup and of the airborne layer
// (five fixed steps every six frames). The physics step is not the world's and is measured by
// bench_physics.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/Modules.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "world/BarrierController.hpp"
#include "world/Catalogue.hpp"
#include "world/CreatePoolTerrains.hpp"
#include "world/HighItemsController.hpp"
#include "world/ItemInformation.hpp"
#include "world/TerrainController.hpp"
#include "world/TerrainInformation.hpp"
#include "world/WorldComponentTypes.hpp"

namespace dashra {
namespace {

struct World {
  std::unique_ptr<Scene> scene = std::make_unique<Scene>();
  ComponentRegistry registry;
  Catalogue catalogue;
  CreatePoolTerrains* pool = nullptr;
  TerrainController* track = nullptr;
  HighItemsController* layer = nullptr;

  World() {
    Modules::ResetToDefaults();
    Modules::gameGuide = "NO";
    Random::Seed(1);
    RegisterCatalogueComponents(registry);
    std::vector<std::string> errors;
    catalogue.Load(*scene, registry, nullptr, DASHRA_SOURCE_DIR "/content", errors);
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    Modules::mainCharacter = scene->CreateNode("Hero");
    pool = catalogue.CreatePool(*scene, nullptr);
    Modules::poolTerrains = pool->NodePtr();
  }
  void Start() {
    pool->BuildAll();
    track = catalogue.CreateTrack(*scene, nullptr);
    track->Start();
    Node* air = catalogue.CreateAirborneLayer(*scene, nullptr);
    layer = air ? air->GetComponent<HighItemsController>() : nullptr;
    Modules::poolOthers = air;
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = Modules::maxSpeedGame;  // the busiest case: the highest speed
    track->ResetTerrain();
  }
  // One frame of the world's work.
  void Frame(int frame) {
    Time::deltaTime = 1.0f / 60;
    Time::time += Time::deltaTime;
    int fixedSteps = frame % 6 == 5 ? 0 : 1;  // 50 fixed steps in 60 frames
    for (int s = 0; s < fixedSteps; ++s) {
      for (TerrainInformation* shown : track->listShowTerrain)
        for (Node* display : shown->listDisplays) {
          if (!display->ActiveInHierarchy()) continue;
          if (auto* b = display->GetComponent<BarrierController>())
            b->FixedUpdate();
          else if (auto* i = display->GetComponent<ItemInformation>())
            i->FixedUpdate();
        }
      if (layer) layer->FixedUpdate();
    }
    for (TerrainInformation* shown : track->listShowTerrain) shown->Update();
    track->LateUpdate();
  }
};

double frameMicros = 0, buildMillis = 0;

void BM_WorldFrame(benchmark::State& state) {
  World world;
  world.Start();
  int frame = 0;
  for (auto _ : state) world.Frame(frame++);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 6000; ++i) world.Frame(frame++);
  frameMicros =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 6000;
  state.counters["segmentsShown"] = static_cast<double>(world.track->listShowTerrain.size());
}
BENCHMARK(BM_WorldFrame);

void BM_PoolBuild(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    state.ResumeTiming();
    world->pool->BuildAll();
    benchmark::DoNotOptimize(world->pool->runTime);
    state.PauseTiming();
    state.counters["instances"] = world->pool->totalObject;
    world.reset();
    state.ResumeTiming();
  }
  World world;
  auto start = std::chrono::steady_clock::now();
  world.pool->BuildAll();
  buildMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
BENCHMARK(BM_PoolBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace dashra

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("world frame: %.2f us (bar 50 us, %.2f%% of the 16.7 ms frame); pool build: %.1f ms\n",
              dashra::frameMicros, dashra::frameMicros / 16667.0 * 100, dashra::buildMillis);
  return dashra::frameMicros < 50 ? 0 : 1;
}
