// SwitcherObject: a prop the child taps to turn things on and off: scene objects (a lamp's
// glow), particle effects (a flame) and the sound that goes with them. It tests taps from
// the scene's input source against its own box collider; other objects can switch it
// without a tap through CustomCallFromOthers. SwitcherObject1 shows its objects one at a
// time instead and steps to the next on every tap.
//   OnMouseDown -> Tapped -> sound, then objects or effects -> touchCount flips
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

struct AudioClip;
class AudioSource;
class ParticleSystem;

class SwitcherObject : public Behaviour {
  PT_COMPONENT(SwitcherObject, Behaviour)

  /// Switches particle systems (true) instead of scene objects (false).
  bool isParticleSystemBased = false;
  std::vector<Ref<SceneObject>> arrayOfToTurnOn;
  /// Starts in its on position; the scene shows the switched-on state already.
  bool isAlreadyOn = false;
  std::vector<Ref<ParticleSystem>> arrayOfParticleSystems;
  /// Particle mode: effects and sound stay on until the next tap (true) or play once per
  /// tap (false). Object mode: the sound loops while on (true) or is a one-shot per tap.
  bool isParticleLoopBased = true;
  /// Takes taps itself; when false only CustomCallFromOthers switches it.
  bool isWorkingIndependently = true;
  std::shared_ptr<AudioClip> tappingSound;
  /// The source on the switcher's own object, taken (or added) at first activation.
  Ref<AudioSource> audioSourceObject;
  /// Switch position: true = off (the next tap turns things on), false = on.
  bool touchCount = true;
  /// A toggling tap has happened; enabling the switcher again restores its sound and
  /// effects to the switch position.
  bool isTapped = false;

  /// True when the switch stands in its on position.
  bool IsOn() const { return !touchCount; }

  void Tapped(Vec3 loc);
  void Up();
  /// The switching of a tap, without the guards, the hit test, the camera lock or isTapped.
  void CustomCallFromOthers();
  /// Stops the sound after `timer` seconds of scaled time.
  void TurnOffSoundAfterTime(float timer);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The objects step of a tap (each object flips its own active flag).
  virtual void SwitchObjectsOnTap();
  void FlipEachObject();

 private:
  void Switch(bool fromTap);
  void PlayLoopSound();
  void StopSound();
  bool subscribed_ = false;
};

class SwitcherObject1 : public SwitcherObject {
  PT_COMPONENT(SwitcherObject1, SwitcherObject)

  /// Index of the object shown in object mode.
  int counterforHandling = 0;

 protected:
  /// Hides every object, then shows the next one in cyclic order.
  void SwitchObjectsOnTap() override;
};

}  // namespace pt
