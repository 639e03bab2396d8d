/*
 * Turns a polyline's stored points into world positions, passing them through the object's
 * transform unless they are world points already, and wraps them in a box wide enough for the
 * drawn strip.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(LineRenderer) {
  t.Field("points", &LineRenderer::points);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Field("loop", &LineRenderer::loop);
  t.Field("startWidth", &LineRenderer::startWidth);
  t.Field("endWidth", &LineRenderer::endWidth);
  t.Field("startColor", &LineRenderer::startColor);
  t.Field("endColor", &LineRenderer::endColor);
}

void LineRenderer::SetPosition(int i, Vec3 p) {
  if (i >= 0 && i < positionCount()) points[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? points[static_cast<size_t>(i)] : Vec3{};
}

Vec3 LineRenderer::WorldPoint(int i) const {
  Vec3 p = GetPosition(i);
  return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  if (points.empty()) return {transform().position(), {}};
  const Affine& m = transform().WorldMatrix();
  Vec3 lo = useWorldSpace ? points[0] : m.Point(points[0]), hi = lo;
  for (const Vec3& q : points) {
    Vec3 p = useWorldSpace ? q : m.Point(q);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // The strip reaches half its width to either side of the line, so widths 0.1 and 0.4 give a pad
  // of 0.2. Absolute values keep a negative width from shrinking the box.
  float pad = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f;
  Bounds b = Bounds::FromMinMax(lo - Vec3{pad, pad, 0}, hi + Vec3{pad, pad, 0});
  // Only the thickness is dropped; the centre keeps the depth that came from the points.
  b.extents.z = 0;
  return b;
}

}  // namespace pt
