// UiFollowsWorld: keeps a UI element (a timer's digits) over a point of the room, so that
// it moves with the room when the camera pans. The element should be anchored at the
// canvas's bottom-left corner (anchorMin = anchorMax = (0, 0)); its anchored position is
// set each frame to the point's place on the screen, in canvas units.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class UiFollowsWorld : public Behaviour {
  PT_COMPONENT(UiFollowsWorld, Behaviour)

  /// The point of the room the element stays over.
  Ref<Transform> target;

 protected:
  void OnFrame() override;
};

}  // namespace pt
