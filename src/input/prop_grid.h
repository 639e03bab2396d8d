// PropGrid: the colliders of the props (objects that carry an Interactable) binned in a grid
// of half a world unit, so that the world re-sort finds the props touching a member by
// looking at the cells around it, not at every collider of the room. It follows the scene by
// itself: built again when objects or components are made or freed (not when they only
// change parents, as a carried prop does), and a collider whose transform or shape changed
// is binned again at the next Sync. A prop-sized collider sits in one cell only, that of its
// lower left corner (a query reaches back by the largest such size), so that a query meets it
// once and needs no mark against meeting it again; larger ones are written into every cell
// they cover. Cells are one flat array over the area the props take up. A walk hands each
// collider out at most once, so a walk over a group of k props costs about k times the props
// around one, however large the room.
//   PropGrid& grid = world.Get<PropGrid>();  grid.Sync();
//   uint32_t walk = grid.BeginWalk();
//   grid.ForEachNew(min, max, walk, [&](Collider& c, uint32_t object) { return touches(c); });
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace pt {

class Collider;
class Interactable;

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
  /// Object `number`'s first Interactable, and the collider the re-sort takes for its box
  /// (its first box collider, else its first collider); valid until the next Sync.
  Interactable* Prop(uint32_t number) const { return objects_[number].prop; }
  Collider* Shape(uint32_t number) const { return objects_[number].shape; }
  /// Marks object `number` with flag `flag` (0 or 1) in `walk`; false when it already was.
  bool Mark(uint32_t number, int flag, uint32_t walk) {
    uint32_t& m = objects_[number].marks[flag];
    if (m == walk) return false;
    m = walk;
    return true;
  }

  size_t size() const { return entries_.size(); }
  /// How many objects are numbered (numbers run from 0 to objectCount() - 1).
  size_t objectCount() const { return objects_.size(); }
  /// Cells per world unit along each axis: a cell is about half a small prop.
  static constexpr float kCellsPerUnit = 2;
  /// A collider at most this wide and tall (world units) sits in the cell of its corner.
  static constexpr float kSmall = 1.0f;

 private:
  enum class Kind : uint8_t { None, Small, Large, Wide };
  struct Entry {
    Collider* collider;
    const Transform* transform;
    uint32_t object;  // in objects_
    uint32_t seenChange = 0;
    uint32_t seenShape = 0;
    Vec2 min{}, max{};
    Kind kind = Kind::None;
    int cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;  // the cells it is written into
    uint32_t taken = 0;                        // the walk that took it
    uint32_t visit = 0;                        // the query that last looked at it (Large)
  };
  struct Object {
    uint32_t marks[2] = {0, 0};
    Interactable* prop = nullptr;
    Collider* shape = nullptr;
  };
  // A small collider as its cell keeps it: the bounds at hand, so that a scan of the cell
  // reads one short run of memory.
  struct Item {
    Vec2 min, max;
    uint32_t id;
  };
  // One cell's colliders: `small` those whose corner lies in it, `large` those that cover
  // it. During a walk the ones taken are moved past the live counts, so that the members
  // after the first that took them do not look at them again (a small one is taken only
  // from its one cell, so it is moved out there and then).
  struct Cell {
    std::vector<Item> small;
    std::vector<uint32_t> large;
    uint32_t walk = 0;
    uint32_t liveSmall = 0, liveLarge = 0;
    // How far right and up its small ones reach: a query that starts beyond passes it by.
    float reachX = -INFINITY, reachY = -INFINITY;
  };
  void Build();
  void Bin(uint32_t index);
  void Unbin(uint32_t index);
  /// Lays the cells out again over [x0, x1] x [y0, y1] (cell coordinates) and the cells
  /// in use; false when that would be too many cells.
  bool Cover(int x0, int y0, int x1, int y1);
  /// The place of cell (x, y), which must lie in the cells' area, in cells_ and used_.
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y - oy_) * static_cast<size_t>(w_) + static_cast<size_t>(x - ox_);
  }
  Cell* CellAt(int x, int y) { return &cells_[Index(x, y)]; }
  /// Notes whether cell (x, y) holds anything, after a change of its lists.
  void NoteUse(int x, int y) {
    const Cell& c = cells_[Index(x, y)];
    used_[Index(x, y)] = !c.small.empty() || !c.large.empty();
  }
  static int CellOf(float v) { return static_cast<int>(std::floor(v * kCellsPerUnit)); }
  /// The live part of `c` for `walk`, with the ones taken moved out.
  static void Refresh(Cell& c, uint32_t walk) {
    if (c.walk == walk) return;
    c.walk = walk;
    c.liveSmall = static_cast<uint32_t>(c.small.size());
    c.liveLarge = static_cast<uint32_t>(c.large.size());
  }

  World& world_;
  std::vector<Entry> entries_;
  std::vector<Cell> cells_;
  // Per cell, whether it holds anything: most cells a query passes over are empty, and this
  // tells so from a few bytes.
  std::vector<uint8_t> used_;
  int ox_ = 0, oy_ = 0, w_ = 0, h_ = 0;  // the cells' area, in cell coordinates
  std::vector<Object> objects_;
  std::unordered_map<const SceneObject*, uint32_t> numbers_;
  std::vector<uint32_t> wide_;  // looked at by every query
  // How far the small colliders reach from their corners (never less than any of them).
  float smallW_ = 0, smallH_ = 0;
  uint64_t builtMembers_ = 0;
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
  auto meets = [&](Vec2 a, Vec2 b) {
    return !(b.x < min.x || a.x > max.x || b.y < min.y || a.y > max.y);
  };
  auto offer = [&](uint32_t i) {
    Entry& e = entries_[i];
    if (meets(e.min, e.max) && take(*e.collider, e.object)) e.taken = walk;
  };
  for (uint32_t i : wide_)
    if (entries_[i].taken != walk) offer(i);
  const int x0 = std::max(CellOf(min.x - smallW_), ox_), x1 = std::min(CellOf(max.x), ox_ + w_ - 1);
  const int y0 = std::max(CellOf(min.y - smallH_), oy_), y1 = std::min(CellOf(max.y), oy_ + h_ - 1);
  const int lx0 = CellOf(min.x), ly0 = CellOf(min.y);
  uint32_t visit = 0;
  for (int y = y0; y <= y1; ++y) {
    const size_t at = Index(x0, y);
    Cell* row = &cells_[at];
    const uint8_t* used = &used_[at];
    for (int x = x0; x <= x1; ++x) {
      if (!used[x - x0]) continue;
      Cell& c = row[x - x0];
      Refresh(c, walk);
      if (c.reachX >= min.x && c.reachY >= min.y) {
        Item* items = c.small.data();
        for (uint32_t j = 0; j < c.liveSmall;) {
          const Item& it = items[j];
          if (meets(it.min, it.max)) {
            Entry& e = entries_[it.id];
            if (take(*e.collider, e.object)) {
              e.taken = walk;
              std::swap(items[j], items[--c.liveSmall]);
              continue;
            }
          }
          ++j;
        }
      }
      if (c.liveLarge == 0 || x < lx0 || y < ly0) continue;
      if (visit == 0) visit = NextVisit();
      for (uint32_t j = 0; j < c.liveLarge;) {
        uint32_t i = c.large[j];
        Entry& e = entries_[i];
        if (e.taken == walk) {
          std::swap(c.large[j], c.large[--c.liveLarge]);
          continue;
        }
        ++j;
        if (e.visit == visit) continue;
        e.visit = visit;
        offer(i);
      }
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
  const int cx = CellOf(p.x);
  const int x0 = std::max(CellOf(p.x - smallW_), ox_), x1 = std::min(cx, ox_ + w_ - 1);
  const int top = std::min(topCell_, oy_ + h_ - 1);
  for (int y = std::max(CellOf(p.y - smallH_), oy_); y <= top; ++y)
    for (int x = x0; x <= x1; ++x) {
      Cell& c = *CellAt(x, y);
      if (c.reachX >= p.x && c.reachY >= p.y)
        for (const Item& it : c.small) offer(it.id);
      // A large one is in every cell it covers, so in p's column if it reaches above p.
      if (x == cx)
        for (uint32_t i : c.large) offer(i);
    }
}

}  // namespace pt
