// ActionHandler: the press, drag and release reactions of a tappable object, called by the
// tap dispatcher (TouchController). The three actions are installed at run time by the
// object's own behaviours; only isDragable comes from the scene file.
//   handler->OnMouseDown = [this] { Open(); };
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace pt {

class ActionHandler : public Behaviour {
  PT_COMPONENT(ActionHandler, Behaviour)

  /// The drag action is called every frame while the press is held.
  bool isDragable = false;
  /// Empty unless a behaviour assigns them; an empty slot is skipped.
  std::function<void()> OnMouseDown;
  std::function<void()> OnMouseDrag;
  std::function<void()> OnMouseUp;
};

}  // namespace pt
