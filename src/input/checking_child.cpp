#include "input/checking_child.h"

#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(CheckingChild) {
  t.Field("objectToTurnOff", &CheckingChild::objectToTurnOff);
  t.Field("hasChild", &CheckingChild::hasChild);
}

void CheckingChild::OnFrame() {
  int children = transform().childCount();
  if (!hasChild && children > 0) {
    hasChild = true;
    if (objectToTurnOff) objectToTurnOff->SetEnabled(false);
    return;
  }
  if (hasChild && children == 0) {
    hasChild = false;
    if (objectToTurnOff) objectToTurnOff->SetEnabled(true);
  }
}

}  // namespace pt
