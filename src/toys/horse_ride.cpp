/*
 * Polls the seat's child count each frame and switches the animator only when its state differs.
 */
#include "toys/horse_ride.h"

#include "platform/animation/animator.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(HorseRide) {
  t.Field("Horse", &HorseRide::Horse);
}

void HorseRide::OnFrame() {
  if (!Horse) return;
  Animator* anim = Horse->GetComponent<Animator>();
  if (transform().childCount() > 0) {
    if (anim && !anim->enabled()) anim->SetEnabled(true);
    return;
  }
  if (anim && anim->enabled()) anim->SetEnabled(false);
  // Clears whatever tilt the animator left, on every frame without a rider.
  Horse->transform().SetLocalRotation(Quat{});
}

}  // namespace pt
