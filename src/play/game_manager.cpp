#include "play/game_manager.h"

#include "platform/core/reflect.h"
#include "platform/scenes/scene_manager.h"
#include "play/game_statics.h"

namespace pt {
namespace {
// Fixed storage, so that the simulator can read and set the fields by name at any time;
// `instance` still only points at it once the record has been asked for.
GameManager g_record;

bool RegisterFields() {
  RegisterStatic("GameManager.Tapped", &g_record.Tapped);
  RegisterStatic("GameManager.ForUI", &g_record.ForUI);
  RegisterStatic("GameManager.Timer", &g_record.Timer);
  RegisterStatic("GameManager.Tutorial", &g_record.Tutorial);
  RegisterStatic("GameManager.ForMiniGame", &g_record.ForMiniGame);
  RegisterStatic("GameManager.ForLift", &g_record.ForLift);
  RegisterStatic("GameManager.SelectedCharacter", &g_record.SelectedCharacter);
  RegisterStatic("GameManager.SelectedLevel", &g_record.SelectedLevel);
  RegisterStatic("GameManager.CurrentSortingOrder", &g_record.CurrentSortingOrder);
  RegisterStatic("GameManager.GameComplete", &g_record.GameComplete);
  RegisterStatic("GameManager.GameOver", &g_record.GameOver);
  // A panel or button that locked the UI for a scene change it asked for gets it back when
  // the change fails: the menu would otherwise stay dead.
  SceneManager::OnSceneLoadFailed().Subscribe([] { g_record.ForUI = false; });
  return GameStatics::Register(&GameManager::ResetStatics);
}
[[maybe_unused]] const bool g_registered = RegisterFields();
}  // namespace

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
  if (!instance) instance = &g_record;
  return *instance;
}

void GameManager::ResetStatics() {
  g_record = GameManager{};
  instance = nullptr;
}

}  // namespace pt
