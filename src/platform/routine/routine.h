// Timed routines: C++20 coroutines owned by a behaviour. A routine body awaits waits in
// scaled or real seconds, the next frame, or another routine (which starts at once and is
// waited for). The scheduler resumes routines once per frame; a routine ends when its
// behaviour's object is deactivated or destroyed.
//   Routine ReleaseStep() { co_await WaitSeconds(0.05f); ... }
//   StartRoutine(ReleaseStep());
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace pt {

using RoutineId = int;

/// What a suspended routine waits for; read by the scheduler after each resume.
struct WaitRequest {
  enum Kind { None, Scaled, Real, Frame, Child } kind = None;
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    WaitRequest wait;
    std::coroutine_handle<promise_type> child;  // owned; set while awaiting a routine
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Gives up ownership of the coroutine frame (to the scheduler).
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // Awaiting a routine inside another: the inner one runs at once up to its first wait.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  bool await_suspend(Handle outer) {
    h_.resume();
    if (h_.done()) return false;
    outer.promise().child = Release();
    outer.promise().wait = {WaitRequest::Child, 0};
    return true;
  }
  void await_resume() const noexcept {}

  /// Destroys a coroutine frame and any routine it is waiting on.
  static void DestroyChain(Handle h) {
    while (h) {
      Handle c = h.promise().child;
      h.destroy();
      h = c;
    }
  }

 private:
  void Reset() {
    DestroyChain(h_);
    h_ = {};
  }
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = request; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `s` seconds of scaled game time.
inline detail::WaitAwaiter WaitSeconds(float s) { return {{WaitRequest::Scaled, s}}; }
/// Waits `s` seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitRealSeconds(float s) { return {{WaitRequest::Real, s}}; }
/// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitRequest::Frame, 0}}; }

}  // namespace pt
