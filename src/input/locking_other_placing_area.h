// LockingOtherPlacingArea: switches a box collider (usually a neighbouring placing area)
// off while its own scene object holds a child, and on again once it is empty.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class BoxCollider2D;

class LockingOtherPlacingArea : public Behaviour {
  PT_COMPONENT(LockingOtherPlacingArea, Behaviour)

  /// The collider to switch.
  Ref<BoxCollider2D> POD;

 protected:
  void OnStart() override { isChecked = false; }
  void OnFrame() override;

 private:
  bool isChecked = false;
};

}  // namespace pt
