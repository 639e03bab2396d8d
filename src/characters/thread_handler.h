// ThreadHandler: on a pressable object that threads hang from or run behind (a bed with
// balloons tied to it). While it is pressed every thread of the scene is drawn just behind
// it on the drag layer; at its release, and again 0.25 s later once the drop has sorted
// it, just behind it on the default layer.
//   press -> threads on "Drag_Layer", order o-1 -> release -> "Default", o-1 -> 0.25 s -> again
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace pt {

class ThreadHandler : public Behaviour {
  PT_COMPONENT(ThreadHandler, Behaviour)

 protected:
  void OnPointerDown() override;
  void OnPointerUp() override;

 private:
  /// Every "Thread" line goes on `layer` with the order one below this object's sprite.
  void SortThreads(const std::string& layer);
  Routine SortAgainLater();
};

}  // namespace pt
