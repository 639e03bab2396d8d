// PropGrid: the colliders of the props (objects that carry an Interactable) binned in a grid
// of a quarter of a world unit, so that the world re-sort finds the props touching a member by
// looking at its own cells, not at every collider of the room. It follows the scene by itself:
// built again when the tree changes, and a collider whose transform or shape changed is binned
// again at the next Sync. A walk hands each collider out at most once, so a walk over a
// group of k props costs about k times the props around one, however large the room.
//   PropGrid& grid = world.Get<PropGrid>();  grid.Sync();
//   uint32_t walk = grid.BeginWalk();
//   grid.ForEachNew(min, max, walk, [&](Collider& c) { return touches(c); });
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace pt {

class Collider;

class PropGrid : public Service {
 public:
  explicit PropGrid(World& world) : world_(world) {}

  /// Brings the bins up to date with the scene.
  void Sync();
  /// Starts a walk: every collider can be handed out once more.
  uint32_t BeginWalk();
  /// Calls take(collider, object) for each prop collider not yet taken in `walk` whose
  /// bounds meet the box [min, max] (`object` numbers its scene object, see Mark); a
  /// collider is taken (and not offered again in the walk) when take returns true. Order: as
  /// the cells give them; callers sort what they take.
  template <class Take>
  void ForEachNew(Vec2 min, Vec2 max, uint32_t walk, Take&& take);

  /// Calls f(collider, object) once for each prop collider whose bounds reach straight
  /// above `p` (x within them, top at or above p.y): the candidates of an upward ray.
  template <class F>
  void ForEachAbove(Vec2 p, F&& f);

  /// The number of a prop's scene object (as ForEachNew gives it), or -1 for an object
  /// that carries no Interactable or no collider.
  int ObjectNumber(const SceneObject& o) const;
  /// Marks object `number` with flag `flag` (0 or 1) in `walk`; false when it already was.
  bool Mark(uint32_t number, int flag, uint32_t walk) {
    uint32_t& m = objects_[number].marks[flag];
    if (m == walk) return false;
    m = walk;
    return true;
  }

  size_t size() const { return entries_.size(); }
  /// Cells per world unit along each axis: a cell is about the size of a small prop.
  static constexpr float kCellsPerUnit = 4;

 private:
  struct Entry {
    Collider* collider;
    const Transform* transform;
    uint32_t object;  // in objects_
    uint32_t seenChange = 0;
    uint32_t seenShape = 0;
    Vec2 min{}, max{};
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // cells; an empty range when not binned
    bool wide = false;                         // too large for cells: in wide_
    uint32_t taken = 0;                        // the walk that took it
    uint32_t visit = 0;                        // the query that last looked at it
  };
  struct Object {
    uint32_t marks[2] = {0, 0};
  };
  // One cell's colliders. During a walk the ones taken are moved past `live`, so that the
  // members after the first that took them do not look at them again.
  struct Cell {
    std::vector<uint32_t> ids;
    uint32_t walk = 0;
    uint32_t live = 0;
  };
  void Build();
  void Bin(uint32_t index);
  void Unbin(uint32_t index);
  static uint64_t Key(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
  }

  World& world_;
  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, Cell> cells_;
  std::vector<Object> objects_;
  std::unordered_map<const SceneObject*, uint32_t> numbers_;
  std::vector<uint32_t> wide_;
  uint64_t builtTree_ = 0;
  uint64_t syncedEpoch_ = 0, syncedShapeEpoch_ = 0;
  uint32_t walk_ = 0, visit_ = 0;
  /// A fresh stamp for one query's "already offered" marks.
  uint32_t NextVisit();
  int topCell_ = 0;  // no binned collider reaches above this row of cells
};

inline uint32_t PropGrid::NextVisit() {
  // A wrapped stamp would match entries stamped long ago: start them all over.
  if (++visit_ == 0) {
    for (Entry& e : entries_) e.visit = 0;
    visit_ = 1;
  }
  return visit_;
}

template <class Take>
void PropGrid::ForEachNew(Vec2 min, Vec2 max, uint32_t walk, Take&& take) {
  const uint32_t visit = NextVisit();
  auto offer = [&](uint32_t i) {
    Entry& e = entries_[i];
    if (e.visit == visit) return;
    e.visit = visit;
    if (e.max.x < min.x || e.min.x > max.x || e.max.y < min.y || e.min.y > max.y) return;
    if (take(*e.collider, e.object)) e.taken = walk;
  };
  for (uint32_t i : wide_)
    if (entries_[i].taken != walk) offer(i);
  auto cell = [](float v) { return static_cast<int>(std::floor(v * kCellsPerUnit)); };
  int x0 = cell(min.x), x1 = cell(max.x), y0 = cell(min.y), y1 = cell(max.y);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      auto it = cells_.find(Key(x, y));
      if (it == cells_.end()) continue;
      Cell& c = it->second;
      if (c.walk != walk) {
        c.walk = walk;
        c.live = static_cast<uint32_t>(c.ids.size());
      }
      for (uint32_t j = 0; j < c.live;) {
        uint32_t i = c.ids[j];
        if (entries_[i].taken == walk) {
          std::swap(c.ids[j], c.ids[--c.live]);
          continue;
        }
        offer(i);
        ++j;
      }
    }
}

template <class F>
void PropGrid::ForEachAbove(Vec2 p, F&& f) {
  const uint32_t visit = NextVisit();
  auto offer = [&](uint32_t i) {
    Entry& e = entries_[i];
    if (e.visit == visit) return;
    e.visit = visit;
    if (e.min.x <= p.x && e.max.x >= p.x && e.max.y >= p.y) f(*e.collider, e.object);
  };
  for (uint32_t i : wide_) offer(i);
  int x = static_cast<int>(std::floor(p.x * kCellsPerUnit));
  for (int y = static_cast<int>(std::floor(p.y * kCellsPerUnit)); y <= topCell_; ++y) {
    auto it = cells_.find(Key(x, y));
    if (it == cells_.end()) continue;
    for (uint32_t i : it->second.ids) offer(i);
  }
}

}  // namespace pt
