// _2Selection: the level selection's controller (on the main camera's object, where the
// rating answers look for it). The grid of places slides across once (3 s to the right
// end, 3 s to the left end, out-bounce), then the player may scroll it. A tap on a place
// plays a click and 1 s later goes through the loading screen to that place's build
// index; only the first tap counts. The screen shows the main banner and may show the
// rating popup.
//   scene file, a place's button: "onClickTarget": "/Main Camera",
//                                 "onClickMethod": "LevelSelected", "onClickArgument": "3"
#pragma once

#include "platform/scene/component.h"

namespace pt {

class _2Selection : public Behaviour {
  PT_COMPONENT(_2Selection, Behaviour)

  /// Holder of the grid: its first child is the content that slides; it carries the scroll
  /// view, which starts disabled.
  Ref<SceneObject> GridToMove;
  Ref<SceneObject> thanksforrating;
  int myIndex = 0;
  bool tapped = false;

  void LevelSelected(int index);
  void givingReview();
  void turnOffReview();

 protected:
  void OnStart() override;

 private:
  Routine waitForSound();
};

}  // namespace pt
