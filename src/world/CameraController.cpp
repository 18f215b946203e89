#include "world/CameraController.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"

namespace dashra {

namespace {
// Live controllers in the order they woke; Main() is the first of the running scene.
std::vector<CameraController*>& Live() {
  static std::vector<CameraController*> live;
  return live;
}
}  // namespace

CameraController* CameraController::Main() {
  for (CameraController* c : Live())
    if (&c->GetScene() == Scene::Current()) return c;
  return nullptr;
}

float CameraController::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                   float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
  }
  return output;
}

float CameraController::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                        float deltaTime) {
  // The short way round: the target is moved to within 180 degrees of the current angle.
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return SmoothDamp(current, current + delta, velocity, smoothTime, deltaTime);
}

void CameraController::Awake() {
  awoken_ = true;
  Live().push_back(this);
  originPoint = GetNode().Position();
  originAngle = GetNode().EulerAngles();
}

void CameraController::Start() {
  originTimeFollow = timeFollow;
  allowFollow = true;
}

void CameraController::OnEnable() {
  CancelInvoke();
  ScheduleHandOver();
}

void CameraController::OnDisable() {
  CancelInvoke();
}

void CameraController::OnDestroy() {
  std::erase(Live(), this);
}

void CameraController::CallStart() {
  CancelInvoke();
  deltaPoint = {};
  deltaAngle = {};
  allowFollow = true;
  GetNode().SetPosition(originPoint);
  GetNode().SetEulerAngles(originAngle);
  timeFollow = originTimeFollow;
  ScheduleHandOver();
}

void CameraController::ScheduleHandOver() {
  Invoke("CheckHandOver", 0.1f, [this] {
    if (!CheckHandOver()) ScheduleHandOver();
  });
}

bool CameraController::CheckHandOver() {
  // A camera without its own animation has nothing to wait for.
  Animator* animator = GetNode().GetComponent<Animator>();
  bool animated = animator && animator->controller && animator->Enabled();
  if (animated && !animator->IsInState(handOverState)) return false;
  objectFollow = Modules::mainCharacter;
  if (animator) animator->SetEnabled(false);
  deltaPoint = originDeltaPoint = originPoint;
  deltaAngle = originAngle;
  mesStartFollow = true;
  return true;
}

void CameraController::ResetPointAngle() {
  deltaPoint = originDeltaPoint;
  deltaAngle = originAngle;
}

void CameraController::SetPointAngle(Vector3 point, Vector3 angle, float timeStay, float newTimeFollow) {
  timeFollow = newTimeFollow;
  allowFollow = false;
  GetNode().SetPosition(point);
  GetNode().SetEulerAngles(angle);
  CancelInvoke("AllowFollow");
  Invoke("AllowFollow", timeStay, [this] { allowFollow = true; });
}

void CameraController::LateUpdate() {
  if (!mesStartFollow || !objectFollow || !allowFollow || objectFollow->IsDestroyed()) return;
  Vector3 offset = deltaPoint;
  Vector3 angle = deltaAngle;

  // Under a ceiling (the hoverbike forbidden) the camera rises only part of the way with the hero.
  const Node* heroNode = Modules::mainCharacter;
  const HeroController* hero = heroNode ? heroNode->GetComponent<HeroController>() : nullptr;
  bool hidden = hero && hero->hideMeshBonus;
  if (heroNode && !HeroController::FlightActive() && Modules::statusGame != StatusGame::flyScene && !hidden &&
      !Modules::allowUseHoverbike) {
    float heroY = heroNode->Position().y;
    float ground = heroY < heightBasic ? heightUnder : heightBasic;
    if (heroY < ground + heightMaxAllow && numConver != 0)
      offset.y = deltaPoint.y - (heroY - ground) / numConver;
  }

  float dt = Time::deltaTime;
  Node& n = GetNode();
  Vector3 current = n.Position();
  Vector3 target = objectFollow->Position() + offset;
  Vector3 next{SmoothDamp(current.x, target.x, velocityPoint.x, timeFollow, dt),
               SmoothDamp(current.y, target.y, velocityPoint.y, timeFollow, dt),
               SmoothDamp(current.z, target.z, velocityPoint.z, timeFollow, dt)};
  n.SetPosition(next);
  Vector3 euler = n.EulerAngles();
  Vector3 goal = objectFollow->EulerAngles() + angle;
  n.SetEulerAngles({SmoothDampAngle(euler.x, goal.x, velocityRotate.x, timeFollow, dt),
                    SmoothDampAngle(euler.y, goal.y, velocityRotate.y, timeFollow, dt),
                    SmoothDampAngle(euler.z, goal.z, velocityRotate.z, timeFollow, dt)});
}

}  // namespace dashra
