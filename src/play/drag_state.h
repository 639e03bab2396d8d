// DragState: the shared drag state of a play scene, in one place. The carried prop and the
// three process-wide locks live here and every writer goes through these functions; the
// simulator and the scene files still see them under their owners' names:
//   "ItemMover.selectedItem", "ItemMover.previousPosition", "ItemMover.stop",
//   "CameraController.stop", "TouchController.IsStop".
// They are single flags, not counters: the last writer wins. Whoever sets one owns the
// duty to clear it (tables below); a lock that could outlive its holder is released by
// the holder's end hook (a tween's OnEnd) or by ReleaseForSceneUnload.
//   DragState::LockDrag(); ... tween.OnEnd([](TweenEnd) { DragState::UnlockDrag(); });
//
// ItemMover.stop, the drag lock (while set, a press picks nothing):
//   | set by                                        | cleared by                              |
//   |-----------------------------------------------|-----------------------------------------|
//   | ItemMover pick                                | end of a placement or a ground settle   |
//   | Interactable drop that chose a snap point,    |   (Interactable drop / ground fall, and |
//   |   until its tween ends                        |   their tween's end hook however it ends)|
//   | LockerObject, FridgeLocker (image mode),      | Interactable::ResetMe                   |
//   |   CellDoorHandler press                       | drops of CharacterManager and           |
//   | ElevatorHandling ride started (kept across    |   ClothAttacherObjects                  |
//   |   the load it causes)                         | CharacterBarController release          |
//   | keyboardGame taking over a press              | release of LockerObject, FridgeLocker   |
//   | ObjectGenerator handing an item to the finger |   (every touch end, hit or not, unless  |
//   |   (through the ItemMover pick)                |   ForUI or ForMiniGame), CellDoorHandler|
//   | CharacterManager drop that chose a seat, until| ElevatorHandling arrival                |
//   |   its tween ends (as an Interactable's snap)  | AttacherObjects drop: at once on an area|
//   |                                               |   without points, else at the end of its|
//   |                                               |   snap or of the slide home it started  |
//   |                                               | keyboardGame, at the release of the     |
//   |                                               |   press that started the move, or when  |
//   |                                               |   it is disabled before that release    |
//   |                                               | ReleaseForSceneUnload (not during a ride)|
//
// CameraController.stop, the camera lock (no pan starts, a pan in progress does not move):
//   | set by                                        | cleared by                              |
//   |-----------------------------------------------|-----------------------------------------|
//   | ItemMover pick                                | ItemMover release step, 0.05 s after    |
//   | press on LockerObject, FridgeLocker (both     |   the release                           |
//   |   modes), ElevatorHandling, CellDoorHandler   | release on those containers (lockers    |
//   |                                               |   and fridges: every touch end)         |
//   | ElevatorHandling ride started (kept across    | ElevatorHandling arrival                |
//   |   the load)                                   | SwitcherObject release                  |
//   | SwitcherObject tapped                         | release on StateChangerObject,          |
//   | press on StateChangerObject, ObjectGenerator, |   ObjectGenerator, HingeMachinesObjects |
//   |   HingeMachinesObjects (the only lock these   |   (unless ForUI; StateChangerObject     |
//   |   three take)                                 |   also not during ForMiniGame)          |
//   |                                               | CharacterBarController release and the  |
//   | CharacterBarController press, bar opening or  |   end of its slide tween                |
//   |   closing                                     | keyboardGame                            |
//   | keyboardGame                                  | ReleaseForSceneUnload (not during a ride)|
//
// ItemMover.selectedItem (the carried prop; tappable props ignore presses while set):
//   set by the ItemMover pick; cleared by the ItemMover release step before the drop, by
//   the CharacterBarController when it stores the carried character, and by
//   ReleaseForSceneUnload. ItemMover.previousPosition is written with it at the pick
//   (CharacterManager reads it to send a character back).
//
// TouchController.IsStop (the tap dispatcher ignores all input): cleared at start-up and
//   at the dispatcher's first activation; nothing sets it.
//
// GameManager.ForUI / ForMiniGame / ForLift are not drag state: they live in GameManager,
// survive scene loads on purpose, and each panel or ride clears its own. Every world-touch
// listener (ItemMover pick, CameraController, CharacterBarController, the containers, doors
// and switchers, the tap props, keyboardGame) ignores touches while ForUI or ForMiniGame is set.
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
#include "platform/tween/tweens.h"

namespace pt {

class SceneObject;

class DragState {
 public:
  // ---- ItemMover.stop ----
  static bool DragLocked() { return itemMoverStop_; }
  static void LockDrag() { itemMoverStop_ = true; }
  static void UnlockDrag() { itemMoverStop_ = false; }

  /// A snap, fall or slide whose completion clears the drag lock: if it ends any other way
  /// (killed, its prop destroyed) the lock is cleared all the same.
  static void UnlockDragAtEnd(TweenRef& tween);

  // ---- CameraController.stop ----
  static bool CameraLocked() { return cameraStop_; }
  static void LockCamera() { cameraStop_ = true; }
  static void UnlockCamera() { cameraStop_ = false; }

  // ---- TouchController.IsStop ----
  static bool TapsStopped() { return touchIsStop_; }
  static void SetTapsStopped(bool stopped) { touchIsStop_ = stopped; }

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
  /// A prop was picked and has been destroyed before its drop: its drop will never clear
  /// the drag lock.
  static bool CarriedWasLost() { return carrying_ && !selectedItem_; }
  /// World position of the carried prop when it was picked.
  static Vec3 PreviousPosition() { return previousPosition_; }

  /// A scene is being unloaded: its release steps, tweens and held presses die with it,
  /// so the locks they would have cleared are cleared here and the next scene starts
  /// playable. An elevator ride (GameManager.ForMiniGame) keeps its locks across the load
  /// it causes; the destination's elevator clears them on arrival.
  static void ReleaseForSceneUnload();

  /// Back to a fresh run (tests and simulator runs).
  static void ResetStatics();

 private:
  static inline Ref<SceneObject> selectedItem_;
  static inline Vec3 previousPosition_{};
  static inline bool itemMoverStop_ = false;
  static inline bool cameraStop_ = false;
  static inline bool touchIsStop_ = false;
  static inline bool carrying_ = false;
  friend struct DragStateRegistration;
};

}  // namespace pt
