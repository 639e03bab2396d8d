// ElevatorHandling: the elevator of a storey. A tap on the cabin opens or shuts its doors
// (items inside are locked while shut); the up and down buttons shut the doors and ride to
// the storey above or below, through the closing splash and the loading screen. A ride
// freezes the game (ForMiniGame, ForUI, both drag locks) across the load; the destination's
// elevator clears the freeze 2 s after it is enabled, and only then takes taps (ForLift).
// What rides in the cabin arrives: the props and characters on the cabin's areas (with
// what they hold and wear) are kept across the load and put on the destination cabin's
// points, their placing areas looked up again in the new storey (see BringRiders).
//   enable -> DelayToOn (2 s) -> tap cabin: open/close ; tap up: GoingUp -> CallSplash ->
//   TakeRiders -> load -> the next storey's elevator: OnStart -> BringRiders
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "play/play_locks.h"

namespace pt {

struct AnimationClip;
struct AudioClip;
class Collider;

enum class LiftStatus : int32_t { open = 0, close = 1 };

class ElevatorHandling : public Behaviour {
  PT_COMPONENT(ElevatorHandling, Behaviour)

  LiftStatus currentState = LiftStatus::open;
  /// Areas inside the cabin, in order; their items are locked while the doors are shut.
  std::vector<Ref<Collider>> arrayOfAreaUnderConsidration;
  /// Subscribes to the scene's touch events itself.
  bool isWorkingIndependently = true;
  /// The cabin's tap area: bounds of the elevator's own collider at first activation.
  Bounds LiftBounds;
  /// A cabin tap or a floor button is being served; further cabin taps are ignored.
  bool isLiftTapped = false;
  /// Floor buttons; the top storey has no up button, the bottom one no down button.
  Ref<Collider> UpButton;
  Ref<Collider> DownButton;
  Bounds UpButtonBounds;
  Bounds DownButtonBounds;
  /// Kept for scene files; the ride's target is the storey above or below this one.
  int SceneToLoadUp = 0;
  int SceneToLoadDown = 0;
  /// Door clips, played by name on the elevator's own animator.
  std::shared_ptr<AnimationClip> clipsOnOpen;
  std::shared_ptr<AnimationClip> clipsOnClose;
  /// Played when a floor button is pressed.
  std::shared_ptr<AudioClip> openingSound;
  std::shared_ptr<AudioClip> closingSound;  ///< not played
  /// The door sound: every served cabin tap, and a floor button that shuts open doors.
  std::shared_ptr<AudioClip> ElevatorDoor;

  LiftStatus CurrentState() const { return currentState; }
  /// Stores the state and runs the matching open or close.
  void CurrentState(LiftStatus value);
  void OpenTheLocker();
  void CloseTheLocker();
  void LockObjects();
  void GoingUp();
  void GoingDown();

  void OnTouchBegin(Vec3 mousePosition);
  void OnTouchEnded();

  /// Holds the drag and camera locks of a ride from its start, across the load it causes,
  /// until the destination's elevator gives them back.
  static const LockHolder& RideHolder();
  /// Drops the riders of a ride that never arrived (a fresh run).
  static void ResetStatics();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void UnlockObjects();
  void WaitForAnimation();
  void SetItems(bool allow);
  void PlayClip(const std::shared_ptr<AnimationClip>& clip);
  void Ride(int step);
  /// Takes what stands on the cabin's areas out of the storey, kept across the load.
  void TakeRiders();
  /// Puts the riders of the ride that brought us here on this cabin's points.
  void BringRiders();
  void Pulse(Collider& button);
  Routine DelayToOn();
  Routine CallSplash();
};

}  // namespace pt
