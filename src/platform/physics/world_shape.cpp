#include "platform/physics/world_shape.h"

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

bool ContainsPoint(const WorldShape& s, Vec2 p) {
  switch (s.kind) {
    case WorldShape::Kind::Empty:
      return false;
    case WorldShape::Kind::Circle: {
      float r = s.radius + kEdgeEps;
      return (p - s.center).SqrLength() <= r * r;
    }
    case WorldShape::Kind::Polygon:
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
      return PolygonContains(s.points, center) || NearOutline(s.points, center, radius + kEdgeEps);
  }
  return false;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using K = WorldShape::Kind;
  if (a.kind == K::Empty || b.kind == K::Empty) return false;
  if (a.kind == K::Circle) return OverlapsCircle(b, a.center, a.radius);
  if (b.kind == K::Circle) return OverlapsCircle(a, b.center, b.radius);
  return PolygonsOverlap(a.points, b.points);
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
