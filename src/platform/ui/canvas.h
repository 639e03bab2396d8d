// Canvas: the root of a screen-space UI tree, drawn over the world. Its objects lay out in
// canvas units on a reference resolution; the canvas scales them to the real screen.
//   auto* canvas = menu->AddComponent<Canvas>();   // 1920 x 1080, matched on width
//   canvas->matchWidthOrHeight = 1;                 // follow the screen height instead
// A canvas inside another canvas's subtree is ignored: its objects belong to the outer one.
#pragma once

#include "platform/scene/component.h"

namespace pt {

enum class CanvasScaleMode {
  ConstantPixelSize,    ///< one canvas unit is `scaleFactor` pixels
  ScaleWithScreenSize,  ///< the reference resolution is stretched to the screen
};

class Canvas final : public Component {
  PT_COMPONENT(Canvas, Component)

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  /// Size, in canvas units, that the layout is authored for.
  Vec2 referenceResolution{1920, 1080};
  /// 0: scale by the screen's width / reference width; 1: by the height; between them a
  /// blend (geometric, so that 0.5 keeps the area balanced).
  float matchWidthOrHeight = 0;
  /// Pixels per canvas unit in ConstantPixelSize mode.
  float scaleFactor = 1;
  /// Canvases draw in increasing sort order (ties: scene order); higher ones take presses first.
  int sortOrder = 0;

  /// Pixels per canvas unit on a screen of `screen` pixels (always > 0).
  float ScaleFor(Vec2 screen) const;
  /// Pixels per canvas unit on the current screen.
  float Scale() const;
  /// The current screen's size in canvas units.
  Vec2 SizeInUnits() const;
  /// Canvas units (from the bottom-left corner) to screen pixels.
  Vec2 UnitsToPixels(Vec2 units) const { return units * Scale(); }

 protected:
  void OnAttach() override;
  void OnDetach() override;
};

}  // namespace pt
