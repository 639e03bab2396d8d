// BackButtonScript: the back key (Escape on the desktop) leaves the scene for the scene
// named `goToSceneName`, loaded asynchronously without the loading screen. Only the first
// press in a scene counts. Leaving clears the UI lock, so an open panel does not freeze
// the next scene; during an elevator ride the key does nothing, so the ride's locks never
// reach a scene that has no elevator to clear them.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace pt {

class BackButtonScript : public Behaviour {
  PT_COMPONENT(BackButtonScript, Behaviour)

  std::string goToSceneName;
  /// The key has been handled in this scene; later presses are ignored.
  bool stop = false;

 protected:
  void OnFrame() override;
};

}  // namespace pt
