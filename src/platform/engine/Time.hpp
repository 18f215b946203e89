#pragma once
// Frame clocks, written by the running Scene and read by game code. All times in seconds.

#include <cstdint>

namespace dashra {

struct Time {
  static inline float deltaTime = 0;           // scaled frame time (the fixed step inside FixedUpdate)
  static inline float unscaledDeltaTime = 0;   // real frame time after clamping
  static inline float fixedDeltaTime = 0.02f;  // length of one fixed simulation step
  static inline float timeScale = 1;           // 0 pauses scaled time and fixed steps
  static inline double time = 0;               // scaled time since the scene started
  static inline double fixedTime = 0;          // scaled time of the last fixed step
  static inline float fixedStepFraction = 1;   // 0..1: how far scaled time is past the last step
  static inline double realtimeSinceStartup = 0;
  static inline std::int64_t frameCount = 0;
  static inline float maximumDeltaTime = 0.1f;  // longer frames are clamped to this
  static inline int maxFixedStepsPerFrame = 5;

  // Back to a fresh start (a new Scene does this).
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = fixedTime = realtimeSinceStartup = 0;
    frameCount = 0;
    fixedStepFraction = 1;
  }
};

}  // namespace dashra
