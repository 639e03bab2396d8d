/*
 * Polls the child count each frame and touches the collider only when the count passes between
 * zero and non-zero; hasChild remembers which side was seen last.
 */
#include "input/checking_child.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(CheckingChild) {
  t.Field("objectToTurnOff", &CheckingChild::objectToTurnOff);
  t.Field("hasChild", &CheckingChild::hasChild);
}

void SwitchColliderWhileHolding(const Transform& holder, bool& hasChild, BoxCollider2D* collider) {
  int children = holder.childCount();
  if (!hasChild && children > 0) {
    // The flag is updated even when there is no collider to switch, so it still tells whether the
    // holder is occupied.
    hasChild = true;
    if (collider) collider->SetEnabled(false);
    return;
  }
  if (hasChild && children == 0) {
    hasChild = false;
    if (collider) collider->SetEnabled(true);
  }
}

void CheckingChild::OnFrame() {
  SwitchColliderWhileHolding(transform(), hasChild, objectToTurnOff.get());
}

}  // namespace pt
