// ForHandlingLockerOnReset: sits on a snap point inside a locker. When an item arrives on
// the point (a reset sends a prop home into a shut cupboard), it gives the item the drag
// permission of the locker's state, so a returned item is locked like the others.
//   each frame: a child arrived -> isAllowToDrag = (myLocker open)
#pragma once

#include "platform/scene/component.h"

namespace pt {

class LockerObject;

class ForHandlingLockerOnReset : public Behaviour {
  PT_COMPONENT(ForHandlingLockerOnReset, Behaviour)

  /// The locker that holds this snap point.
  Ref<LockerObject> myLocker;
  bool hasChild = false;  ///< the point holds a child

 protected:
  void OnStart() override { hasChild = false; }
  void OnFrame() override;
};

}  // namespace pt
