// Small components for the simulator's fixture scenes: they make a scene's happenings
// visible as log lines, so that scenario scripts can check the platform end to end.
//   ScriptProbe      Say(text) logs "say: text"; can start a move tween when it starts; asks
//                    for scene loads, plays its object's particles and animator states and
//                    logs the back key's edges, as a door, a switch or a panel would.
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

  /// Logs "back key down" / "back key up" on the frames the key changes.
  bool logBackKey = false;

  void Say(std::string text);
  void SayCount(int n);
  /// Scene changes as the game asks for them (end of the frame, or asynchronous).
  void RequestScene(std::string name);
  void RequestSceneIndex(int index);
  void RequestSceneAsync(std::string name);
  /// The ParticleSystem on this object.
  void PlayEffect();
  void StopEffect();
  /// A copy of this object at the root, as a generator makes one (no fixed path).
  void Copy();
  /// The Animator on this object plays `state` from its start, even when already in it.
  void Replay(std::string state);

 protected:
  void OnStart() override;
  void OnFrame() override;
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
