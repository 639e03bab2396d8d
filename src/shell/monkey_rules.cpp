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
  rules.generatorTypes = {"ObjectGenerator"};
  rules.resetGame = [] { GameStatics::ResetAll(); };
  return rules;
}

}  // namespace pt
