// TouchLocation: a touch id and the scene object it was on. The tap dispatcher keeps a
// static list of them for behaviours that track several touches.
#pragma once

#include "platform/core/ref.h"
#include "platform/scene/scene_object.h"

namespace pt {

struct TouchLocation {
  int touchId = 0;
  Ref<SceneObject> intertableObject;

  TouchLocation(int newTouchId, SceneObject* newObject)
      : touchId(newTouchId), intertableObject(newObject) {}
};

}  // namespace pt
