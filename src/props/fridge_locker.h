// FridgeLocker: the container of a fridge-like prop. It opens and closes like a locker
// (a Y turn, or a swap of several closed pictures for open ones) and governs its areas the
// same way; in addition the dispensers in its areas work only while it is open, and its
// inner compartment's door (a LockerObject) is shut and frozen whenever it closes.
//   tap -> OpenTheLocker -> UnlockObjects (areas, dispensers, Door enabled; Door stays shut)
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
class LockerObject;

enum class fridgeState : int32_t { open = 0, close = 1 };

class FridgeLocker : public Behaviour {
  PT_COMPONENT(FridgeLocker, Behaviour)

  fridgeState currentState = fridgeState::open;
  /// Governed areas, in order; an area's object may carry a dispenser (ObjectGenerator)
  /// with a polygon collider.
  std::vector<Ref<Collider>> arrayOfAreaUnderConsidration;
  bool isToHideAlsoWhenClosed = false;
  bool isWorkingIndependently = true;
  bool isAngleBased = true;
  float rotationAngleY = 0;    ///< local Y angle when open, degrees
  float defaultRotationY = 0;  ///< Y angle of the world rotation at set-up (closed)
  bool stop = false;           ///< a tap-started turn is running
  std::vector<Ref<SceneObject>> OpenStateImage;
  std::vector<Ref<SceneObject>> CloseStateImage;  ///< any of them opens the fridge
  std::vector<Bounds> openStateBound;
  std::vector<Bounds> closeStateBound;
  /// The inner compartment's door; required.
  Ref<LockerObject> Door;
  bool isColliderBased = false;
  std::shared_ptr<AudioClip> openingSound;
  std::shared_ptr<AudioClip> closingSound;
  bool isfirst = false;

  fridgeState CurrentState() const { return currentState; }
  void CurrentState(fridgeState value);
  void OpenTheLocker();
  void CloseTheLocker();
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
  void TurnTo(float angleY, bool unlockAtEnd);
  void SwitchDispensers(bool on);
  void TakeOverPress();

  TweenRef turn_;
  int turnCount_ = 0;       // the latest turn's number
  bool settingUp_ = false;  // the closes of the set-up shut the inner door silently
};

}  // namespace pt
