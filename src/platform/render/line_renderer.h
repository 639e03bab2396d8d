// LineRenderer: a polyline through `points`, drawn as a strip whose width and colour run
// from the start values to the end values along its length. Points are world positions, or
// local ones carried by the object's transform when useWorldSpace is off.
//   auto* thread = obj->AddComponent<LineRenderer>();
//   thread->points = {a, b};  thread->startWidth = thread->endWidth = 0.05f;
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace pt {

class LineRenderer : public Renderer {
  PT_COMPONENT(LineRenderer, Renderer)

  /// The polyline's points; fewer than two draws nothing.
  std::vector<Vec3> points;
  /// Points are world positions (default) or positions in the object's local space.
  bool useWorldSpace = true;
  /// Close the line back to its first point.
  bool loop = false;
  /// Width in world units at the first and the last point (linear between, by length).
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  /// Colour at the first and the last point (linear between, by length). Default white.
  Color startColor;
  Color endColor;

  int positionCount() const { return static_cast<int>(points.size()); }
  /// Resizes the point list; new points are at the origin.
  void SetPositionCount(int n) { points.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  /// Point `i` (ignored / the origin when out of range).
  void SetPosition(int i, Vec3 p);
  Vec3 GetPosition(int i) const;
  /// Point `i` in world space.
  Vec3 WorldPoint(int i) const;
  /// Width and colour at `t`, the fraction of the line's length from its start (0..1).
  float WidthAt(float t) const { return Lerp(startWidth, endWidth, Clamp01(t)); }
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, Clamp01(t)); }
  /// World bounds of the points, grown by half the larger width.
  Bounds bounds() const override;
};

}  // namespace pt
