// DragState: the carried prop of a play scene, in one place. Every writer goes through
// these functions; the simulator and the scene files see the values under their owner's
// name: "ItemMover.selectedItem", "ItemMover.previousPosition". The locks that go with a
// drag (drag, camera, taps) are held through PlayLocks (play/play_locks.h).
//
// ItemMover.selectedItem (the carried prop; tappable props ignore presses while set):
//   set by the ItemMover pick; cleared by the ItemMover release step before the drop, by
//   the CharacterBarController when it stores the carried character, and by
//   ReleaseForSceneUnload. ItemMover.previousPosition is written with it at the pick
//   (CharacterManager reads it to send a character back).
//
// GameManager.ForUI / ForMiniGame / ForLift are not drag state: they live in GameManager,
// survive scene loads on purpose, and each panel or ride clears its own. Every world-touch
// listener asks TouchGuard (input/touch_guard.h) whether to ignore a touch.
//   | flag        | set by                                  | cleared by                          |
//   |-------------|-----------------------------------------|-------------------------------------|
//   | ForUI       | _1MainMenu: Play, policy panel, exit    | _1MainMenu shown, policy accepted,  |
//   |             |   prompt (back key), rate prompt        |   exit prompt declined, 1 s after   |
//   |             | SettingPopup opened, Home pressed       |   Play; rate prompt answered        |
//   |             | ElevatorHandling ride started           | SettingPopup closed, Back, 0.25 s   |
//   |             | the grown-ups' gate while it is open    |   after Home; Loading hand-over;    |
//   |             |                                         |   the back key leaving a scene;     |
//   |             |                                         |   ElevatorHandling DelayToOn; gate  |
//   | ForMiniGame | ElevatorHandling ride started           | ElevatorHandling DelayToOn (2 s     |
//   |             |                                         |   after the destination enables it) |
//   | ForLift     | ElevatorHandling DelayToOn              | ElevatorHandling enabled, ride      |
//   | SelectedLevel | ElevatorHandling: the storey's build index at its start, then +1 / -1 |
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pt {

class SceneObject;

class DragState {
 public:
  // ---- ItemMover.selectedItem and ItemMover.previousPosition ----
  /// The carried prop, or nullptr; still set during the 0.05 s release wait.
  static SceneObject* Carried() { return selectedItem_.get(); }
  static const Ref<SceneObject>& CarriedRef() { return selectedItem_; }
  static bool IsCarried(const SceneObject& obj) { return selectedItem_.get() == &obj; }
  /// The pick: `obj` is carried from world position `pickedAt`.
  static void Carry(SceneObject& obj, Vec3 pickedAt);
  /// The release step hands the prop to its drop: nothing is carried any more.
  static void Drop() {
    selectedItem_.reset();
    carrying_ = false;
  }
  /// A prop was picked and has been destroyed before its drop.
  static bool CarriedWasLost() { return carrying_ && !selectedItem_; }
  /// World position of the carried prop when it was picked.
  static Vec3 PreviousPosition() { return previousPosition_; }

  /// A scene is being unloaded: nothing of it is carried any more.
  static void ReleaseForSceneUnload();

  /// Back to a fresh run (tests and simulator runs).
  static void ResetStatics();

 private:
  static inline Ref<SceneObject> selectedItem_;
  static inline Vec3 previousPosition_{};
  static inline bool carrying_ = false;
  friend struct DragStateRegistration;
};

}  // namespace pt
