/*
 * A routine sets the sprite's alpha to 0, waits, sets it to 1, waits again, and ends by starting
 * its own successor.
 */
#include "toys/blink_effect.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(BlinkEffect) {
  t.Field("time", &BlinkEffect::time);
}

void BlinkEffect::OnStart() {
  StartRoutine(Blink());
}

Routine BlinkEffect::Blink() {
  if (auto* r = GetComponent<SpriteRenderer>()) r->color = Color{1, 1, 1, 0};
  time = world().random().Value();
  co_await WaitSeconds(time);
  // Fetched again because the renderer may have gone during the wait.
  if (auto* r = GetComponent<SpriteRenderer>()) r->color = Color{1, 1, 1, 1};
  time = world().random().Value();
  co_await WaitSeconds(time);
  StartRoutine(Blink());
}

}  // namespace pt
