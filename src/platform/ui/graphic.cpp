/*
 * Lists the colour and the press flag for reflection.
 */
#include "platform/ui/graphic.h"

namespace pt {

PT_REFLECT(Graphic) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace pt
