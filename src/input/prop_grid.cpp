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
// A query reaches back from its box by the largest small size plus this, so that rounding
// in the subtraction never leaves out a corner cell.
constexpr float kReachSlack = 1.0f / 64;
// A large collider over more cells than this (a wall-sized prop) is looked at by every query
// instead of being written into all its cells.
constexpr long kMaxCells = 1024;
// Coordinates beyond this are not binned but looked at by every query.
constexpr float kMaxCoord = 1e6f;
// The cells' area never grows past this many cells (a few megabytes); colliders beyond it
// are looked at by every query.
constexpr long kMaxArea = 1 << 17;
// The area first laid out takes the props within this many world units of their middle.
constexpr float kStartReach = 64;
// Cells added around the area when it grows, at least, so that a prop carried a little
// further does not lay the cells out again each time.
constexpr int kGrowMargin = 16;

}  // namespace

void PropGrid::Build() {
  entries_.clear();
  cells_.clear();
  used_.clear();
  ox_ = oy_ = w_ = h_ = 0;
  wide_.clear();
  objects_.clear();
  numbers_.clear();
  smallW_ = smallH_ = 0;
  topCell_ = std::numeric_limits<int>::min();
  for (Component* c : world_.FindComponents(Interactable::StaticType(), /*includeInactive=*/true)) {
    SceneObject& o = c->sceneObject();
    auto colliders = o.GetComponents<Collider>();
    if (colliders.empty() || numbers_.count(&o)) continue;
    auto number = static_cast<uint32_t>(objects_.size());
    numbers_.emplace(&o, number);
    Object obj;
    obj.prop = o.GetComponent<Interactable>();
    obj.shape = o.GetComponent<BoxCollider2D>();
    if (!obj.shape) obj.shape = colliders.front();
    objects_.push_back(obj);
    for (Collider* col : colliders) {
      Entry e{col, &col->transform(), number};
      entries_.push_back(e);
    }
  }
  // The area of the props as they stand, so that binning them lays the cells out once:
  // around the middle of the props (a prop far out must not make the area too large for
  // the others; it grows the area itself if it can).
  std::vector<float> xs, ys;
  for (Entry& e : entries_) {
    const WorldShape& s = e.collider->worldShape();
    if (std::fabs(s.min.x) < kMaxCoord && std::fabs(s.min.y) < kMaxCoord)
      xs.push_back(s.min.x), ys.push_back(s.min.y);
  }
  if (!xs.empty()) {
    std::nth_element(xs.begin(), xs.begin() + static_cast<long>(xs.size() / 2), xs.end());
    std::nth_element(ys.begin(), ys.begin() + static_cast<long>(ys.size() / 2), ys.end());
    Vec2 mid{xs[xs.size() / 2], ys[ys.size() / 2]};
    bool any = false;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    for (Entry& e : entries_) {
      const WorldShape& s = e.collider->worldShape();
      if (!(std::fabs(s.min.x - mid.x) < kStartReach && std::fabs(s.min.y - mid.y) < kStartReach &&
            std::fabs(s.max.x - mid.x) < kStartReach && std::fabs(s.max.y - mid.y) < kStartReach))
        continue;
      int a = CellOf(s.min.x - kPad), b = CellOf(s.min.y - kPad);
      int c = CellOf(s.max.x + kPad), d = CellOf(s.max.y + kPad);
      if (!any) x0 = a, y0 = b, x1 = c, y1 = d;
      x0 = std::min(x0, a), y0 = std::min(y0, b), x1 = std::max(x1, c), y1 = std::max(y1, d);
      any = true;
    }
    if (any) Cover(x0, y0, x1, y1);
  }
  for (uint32_t i = 0; i < entries_.size(); ++i) Bin(i);
  builtMembers_ = world_.membersVersion();
}

