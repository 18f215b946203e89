#pragma once
// The follow camera: takes over from the main screen's camera animation, trails the followed object
// (the hero, or a gate's point for a moment) with a critically damped spring, keeps low under
// ceilings, comes down as it levels and never lets the followed object leave the picture, and can be
// parked at a fixed viewpoint for a while.

#include <optional>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Node;

class CameraController : public ComponentOf<CameraController> {
 public:
  float timeFollow = 0.25f;        // smoothing time of position and rotation, seconds
  float originTimeFollow = 0.25f;  // the authored smoothing time (copied on start)
  // The authored position and rotation (from the node on Awake); also the offset from the hero.
  Vector3 originPoint, originAngle;
  Vector3 originDeltaPoint;        // restored by ResetDeltaPoint
  Vector3 deltaPoint, deltaAngle;  // current offset and angle from the followed object
  bool mesStartFollow = false;
  Vector3 velocityPoint, velocityRotate;
  Node* objectFollow = nullptr;
  float heightBasic = -1.0f;     // ground reference of the height rule
  float heightUnder = -20.7f;    // ground reference when the hero is below heightBasic
  float numConver = 2.5f;        // divisor of the height rule
  float heightMaxAllow = 15.0f;  // height range of the height rule
  bool allowFollow = true;
  // The state of the camera's own animation in which it hands over to following.
  static constexpr const char* handOverState = "CameraMenuRun";

  // The first camera controller of the running scene (what the hero and the power-ups steer).
  static CameraController* Main();

  void CallStart();
  void ResetPointAngle();
  void ResetTimeFollow() { timeFollow = originTimeFollow; }
  void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
  void UpdateDeltaPoint(Vector3 add) { deltaPoint += add; }
  void SetObjectFollow(Node* object) { objectFollow = object; }
  // Parks the camera at a world position and rotation for timeStay seconds; following then goes
  // on with smoothing newTimeFollow.
  void SetPointAngle(Vector3 point, Vector3 angle, float timeStay, float newTimeFollow);
  // One hand-over check (scheduled every 0.1 s until it succeeds).
  bool CheckHandOver();
  // The height above the followed object at which a camera turned down by `tilt` degrees shows the
  // object where the authored view does (the authored height at the authored tilt). A flight levels
  // the camera to look along the airborne line; at the authored height the object would then sink
  // out of the bottom of the picture.
  float HeightAtTilt(float tilt) const;
  // How far a camera at `position` (turned as this one) must move for the followed point
  // (`followed`, the hero's feet) to lie inside the margins of its Camera's picture (zero when it
  // does); none when the point is not ahead of the camera, or without a Camera. The spring may trail
  // a fast fall or lane change, but never so far that the hero leaves the screen.
  std::optional<Vector3> PictureShift(Vector3 position, Vector3 followed) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void RemapReferences(const CloneMap& map) override {
    objectFollow = map.Remap(objectFollow);
    held_ = map.Remap(held_);
  }

  // Unity-style critically damped spring towards target; velocity is the spring's state.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                               float deltaTime);

 private:
  void ScheduleHandOver();
  bool awoken_ = false;
  const Node* held_ = nullptr;  // the followed object, while it is kept in the picture
};

}  // namespace dashra
