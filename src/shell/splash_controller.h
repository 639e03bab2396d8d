// SplashController: a scene's transition picture. It plays its opening clip when the scene
// starts and its closing clip, through `instance`, just before a door, the elevator or a
// scene-change button leaves the scene. `instance` is the splash of the scene made last.
//   if (SplashController::instance) SplashController::instance->CloseSplash();
#pragma once

#include <memory>

#include "platform/animation/animator.h"
#include "platform/scene/component.h"

namespace pt {

struct AnimationClip;

class SplashController : public Behaviour {
  PT_COMPONENT(SplashController, Behaviour)

  /// The splash of the current scene; each new splash replaces it. Turns none when its
  /// scene is unloaded, so closing "the splash" of a scene without one does nothing.
  static inline Ref<SplashController> instance;

  std::shared_ptr<AnimationClip> openingAnimation;
  std::shared_ptr<AnimationClip> closingAnimation;
  /// The animator on the splash's own object, fetched when it first activates.
  Ref<Animator> myAnimator;

  void OpenSplash();
  void CloseSplash();

  static void ResetStatics();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Play(const std::shared_ptr<AnimationClip>& clip);
};

}  // namespace pt
