// LockerObject: a prop that opens and closes on a tap and governs the items in its areas:
// while it is shut they cannot be dragged, nothing can be dropped into the areas, and the
// areas may be hidden; an open frees all of it. It either turns about Y like a swinging
// door (angle mode, the prop's own box collider is the tap area) or swaps a closed picture
// for open ones (image mode, the pictures' bounds are the tap areas).
//   OnMouseDown -> OnTouchBegin -> OpenTheLocker (turn / swap) -> UnlockObjects
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/tween/tweens.h"

namespace pt {

struct AudioClip;
class Collider;

enum class lockerState : int32_t { open = 0, close = 1 };

class LockerObject : public Behaviour {
  PT_COMPONENT(LockerObject, Behaviour)

  lockerState currentState = lockerState::open;
  /// The areas whose contents the locker governs, in order (normally placing areas).
  std::vector<Ref<Collider>> arrayOfAreaUnderConsidration;
  /// While shut, the areas' objects are deactivated too.
  bool isToHideAlsoWhenClosed = false;
  /// Takes taps itself; when false only CurrentState changes it.
  bool isWorkingIndependently = true;
  /// Turns about Y (true) or swaps pictures (false).
  bool isAngleBased = true;
  /// Local Y angle of the open position, degrees.
  float rotationAngleY = 0;
  /// Y angle of the closed position: the world rotation when the locker first set up.
  float defaultRotationY = 0;
  /// A tap-started turn is running; taps are swallowed meanwhile.
  bool stop = false;
  std::vector<Ref<SceneObject>> OpenStateImage;
  Ref<SceneObject> CloseStateImage;
  std::vector<Bounds> openStateBound;  ///< captured at creation, one per open image
  Bounds closeStateBound;
  /// Image bounds come from the pictures' 2D colliders, which must be on to take a tap.
  bool isColliderBased = false;
  std::shared_ptr<AudioClip> openingSound;
  std::shared_ptr<AudioClip> closingSound;  ///< every close but the first
  bool isfirst = false;                     ///< the first close has run

  lockerState CurrentState() const { return currentState; }
  /// Stores the state and runs the matching open or close, even when it is the same.
  void CurrentState(lockerState value);
  void OpenTheLocker();
  void CloseTheLocker();
  /// The close a container gives its inner compartment while it sets itself up: the state
  /// becomes close, without a sound and without counting as the first close.
  void CloseWithoutSound();
  void LockObjects();

  void OnTouchBegin(Vec3 mousePosition);
  void OnTouchEnded();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UnlockObjects();
  void RecordClosedAngle();
  void Close(bool withSound);
  void TurnTo(float angleY, bool unlockAtEnd);
  void TakeOverPress();

  TweenRef turn_;
  int turnCount_ = 0;  // the latest turn's number
  bool closedAngleKnown_ = false;
};

}  // namespace pt
