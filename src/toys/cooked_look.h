// What cooks (an egg in the pan, a cake in the oven) becomes the dish: its own picture fades
// out as the cooked overlay fades in, and once done it takes the overlay's picture, so it
// stays cooked wherever it goes. Taken away before it is done, it shows whole again.
#pragma once

#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"

namespace pt {

/// `item` follows `overlay`'s alpha, starting to fade once the overlay passes `fadeFrom`.
inline void FollowCookedLook(SpriteRenderer* item, const SpriteRenderer* overlay, float fadeFrom) {
  if (!item || !overlay || item->sprite == overlay->sprite) return;
  float a = overlay->color.a;
  if (a >= 1) {
    item->sprite = overlay->sprite;
    item->color.a = 1;
  } else {
    item->color.a = Clamp01(1 - (a - fadeFrom) / (1 - fadeFrom));
  }
}

/// `item` leaves the pan or oven: not done, it shows whole again.
inline void LeaveCookedLook(SpriteRenderer* item, const SpriteRenderer* overlay) {
  if (item && (!overlay || item->sprite != overlay->sprite)) item->color.a = 1;
}

}  // namespace pt
