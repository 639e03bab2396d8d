// Event<Args...>: a multicast event. Handlers are called in subscription order. The
// handler list is copy-on-write, so subscribing or unsubscribing during a raise does not
// change the raise in progress. Subscribing by (object, method) lets the same pair
// unsubscribe later; a handler whose object was destroyed is skipped.
//   Event<Vec3> OnMouseDown;  OnMouseDown.Subscribe(this, &ItemMover::OnTouchBegin);
//   OnMouseDown.Raise(pos);   OnMouseDown.Unsubscribe(this, &ItemMover::OnTouchBegin);
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"

namespace pt {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  template <class C>
  void Subscribe(C* object, void (C::*method)(Args...)) {
    Entry e;
    e.key = MakeKey(object, method);
    if constexpr (std::is_base_of_v<Object, C>) e.alive = object->liveness();
    e.fn = [object, method](Args... a) { (object->*method)(a...); };
    Add(std::move(e));
  }
  /// Removes the most recent subscription of this (object, method); no-op if none.
  template <class C>
  void Unsubscribe(C* object, void (C::*method)(Args...)) {
    Key k = MakeKey(object, method);
    auto next = std::make_shared<List>(*list_);
    for (auto it = next->rbegin(); it != next->rend(); ++it) {
      if (it->key == k) {
        next->erase(std::next(it).base());
        list_ = std::move(next);
        return;
      }
    }
  }
  /// Subscribes a free handler; the returned id unsubscribes it.
  int Subscribe(Handler fn) {
    Entry e;
    e.key.id = ++lastId_;
    e.fn = std::move(fn);
    Add(std::move(e));
    return lastId_;
  }
  void Unsubscribe(int id) {
    auto next = std::make_shared<List>(*list_);
    std::erase_if(*next, [id](const Entry& e) { return e.key.id == id; });
    list_ = std::move(next);
  }

  void Raise(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;  // keeps this raise's list alive
    for (const Entry& e : *snapshot) {
      if (e.alive && !e.alive->target) continue;
      e.fn(args...);
    }
  }
  size_t size() const { return list_->size(); }
  void Clear() { list_ = std::make_shared<List>(); }

 private:
  struct Key {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    int id = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::shared_ptr<Liveness> alive;  // set when the subscriber can be destroyed
    Handler fn;
  };
  using List = std::vector<Entry>;

  template <class M>
  static Key MakeKey(const void* object, M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void*), "unexpected member pointer size");
    Key k;
    k.object = object;
    std::memcpy(k.method.data(), &method, sizeof(M));
    return k;
  }
  void Add(Entry e) {
    auto next = std::make_shared<List>(*list_);
    next->push_back(std::move(e));
    list_ = std::move(next);
  }

  std::shared_ptr<const List> list_ = std::make_shared<List>();
  int lastId_ = 0;
};

}  // namespace pt
