// World-space collider shapes on the XY plane and the exact tests between them. A collider
// turns its local shape into a WorldShape through its transform (see collider.h); the
// physics queries test WorldShapes. Polygons may be convex or not (any simple outline,
// either winding; a self-crossing outline counts by the even-odd rule). Touching counts as
// overlapping: edges and faces are part of a shape. A box collider's shape is marked `box`, so
// that box-against-box and box-against-circle tests can decide most cases from separating
// axes or bounds; near the touching tolerance they fall back to the general outline test.
//   WorldShape s = WorldShape::Circle({0, 0}, 1);  bool hit = OverlapsCircle(s, {1.5f, 0}, 0.5f);
#pragma once

#include <optional>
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
  /// Polygon: the four points are a box's corners in order, the image of a rectangle under
  /// one affine map (a parallelogram, up to float rounding of its corners).
  bool box = false;

  static WorldShape Circle(Vec2 center, float radius);
  /// A polygon from at least one point; bounds are computed here.
  static WorldShape Polygon(std::vector<Vec2> points);
  /// A box polygon from its four corners in order around the outline.
  static WorldShape Box(Vec2 c0, Vec2 c1, Vec2 c2, Vec2 c3);
};

/// True when `p` lies inside `s` or on its outline.
bool ContainsPoint(const WorldShape& s, Vec2 p);
/// True when `s` and the disc at `center` with `radius` share a point.
bool OverlapsCircle(const WorldShape& s, Vec2 center, float radius);
/// True when the two shapes share a point.
bool Overlaps(const WorldShape& a, const WorldShape& b);

/// The general outline tests, for polygon shapes of any form: Overlaps and OverlapsCircle use
/// them wherever the quick box tests below give no verdict.
bool OutlinesOverlap(const WorldShape& a, const WorldShape& b);
bool OutlineOverlapsCircle(const WorldShape& s, Vec2 center, float radius);
/// Quick verdicts on box shapes (`box` set), equal to the general tests' wherever given.
/// None for a pair that is neither clearly apart nor clearly meeting (within float rounding
/// of the touching tolerance), for a turned pair that meets where a box is too thin for its
/// side normals to be trusted, and (circle) for a turned box.
std::optional<bool> QuickBoxesOverlap(const WorldShape& a, const WorldShape& b);
std::optional<bool> QuickBoxOverlapsCircle(const WorldShape& box, Vec2 center, float radius);

struct ShapeRayHit {
  float distance = 0;  ///< along the ray, world units
  Vec2 point{};
  Vec2 normal{};  ///< unit; faces back along the ray
};
/// First point of `s` on the ray from `origin` along the unit vector `dir`, no farther than
/// `maxDistance`. A ray that starts inside or on `s` hits at distance 0 with normal -dir.
bool Raycast(const WorldShape& s, Vec2 origin, Vec2 dir, float maxDistance, ShapeRayHit& out);

}  // namespace pt
