// BlinkEffect: a sprite that blinks at random, hidden and shown in turn for random spans
// of up to a second each, for as long as its object is active (a lamp of stars).
#pragma once

#include "platform/scene/component.h"

namespace pt {

class BlinkEffect : public Behaviour {
  PT_COMPONENT(BlinkEffect, Behaviour)

  /// The current random wait, seconds.
  float time = 0;

 protected:
  void OnStart() override;

 private:
  Routine Blink();
};

}  // namespace pt
