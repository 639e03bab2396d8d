// RectTransform: the rectangle of a UI object under a canvas. It sits beside the object's
// Transform and adds what a rectangle needs; the Transform stays the source of position
// and scale:
//   - the Transform's local position (x, y) IS the anchored position: canvas units from the
//     anchor reference point (the point of the anchor area at the pivot's fractions) to the
//     pivot. Setting it, or a local-move tween, moves the element.
//   - the Transform's local scale scales the rectangle (and its children) about the pivot.
//   - rotation is ignored by UI layout. A UI object's world position is not a screen point:
//     use PixelRect() for that.
//   rt->anchorMin = {0, 0}; rt->anchorMax = {1, 0}; rt->sizeDelta = {0, 200};  // a bottom strip
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/ui_layout.h"

namespace pt {

class RectTransform final : public Component {
  PT_COMPONENT(RectTransform, Component)

  /// Lower-left and upper-right corners of the anchor area, as fractions of the parent's
  /// rectangle. Equal corners pin the element to a point; different ones stretch it.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// The point that the anchored position places, as fractions of the element's own size.
  Vec2 pivot{0.5f, 0.5f};
  /// Size in canvas units minus the anchor area's size (the full size when the anchors meet).
  Vec2 sizeDelta{100, 100};
  /// When set, children draw and take presses only inside this rectangle (a scroll view's
  /// viewport).
  bool clipChildren = false;

  Vec2 anchoredPosition() const;
  /// Keeps the Transform's local z.
  void SetAnchoredPosition(Vec2 p);
  /// The rectangle in screen pixels on the current screen; zero when no canvas is above.
  UiRect PixelRect() const;
};

}  // namespace pt
