// Cost of the box world on a running track: one fixed step (the segments moved, then the physics
// step with its reports) and the hero's queries. Bars: a step under 20 µs and a ray under 2 µs
// median, and a step at 4 000 colliders no more than 3 times a step at 400 (printed at the end).
//
// The track: 25-unit segments along z, each with three lane floors (x = -2, 0, 2), 30 obstacle
// parts in the side lanes and 17 coins (triggers) in the middle lane, 2 colliders per unit of
// track; 400 solid and 200 trigger colliders over 300 units. The hero is one dynamic body on the
// middle floor, held at depth 0, collecting the coins as they pass. Every step moves every segment
// towards the hero and recycles the one that has fallen behind to the front.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameLayers.hpp"
#include "platform/engine/BoxCollider.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {
namespace {

constexpr float kSegmentLength = 25;
constexpr int kCollidersPerSegment = 50;

class Counter : public ComponentOf<Counter> {
 public:
  long contacts = 0, triggers = 0;
  void OnCollisionEnter(const Collision&) override { ++contacts; }
  void OnTriggerEnter(Collider&) override { ++triggers; }
};

struct Track {
  std::unique_ptr<Scene> scene;
  Node* pool = nullptr;
  std::vector<Node*> segments;
  Node* hero = nullptr;
  Counter* counter = nullptr;
  float length = 0;

  // `kinematic`: each segment carries a kinematic body; otherwise segments are plain nodes.
  Track(int colliders, bool kinematic) {
    scene = std::make_unique<Scene>();
    int count = (colliders + kCollidersPerSegment - 1) / kCollidersPerSegment;
    length = kSegmentLength * static_cast<float>(count);
    pool = scene->CreateNode("Pool");
    std::uint32_t seed = 12345;
    auto next = [&seed](int range) {  // a small fixed generator: the same track every run
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int s = 0; s < count; ++s) {
      Node* segment = scene->CreateNode("Segment", pool);
      segment->localPosition = {0, 0, kSegmentLength * static_cast<float>(s) + 10};
      if (kinematic) segment->AddComponent<Rigidbody>()->isKinematic = true;
      for (float x : {-2.0f, 0.0f, 2.0f})
        Add(segment, "Floor", kLayerTerrain, {x, -0.5f, 0}, {2, 1, kSegmentLength});
      for (int i = 0; i < 30; ++i) {
        float x = (i % 2) ? 2.0f : -2.0f;
        float z = -11.0f + static_cast<float>(next(22));
        float height = 1.0f + static_cast<float>(next(3));
        Node* obstacle = scene->CreateNode("Obstacle", segment);  // an obstacle root with one part
        obstacle->localPosition = {x, 0, z};
        Add(obstacle, "Part", kLayerBarrier, {0, height * 0.5f, 0},
            {1.6f, height, 1.0f + static_cast<float>(next(3))});
      }
      for (int i = 0; i < 17; ++i) {
        Node* coin =
            Add(segment, "Coin", kLayerDefault, {0, 0.8f, -11.5f + 1.4f * static_cast<float>(i)}, {1, 1, 1});
        coin->GetComponent<BoxCollider>()->isTrigger = true;
      }
      segments.push_back(segment);
    }
    hero = scene->CreateNode("Hero");
    hero->layer = kLayerHero;
    hero->localPosition = {0, 0.5f, 0};
    auto* body = hero->AddComponent<Rigidbody>();
    body->constraints = freezePositionZ;
    Node* shape = scene->CreateNode("Shape", hero);
    shape->AddComponent<BoxCollider>();
    counter = hero->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i) Step();  // settle: groups split and read, the hero on its floor
  }

  Node* Add(Node* parent, const char* name, int layer, Vector3 position, Vector3 scale) {
    Node* n = scene->CreateNode(name, parent);
    n->layer = layer;
    n->localPosition = position;
    n->localScale = scale;
    n->AddComponent<BoxCollider>();
    return n;
  }

  // What the track controller and the fixed step do: move the train of segments, recycle the one
  // that fell behind, then one physics step.
  void Step() {
    for (Node* s : segments) {
      s->localPosition.z -= 0.3f;
      if (s->localPosition.z < -kSegmentLength * 0.5f - 15) s->localPosition.z += length;
    }
    scene->Physics().Step(0.02f);
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) track.Step();
  state.counters["colliders"] = static_cast<double>(track.scene->Physics().ColliderCount());
  state.counters["groups"] = static_cast<double>(track.scene->Physics().GroupCount());
  state.counters["pairs"] = static_cast<double>(track.scene->Physics().PairCount());
  state.counters["triggers/step"] =
      benchmark::Counter(static_cast<double>(track.counter->triggers), benchmark::Counter::kAvgIterations);
}
// Arguments: colliders, kinematic segments (1) or plain moved nodes (0).
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"colliders", "kinematic"})
    ->Args({600, 1})
    ->Args({600, 0})
    ->Args({400, 1})
    ->Args({4000, 1})
    ->Args({400, 0})
    ->Args({4000, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The hero's probes between two steps: the ground ray down and the ceiling ray up, unbounded.
void BM_Raycast(benchmark::State& state) {
  Track track(600, true);
  PhysicsWorld& physics = track.scene->Physics();
  bool up = state.range(0) != 0;
  Vector3 origin{0, 0.6f, 0};
  for (auto _ : state) {
    auto hit = physics.Raycast(origin, up ? Vector3::Up() : Vector3::Down());
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_Raycast)
    ->ArgName("up")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Gathering the obstacles within 15 units before a back-off.
void BM_OverlapSphere(benchmark::State& state) {
  Track track(600, true);
  PhysicsWorld& physics = track.scene->Physics();
  unsigned barrier = 1u << kLayerBarrier;
  for (auto _ : state) {
    auto found = physics.OverlapSphere({0, 0.5f, 0}, 15, barrier);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_OverlapSphere)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// Prints the table as usual and, at the end, the 4 000 : 400 ratio of the step medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.aggregate_name == "median") medians_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* kind : {"1", "0"}) {
      std::string small =
          std::string("BM_PhysicsStep/colliders:400/kinematic:") + kind + "/repeats:7/real_time_median";
      std::string large =
          std::string("BM_PhysicsStep/colliders:4000/kinematic:") + kind + "/repeats:7/real_time_median";
      auto s = medians_.find(small), l = medians_.find(large);
      if (s == medians_.end() || l == medians_.end() || s->second <= 0) continue;
      std::printf("step median at 4000 / at 400 colliders (%s segments): %.2f (bar: 3.00)\n",
                  kind[0] == '1' ? "kinematic" : "plain", l->second / s->second);
    }
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace dashra

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  dashra::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
