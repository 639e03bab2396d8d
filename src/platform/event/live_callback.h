// LiveCallback<R(Args...)>: one stored callback that belongs to an object. It is called
// only while that object is alive; once it is destroyed the callback counts as empty, so a
// slot filled by a behaviour can never call into a freed one.
//   handler->OnMouseDown.Set(*this, [this] { Open(); });   // safe: `this` is the owner
//   if (handler->OnMouseDown) handler->OnMouseDown();
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/ref.h"

namespace pt {

template <class Sig>
class LiveCallback;

template <class R, class... Args>
class LiveCallback<R(Args...)> {
 public:
  using Fn = std::function<R(Args...)>;

  /// Stores `fn`, alive as long as `owner` is. Replaces an earlier callback.
  void Set(const Object& owner, Fn fn) {
    alive_ = owner.liveness();
    fn_ = std::move(fn);
  }
  /// Stores a callback that captures nothing that can be destroyed (always alive).
  void SetFree(Fn fn) {
    alive_.reset();
    fn_ = std::move(fn);
  }
  void Clear() {
    alive_.reset();
    fn_ = nullptr;
  }
  /// Set, and its owner (if any) is alive.
  explicit operator bool() const { return fn_ && (!alive_ || alive_->target); }
  /// Calls the callback; check it first (an empty or orphaned one returns R{}).
  R operator()(Args... args) const {
    if (!*this) return R();
    return fn_(std::forward<Args>(args)...);
  }

 private:
  std::shared_ptr<Liveness> alive_;
  Fn fn_;
};

}  // namespace pt
