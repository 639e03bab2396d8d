// World-space collider shapes on the XY plane and the exact tests between them. A collider
// turns its local shape into a WorldShape through its transform (see collider.h); the
// physics queries test WorldShapes. Polygons may be convex or not (any simple outline,
// either winding; a self-crossing outline counts by the even-odd rule). Touching counts as
// overlapping: edges and faces are part of a shape.
//   WorldShape s = WorldShape::Circle({0, 0}, 1);  bool hit = OverlapsCircle(s, {1.5f, 0}, 0.5f);
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace pt {

struct WorldShape {
  enum class Kind : uint8_t { Empty, Circle, Polygon };
  Kind kind = Kind::Empty;
  Vec2 center{};             ///< Circle: centre, world units
  float radius = 0;          ///< Circle: radius, world units, never negative
  std::vector<Vec2> points;  ///< Polygon: outline in world XY (a segment or a point if flat)
  Vec2 min{}, max{};         ///< axis-aligned bounds; Empty: both at the collider's position

  static WorldShape Circle(Vec2 center, float radius);
  /// A polygon from at least one point; bounds are computed here.
  static WorldShape Polygon(std::vector<Vec2> points);
};

/// True when `p` lies inside `s` or on its outline.
bool ContainsPoint(const WorldShape& s, Vec2 p);
/// True when `s` and the disc at `center` with `radius` share a point.
bool OverlapsCircle(const WorldShape& s, Vec2 center, float radius);
/// True when the two shapes share a point.
bool Overlaps(const WorldShape& a, const WorldShape& b);

struct ShapeRayHit {
  float distance = 0;  ///< along the ray, world units
  Vec2 point{};
  Vec2 normal{};  ///< unit; faces back along the ray
};
/// First point of `s` on the ray from `origin` along the unit vector `dir`, no farther than
/// `maxDistance`. A ray that starts inside or on `s` hits at distance 0 with normal -dir.
bool Raycast(const WorldShape& s, Vec2 origin, Vec2 dir, float maxDistance, ShapeRayHit& out);

}  // namespace pt
