// Ref<T>: the non-owning handle that everything outside the owner keeps to a scene object
// or a component. It turns false when its target is destroyed, so a stale reference is
// detected instead of followed.
//   Ref<SceneObject> cup = obj;   ...   if (cup) cup->SetActive(false);
#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace pt {

class Object;

/// Shared slot through which handles see their target; cleared when the target dies.
struct Liveness {
  Object* target = nullptr;
};

/// Base of everything a Ref can point at (scene objects and components).
class Object {
 public:
  Object() : live_(std::make_shared<Liveness>(Liveness{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { live_->target = nullptr; }

  const std::shared_ptr<Liveness>& liveness() const { return live_; }

 private:
  std::shared_ptr<Liveness> live_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: allow `= nullptr`
  Ref(T* target) : live_(target ? target->liveness() : nullptr) {}  // NOLINT: implicit by design
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : live_(other.liveness()) {}  // NOLINT

  /// The target, or nullptr when unset or destroyed. Do not keep the pointer.
  T* get() const { return live_ && live_->target ? static_cast<T*>(live_->target) : nullptr; }
  T* operator->() const {
    T* p = get();
    assert(p && "Ref: target is unset or destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { live_.reset(); }

  const std::shared_ptr<Liveness>& liveness() const { return live_; }

 private:
  std::shared_ptr<Liveness> live_;
};

/// Ref<T> from a Ref to a base, when the target is a T (else an empty Ref).
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace pt
