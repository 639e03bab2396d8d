// CheckingChild: switches a box collider off while its own scene object holds a child,
// and on again once it is empty.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class BoxCollider2D;

class CheckingChild : public Behaviour {
  PT_COMPONENT(CheckingChild, Behaviour)

  /// The collider to switch.
  Ref<BoxCollider2D> objectToTurnOff;

 protected:
  void OnStart() override { hasChild = false; }
  void OnFrame() override;

 private:
  bool hasChild = false;
};

}  // namespace pt
