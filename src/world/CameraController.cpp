#include "world/CameraController.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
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

float CameraController::HeightAtTilt(float tilt) const {
  float back = -originDeltaPoint.z;
  if (back <= 0) return originDeltaPoint.y;
  auto signedDegrees = [](float a) { return std::remainder(a, 360.0f); };
  // The angle by which the followed object lies below the middle of the picture in the authored view.
  float below = std::atan2(originDeltaPoint.y, back) - signedDegrees(originAngle.x) * kDegToRad;
  float down = std::clamp(signedDegrees(tilt) * kDegToRad + below, -1.4f, 1.4f);  // short of straight down
  return back * std::tan(down);
}

std::optional<Vector3> CameraController::PictureShift(Vector3 position, Vector3 followed) const {
  const Camera* camera = GetNode().GetComponent<Camera>();
  if (!camera || Screen::height <= 0) return std::nullopt;
  Quaternion turn = GetNode().Rotation();
  Vector3 seen = turn.Inverse() * (followed - position);  // x right, y up, z ahead of the camera
  if (seen.z <= camera->nearClip) return std::nullopt;
  float halfHeight = seen.z * std::tan(camera->fieldOfView * 0.5f * kDegToRad);
  float halfWidth = halfHeight * static_cast<float>(Screen::width) / static_cast<float>(Screen::height);
  // The followed point is the hero's feet: its body reaches up from there, and its arms (or a board
  // across the track) up to 2 to each side.
  float lowest = -halfHeight + 0.5f, side = std::max(halfWidth - 2.0f, 0.0f);
  Vector3 shift;
  if (seen.y < lowest) shift.y = seen.y - lowest;
  if (seen.x > side) shift.x = seen.x - side;
  if (seen.x < -side) shift.x = seen.x + side;
  return turn * shift;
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
  Vector3 euler = n.EulerAngles();
  Vector3 goal = objectFollow->EulerAngles() + angle;
  n.SetEulerAngles({SmoothDampAngle(euler.x, goal.x, velocityRotate.x, timeFollow, dt),
                    SmoothDampAngle(euler.y, goal.y, velocityRotate.y, timeFollow, dt),
                    SmoothDampAngle(euler.z, goal.z, velocityRotate.z, timeFollow, dt)});
  // Levelled for a flight or the balloon ride, the camera comes down as far as it has turned up.
  offset.y += HeightAtTilt(n.EulerAngles().x) - originDeltaPoint.y;

  Vector3 current = n.Position();
  Vector3 target = objectFollow->Position() + offset;
  Vector3 next{SmoothDamp(current.x, target.x, velocityPoint.x, timeFollow, dt),
               SmoothDamp(current.y, target.y, velocityPoint.y, timeFollow, dt),
               SmoothDamp(current.z, target.z, velocityPoint.z, timeFollow, dt)};
  // Once the followed object is in the picture it is held there; one that is not (the camera coming
  // back from a gate) is brought in by the smoothing, not by a jump.
  Vector3 followed = objectFollow->Position();
  std::optional<Vector3> shift = PictureShift(next, followed);
  if (shift && held_ == objectFollow && !hidden) next += *shift;
  n.SetPosition(next);
  shift = PictureShift(next, followed);
  held_ = shift && shift->SqrLength() < 1e-4f ? objectFollow : nullptr;
}

}  // namespace dashra
