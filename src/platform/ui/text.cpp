/*
 * Registers the text component's fields by name, giving both alignments their value names in enum
 * order.
 */
#include "platform/ui/text.h"

namespace pt {

PT_REFLECT(Text) {
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("font", &Text::font);
  t.Field("horizontalAlign", &Text::horizontalAlign, {"Left", "Center", "Right"});
  t.Field("verticalAlign", &Text::verticalAlign, {"Top", "Middle", "Bottom"});
}

}  // namespace pt
