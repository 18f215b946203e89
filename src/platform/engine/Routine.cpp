/*
 * Builds the awaiters that routines co_await, storing timed waits as absolute deadlines:
 * WaitSeconds(0.5f) called at time 10 is due at 10.5 on the scaled clock.
 */
#include "platform/engine/Routine.hpp"

#include "platform/engine/Time.hpp"

namespace dashra {

routine_detail::WaitAwaiter WaitSeconds(float seconds) {
  return {RoutineWait{RoutineWait::Kind::scaledTime, Time::time + seconds, {}}};
}

routine_detail::WaitAwaiter WaitRealSeconds(float seconds) {
  return {RoutineWait{RoutineWait::Kind::realTime, Time::realtimeSinceStartup + seconds, {}}};
}

routine_detail::WaitAwaiter NextFrame() {
  return {RoutineWait{RoutineWait::Kind::nextFrame, 0, {}}};
}

routine_detail::WaitAwaiter Until(std::function<bool()> predicate) {
  return {RoutineWait{RoutineWait::Kind::until, 0, std::move(predicate)}};
}

}  // namespace dashra