bool PropGrid::Cover(int x0, int y0, int x1, int y1) {
  if (w_ > 0 && x0 >= ox_ && y0 >= oy_ && x1 < ox_ + w_ && y1 < oy_ + h_) return true;
  // A side that has to move goes out by half the area's size or more, so that a prop
  // carried away step by step lays the cells out a few times only; if that is too large,
  // by the margin alone.
  long nx0 = x0, ny0 = y0, nx1 = x1, ny1 = y1;
  long gx = kGrowMargin, gy = kGrowMargin;
  if (w_ > 0) {
    nx0 = std::min<long>(x0, ox_), ny0 = std::min<long>(y0, oy_);
    nx1 = std::max<long>(x1, ox_ + w_ - 1), ny1 = std::max<long>(y1, oy_ + h_ - 1);
    gx = std::max<long>(gx, w_ / 2), gy = std::max<long>(gy, h_ / 2);
  }
  auto area = [&](long g, long h) { return (nx1 - nx0 + 1 + 2 * g) * (ny1 - ny0 + 1 + 2 * h); };
  if (area(gx, gy) > kMaxArea) gx = gy = kGrowMargin;
  if (area(gx, gy) > kMaxArea) return false;
  // Only the sides that move (or all, the first time) get the margin.
  bool first = w_ == 0;
  if (first || nx0 < ox_) nx0 -= gx;
  if (first || ny0 < oy_) ny0 -= gy;
  if (first || nx1 > ox_ + w_ - 1) nx1 += gx;
  if (first || ny1 > oy_ + h_ - 1) ny1 += gy;
  x0 = static_cast<int>(nx0), y0 = static_cast<int>(ny0);
  x1 = static_cast<int>(nx1), y1 = static_cast<int>(ny1);
  long w = nx1 - nx0 + 1, h = ny1 - ny0 + 1;
  std::vector<Cell> cells(static_cast<size_t>(w * h));
  std::vector<uint8_t> used(cells.size());
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      size_t from = static_cast<size_t>(j) * static_cast<size_t>(w_) + static_cast<size_t>(i);
      size_t to = static_cast<size_t>(oy_ + j - y0) * static_cast<size_t>(w) +
                  static_cast<size_t>(ox_ + i - x0);
      cells[to] = std::move(cells_[from]);
      used[to] = used_[from];
    }
  cells_ = std::move(cells);
  used_ = std::move(used);
  ox_ = x0, oy_ = y0, w_ = static_cast<int>(w), h_ = static_cast<int>(h);
  return true;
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
  Kind kind = Kind::Wide;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  if (finite) {
    x0 = CellOf(e.min.x), y0 = CellOf(e.min.y);
    x1 = CellOf(e.max.x), y1 = CellOf(e.max.y);
    float w = e.max.x - e.min.x, h = e.max.y - e.min.y;
    if (w <= kSmall && h <= kSmall) {
      kind = Kind::Small;
      x1 = x0, y1 = y0;
    } else if (static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCells) {
      kind = Kind::Large;
    }
    if (kind != Kind::Wide && !Cover(x0, y0, x1, y1)) kind = Kind::Wide;
  }
  if (kind == Kind::Wide) x0 = y0 = 0, x1 = y1 = -1;
  if (kind == Kind::Small) {
    // The reach only grows: a query may look a little further than it needs.
    smallW_ = std::max(smallW_, e.max.x - e.min.x + kReachSlack);
    smallH_ = std::max(smallH_, e.max.y - e.min.y + kReachSlack);
  }
  if (kind == e.kind && x0 == e.cx0 && y0 == e.cy0 && x1 == e.cx1 && y1 == e.cy1) {
    if (kind == Kind::Small) {
      // The same cell: its bounds there are set anew, and its reach may only have to grow
      // (a smaller one is left as it was).
      Cell& c = *CellAt(x0, y0);
      for (Item& it : c.small)
        if (it.id == i) it.min = e.min, it.max = e.max;
      c.reachX = std::max(c.reachX, e.max.x);
      c.reachY = std::max(c.reachY, e.max.y);
    }
    return;
  }
  Unbin(i);
  e.kind = kind;
  e.cx0 = x0, e.cy0 = y0, e.cx1 = x1, e.cy1 = y1;
  if (kind == Kind::Wide) {
    wide_.push_back(i);
    return;
  }
  topCell_ = std::max(topCell_, y1);
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) {
      Cell& c = *CellAt(x, y);
      if (kind == Kind::Large) c.large.push_back(i);
      if (kind == Kind::Small) {
        c.small.push_back({e.min, e.max, i});
        c.reachX = std::max(c.reachX, e.max.x);
        c.reachY = std::max(c.reachY, e.max.y);
      }
      c.walk = 0;  // its live part is counted afresh
      NoteUse(x, y);
    }
}

void PropGrid::Unbin(uint32_t i) {
  Entry& e = entries_[i];
  if (e.kind == Kind::Wide) std::erase(wide_, i);
  if (e.kind == Kind::Small || e.kind == Kind::Large)
    for (int x = e.cx0; x <= e.cx1; ++x)
      for (int y = e.cy0; y <= e.cy1; ++y) {
        Cell& c = *CellAt(x, y);
        c.walk = 0;
        if (e.kind == Kind::Large) {
          std::erase(c.large, i);
          NoteUse(x, y);
          continue;
        }
        std::erase_if(c.small, [i](const Item& it) { return it.id == i; });
        c.reachX = c.reachY = -INFINITY;
        for (const Item& it : c.small) {
          c.reachX = std::max(c.reachX, it.max.x);
          c.reachY = std::max(c.reachY, it.max.y);
        }
        NoteUse(x, y);
      }
  e.kind = Kind::None;
  e.cx0 = e.cy0 = 0;
  e.cx1 = e.cy1 = -1;
}

void PropGrid::Sync() {
  if (builtMembers_ != world_.membersVersion()) {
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
    for (Cell& c : cells_) c.walk = 0;
    walk_ = 1;
  }
  return walk_;
}

int PropGrid::ObjectNumber(const SceneObject& o) const {
  auto it = numbers_.find(&o);
  return it == numbers_.end() ? -1 : static_cast<int>(it->second);
}

}  // namespace pt
