/*
 * Tests the requested conditions in turn and stops at the first that holds; one whose bit is not
 * set has no say, so a call with no bits gives false.
 */
#include "input/touch_guard.h"

#include "input/main_script.h"
#include "platform/scene/scene_object.h"
#include "play/drag_state.h"
#include "play/game_manager.h"

namespace pt {

bool TouchGuard::Ignores(unsigned conditions, World* world) {
  const GameManager& game = GameManager::Instance();
  if ((conditions & Panel) && game.ForUI) return true;
  if ((conditions & Ride) && game.ForMiniGame) return true;
  if ((conditions & Carry) && DragState::Carried()) return true;
  if ((conditions & PointerOverUi) && world && MainScript::UiGuardHolds(*world)) return true;
  return false;
}

}  // namespace pt
