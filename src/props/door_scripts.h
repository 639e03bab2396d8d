// DoorScripts: a door the child taps open and shut; it starts shut, silently, so that a room
// does not open with a door's sound. While it is open a UI button shows; its click closes
// the splash and, 2 s later, loads the scene named on the door directly (no loading
// screen). A second click is ignored.
//   tap shut picture -> openTheDoor (button shown) -> click -> GoToNextScene -> goToNext
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

struct AudioClip;
class Button;

class DoorScripts : public Behaviour {
  PT_COMPONENT(DoorScripts, Behaviour)

  Ref<SceneObject> openDoor;   ///< open-door picture (has a sprite renderer)
  Ref<SceneObject> closeDoor;  ///< shut-door picture (has a sprite renderer)
  /// Shown while the door is open; its click leads to nextSceneName.
  Ref<Button> nextButton;
  std::string nextSceneName;
  std::shared_ptr<AudioClip> openingSound;
  std::shared_ptr<AudioClip> closingSound;
  /// The scene change has begun; further clicks are ignored.
  bool stop = false;

  void openTheDoor();
  void lockTheDoor();
  void GoToNextScene();
  void OnTouchBegin(Vec3 mousePosition);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  Routine goToNext();
  bool quiet_ = false;  // shut at the start, without its sound
};

}  // namespace pt
