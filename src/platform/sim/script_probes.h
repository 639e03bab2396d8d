// Small components for the simulator's fixture scenes: they make a scene's happenings
// visible as log lines, so that scenario scripts can check the platform end to end.
//   ScriptProbe      Say(text) logs "say: text"; can start a move tween when it starts.
//   PointerFollower  follows the pointer while a press that began on its collider is held.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

class ScriptProbe : public Behaviour {
  PT_COMPONENT(ScriptProbe, Behaviour)

  /// When moveSeconds > 0, a world move to moveTo of that length starts at OnStart.
  Vec3 moveTo{};
  float moveSeconds = 0;

  void Say(std::string text);
  void SayCount(int n);

 protected:
  void OnStart() override;
};

class PointerFollower : public Behaviour {
  PT_COMPONENT(PointerFollower, Behaviour)

 protected:
  void OnFrame() override;

 private:
  bool dragging_ = false;
  Vec3 offset_{};
};

}  // namespace pt
