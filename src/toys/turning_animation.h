// TurningAnimation: a snap point that plays an animation while something sits on it: the
// animator's bool "playMe" follows whether the point holds a child.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class Animator;

class TurningAnimation : public Behaviour {
  PT_COMPONENT(TurningAnimation, Behaviour)

  Ref<Animator> forPlayingAnimation;
  /// Something sits on the point.
  bool hasChild = false;

 protected:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace pt
