// InteractableEventHandler: a prop's carry effect (a pepper mill tilting and grinding).
// While the prop is carried it is turned to rotationAngle, its particles play and a loop
// sound plays on the sound manager; at release all of that is undone.
//   Interactable.OnTouchDown -> StartEffect ; Interactable.OnTouchEnded -> EndEffect
#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/tween/tweens.h"

namespace pt {

struct AudioClip;
class Interactable;
class ParticleSystem;

class InteractableEventHandler : public Behaviour {
  PT_COMPONENT(InteractableEventHandler, Behaviour)

  /// World z angle, in degrees, while carried.
  float rotationAngle = 0;
  Ref<ParticleSystem> grainPS;             ///< optional
  std::shared_ptr<AudioClip> soundToPlay;  ///< optional, played on the loop source

  void StartEffect();
  void EndEffect();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TurnTo(float angle, float seconds);
  float initialAngle = 0;
  Ref<Interactable> subscribedTo;
  TweenRef turn_;
};

}  // namespace pt
