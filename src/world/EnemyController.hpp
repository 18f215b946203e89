#pragma once
// The chaser: a police officer who retraces the hero's sideways and vertical path and its run, jump
// and fall a fixed number of physics steps late, runs in close after a stumble and falls back when
// it is forgiven, and strikes its end pose once per run.

#include <functional>
#include <string>
#include <vector>

#include "hero/StatusHero.hpp"
#include "platform/engine/AnimationClip.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Animation;
class Node;

class EnemyController : public ComponentOf<EnemyController> {
 public:
  Animation* aniEnemy = nullptr;  // found on the node or below on Awake when not set
  ClipPtr aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
  float numEditSpeed = 0.75f;  // base playback speed
  StatusHero mesRunAniNow = StatusHero::run, mesRunAniOld = StatusHero::run;
  Vector3 detalPoint;        // hero position - chaser position, taken at restart
  int timeDelayFollow = 10;  // fixed steps of delay of the mirror
  bool playAudio = true;     // the sirens
  std::vector<Vector3> stepHero;
  std::vector<StatusHero> aniHero;
  int speedMoveNearFar = 15;               // units per second at game speed 1
  float pointZNear = -5, pointZFar = -30;  // along the running axis
  float pointX = 0;                        // sideways at restart
  int oldDistanceEnemy = 1;
  bool mesMoveNearFar = false;
  bool overGame = false;
  Node* myHero = nullptr;
  Vector3 pointNewEnemy;
  float speedMove = 1.0f;
  float pointFinalMove = 1.0f;
  int sightCheckMove = 1;  // 1 towards near, -1 towards far

  // Analytics: the screen "Over Game" was reached (the chaser's end pose). Unset does nothing.
  static inline std::function<void(const std::string&)> onReportScreen;

  // The first chaser of the running scene.
  static EnemyController* Main();

  void ReStart(bool firstStart);
  void SetNearFarPoint(bool newPointX);
  void ShowMesh();
  void HideMesh();
  void CallAniNew(const ClipPtr& clip, StatusHero state, bool loop, float speedMore, float speedAdd,
                  float maxSpeed);
  float CallAniMenu(const ClipPtr& clip, float speed);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  static bool Live();
  void SetMeshShown(bool shown);
  void PlayClip(const ClipPtr& clip, bool loop, float speed);
};

}  // namespace dashra
