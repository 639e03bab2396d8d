// What the game does with the rating popup's answers: every answer gives the UI lock back;
// a high rating opens the store page (the ad manager's RateUs, behind the grown-ups' gate);
// a lower one shows the thanks panel of the current screen (the selection's, else the main
// menu's, found on the main camera's object).
#include "platform/rate/rate_prompt.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "play/game_manager.h"
#include "shell/ad_calls.h"
#include "shell/main_menu.h"
#include "shell/selection.h"

namespace pt {
namespace {

void OnRateAnswer(World& world, RateAnswer answer, int /*stars*/, bool high) {
  GameManager::Instance().ForUI = false;
  if (answer != RateAnswer::Send) return;
  if (high) {
    AdCalls::RateUs();  // behind the grown-ups' gate
    return;
  }
  Camera* cam = Camera::Main(world);
  if (!cam) return;
  SceneObject& holder = cam->sceneObject();
  if (auto* selection = holder.GetComponent<_2Selection>())
    selection->givingReview();
  else if (auto* menu = holder.GetComponent<_1MainMenu>())
    menu->givingReview();
}

[[maybe_unused]] const bool g_installed = RatePrompt::SetAnswerHandler(&OnRateAnswer);

}  // namespace
}  // namespace pt
