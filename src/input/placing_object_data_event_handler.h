// PlacingObjectDataEventHandler: an instrument stand. While an object named "Guitar" or
// "Baja" sits in the stand's slot (its first child) the character plays that instrument;
// when the instrument is taken away the character goes back to "Ideal Position".
#pragma once

#include "platform/scene/component.h"

namespace pt {

class PlacingObjectDataEventHandler : public Behaviour {
  PT_COMPONENT(PlacingObjectDataEventHandler, Behaviour)

  /// The character whose animator is driven.
  Ref<SceneObject> character;

 protected:
  void OnFrame() override;

 private:
  void PlayOnCharacter(const char* state);
  bool check = true;
};

}  // namespace pt
