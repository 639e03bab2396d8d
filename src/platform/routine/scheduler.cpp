/*
 * Keeps two lists of deferred work, coroutines and delayed calls, and on each Tick runs what has
 * come due. Start runs a routine at once up to its first wait; after every run Arm notes when it
 * wants to continue, and Due later compares that with the clock. Stopping and cancelling only set
 * flags and purgeDue_; Purge frees the flagged entries once no routine is running.
 */
#include "platform/routine/scheduler.h"

#include <algorithm>

namespace pt {
namespace {
constexpr double kTimeEpsilon = 1e-6;

Routine::Handle Innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

Scheduler::~Scheduler() {
  for (auto& e : routines_) Routine::DestroyChain(e->handle);
}

// Ids count up from 1, so 0 can stand for a routine that was not started.
RoutineId Scheduler::Start(const Object& owner, Routine routine) {
  if (!routine) return 0;
  auto e = std::make_unique<RoutineEntry>();
  e->id = ++lastId_;
  e->owner = const_cast<Object*>(&owner);
  e->handle = routine.Release();
  // The entry sits on the heap, so this reference holds even when the resumed routine starts
  // others and routines_ grows.
  RoutineEntry& ref = *e;
  routines_.push_back(std::move(e));
  Resume(ref);
  return ref.id;
}

// Only the deepest routine of an await chain is resumed. When it has finished, its frame is
// destroyed, the parent's link cleared and the parent resumed: with A awaiting B, the end of B
// lets A run on in the same call, without a frame in between.
void Scheduler::Resume(RoutineEntry& e) {
  ++running_;
  Routine::Handle h = Innermost(e.handle);
  h.resume();
  // Finished inner routines hand control back to the routine that awaited them.
  while (h.done() && h != e.handle) {
    Routine::Handle parent = e.handle;
    while (parent.promise().child != h) parent = parent.promise().child;
    h.destroy();
    parent.promise().child = {};
    parent.resume();
    h = Innermost(parent);
    if (!h.done() && h != parent) break;  // parent now awaits a new inner routine
    h = parent;
  }
  --running_;
  if (e.handle.done()) {
    e.stopped = purgeDue_ = true;
    return;
  }
  Arm(e);
}

void Scheduler::Arm(RoutineEntry& e) {
  // The innermost routine is the one that suspended, so its wait decides for the whole chain.
  const WaitRequest& w = Innermost(e.handle).promise().wait;
  e.kind = w.kind;
  switch (w.kind) {
    case WaitRequest::Scaled:
      e.resumeAt = time_.time + w.seconds;
      break;
    case WaitRequest::Real:
      e.resumeAt = time_.unscaledTime + w.seconds;
      break;
    default:
      e.resumeFrame = time_.frameCount + 1;
      break;
  }
}

bool Scheduler::Due(const RoutineEntry& e) const {
  switch (e.kind) {
    case WaitRequest::Scaled:
      // The tolerance absorbs rounding in summed frame times: at 0.9999995 a wait until 1.0 counts
      // as over.
      return time_.time + kTimeEpsilon >= e.resumeAt && time_.frameCount > 0;
    case WaitRequest::Real:
      return time_.unscaledTime + kTimeEpsilon >= e.resumeAt;
    default:
      return time_.frameCount >= e.resumeFrame;
  }
}

void Scheduler::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e->id == id) e->stopped = purgeDue_ = true;
}

void Scheduler::StopAll(const Object& owner) {
  for (auto& e : routines_)
    if (e->owner.get() == &owner) e->stopped = purgeDue_ = true;
}

void Scheduler::Invoke(const Object& owner, std::string method, std::function<void()> call,
                       float delay, float repeat) {
  invokes_.push_back({const_cast<Object*>(&owner), std::move(method), std::move(call),
                      time_.time + delay, repeat});
}

void Scheduler::CancelInvoke(const Object& owner, std::string_view method) {
  for (auto& i : invokes_)
    if (i.owner.get() == &owner && (method.empty() || i.method == method))
      i.cancelled = purgeDue_ = true;
}

bool Scheduler::IsInvoking(const Object& owner, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& i) {
    return !i.cancelled && i.owner.get() == &owner && (method.empty() || i.method == method);
  });
}

bool Scheduler::HasWork(const Object& owner) const {
  for (auto& e : routines_)
    if (!e->stopped && e->owner.get() == &owner) return true;
  return IsInvoking(owner, {});
}

void Scheduler::Tick() {
  // Routines started during this tick wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped) continue;
    if (!e.owner) {
      e.stopped = purgeDue_ = true;
      continue;
    }
    if (Due(e)) Resume(e);
  }
  size_t m = invokes_.size();
  for (size_t i = 0; i < m; ++i) {
    if (invokes_[i].cancelled || !invokes_[i].owner) {
      invokes_[i].cancelled = purgeDue_ = true;
      continue;
    }
    if (time_.time + kTimeEpsilon < invokes_[i].fireAt) continue;
    InvokeEntry fire = invokes_[i];
    if (fire.repeat > 0) {
      // Counted from the due time, not from now, so late frames do not add up: due at 1.0 with
      // repeat 0.5 and fired at 1.2, the next is due at 1.5.
      invokes_[i].fireAt += fire.repeat;
    } else {
      invokes_[i].cancelled = purgeDue_ = true;
    }
    fire.call();  // may add invokes: copy taken above
  }
  Purge();
}

void Scheduler::Purge() {
  // Called twice a frame: the lists are walked only when something was stopped.
  if (running_ > 0 || !purgeDue_) return;
  purgeDue_ = false;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& e) {
    if (!e->stopped) return false;
    Routine::DestroyChain(e->handle);
    return true;
  });
  std::erase_if(invokes_, [](const InvokeEntry& i) { return i.cancelled; });
}

}  // namespace pt
