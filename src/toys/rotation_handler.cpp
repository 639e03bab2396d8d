/*
 * Turns the object each frame by its speed times the frame's time, so the turn rate does not
 * depend on the frame rate.
 */
#include "toys/rotation_handler.h"

#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(RotationHandler) {
  t.Field("startRotate", &RotationHandler::startRotate);
  t.Field("SpeedOfRotation", &RotationHandler::SpeedOfRotation);
}

void RotationHandler::OnFrame() {
  if (!startRotate) return;
  float degrees = world().time().deltaTime * static_cast<float>(SpeedOfRotation);
  Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * Quat::AngleAxis(degrees, {1, 0, 0}));
}

}  // namespace pt
