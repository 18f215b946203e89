#pragma once
// Delayed calls (by owner and name) and waiting routines, run in frame step 4.
// Delayed calls use scaled time, so they stand still while the time scale is 0; they keep running
// on inactive owners until cancelled or until the owner is destroyed.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.hpp"

namespace dashra {

class Component;

class Scheduler {
 public:
  ~Scheduler();

  void Invoke(Component* owner, std::string name, float delaySeconds, std::function<void()> fn);
  // First call after firstSeconds, then every periodSeconds (a period <= 0 means every frame).
  void InvokeRepeating(Component* owner, std::string name, float firstSeconds, float periodSeconds,
                       std::function<void()> fn);
  void CancelInvoke(const Component* owner);
  void CancelInvoke(const Component* owner, const std::string& name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  bool IsInvoking(const Component* owner) const;

  void StartRoutine(Component* owner, Routine routine);
  void StopAllRoutines(const Component* owner);
  size_t RoutineCount(const Component* owner) const;

  // Frame step 4: runs the calls due at the current scaled time and resumes routines whose wait is
  // over. Calls and routines added while this runs wait for the next frame.
  void RunDue();

 private:
  struct Call {
    Component* owner;
    std::string name;
    double due;
    float period;
    bool repeating;
    std::uint64_t sequence;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct RoutineEntry {
    Component* owner;
    Routine::Handle handle;
    std::uint64_t suspendFrame;  // frame of the last suspension: not resumed again in it
    bool stopped = false;
  };
  bool Resume(Routine::Handle handle);
  bool WaitOver(const RoutineEntry& entry) const;
  void Compact();

  std::vector<Call> calls_;
  std::vector<RoutineEntry> routines_;
  std::uint64_t nextSequence_ = 0;
  bool running_ = false;
  Routine::Handle current_{};
  bool currentStopped_ = false;
};

}  // namespace dashra
