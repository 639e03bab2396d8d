/*
 * Keeps no position of its own: the anchored position is read from and written to the Transform's
 * local position. The pixel rectangle is laid out afresh on each call, so it follows later changes
 * to the screen size.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace pt {

PT_REFLECT(RectTransform) {
  t.Field("anchorMin", &RectTransform::anchorMin);
  t.Field("anchorMax", &RectTransform::anchorMax);
  t.Field("pivot", &RectTransform::pivot);
  t.Field("sizeDelta", &RectTransform::sizeDelta);
  t.Field("clipChildren", &RectTransform::clipChildren);
}

Vec2 RectTransform::anchoredPosition() const {
  return transform().localPosition().xy();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

UiRect RectTransform::PixelRect() const {
  UiLayout l;
  if (!ComputeLayout(sceneObject(), world().Get<UiSystem>().ScreenSize(), l)) return {};
  return l.pixels;
}

}  // namespace pt
