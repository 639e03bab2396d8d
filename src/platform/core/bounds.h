// Axis-aligned bounds (a centre and half-extents) in world units. Containment includes the
// faces, so a point on the edge is inside.
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace pt {

struct Bounds {
  Vec3 center{};
  Vec3 extents{};  ///< half the size on each axis, never negative

  static Bounds FromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  /// True when `p` is inside or on a face (x and y only: the world is drawn on the XY plane).
  bool Contains(Vec3 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
           p.y >= center.y - extents.y && p.y <= center.y + extents.y;
  }
  bool Intersects(const Bounds& o) const {
    return std::fabs(center.x - o.center.x) <= extents.x + o.extents.x &&
           std::fabs(center.y - o.center.y) <= extents.y + o.extents.y;
  }
  void Encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    *this = FromMinMax(lo, hi);
  }
};

}  // namespace pt
