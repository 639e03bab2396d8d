/*
 * Flattens the UI tree into a list that a backend can draw from front to back of the vector. It
 * walks the entries of UiSystem::Collect, which are already in draw order, and turns each object's
 * enabled images and non-empty texts into items in component order. Rectangles and clips come from
 * the layout as they are, apart from the aspect fit of an image.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace pt {

namespace {
// The largest rectangle of the sprite's width-to-height ratio that fits in `r`, centred.
UiRect FitAspect(const UiRect& r, const Sprite* sprite) {
  // Without a usable ratio the rectangle is returned unchanged, which also keeps zero out of the
  // divisions below.
  if (!sprite || sprite->width <= 0 || sprite->height <= 0 || r.w <= 0 || r.h <= 0) return r;
  float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
  // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2: w = min(100, 200) = 100, h =
  // min(100, 50) = 50, so it sits 25 above the bottom edge.
  float w = std::min(r.w, r.h * aspect), h = std::min(r.h, r.w / aspect);
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}
}  // namespace

std::vector<UiDrawItem> BuildUiDrawList(World& world) {
  std::vector<UiDrawItem> items;
  for (const UiSystem::Entry& e : world.Get<UiSystem>().Collect()) {
    const SceneObject* o = e.object.get();
    if (!o) continue;
    const Button* button = o->GetComponent<Button>();
    for (const auto& c : o->components()) {
      if (auto* image = dynamic_cast<const Image*>(c.get())) {
        if (!image->isActiveAndEnabled()) continue;
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Image;
        item.rect = image->preserveAspect ? FitAspect(e.layout.pixels, image->sprite.get())
                                          : e.layout.pixels;
        item.sprite = image->sprite;
        // Only a button on this same object tints the image; one on a parent does not.
        item.color = button ? image->color * button->CurrentTint() : image->color;
        item.fillAmount = Clamp01(image->fillAmount);
        item.clipped = e.clipped;
        item.clip = e.clip;
        items.push_back(std::move(item));
      } else if (auto* text = dynamic_cast<const Text*>(c.get())) {
        if (!text->isActiveAndEnabled() || text->text.empty()) continue;
        UiDrawItem item;
        item.kind = UiDrawItem::Kind::Text;
        item.rect = e.layout.pixels;
        item.color = text->color;
        item.text = text->text;
        item.font = text->font;
        // The sign is dropped because a mirrored frame has a negative scale: size 32 at scale -2
        // gives 64.
        item.fontSize = text->fontSize * std::fabs(e.layout.frame.scale.y);
        item.horizontalAlign = text->horizontalAlign;
        item.verticalAlign = text->verticalAlign;
        item.clipped = e.clipped;
        item.clip = e.clip;
        items.push_back(std::move(item));
      }
    }
  }
  return items;
}

}  // namespace pt
