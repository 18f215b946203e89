#include <gtest/gtest.h>

#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {
namespace {

// Records the hooks it receives, in order, into a shared log.
class Recorder : public ComponentOf<Recorder> {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void FixedUpdate() override { Add("FixedUpdate"); }
  void Update() override { Add("Update"); }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* what) {
    if (log) log->push_back(tag + what);
  }
};

TEST(SceneTest, FirstFrameRunsHooksInFrameOrder) {
  std::vector<std::string> log;  // outlives the scene, whose teardown still logs
  Scene scene;
  Node* n = scene.CreateNode("A");
  auto* r = n->AddComponent<Recorder>();
  r->log = &log;  // Awake and OnEnable ran inside AddComponent, before the log was set
  scene.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
}

}  // namespace
}  // namespace dashra
