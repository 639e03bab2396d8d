#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/scene/scene_object.h"

namespace pt {
namespace {

// Bounds are widened by this much so that the exact tests, which count a shape's outline
// with a small tolerance, are never cut off by the bounds check.
constexpr float kBoxPad = 1e-4f;

}  // namespace

Physics::Physics(World& world) : world_(world), pointer_(world, *this) {
  world_.AddPhaseHook(Phase::Physics, [this] { FixedSteps(); });
  world_.AddPhaseHook(Phase::WorldPointer, [this] { pointer_.Run(); });
}

// ---- registry ----

void Physics::Register(Collider& c) {
  c.creationIndex_ = nextIndex_++;
  c.entry_ = entries_.size();
  entries_.push_back({&c, &c.transform(), 0, 0, false});
  dirty_ = true;
  entriesChanged_ = true;
  listenersDirty_ = true;
}

// A scene torn down frees its colliders by the thousand: each leaves a hole, found from its
// own place (kept since its last full pass, which holes do not shift), and the holes are
// closed in one sweep before the entries are next read.
void Physics::Unregister(Collider& c) {
  size_t i = c.entry_;
  if (i >= entries_.size() || entries_[i].collider != &c) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.collider == &c; });
    i = static_cast<size_t>(it - entries_.begin());
  }
  if (i < entries_.size()) {
    entries_[i].collider = nullptr;
    ++holes_;
  }
  dirty_ = true;
  entriesChanged_ = true;
  listenersDirty_ = true;
}

void Physics::Refresh(size_t i) {
  Entry& e = entries_[i];
  constexpr float inf = std::numeric_limits<float>::infinity();
  minX_[i] = minY_[i] = inf;
  maxX_[i] = maxY_[i] = -inf;
  findable_[i] = 0;
  if (!e.live) return;
  const WorldShape& s = e.collider->worldShape();
  e.seenChangeCount = e.transform->changeCount();
  e.seenShape = e.collider->shapeChangeCount();
  if (s.kind == WorldShape::Kind::Empty) return;
  minX_[i] = s.min.x - kBoxPad;
  minY_[i] = s.min.y - kBoxPad;
  maxX_[i] = s.max.x + kBoxPad;
  maxY_[i] = s.max.y + kBoxPad;
  findable_[i] = 1;
}

void Physics::RefreshIfChanged(size_t i) {
  Entry& e = entries_[i];
  bool live = e.collider->enabled() && e.collider->sceneObject().activeInHierarchy();
  if (live == e.live && (!live || (e.transform->changeCount() == e.seenChangeCount &&
                                   e.collider->shapeChangeCount() == e.seenShape)))
    return;
  e.live = live;
  Refresh(i);
}

void Physics::CloseHoles() {
  if (holes_ == 0) return;
  std::erase_if(entries_, [](const Entry& e) { return e.collider == nullptr; });
  holes_ = 0;
}

void Physics::Sync() {
  CloseHoles();
  uint64_t epoch = Transform::changeEpoch(), structure = world_.structureVersion();
  World::ActivityChanges& changes = world_.activityChanges();
  if (!dirty_ && structure == syncedStructure_ && changes.empty()) {
    if (epoch == syncedEpoch_) return;
    // Only transforms moved: look at each live collider's transform and rebuild the moved.
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.live && e.transform->changeCount() != e.seenChangeCount) Refresh(i);
    }
    syncedEpoch_ = epoch;
    return;
  }
  // After colliders came or went every entry is refreshed. Otherwise only the colliders
  // that were switched on or off (on their own or with an object), whose shape changed or
  // whose transform moved, as a room of thousands of colliders is asked again after every
  // blink of an eye.
  bool all = entriesChanged_ || findable_.size() != entries_.size() || changes.all;
  auto named = [&](Collider* c) {
    if (c->entry_ >= entries_.size() || entries_[c->entry_].collider != c) return false;
    RefreshIfChanged(c->entry_);
    return true;
  };
  if (!all) {
    for (const Ref<SceneObject>& r : changes.objects)
      if (SceneObject* o = r.get())
        for (auto& comp : o->components())
          if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !named(c)) all = true;
    for (const Ref<Behaviour>& r : changes.behaviours)
      if (auto* c = dynamic_cast<Collider*>(r.get()); c && !named(c)) all = true;
    for (Collider* c : pending_)
      if (!named(c)) all = true;
    if (!all && epoch != syncedEpoch_)
      for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (e.live && e.transform->changeCount() != e.seenChangeCount) Refresh(i);
      }
  }
  if (all) {
    bool fresh = entriesChanged_ || findable_.size() != entries_.size();
    for (auto* v : {&minX_, &minY_, &maxX_, &maxY_}) v->resize(entries_.size());
    findable_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      e.collider->entry_ = i;
      if (fresh) {
        e.live = e.collider->enabled() && e.collider->sceneObject().activeInHierarchy();
        Refresh(i);
      } else {
        RefreshIfChanged(i);
      }
    }
  }
  changes.clear();
  pending_.clear();
  dirty_ = false;
  entriesChanged_ = false;
  syncedEpoch_ = epoch;
  syncedStructure_ = structure;
}

