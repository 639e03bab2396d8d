/*
 * Passes the object's transform, the isChecked latch and the POD collider to
 * SwitchColliderWhileHolding each frame; the switching rule lives in that shared helper.
 */
#include "input/locking_other_placing_area.h"

#include "input/checking_child.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(LockingOtherPlacingArea) {
  t.Field("POD", &LockingOtherPlacingArea::POD);
  t.Field("isChecked", &LockingOtherPlacingArea::isChecked);
}

void LockingOtherPlacingArea::OnFrame() {
  SwitchColliderWhileHolding(transform(), isChecked, POD.get());
}

}  // namespace pt
