// ActionHandler: the press, drag and release reactions of a tappable object, called by the
// tap dispatcher (TouchController). The three actions are installed at run time by the
// object's own behaviours; only isDragable comes from the scene file.
//   handler->OnMouseDown.Set(*this, [this] { Open(); });   // skipped once `this` is gone
#pragma once

#include "platform/event/live_callback.h"
#include "platform/scene/component.h"

namespace pt {

class ActionHandler : public Behaviour {
  PT_COMPONENT(ActionHandler, Behaviour)

  /// The drag action is called every frame while the press is held.
  bool isDragable = false;
  /// Empty unless a behaviour fills them; an empty slot, or one whose owner was
  /// destroyed, is skipped.
  LiveCallback<void()> OnMouseDown;
  LiveCallback<void()> OnMouseDrag;
  LiveCallback<void()> OnMouseUp;
};

}  // namespace pt