bool Physics::Candidate(size_t i, LayerMask mask) const {
  const Collider& c = *entries_[i].collider;
  return mask.Contains(c.sceneObject().layer) && c.IsQueryable();
}

// ---- queries ----

// Calls f(i) in index order for each entry whose flag test(i) is set, until f returns false.
// The flags of a block are computed first, without branches, so that the compiler can
// vectorize the test over the bounds arrays; branching on each comparison would also
// mispredict about half the time, since boxes lie at random against a query.
// Hits are few, so the flags are then read eight at a time and a run of misses is skipped.
template <class Test, class F>
void Physics::Scan(Test&& test, F&& f) const {
  const size_t n = findable_.size();
  alignas(16) uint8_t flags[64] = {};
  for (size_t base = 0; base < n; base += 64) {
    const size_t len = std::min<size_t>(64, n - base);
    for (size_t j = 0; j < len; ++j) flags[j] = test(base + j);
    for (size_t j = 0; j < len; j += 8) {
      uint64_t eight;
      std::memcpy(&eight, flags + j, sizeof eight);
      if (eight == 0) continue;
      for (size_t k = j; k < std::min(j + 8, len); ++k)
        if (flags[k] && !f(base + k)) return;
    }
  }
}

template <class F>
void Physics::ForBoxesMeeting(Aabb q, F&& f) const {
  const float *x0 = minX_.data(), *y0 = minY_.data(), *x1 = maxX_.data(), *y1 = maxY_.data();
  Scan(
      [&](size_t i) -> uint8_t {
        return (x1[i] >= q.minX) & (x0[i] <= q.maxX) & (y1[i] >= q.minY) & (y0[i] <= q.maxY);
      },
      f);
}

// Slab test of the ray o + t d, 0 <= t <= dist, against each box. An axis the ray does not
// move along is a range check, so no infinity or NaN enters the arithmetic.
template <class F>
void Physics::ForBoxesOnRay(Vec2 o, Vec2 d, float dist, F&& f) const {
  const float *x0 = minX_.data(), *y0 = minY_.data(), *x1 = maxX_.data(), *y1 = maxY_.data();
  const uint8_t* live = findable_.data();
  const float ix = d.x != 0 ? 1.0f / d.x : 0, iy = d.y != 0 ? 1.0f / d.y : 0;
  if (d.x != 0 && d.y != 0) {
    Scan(
        [&](size_t i) -> uint8_t {
          float ax = (x0[i] - o.x) * ix, bx = (x1[i] - o.x) * ix;
          float ay = (y0[i] - o.y) * iy, by = (y1[i] - o.y) * iy;
          float t0 = std::max(std::max(std::min(ax, bx), std::min(ay, by)), 0.0f);
          float t1 = std::min(std::min(std::max(ax, bx), std::max(ay, by)), dist);
          return live[i] & (t0 <= t1);
        },
        f);
  } else if (d.x != 0) {
    Scan(
        [&](size_t i) -> uint8_t {
          float ax = (x0[i] - o.x) * ix, bx = (x1[i] - o.x) * ix;
          float t0 = std::max(std::min(ax, bx), 0.0f), t1 = std::min(std::max(ax, bx), dist);
          return live[i] & (t0 <= t1) & (y0[i] <= o.y) & (y1[i] >= o.y);
        },
        f);
  } else {
    Scan(
        [&](size_t i) -> uint8_t {
          float ay = (y0[i] - o.y) * iy, by = (y1[i] - o.y) * iy;
          float t0 = std::max(std::min(ay, by), 0.0f), t1 = std::min(std::max(ay, by), dist);
          return live[i] & (t0 <= t1) & (x0[i] <= o.x) & (x1[i] >= o.x);
        },
        f);
  }
}

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  Sync();
  gathered_.clear();
  radius = std::max(radius, 0.0f);
  Aabb q{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
  ForBoxesMeeting(q, [&](size_t i) {
    Collider* c = entries_[i].collider;
    if (Candidate(i, mask) && OverlapsCircle(c->shape_, center, radius)) gathered_.push_back(c);
    return true;
  });
  return {gathered_.begin(), gathered_.end()};
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 p, LayerMask mask) {
  Sync();
  std::vector<Collider*> out;
  ForBoxesMeeting({p.x, p.y, p.x, p.y}, [&](size_t i) {
    Collider* c = entries_[i].collider;
    if (Candidate(i, mask) && ContainsPoint(c->shape_, p)) out.push_back(c);
    return true;
  });
  return out;
}

