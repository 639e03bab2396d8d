// The scheduler of deferred work owned by behaviours: timed routines and delayed calls of a
// named method. The world ticks it once per frame, after the per-frame steps. Behaviours
// reach it through their own calls (component.h), not directly:
//   StartRoutine(Blink());   Invoke("Close", 2.0f);   CancelInvoke("Close");
// It knows its owners only as Objects (work of a destroyed owner is dropped), so it does not
// depend on the scene layer that uses it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/time/time.h"

namespace pt {

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;

  /// Runs `routine` until its first wait; it resumes while `owner` lives.
  RoutineId Start(const Object& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Object& owner);

  /// Calls `call` (the owner's method named `method`) after `delay` seconds of scaled time,
  /// then every `repeat` seconds if `repeat` > 0; never once `owner` is destroyed.
  void Invoke(const Object& owner, std::string method, std::function<void()> call, float delay,
              float repeat);
  /// Cancels the owner's delayed calls of `method` (all of them when empty).
  void CancelInvoke(const Object& owner, std::string_view method);
  bool IsInvoking(const Object& owner, std::string_view method) const;
  /// The owner has a routine that has not ended, or a delayed call still to come.
  bool HasWork(const Object& owner) const;

  /// Resumes due routines, then fires due delayed calls, in the order they were started.
  void Tick();
  /// Frees what was stopped; does nothing while a routine runs, so a routine that stops
  /// itself is freed at a later purge, not under its own feet.
  void Purge();

 private:
  struct RoutineEntry {
    RoutineId id;
    Ref<Object> owner;
    Routine::Handle handle;
    WaitRequest::Kind kind = WaitRequest::None;
    double resumeAt = 0;
    int resumeFrame = 0;
    bool stopped = false;
  };
  struct InvokeEntry {
    Ref<Object> owner;
    std::string method;
    std::function<void()> call;
    double fireAt;
    float repeat;
    bool cancelled = false;
  };
  void Resume(RoutineEntry& e);
  void Arm(RoutineEntry& e);
  bool Due(const RoutineEntry& e) const;

  const Time& time_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  RoutineId lastId_ = 0;
  int running_ = 0;
  bool purgeDue_ = false;  // something was stopped or cancelled since the last purge
};

}  // namespace pt
