// CloudMovement: a cloud that drifts to world x -14 and back at 2 units a second, for
// ever, starting when it first becomes active.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class CloudMovement : public Behaviour {
  PT_COMPONENT(CloudMovement, Behaviour)

  /// Where the drift turns back, world x.
  static constexpr float kTurnX = -14;
  /// World units per second.
  static constexpr float kSpeed = 2;

 protected:
  void OnStart() override;
};

}  // namespace pt
