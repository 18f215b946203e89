#pragma once
// Waiting routines: C++20 coroutines that a component starts and the scene resumes.
//
//   Routine Blink() { for (;;) { co_await WaitSeconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A routine runs up to its first co_await at once, then is resumed by the scene once per frame at
// most (frame step 4), when its wait is over. It stops when it returns, when its owner is
// deactivated or destroyed, or with StopAllRoutines. Write routines as member functions (not
// capturing lambdas): the coroutine frame keeps `this`, which lives as long as the owner.

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace dashra {

struct RoutineWait {
  enum class Kind { none, scaledTime, realTime, nextFrame, until };
  Kind kind = Kind::none;
  double untilTime = 0;  // scaledTime: Time::time; realTime: Time::realtimeSinceStartup
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace routine_detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Resumes once `seconds` of scaled game time have passed (stands still while the time scale is 0).
routine_detail::WaitAwaiter WaitSeconds(float seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
routine_detail::WaitAwaiter WaitRealSeconds(float seconds);
// Resumes in the next frame.
routine_detail::WaitAwaiter NextFrame();
// Resumes in the first frame in which predicate() is true (tested once per frame).
routine_detail::WaitAwaiter Until(std::function<bool()> predicate);

}  // namespace dashra
