// Graphic: the base of UI components that draw (Image, Text). It holds the colour and says
// whether the element takes presses. A disabled graphic neither draws nor takes presses.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class Graphic : public Behaviour {
  PT_COMPONENT(Graphic, Behaviour)

  /// Tint multiplied onto what is drawn (an image's sprite, a text's glyphs).
  Color color{1, 1, 1, 1};
  /// When set, a press over the element's rectangle goes to the UI and not to the world.
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace pt
