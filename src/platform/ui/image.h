// Image: a sprite (or, without one, a plain rectangle of its colour) stretched over its
// object's rectangle. fillAmount shows only its left part: a progress bar is an image whose
// fill goes from 0 to 1.
//   auto* bar = barObject->AddComponent<Image>();  bar->fillAmount = 0.4f;
#pragma once

#include <memory>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace pt {

class Image final : public Graphic {
  PT_COMPONENT(Image, Graphic)

  /// nullptr: a plain rectangle of the colour.
  std::shared_ptr<Sprite> sprite;

  /// Part shown, from the left edge: 0 nothing, 1 all. Clamped to 0..1 when drawn.
  float fillAmount = 1;
  /// Draw the sprite at its own width-to-height ratio, as large as fits, centred in the
  /// rectangle (presses still use the whole rectangle).
  bool preserveAspect = false;
};

}  // namespace pt
