// CheckingChild: switches a box collider off while its own scene object holds a child,
// and on again once it is empty.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class BoxCollider2D;
class Transform;

/// The step both child-watching switches run each frame: when `holder` gains its first
/// child, `collider` is switched off and `hasChild` set; when it is empty again, back on.
/// LockingOtherPlacingArea uses it too, with its own field names.
void SwitchColliderWhileHolding(const Transform& holder, bool& hasChild, BoxCollider2D* collider);

class CheckingChild : public Behaviour {
  PT_COMPONENT(CheckingChild, Behaviour)

  /// The collider to switch.
  Ref<BoxCollider2D> objectToTurnOff;

 protected:
  void OnStart() override { hasChild = false; }
  void OnFrame() override;

 private:
  bool hasChild = false;
};

}  // namespace pt
