#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/scene_object.h"

namespace pt {
namespace {

// Bounds are widened by this much so that the exact tests, which count a shape's outline
// with a small tolerance, are never cut off by the bounds check.
constexpr float kBoxPad = 1e-4f;

}  // namespace

Physics::Physics(World& world) : world_(world) {
  world_.AddPhaseHook(Phase::Physics, [this] { FixedSteps(); });
}

// ---- registry ----

void Physics::Register(Collider& c) {
  c.creationIndex_ = nextIndex_++;
  colliders_.push_back(&c);
  dirty_ = true;
}

void Physics::Unregister(Collider& c) {
  auto it = std::find(colliders_.begin(), colliders_.end(), &c);
  if (it != colliders_.end()) colliders_.erase(it);
  dirty_ = true;
}

void Physics::Sync() {
  uint64_t epoch = Transform::changeEpoch(), structure = world_.structureVersion();
  if (!dirty_ && epoch == syncedEpoch_ && structure == syncedStructure_) return;
  constexpr float inf = std::numeric_limits<float>::infinity();
  boxes_.resize(colliders_.size());
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    Aabb& b = boxes_[i];
    b = {inf, inf, -inf, -inf};
    if (!c.enabled() || !c.sceneObject().activeInHierarchy()) continue;
    const WorldShape& s = c.worldShape();
    if (s.kind == WorldShape::Kind::Empty) continue;
    b = {s.min.x - kBoxPad, s.min.y - kBoxPad, s.max.x + kBoxPad, s.max.y + kBoxPad};
  }
  dirty_ = false;
  syncedEpoch_ = epoch;
  syncedStructure_ = structure;
}

bool Physics::Candidate(size_t i, LayerMask mask) const {
  const Collider& c = *colliders_[i];
  return mask.Contains(c.sceneObject().layer) && c.IsQueryable();
}

// ---- queries ----

std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  Sync();
  std::vector<Collider*> out;
  radius = std::max(radius, 0.0f);
  float x0 = center.x - radius, x1 = center.x + radius;
  float y0 = center.y - radius, y1 = center.y + radius;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Aabb& b = boxes_[i];
    if (b.maxX < x0 || b.minX > x1 || b.maxY < y0 || b.minY > y1) continue;
    if (!Candidate(i, mask)) continue;
    if (OverlapsCircle(colliders_[i]->shape_, center, radius)) out.push_back(colliders_[i]);
  }
  return out;
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 p, LayerMask mask) {
  Sync();
  std::vector<Collider*> out;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Aabb& b = boxes_[i];
    if (b.maxX < p.x || b.minX > p.x || b.maxY < p.y || b.minY > p.y) continue;
    if (!Candidate(i, mask)) continue;
    if (ContainsPoint(colliders_[i]->shape_, p)) out.push_back(colliders_[i]);
  }
  return out;
}

Collider* Physics::OverlapPoint(Vec2 p, LayerMask mask) {
  Sync();
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Aabb& b = boxes_[i];
    if (b.maxX < p.x || b.minX > p.x || b.maxY < p.y || b.minY > p.y) continue;
    if (Candidate(i, mask) && ContainsPoint(colliders_[i]->shape_, p)) return colliders_[i];
  }
  return nullptr;
}

std::vector<RaycastHit> Physics::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                            LayerMask mask) {
  Sync();
  std::vector<RaycastHit> out;
  Vec2 d = direction.Normalized();
  if (d == Vec2{} || !(distance >= 0)) return out;
  // Slab test against each box; an axis the ray does not move along is a plain range check.
  bool movesX = d.x != 0, movesY = d.y != 0;
  float invX = movesX ? 1.0f / d.x : 0, invY = movesY ? 1.0f / d.y : 0;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Aabb& b = boxes_[i];
    float t0 = 0, t1 = distance;
    if (movesX) {
      float a = (b.minX - origin.x) * invX, c = (b.maxX - origin.x) * invX;
      t0 = std::max(t0, std::min(a, c));
      t1 = std::min(t1, std::max(a, c));
    } else if (origin.x < b.minX || origin.x > b.maxX) {
      continue;
    }
    if (movesY) {
      float a = (b.minY - origin.y) * invY, c = (b.maxY - origin.y) * invY;
      t0 = std::max(t0, std::min(a, c));
      t1 = std::min(t1, std::max(a, c));
    } else if (origin.y < b.minY || origin.y > b.maxY) {
      continue;
    }
    if (t0 > t1 || !Candidate(i, mask)) continue;
    ShapeRayHit h;
    if (Raycast(colliders_[i]->shape_, origin, d, distance, h))
      out.push_back({colliders_[i], h.point, h.distance, h.normal});
  }
  // Gathered in creation order, so a stable sort keeps that order among equal distances.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return out;
}

std::vector<Collider*> Physics::OverlapCollider(const Collider& collider, LayerMask mask) {
  Sync();
  std::vector<Collider*> out;
  const WorldShape& s = collider.worldShape();
  if (s.kind == WorldShape::Kind::Empty) return out;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const Aabb& b = boxes_[i];
    if (b.maxX < s.min.x || b.minX > s.max.x || b.maxY < s.min.y || b.minY > s.max.y) continue;
    if (colliders_[i] == &collider || !Candidate(i, mask)) continue;
    if (Overlaps(s, colliders_[i]->shape_)) out.push_back(colliders_[i]);
  }
  return out;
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

void Physics::TriggerStayStep() {
  Sync();
  // Contacts are gathered first and then reported, so that what a callback changes (moving,
  // disabling, destroying) cannot disturb the list being walked.
  struct Contact {
    Ref<Collider> trigger, other;
  };
  std::vector<Contact> contacts;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    Collider* t = colliders_[i];
    const Aabb& a = boxes_[i];
    if (!t->isTrigger || a.minX > a.maxX || !t->IsQueryable()) continue;
    for (size_t j = 0; j < boxes_.size(); ++j) {
      const Aabb& b = boxes_[j];
      if (j == i || b.maxX < a.minX || b.minX > a.maxX || b.maxY < a.minY || b.minY > a.maxY)
        continue;
      Collider* o = colliders_[j];
      // Colliders of the trigger's own object are part of it, not visitors.
      if (&o->sceneObject() == &t->sceneObject() || !o->IsQueryable()) continue;
      if (Overlaps(t->shape_, o->shape_)) contacts.push_back({t, o});
    }
  }
  std::vector<Ref<Behaviour>> receivers;
  for (const Contact& c : contacts) {
    if (!c.trigger || !c.other || !c.trigger->IsQueryable() || !c.other->IsQueryable()) continue;
    receivers.clear();
    for (auto& comp : c.trigger->sceneObject().components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.emplace_back(b);
    for (auto& r : receivers) {
      if (!c.other || !c.other->IsQueryable()) break;
      if (r && r->isActiveAndEnabled() && !r->IsDestroying()) r->SendTriggerStay(*c.other);
    }
  }
}

}  // namespace pt
