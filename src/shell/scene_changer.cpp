/*
 * Leaves the scene after a button press. ChangeScene plays the click, starts the closing splash if
 * there is one and hands over to a routine that waits and then calls the loading screen.
 */
#include "shell/scene_changer.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "shell/loading.h"
#include "play/sound_manager.h"
#include "shell/splash_controller.h"

namespace pt {

PT_REFLECT(SceneChanger) {
  t.Field("BackButton", &SceneChanger::BackButton);
  t.Field("nextSceneName", &SceneChanger::nextSceneName);
  t.Method("ChangeScene", &SceneChanger::ChangeScene);
}

void SceneChanger::OnStart() {
  if (BackButton) BackButton->onClick.Subscribe(this, &SceneChanger::ChangeScene);
}

void SceneChanger::ChangeScene() {
  if (SoundManager* sm = SoundManager::Instance(); sm && sm->effectSource && sm->buttonClick)
    sm->effectSource->PlayOneShot(sm->buttonClick);
  if (SplashController::instance) SplashController::instance->CloseSplash();
  StartRoutine(WaitAndChange());
}

Routine SceneChanger::WaitAndChange() {
  // The wait leaves the closing clip time to be seen.
  co_await WaitSeconds(2);
  // Tweens are stopped before the change, so none goes on moving objects of the scene being left.
  world().Get<Tweens>().KillAll();
  Loading::LoadingScene(nextSceneName);
}

}  // namespace pt
