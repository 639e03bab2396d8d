/*
 * Polls the back key each frame and, on the first press that counts, loads the target scene.
 */
#include "shell/back_button_script.h"

#include "play/game_manager.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_manager.h"

namespace pt {

PT_REFLECT(BackButtonScript) {
  t.Field("goToSceneName", &BackButtonScript::goToSceneName);
  t.Field("stop", &BackButtonScript::stop);
}

void BackButtonScript::OnFrame() {
  if (!world().Get<Input>().GetBackKeyDown() || stop) return;
  GameManager& gm = GameManager::Instance();
  if (gm.ForMiniGame) return;
  // Set only after the ride check, so a press ignored during a ride does not use up the one that
  // counts.
  stop = true;
  gm.ForUI = false;
  world().Get<SceneManager>().LoadSceneAsync(goToSceneName);
}

}  // namespace pt