Collider* Physics::OverlapPoint(Vec2 p, LayerMask mask) {
  Sync();
  Collider* first = nullptr;
  ForBoxesMeeting({p.x, p.y, p.x, p.y}, [&](size_t i) {
    Collider* c = entries_[i].collider;
    if (Candidate(i, mask) && ContainsPoint(c->shape_, p)) first = c;
    return first == nullptr;
  });
  return first;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                            LayerMask mask) {
  Sync();
  std::vector<RaycastHit> out;
  Vec2 d = direction.Normalized();
  if (d == Vec2{} || !(distance >= 0)) return out;
  ForBoxesOnRay(origin, d, distance, [&](size_t i) {
    Collider* c = entries_[i].collider;
    ShapeRayHit h;
    if (Candidate(i, mask) && Raycast(c->shape_, origin, d, distance, h))
      out.push_back({c, h.point, h.distance, h.normal});
    return true;
  });
  // Gathered in creation order, so a stable sort keeps that order among equal distances.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

std::vector<Collider*> Physics::OverlapCollider(const Collider& collider, LayerMask mask) {
  OverlapCollider(collider, gathered_, mask);
  return {gathered_.begin(), gathered_.end()};
}

void Physics::OverlapCollider(const Collider& collider, std::vector<Collider*>& out,
                              LayerMask mask) {
  Sync();
  out.clear();
  const WorldShape& s = collider.worldShape();
  if (s.kind == WorldShape::Kind::Empty) return;
  ForBoxesMeeting({s.min.x, s.min.y, s.max.x, s.max.y}, [&](size_t i) {
    Collider* c = entries_[i].collider;
    if (c != &collider && Candidate(i, mask) && Overlaps(s, c->shape_)) out.push_back(c);
    return true;
  });
}

// ---- fixed steps and trigger contacts ----

void Physics::FixedSteps() {
  float fixed = world_.time().fixedDeltaTime;
  if (!(fixed > 0)) return;
  accumulator_ += world_.time().deltaTime;
  // A hair of slack so that frames adding up to a whole number of steps (3 x 1/60 s against
  // 0.02 s steps) are not cut short by float rounding.
  double due = fixed - 1e-7;
  int steps = 0;
  while (accumulator_ >= due) {
    if (steps == kMaxStepsPerFrame) {
      accumulator_ = std::fmod(accumulator_, static_cast<double>(fixed));
      break;
    }
    accumulator_ -= fixed;
    ++steps;
    ++stepCount_;
    TriggerStayStep();
  }
}

void Physics::SyncListeners() {
  CloseHoles();
  // Listeners are kept on inactive objects too (a step asks each whether it is active), so
  // only new components and switched behaviours change them.
  uint64_t version = world_.enabledVersion();
  if (!listenersDirty_ && version == listenersVersion_) return;
  listeners_.clear();
  listenerPool_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto first = static_cast<uint32_t>(listenerPool_.size());
    // A disabled behaviour is left out: enabling it changes the enabled version.
    for (auto& comp : entries_[i].collider->sceneObject().components())
      if (comp->Type().listensToTriggerStay)
        if (auto* b = static_cast<Behaviour*>(comp.get()); b->enabled()) listenerPool_.push_back(b);
    auto count = static_cast<uint32_t>(listenerPool_.size()) - first;
    if (count > 0) listeners_.push_back({i, first, count});
  }
  listenersVersion_ = version;
  listenersDirty_ = false;
}

void Physics::TriggerStayStep() {
  SyncListeners();
  if (listeners_.empty()) return;
  Sync();
  // Contacts are gathered first and then reported, so that what a callback changes (moving,
  // disabling, destroying) cannot disturb the list being walked.
  contacts_.clear();
  for (const Listening& l : listeners_) {
    size_t i = l.entry;
    Collider* t = entries_[i].collider;
    if (!t->isTrigger || !findable_[i] || !t->IsQueryable()) continue;
    ForBoxesMeeting({minX_[i], minY_[i], maxX_[i], maxY_[i]}, [&](size_t j) {
      Collider* o = entries_[j].collider;
      // Colliders of the trigger's own object are part of it, not visitors.
      if (j != i && &o->sceneObject() != &t->sceneObject() && o->IsQueryable() &&
          Overlaps(t->shape_, o->shape_))
        contacts_.push_back({t, o, l.first, l.count});
      return true;
    });
  }
  uint64_t version = world_.structureVersion();
  for (const Contact& c : contacts_) {
    if (!c.trigger || !c.other || !c.trigger->IsQueryable() || !c.other->IsQueryable()) continue;
    // A snapshot per contact, as a callback may add, switch or destroy behaviours. While
    // the scene is unchanged since the cache was made its pointers hold; after a change
    // the object is asked afresh.
    receivers_.clear();
    if (world_.structureVersion() == version) {
      for (uint32_t k = c.first; k < c.first + c.count; ++k)
        receivers_.emplace_back(listenerPool_[k]);
    } else {
      for (auto& comp : c.trigger->sceneObject().components())
        if (comp->Type().listensToTriggerStay)
          receivers_.emplace_back(static_cast<Behaviour*>(comp.get()));
    }
    for (auto& r : receivers_) {
      if (!c.other || !c.other->IsQueryable()) break;
      if (r && r->isActiveAndEnabled() && !r->IsDestroying()) r->SendTriggerStay(*c.other);
    }
  }
  receivers_.clear();
  contacts_.clear();
}

}  // namespace pt
