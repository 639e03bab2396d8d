// HorseRide: the seat of a rocking horse. While its snap point holds a rider the horse's
// animator rocks it; without one the animator stops and the horse stands upright.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class HorseRide : public Behaviour {
  PT_COMPONENT(HorseRide, Behaviour)

  /// The horse, with an animator.
  Ref<SceneObject> Horse;

 protected:
  void OnFrame() override;
};

}  // namespace pt
