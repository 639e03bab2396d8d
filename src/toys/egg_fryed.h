// EggFryed: the snap point of a frying pan. An egg put on it waits for the stove's flame,
// then fries: a fried-egg overlay fades in (0.25 a second, from 0.2), while the stove's
// switch, the pan and the egg dispenser are locked; when it is done the flame goes out and
// the pan and dispenser are free again. Taking the egg away puts everything back. The egg
// itself becomes the dish: its own picture fades out under the overlay (no raw egg shows
// through) and, once fried, shows the fried picture, so it stays fried wherever it goes.
//   each frame: arrival -> frying begins (flame plays) -> removal -> fade
#pragma once

#include "platform/scene/component.h"

namespace pt {

class ObjectGenerator;
class ParticleSystem;
class SpriteRenderer;
class SwitcherObject;

class EggFryed : public Behaviour {
  PT_COMPONENT(EggFryed, Behaviour)

  /// Shown while the pan is empty, hidden while an egg lies in it.
  Ref<SceneObject> FullEgg;
  /// An egg is in the pan and frying has begun.
  bool hasChild = false;
  /// The flame; frying starts only while it plays.
  Ref<ParticleSystem> Fire;
  /// The stove's switch: disabled while frying.
  Ref<SwitcherObject> OnBotton;
  /// The fade is running.
  bool startBaking = false;
  /// The fried-egg overlay; its alpha shows the progress. Not a child of the point.
  Ref<SpriteRenderer> Egg;
  /// Its box collider is off while an egg lies in the pan (the pan's placing area).
  Ref<SceneObject> parents;
  /// The egg dispenser; its polygon collider is off while an egg is in the pan.
  Ref<ObjectGenerator> EggGenerate;
  /// The pan; its box collider is off while frying.
  Ref<SceneObject> pan;
  /// 0 until the arrival of an egg has been handled, then 4.
  int count = 0;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void SetEggAlpha(float a);

  // The own picture of the egg that lies in the pan (to give its alpha back if it is
  // taken away half fried).
  Ref<SpriteRenderer> inPan_;
  /// Puts the flame out; a switch still showing "on" is switched off with it.
  void StopFire();
};

}  // namespace pt
