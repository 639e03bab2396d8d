// The scheduler of deferred work owned by behaviours: timed routines and delayed calls of a
// named method. The world ticks it once per frame, after the per-frame steps. Behaviours
// reach it through their own calls (component.h), not directly:
//   StartRoutine(Blink());   Invoke("Close", 2.0f);   CancelInvoke("Close");
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/time/time.h"

namespace pt {

class Behaviour;
struct MethodInfo;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;

  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour& owner);

  void Invoke(Behaviour& owner, const MethodInfo& method, float delay, float repeat);
  /// Cancels the owner's delayed calls of `method` (all of them when empty).
  void CancelInvoke(const Behaviour& owner, std::string_view method);
  bool IsInvoking(const Behaviour& owner, std::string_view method) const;
  /// The owner has a routine that has not ended, or a delayed call still to come.
  bool HasWork(const Behaviour& owner) const;

  /// Resumes due routines, then fires due delayed calls, in the order they were started.
  void Tick();
  /// Frees what was stopped; does nothing while a routine runs, so a routine that stops
  /// itself is freed at a later purge, not under its own feet.
  void Purge();

 private:
  struct RoutineEntry {
    RoutineId id;
    Ref<Behaviour> owner;
    Routine::Handle handle;
    WaitRequest::Kind kind = WaitRequest::None;
    double resumeAt = 0;
    int resumeFrame = 0;
    bool stopped = false;
  };
  struct InvokeEntry {
    Ref<Behaviour> owner;
    const MethodInfo* method;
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
};

}  // namespace pt
