#include "shell/monkey_rules.h"

#include "shell/game_statics.h"

namespace pt {

MonkeyRules GameMonkeyRules() {
  MonkeyRules rules;
  // Every lock of the drag state; an elevator ride or a panel in front holds them on
  // purpose, so they are not checked then.
  rules.locks = {"ItemMover.stop", "CameraController.stop", "TouchController.IsStop"};
  rules.carried = "ItemMover.selectedItem";
  rules.lockChecksOffWhen = {"GameManager.ForUI", "GameManager.ForMiniGame"};
  rules.propType = "Interactable";
  rules.roomField = "MainScript.bgTransform";
  rules.groundTag = "Ground";
  // The game's dispensers show and hide a fixed stock of props (counted hidden or not) and
  // create none, so the count holds in their rooms too: no generator type is listed.
  rules.resetGame = [] { GameStatics::ResetAll(); };
  return rules;
}

}  // namespace pt
