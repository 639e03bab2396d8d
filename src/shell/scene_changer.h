// SceneChanger: a button that leaves the scene through the loading screen: a click, the
// splash closes, and 2 s later the loading screen takes the player to build index
// `nextSceneName` (an index despite the name). Each press starts its own wait; all of
// them end in the same change.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class Button;

class SceneChanger : public Behaviour {
  PT_COMPONENT(SceneChanger, Behaviour)

  Ref<Button> BackButton;
  int nextSceneName = 0;

  void ChangeScene();

 protected:
  void OnStart() override;

 private:
  Routine WaitAndChange();
};

}  // namespace pt
