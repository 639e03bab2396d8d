// The UI draw list: what a backend draws over the world, in order. Built each frame after
// the world is drawn; each item is one visible image or text with its screen rectangle.
//   for (const UiDrawItem& item : BuildUiDrawList(world)) backend.Draw(item);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

namespace pt {

class World;

struct UiDrawItem {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  /// Screen pixels, origin bottom left. For an image with preserveAspect, the fitted part.
  UiRect rect;
  /// When set, draw only inside `clip` (pixels).
  bool clipped = false;
  UiRect clip;
  /// Final colour: the graphic's colour times its button's tint.
  Color color;

  // Image: draw the left `fillAmount` of the sprite into the left `fillAmount` of `rect`.
  // A null sprite is a plain rectangle of `color`.
  std::shared_ptr<Sprite> sprite;
  float fillAmount = 1;

  // Text.
  std::string text;
  std::shared_ptr<Font> font;  ///< nullptr: the backend's default font
  float fontSize = 0;          ///< pixels
  HAlign horizontalAlign = HAlign::Center;
  VAlign verticalAlign = VAlign::Middle;
};

/// Every visible UI image and text: canvases by sort order, then tree order.
std::vector<UiDrawItem> BuildUiDrawList(World& world);

}  // namespace pt
