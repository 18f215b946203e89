#include "platform/engine/Scheduler.hpp"

#include <algorithm>

#include "platform/engine/Time.hpp"

namespace dashra {

namespace {
// Times are sums of float frame steps; a call due within a microsecond of now is due.
constexpr double kDueTolerance = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
}

void Scheduler::Invoke(Component* owner, std::string name, float delaySeconds, std::function<void()> fn) {
  calls_.push_back({owner, std::move(name), Time::time + delaySeconds, 0, false, nextSequence_++, std::move(fn)});
}

void Scheduler::InvokeRepeating(Component* owner, std::string name, float firstSeconds, float periodSeconds,
                                std::function<void()> fn) {
  calls_.push_back(
      {owner, std::move(name), Time::time + firstSeconds, periodSeconds, true, nextSequence_++, std::move(fn)});
}

void Scheduler::CancelInvoke(const Component* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
  if (!running_ && !current_) Compact();
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.cancelled = true;
  if (!running_ && !current_) Compact();
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

bool Scheduler::IsInvoking(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.owner == owner; });
}

void Scheduler::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  routines_.push_back({owner, h, static_cast<std::uint64_t>(Time::frameCount)});
  // Run to the first wait at once. The vector may grow while it runs, so keep the handle, not
  // a reference to the entry. Routines may start routines: save the one running now.
  Routine::Handle previous = current_;
  bool previousStopped = currentStopped_;
  bool finished = Resume(h);
  current_ = previous;
  currentStopped_ = previousStopped;
  if (finished) {
    for (auto& r : routines_)
      if (r.handle == h) {
        r.stopped = true;
        h.destroy();
        r.handle = {};
      }
    if (!running_ && !current_) Compact();
  }
}

void Scheduler::StopAllRoutines(const Component* owner) {
  for (auto& r : routines_) {
    if (r.owner != owner || r.stopped) continue;
    r.stopped = true;
    if (r.handle == current_) {
      currentStopped_ = true;  // destroyed once it suspends
    } else if (r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  }
  if (!running_ && !current_) Compact();
}

size_t Scheduler::RoutineCount(const Component* owner) const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [&](const RoutineEntry& r) { return !r.stopped && r.owner == owner; });
}

bool Scheduler::WaitOver(const RoutineEntry& entry) const {
  const RoutineWait& w = entry.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::none:
    case RoutineWait::Kind::nextFrame:
      return true;
    case RoutineWait::Kind::scaledTime:
      return Time::time + kDueTolerance >= w.untilTime;
    case RoutineWait::Kind::realTime:
      return Time::realtimeSinceStartup + kDueTolerance >= w.untilTime;
    case RoutineWait::Kind::until:
      return !w.predicate || w.predicate();
  }
  return true;
}

bool Scheduler::Resume(Routine::Handle h) {
  current_ = h;
  currentStopped_ = false;
  h.resume();
  bool finished = h.done() || currentStopped_;
  current_ = {};
  currentStopped_ = false;
  return finished;
}

void Scheduler::RunDue() {
  running_ = true;
  // Delayed calls: those present now and due, in order of due time then scheduling order.
  // Indices stay valid: nothing is erased while running_, calls added meanwhile go to the end.
  std::vector<size_t> due;
  for (size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && calls_[i].due <= Time::time + kDueTolerance) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].sequence < calls_[b].sequence;
  });
  for (size_t i : due) {
    if (calls_[i].cancelled) continue;
    std::function<void()> fn = calls_[i].fn;  // the vector may grow during the call
    if (calls_[i].repeating) {
      double next = calls_[i].due + std::max(calls_[i].period, 0.0f);
      calls_[i].due = next > Time::time + kDueTolerance ? next : Time::time + 1e-9;
    } else {
      calls_[i].cancelled = true;
    }
    if (fn) fn();
  }

  // Routines not suspended during this frame whose wait is over, in start order.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].stopped || !routines_[i].handle) continue;
    if (routines_[i].suspendFrame >= static_cast<std::uint64_t>(Time::frameCount)) continue;
    if (!WaitOver(routines_[i])) continue;
    bool finished = Resume(routines_[i].handle);
    RoutineEntry& entry = routines_[i];  // re-read: the vector may have grown meanwhile
    entry.suspendFrame = static_cast<std::uint64_t>(Time::frameCount);
    if (finished) {
      entry.stopped = true;
      entry.handle.destroy();
      entry.handle = {};
    }
  }
  running_ = false;
  Compact();
}

void Scheduler::Compact() {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const RoutineEntry& r) { return r.stopped || !r.handle; }),
                  routines_.end());
}

}  // namespace dashra
