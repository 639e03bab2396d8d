#include "input/prop_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "input/interactable.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace pt {
namespace {

// Bounds are widened by this much so that shapes that only touch are never cut off by the
// bounds check; the exact test decides.
constexpr float kPad = 1e-4f;
// A collider over more cells than this (a wall-sized prop) is looked at by every query
// instead of being written into all its cells.
constexpr long kMaxCells = 1024;
// Coordinates beyond this are not binned but looked at by every query.
constexpr float kMaxCoord = 1e6f;

}  // namespace

void PropGrid::Build() {
  entries_.clear();
  cells_.clear();
  wide_.clear();
  objects_.clear();
  numbers_.clear();
  topCell_ = std::numeric_limits<int>::min();
  for (Component* c : world_.FindComponents(Interactable::StaticType(), /*includeInactive=*/true)) {
    SceneObject& o = c->sceneObject();
    auto colliders = o.GetComponents<Collider>();
    if (colliders.empty() || numbers_.count(&o)) continue;
    auto number = static_cast<uint32_t>(objects_.size());
    numbers_.emplace(&o, number);
    objects_.emplace_back();
    for (Collider* col : colliders)
      entries_.push_back({col, &col->transform(), number, 0, 0, {}, {}, 0, 0, -1, -1, false, 0, 0});
  }
  for (uint32_t i = 0; i < entries_.size(); ++i) Bin(i);
  builtTree_ = world_.treeVersion();
}

void PropGrid::Bin(uint32_t i) {
  Entry& e = entries_[i];
  const WorldShape& s = e.collider->worldShape();
  e.seenChange = e.transform->changeCount();
  e.seenShape = e.collider->shapeChangeCount();
  e.min = {s.min.x - kPad, s.min.y - kPad};
  e.max = {s.max.x + kPad, s.max.y + kPad};
  bool finite = std::fabs(e.min.x) < kMaxCoord && std::fabs(e.min.y) < kMaxCoord &&
                std::fabs(e.max.x) < kMaxCoord && std::fabs(e.max.y) < kMaxCoord;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  if (finite) {
    x0 = static_cast<int>(std::floor(e.min.x * kCellsPerUnit));
    y0 = static_cast<int>(std::floor(e.min.y * kCellsPerUnit));
    x1 = static_cast<int>(std::floor(e.max.x * kCellsPerUnit));
    y1 = static_cast<int>(std::floor(e.max.y * kCellsPerUnit));
  }
  bool wide = !finite || static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCells;
  if (wide) x1 = x0 - 1, y1 = y0 - 1;
  if (wide == e.wide && x0 == e.cx0 && y0 == e.cy0 && x1 == e.cx1 && y1 == e.cy1) return;
  Unbin(i);
  e.wide = wide;
  e.cx0 = x0, e.cy0 = y0, e.cx1 = x1, e.cy1 = y1;
  if (wide) wide_.push_back(i);
  if (!wide && y1 > topCell_) topCell_ = y1;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      Cell& c = cells_[Key(x, y)];
      c.ids.push_back(i);
      c.walk = 0;  // its live part is counted afresh
    }
}

void PropGrid::Unbin(uint32_t i) {
  Entry& e = entries_[i];
  if (e.wide) std::erase(wide_, i);
  for (int x = e.cx0; x <= e.cx1; ++x)
    for (int y = e.cy0; y <= e.cy1; ++y) {
      auto it = cells_.find(Key(x, y));
      if (it == cells_.end()) continue;
      std::erase(it->second.ids, i);
      it->second.walk = 0;
      if (it->second.ids.empty()) cells_.erase(it);
    }
  e.wide = false;
  e.cx0 = e.cy0 = 0;
  e.cx1 = e.cy1 = -1;
}

void PropGrid::Sync() {
  if (builtTree_ != world_.treeVersion()) {
    Build();
  } else if (syncedEpoch_ != Transform::changeEpoch() ||
             syncedShapeEpoch_ != Collider::shapeEpoch()) {
    for (uint32_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.transform->changeCount() != e.seenChange ||
          e.collider->shapeChangeCount() != e.seenShape)
        Bin(i);
    }
  }
  syncedEpoch_ = Transform::changeEpoch();
  syncedShapeEpoch_ = Collider::shapeEpoch();
}

uint32_t PropGrid::BeginWalk() {
  if (++walk_ == 0) {
    // After four billion walks the marks start over.
    for (Entry& e : entries_) e.taken = 0;
    for (Object& o : objects_) o.marks[0] = o.marks[1] = 0;
    for (auto& [key, c] : cells_) c.walk = 0;
    walk_ = 1;
  }
  return walk_;
}

int PropGrid::ObjectNumber(const SceneObject& o) const {
  auto it = numbers_.find(&o);
  return it == numbers_.end() ? -1 : static_cast<int>(it->second);
}

}  // namespace pt
