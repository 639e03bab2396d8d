// Physics: the world's 2D collider queries, the fixed-step trigger-stay contacts and the
// pointer callbacks on world colliders. Colliders register themselves when added. Trigger
// stay: every fixedDeltaTime (0.02 s) of scaled time, possibly several times in one frame,
// each enabled trigger collider reports every other findable collider that overlaps it
// (except those of its own object) through OnTriggerStay on its object's behaviours;
// triggers in creation order, then the others in creation order. Only triggers whose object
// has a behaviour that overrides OnTriggerStay are looked at; those behaviours are cached
// per object and found again when the scene's structure changes (behaviours added,
// removed, enabled, disabled, objects activated), so a step allocates nothing.
//   Physics& physics = world.Get<Physics>();
//   for (Collider* c : physics.OverlapCircleAll(point, 0.1f, LayerMask::Of({5}))) ...
//   for (const RaycastHit& h : physics.RaycastAll(pos, {0, -1})) ...
//
// What queries find: only colliders that are enabled, on an active object, and not being
// destroyed (nor under an object being destroyed). Triggers are found like solid colliders.
// Order: overlap results, and ray hits at equal distance, come in collider creation order
// (the order colliders were added; a copy made by Instantiate is newer than its original).
// Result pointers are valid for the calling frame only: do not keep them.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/layers.h"
#include "platform/physics/collider.h"
#include "platform/physics/pointer_dispatch.h"
#include "platform/scene/world.h"

namespace pt {

struct RaycastHit {
  Collider* collider = nullptr;  ///< do not keep past the frame
  Vec2 point{};                  ///< where the ray reaches the shape; the origin for a start inside
  float distance = 0;            ///< from the origin along the ray, world units
  Vec2 normal{};  ///< unit surface normal facing back along the ray (-direction from inside)
};

class Physics : public Service {
 public:
  explicit Physics(World& world);

  /// Colliders sharing a point with the disc (edges included), in creation order.
  std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask = {});
  /// The first collider, in creation order, whose shape contains `point`; nullptr if none.
  Collider* OverlapPoint(Vec2 point, LayerMask mask = {});
  /// Every collider whose shape contains `point`, in creation order.
  std::vector<Collider*> OverlapPointAll(Vec2 point, LayerMask mask = {});
  /// One hit per collider met by the ray from `origin` along `direction` (any length; a zero
  /// direction finds nothing) within `distance` world units, nearest first, equal
  /// distances in creation order. A ray starting inside a collider hits it at distance 0.
  std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction,
                                     float distance = std::numeric_limits<float>::infinity(),
                                     LayerMask mask = {});
  /// Colliders whose shapes share a point with `collider`'s world shape, in creation order,
  /// never `collider` itself. The shape is used even when `collider` is disabled.
  std::vector<Collider*> OverlapCollider(const Collider& collider, LayerMask mask = {});
  /// The same into `out` (cleared first), so that a caller with many queries can reuse one
  /// buffer.
  void OverlapCollider(const Collider& collider, std::vector<Collider*>& out, LayerMask mask = {});

  /// The press, drag and release callbacks on colliders (see pointer_dispatch.h).
  PointerDispatch& pointer() { return pointer_; }

  /// Physics steps run so far (trigger-stay passes); for tests and the simulator.
  int64_t stepCount() const { return stepCount_; }
  /// Registered colliders, whatever their state.
  size_t colliderCount() const { return entries_.size() - holes_; }

  /// At most this many fixed steps run in one frame; time beyond them is dropped so that a
  /// long stall (the app resumed) does not replay seconds of contacts.
  static constexpr int kMaxStepsPerFrame = 10;

 private:
  friend class Collider;
  struct Aabb {
    float minX, minY, maxX, maxY;
  };
  /// What Sync needs to tell, without touching the collider, that a shape is still current.
  struct Entry {
    Collider* collider;
    const Transform* transform;
    uint32_t seenChangeCount;
    uint32_t seenShape;  // the collider's shapeChangeCount() when its bounds were made
    bool live;           // enabled and on an active object at the last full pass
  };

  void Register(Collider& c);
  void Unregister(Collider& c);
  /// A shape field of `c` was set or `c` was enabled: its bounds are looked at again.
  void NoteShapeChanged(Collider& c) {
    dirty_ = true;
    if (entriesChanged_) return;
    // Changes kept up without a query in between: every entry is looked at instead.
    if (pending_.size() > entries_.size()) {
      pending_.clear();
      entriesChanged_ = true;
      return;
    }
    pending_.push_back(&c);
  }
  /// Refreshes entry `i` when its state, transform or shape changed since its bounds were made.
  void RefreshIfChanged(size_t i);
  /// Brings the cached world shapes and the bounds array up to date.
  void Sync();
  /// Drops the entries of colliders unregistered since the last call.
  void CloseHoles();
  bool Candidate(size_t i, LayerMask mask) const;
  void FixedSteps();
  void TriggerStayStep();
  /// Brings listeners_ up to date with the scene's structure.
  void SyncListeners();

  World& world_;
  void Refresh(size_t i);
  template <class Test, class F>
  void Scan(Test&& test, F&& f) const;
  template <class F>
  void ForBoxesMeeting(Aabb q, F&& f) const;
  template <class F>
  void ForBoxesOnRay(Vec2 origin, Vec2 dir, float distance, F&& f) const;

  std::vector<Entry> entries_;  // creation order; a null collider is a hole (see Unregister)
  size_t holes_ = 0;
  // Colliders whose shape changed since the last Sync. Only read while no collider was
  // unregistered meanwhile (a full pass clears it unread), so none of them is freed.
  std::vector<Collider*> pending_;
  // Bounds per entry, one array per side so that the scans vectorize. An entry that cannot
  // be found has an empty box (min +inf, max -inf) and a zero findable_ flag.
  std::vector<float> minX_, minY_, maxX_, maxY_;
  std::vector<uint8_t> findable_;
  // Results are gathered here and handed out as one exact-size copy, so that a query makes
  // at most one allocation however many it finds.
  std::vector<Collider*> gathered_;
  uint64_t nextIndex_ = 1;
  bool dirty_ = true;
  bool entriesChanged_ = true;  // colliders registered or unregistered since the last Sync
  uint64_t syncedEpoch_ = 0;
  uint64_t syncedStructure_ = 0;
  PointerDispatch pointer_;
  // Trigger-stay listeners: for each entry whose object has enabled behaviours overriding
  // OnTriggerStay, their range in listenerPool_. Valid while the structure version and the
  // entries are unchanged (nothing can be freed meanwhile).
  struct Listening {
    size_t entry;
    uint32_t first, count;
  };
  std::vector<Listening> listeners_;
  std::vector<Behaviour*> listenerPool_;
  uint64_t listenersVersion_ = 0;
  bool listenersDirty_ = true;
  struct Contact {
    Ref<Collider> trigger, other;
    uint32_t first, count;  // the trigger's listeners in listenerPool_
  };
  std::vector<Contact> contacts_;          // reused by every step
  std::vector<Ref<Behaviour>> receivers_;  // the slow path, after a callback changed things
  double accumulator_ = 0;
  int64_t stepCount_ = 0;
};

}  // namespace pt
