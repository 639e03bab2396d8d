// RotationHandler: turns its object about its own local x axis at SpeedOfRotation degrees
// a second while startRotate is set (a mobile, a spinning top).
#pragma once

#include "platform/scene/component.h"

namespace pt {

class RotationHandler : public Behaviour {
  PT_COMPONENT(RotationHandler, Behaviour)

  bool startRotate = false;
  /// Degrees per second.
  int SpeedOfRotation = 15;

 protected:
  void OnFrame() override;
};

}  // namespace pt
