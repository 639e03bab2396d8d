/*
 * Starts one endless yoyo tween whose duration follows from the distance: from x 6 each way takes
 * 20 / 2 = 10 seconds.
 */
#include "toys/cloud_movement.h"

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace pt {

PT_REFLECT(CloudMovement) {}

void CloudMovement::OnStart() {
  world()
      .Get<Tweens>()
      .MoveX(transform(), kTurnX, kSpeed)
      .SetSpeedBased()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace pt
