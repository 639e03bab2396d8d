#include "app/monkey_rules.h"

#include "characters/cloth_attacher_objects.h"
#include "platform/scene/scene_object.h"
#include "play/game_statics.h"
#include "play/play_locks.h"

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
  // The character bar hangs under the camera and slides out over the view: characters
  // standing in it are on the screen, not in the room.
  rules.screenHolderTypes = {"CharacterBarController"};
  rules.groundTag = "Ground";
  // The game's dispensers show and hide a fixed stock of props (counted hidden or not) and
  // create none; a copy made at run time is marked to be deleted when it is reset, and is
  // left out of the count.
  rules.generatedField = "Interactable.deleteOnReset";
  // A clothing item takes the ground within a quarter of its width as it was let go (before
  // it folds), so it may rest that far under a band; every other prop within a finger's width.
  rules.dropReach = [](const SceneObject& o) {
    auto* cloth = o.GetComponent<ClothAttacherObjects>();
    return cloth ? cloth->RestReach() : 0.0f;
  };
  // A snap, a fall or the character bar's slide holds its lock until it ends: a check
  // waits for them (a room whose bar starts empty closes it for 0.8 s at set-up).
  rules.settling = [] { return PlayLocks::HeldByTween(); };
  rules.staleHolds = [] { return PlayLocks::StaleHolds(); };
  rules.resetGame = [] { GameStatics::ResetAll(); };
  return rules;
}

}  // namespace pt
