#include "shell/splash_controller.h"

#include "platform/animation/animation_clip.h"
#include "play/game_statics.h"

namespace pt {

PT_REFLECT(SplashController) {
  t.Field("openingAnimation", &SplashController::openingAnimation);
  t.Field("closingAnimation", &SplashController::closingAnimation);
  t.Field("myAnimator", &SplashController::myAnimator);
  t.Method("OpenSplash", &SplashController::OpenSplash);
  t.Method("CloseSplash", &SplashController::CloseSplash);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&SplashController::ResetStatics);
// Outside PT_REFLECT: a reference to the type itself needs the type built first.
[[maybe_unused]] const bool g_static =
    RegisterStatic("SplashController.instance", &SplashController::instance);
}  // namespace

void SplashController::ResetStatics() {
  instance.reset();
}

void SplashController::OnCreate() {
  instance = this;
}

void SplashController::OnStart() {
  myAnimator = GetComponent<Animator>();
  OpenSplash();
}

void SplashController::Play(const std::shared_ptr<AnimationClip>& clip) {
  // A clip or animator left out of the scene file leaves the splash as it is.
  if (myAnimator && clip) myAnimator->Play(clip->name);
}

void SplashController::OpenSplash() {
  Play(openingAnimation);
}

void SplashController::CloseSplash() {
  Play(closingAnimation);
}

}  // namespace pt
