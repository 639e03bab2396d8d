#include "input/locking_other_placing_area.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(LockingOtherPlacingArea) {
  t.Field("POD", &LockingOtherPlacingArea::POD);
  t.Field("isChecked", &LockingOtherPlacingArea::isChecked);
}

void LockingOtherPlacingArea::OnFrame() {
  int children = transform().childCount();
  if (!isChecked && children > 0) {
    isChecked = true;
    if (POD) POD->SetEnabled(false);
    return;
  }
  if (isChecked && children == 0) {
    isChecked = false;
    if (POD) POD->SetEnabled(true);
  }
}

}  // namespace pt
