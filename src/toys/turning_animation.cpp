/*
 * Polls the child count each frame and writes the animator's bool only when the point changes
 * between empty and occupied.
 */
#include "toys/turning_animation.h"

#include "platform/animation/animator.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(TurningAnimation) {
  t.Field("forPlayingAnimation", &TurningAnimation::forPlayingAnimation);
  t.Field("hasChild", &TurningAnimation::hasChild);
}

void TurningAnimation::OnStart() {
  hasChild = false;
}

void TurningAnimation::OnFrame() {
  bool occupied = transform().childCount() > 0;
  // hasChild is last frame's state; it is kept up to date without an animator too.
  if (!hasChild && occupied) {
    hasChild = true;
    if (forPlayingAnimation) forPlayingAnimation->SetBool("playMe", true);
  } else if (hasChild && !occupied) {
    hasChild = false;
    if (forPlayingAnimation) forPlayingAnimation->SetBool("playMe", false);
  }
}

}  // namespace pt
