/*
 * Polls the number of children of a point and acts only when it goes from none to some, so the
 * permission is set once per arrival.
 */
#include "props/for_handling_locker_on_reset.h"

#include "input/interactable.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/scene_object.h"
#include "props/locker_object.h"

namespace pt {

PT_REFLECT(ForHandlingLockerOnReset) {
  t.Field("myLocker", &ForHandlingLockerOnReset::myLocker);
  t.Field("hasChild", &ForHandlingLockerOnReset::hasChild);
}

void ForHandlingLockerOnReset::OnFrame() {
  Transform& point = transform();
  if (!hasChild && point.childCount() > 0) {
    hasChild = true;
    if (!myLocker) return;
    // Looks at the first child only; one without an Interactable is left alone.
    if (auto* item = point.GetChild(0)->sceneObject().GetComponent<Interactable>())
      item->isAllowToDrag = myLocker->currentState == lockerState::open;
  } else if (hasChild && point.childCount() == 0) {
    hasChild = false;
  }
}

}  // namespace pt
