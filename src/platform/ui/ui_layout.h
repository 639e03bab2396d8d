// Rect layout of UI objects: how an object's rectangle under a canvas is found from its
// parent's rectangle, its RectTransform and its Transform. Each element has a local frame
// whose origin is its pivot; UiFrame maps that frame to screen pixels (origin bottom left).
// Rotation is not part of UI layout: it is ignored for placing, drawing and hit tests.
//   UiLayout root = CanvasLayout(canvas, screen);
//   UiLayout child = LayoutChild(root, childObject);   // child.pixels is its screen rect
#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace pt {

class Canvas;
class SceneObject;

/// An axis-aligned rectangle: x, y of its bottom-left corner, then width and height.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  /// Faces included.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  /// The common part (width or height 0 when they do not meet).
  UiRect Intersect(const UiRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  bool operator==(const UiRect&) const = default;
};

/// Maps local units to pixels: pixel = offset + scale * local (per axis).
struct UiFrame {
  Vec2 offset;
  Vec2 scale{1, 1};
  Vec2 Apply(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  /// The mapped rectangle, normalised so that width and height are not negative (a
  /// negative scale mirrors it).
  UiRect Apply(const UiRect& r) const {
    Vec2 a = Apply(Vec2{r.x, r.y}), b = Apply(Vec2{r.xMax(), r.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
};

/// Where one UI object is.
struct UiLayout {
  UiRect local;   ///< its rectangle in its own frame (canvas units; pivot at the origin)
  UiFrame frame;  ///< its frame to pixels
  UiRect pixels;  ///< its rectangle on the screen
};

/// The canvas's own layout: the whole screen, `screen` pixels wide and high, in canvas units.
UiLayout CanvasLayout(const Canvas& canvas, Vec2 screen);
/// Layout of `child` inside its parent's layout. An object without a RectTransform fills
/// its parent (anchors stretched, no size delta, centre pivot), moved by its local position.
UiLayout LayoutChild(const UiLayout& parent, const SceneObject& child);
/// Layout of any object under a canvas, found by walking up to the nearest canvas. False
/// when no canvas is above it (or on it).
bool ComputeLayout(const SceneObject& object, Vec2 screen, UiLayout& out);

}  // namespace pt
