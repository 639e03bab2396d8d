/*
 * Lists the image's own fields for reflection; Graphic lists the colour.
 */
#include "platform/ui/image.h"

namespace pt {

PT_REFLECT(Image) {
  t.Field("sprite", &Image::sprite);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace pt
