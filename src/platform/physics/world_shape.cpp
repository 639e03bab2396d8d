#include "platform/physics/world_shape.h"

#include <algorithm>
#include <limits>

namespace pt {
namespace {

// Points this close to an outline count as on it; keeps shared faces touching despite
// float rounding (a hundred-thousandth of a unit is far below a pixel).
constexpr float kEdgeEps = 1e-5f;

float SqrDistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 e = b - a;
  float len2 = e.SqrLength();
  float t = len2 > 0 ? Clamp01(Vec2::Dot(p - a, e) / len2) : 0.0f;
  return (p - (a + e * t)).SqrLength();
}

template <class F>
void ForEachEdge(const std::vector<Vec2>& pts, F&& f) {
  size_t n = pts.size();
  if (n == 1) {
    f(pts[0], pts[0]);
    return;
  }
  // A two-point outline is a segment: visit it once rather than there and back.
  size_t edges = n == 2 ? 1 : n;
  for (size_t i = 0; i < edges; ++i) f(pts[i], pts[(i + 1) % n]);
}

bool NearOutline(const std::vector<Vec2>& pts, Vec2 p, float r) {
  float r2 = r * r;
  bool near = false;
  ForEachEdge(pts, [&](Vec2 a, Vec2 b) {
    if (!near && SqrDistanceToSegment(p, a, b) <= r2) near = true;
  });
  return near;
}

bool PolygonContains(const std::vector<Vec2>& pts, Vec2 p) {
  if (NearOutline(pts, p, kEdgeEps)) return true;
  if (pts.size() < 3) return false;
  // Even-odd crossing count along +x.
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec2 a = pts[i], b = pts[j];
    if ((a.y > p.y) != (b.y > p.y)) {
      float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

// True when the open segments cross at one interior point (touching is left to the
// containment tests, which include outlines).
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Vec2::Cross(d - c, a - c), d2 = Vec2::Cross(d - c, b - c);
  float d3 = Vec2::Cross(b - a, c - a), d4 = Vec2::Cross(b - a, d - a);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool PolygonsOverlap(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  for (Vec2 p : a)
    if (PolygonContains(b, p)) return true;
  for (Vec2 p : b)
    if (PolygonContains(a, p)) return true;
  bool cross = false;
  ForEachEdge(a, [&](Vec2 p0, Vec2 p1) {
    if (cross) return;
    ForEachEdge(b, [&](Vec2 q0, Vec2 q1) {
      if (!cross && SegmentsCross(p0, p1, q0, q1)) cross = true;
    });
  });
  return cross;
}

// How far float rounding may carry a projection or distance computed from points within
// `scale` units of the origin, generously. The quick box tests give no verdict this close to
// the touching tolerance, where rounding could tip the general test either way.
float RoundingSlack(float scale) {
  return 32 * std::numeric_limits<float>::epsilon() * (1 + scale);
}

float Extent(const WorldShape& s) {
  return std::max(std::max(std::fabs(s.min.x), std::fabs(s.min.y)),
                  std::max(std::fabs(s.max.x), std::fabs(s.max.y)));
}

// A box whose sides run exactly along the axes is its own bounds.
bool AxisAligned(const WorldShape& s) {
  const Vec2* p = s.points.data();
  return (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
         (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
}

// Both widths of the box (the distances between opposite sides) are well above `slack`, so
// its rounded corners still make a convex outline whose side normals separate exactly.
bool Wide(const WorldShape& s, float slack) {
  const Vec2* p = s.points.data();
  Vec2 e0 = p[1] - p[0], e1 = p[3] - p[0];
  return std::fabs(Vec2::Cross(e0, e1)) > 4 * slack * std::max(e0.Length(), e1.Length());
}

struct Span {
  float lo, hi;
};
Span ProjectOnto(const std::vector<Vec2>& pts, Vec2 axis) {
  Span s{Vec2::Dot(pts[0], axis), Vec2::Dot(pts[0], axis)};
  for (Vec2 p : pts) {
    float d = Vec2::Dot(p, axis);
    s.lo = std::min(s.lo, d);
    s.hi = std::max(s.hi, d);
  }
  return s;
}

bool RayCircle(Vec2 c, float r, Vec2 o, Vec2 d, float maxDist, ShapeRayHit& out) {
  Vec2 m = o - c;
  float b = Vec2::Dot(m, d);
  float cc = m.SqrLength() - r * r;
  float disc = b * b - cc;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDist) return false;
  out.distance = t;
  out.point = o + d * t;
  out.normal = r > 0 ? (out.point - c).Normalized() : -d;
  return true;
}

bool RayPolygon(const std::vector<Vec2>& pts, Vec2 o, Vec2 d, float maxDist, ShapeRayHit& out) {
  float best = std::numeric_limits<float>::infinity();
  Vec2 bestNormal{};
  ForEachEdge(pts, [&](Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float denom = Vec2::Cross(d, e);
    Vec2 ao = a - o;
    if (std::fabs(denom) <= 1e-12f * std::max(1.0f, e.SqrLength())) {
      // Parallel: only an edge on the ray's line can be hit, at its nearer end.
      if (std::fabs(Vec2::Cross(ao, d)) > kEdgeEps) return;
      float ta = Vec2::Dot(ao, d), tb = Vec2::Dot(b - o, d);
      float t = ta >= 0 && tb >= 0 ? std::min(ta, tb) : std::max(ta, tb);
      if (t >= 0 && t < best) {
        best = t;
        bestNormal = -d;
      }
      return;
    }
    float t = Vec2::Cross(ao, e) / denom;
    float s = Vec2::Cross(ao, d) / denom;
    if (t < 0 || s < 0 || s > 1 || t >= best) return;
    best = t;
    Vec2 n = Vec2{e.y, -e.x}.Normalized();
    bestNormal = Vec2::Dot(n, d) > 0 ? -n : n;
  });
  if (best > maxDist) return false;
  out.distance = best;
  out.point = o + d * best;
  out.normal = bestNormal;
  return true;
}

}  // namespace

WorldShape WorldShape::Circle(Vec2 center, float radius) {
  WorldShape s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = std::max(radius, 0.0f);
  s.min = center - Vec2{s.radius, s.radius};
  s.max = center + Vec2{s.radius, s.radius};
  return s;
}

WorldShape WorldShape::Polygon(std::vector<Vec2> points) {
  WorldShape s;
  if (points.empty()) return s;
  s.kind = Kind::Polygon;
  s.min = s.max = points[0];
  for (Vec2 p : points) {
    s.min = {std::min(s.min.x, p.x), std::min(s.min.y, p.y)};
    s.max = {std::max(s.max.x, p.x), std::max(s.max.y, p.y)};
  }
  s.center = (s.min + s.max) * 0.5f;
  s.points = std::move(points);
  return s;
}

WorldShape WorldShape::Box(Vec2 c0, Vec2 c1, Vec2 c2, Vec2 c3) {
  WorldShape s = Polygon({c0, c1, c2, c3});
  s.box = true;
  return s;
}

bool OutlinesOverlap(const WorldShape& a, const WorldShape& b) {
  return PolygonsOverlap(a.points, b.points);
}

bool OutlineOverlapsCircle(const WorldShape& s, Vec2 center, float radius) {
  return PolygonContains(s.points, center) ||
         NearOutline(s.points, center, std::max(radius, 0.0f) + kEdgeEps);
}

std::optional<bool> QuickBoxesOverlap(const WorldShape& a, const WorldShape& b) {
  if (!a.box || !b.box) return std::nullopt;
  if (AxisAligned(a) && AxisAligned(b)) {
    // Each box is its bounds: the widest gap between them along x or y decides.
    float gap = std::max(std::max(b.min.x - a.max.x, a.min.x - b.max.x),
                         std::max(b.min.y - a.max.y, a.min.y - b.max.y));
    if (gap <= 0) return true;
    if (gap > kEdgeEps + RoundingSlack(std::max(Extent(a), Extent(b)))) return false;
    return std::nullopt;
  }
  const float slack = RoundingSlack(std::max(Extent(a), Extent(b)));
  const float apart = kEdgeEps + slack;  // a gap wider than this is a clear miss
  // Separating axes: the side normals of both boxes. A gap along any direction bounds the
  // distance from below, so a wide one proves a miss; clear overlaps along every side
  // normal of two convex outlines prove that they meet.
  bool meet = true;
  for (const WorldShape* s : {&a, &b}) {
    for (size_t k = 0; k < 4; ++k) {
      Vec2 e = s->points[(k + 1) % 4] - s->points[k];
      Vec2 n{-e.y, e.x};
      Span pa = ProjectOnto(a.points, n), pb = ProjectOnto(b.points, n);
      float gap = std::max(pb.lo - pa.hi, pa.lo - pb.hi), len = n.Length();
      if (gap > apart * len) return false;
      if (gap > -slack * len) meet = false;
    }
  }
  if (meet && Wide(a, slack) && Wide(b, slack)) return true;
  return std::nullopt;
}

std::optional<bool> QuickBoxOverlapsCircle(const WorldShape& s, Vec2 c, float radius) {
  if (!s.box || !AxisAligned(s)) return std::nullopt;
  radius = std::max(radius, 0.0f);
  // The box is its bounds: the centre's distance to it along each axis.
  float dx = std::max(std::max(s.min.x - c.x, c.x - s.max.x), 0.0f);
  float dy = std::max(std::max(s.min.y - c.y, c.y - s.max.y), 0.0f);
  if (dx == 0 && dy == 0) return true;  // the centre is inside or on the outline
  float slack =
      RoundingSlack(std::max(Extent(s), std::max(std::fabs(c.x), std::fabs(c.y)) + radius));
  float reach = radius + kEdgeEps, d2 = dx * dx + dy * dy;
  if (reach > slack && d2 <= (reach - slack) * (reach - slack)) return true;
  if (d2 > (reach + slack) * (reach + slack)) return false;
  return std::nullopt;
}

bool ContainsPoint(const WorldShape& s, Vec2 p) {
  switch (s.kind) {
    case WorldShape::Kind::Empty:
      return false;
    case WorldShape::Kind::Circle: {
      float r = s.radius + kEdgeEps;
      return (p - s.center).SqrLength() <= r * r;
    }
    case WorldShape::Kind::Polygon:
      // To the quick box test a point is a disc of radius zero.
      if (auto quick = QuickBoxOverlapsCircle(s, p, 0)) return *quick;
      return PolygonContains(s.points, p);
  }
  return false;
}

bool OverlapsCircle(const WorldShape& s, Vec2 center, float radius) {
  radius = std::max(radius, 0.0f);
  switch (s.kind) {
    case WorldShape::Kind::Empty:
      return false;
    case WorldShape::Kind::Circle: {
      float r = s.radius + radius + kEdgeEps;
      return (center - s.center).SqrLength() <= r * r;
    }
    case WorldShape::Kind::Polygon:
      if (auto quick = QuickBoxOverlapsCircle(s, center, radius)) return *quick;
      return OutlineOverlapsCircle(s, center, radius);
  }
  return false;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Empty || b.kind == K::Empty) return false;
  if (a.kind == K::Circle) return OverlapsCircle(b, a.center, a.radius);
  if (b.kind == K::Circle) return OverlapsCircle(a, b.center, b.radius);
  if (auto quick = QuickBoxesOverlap(a, b)) return *quick;
  return OutlinesOverlap(a, b);
}

bool Raycast(const WorldShape& s, Vec2 origin, Vec2 dir, float maxDistance, ShapeRayHit& out) {
  if (s.kind == WorldShape::Kind::Empty || maxDistance < 0) return false;
  if (ContainsPoint(s, origin)) {
    out = {0, origin, -dir};
    return true;
  }
  if (s.kind == WorldShape::Kind::Circle)
    return RayCircle(s.center, s.radius, origin, dir, maxDistance, out);
  return RayPolygon(s.points, origin, dir, maxDistance, out);
}

}  // namespace pt
