/*
 * Runs a locker's open and closed states and the locking of what lies in its areas. Taps and
 * containers change the state through CurrentState, which leads to OpenTheLocker or to Close, the
 * shared body of the audible and silent closes. A close locks first and then moves; an open moves
 * first and unlocks later, through the turn's callback or a delayed call. The closed angle has to
 * be recorded before the first turn, whichever caller starts it.
 */
#include "props/locker_object.h"

#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "props/container_common.h"

namespace pt {

PT_REFLECT(LockerObject) {
  // The order matches lockerState, where open is 0 and close is 1.
  t.Field("currentState", &LockerObject::currentState, {"open", "close"});
  t.Field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration);
  t.Field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed);
  t.Field("isWorkingIndependently", &LockerObject::isWorkingIndependently);
  t.Field("isAngleBased", &LockerObject::isAngleBased);
  t.Field("rotationAngleY", &LockerObject::rotationAngleY);
  t.Field("defaultRotationY", &LockerObject::defaultRotationY);
  t.Field("stop", &LockerObject::stop);
  t.Field("OpenStateImage", &LockerObject::OpenStateImage);
  t.Field("CloseStateImage", &LockerObject::CloseStateImage);
  t.Field("isColliderBased", &LockerObject::isColliderBased);
  t.Field("openingSound", &LockerObject::openingSound);
  t.Field("closingSound", &LockerObject::closingSound);
  t.Field("isfirst", &LockerObject::isfirst);
  t.Method("OpenTheLocker", &LockerObject::OpenTheLocker);
  t.Method("CloseTheLocker", &LockerObject::CloseTheLocker);
  t.Method("LockObjects", &LockerObject::LockObjects);
  t.Method("UnlockObjects", &LockerObject::UnlockObjects);
  t.Method("OnTouchEnded", &LockerObject::OnTouchEnded);
}

void LockerObject::OnCreate() {
  // Sized in both modes, but angle mode leaves the entries at their defaults and takes taps on the
  // box collider.
  openStateBound.assign(OpenStateImage.size(), Bounds{});
  if (isAngleBased) return;
  for (size_t i = 0; i < OpenStateImage.size(); ++i)
    openStateBound[i] = containers::BoundsOf(OpenStateImage[i].get(), isColliderBased);
  closeStateBound = containers::BoundsOf(CloseStateImage.get(), isColliderBased);
}

void LockerObject::RecordClosedAngle() {
  // A container that holds this locker may close it before the locker's own set-up ran;
  // the closed angle is the one the prop had before any of those turns began.
  if (closedAngleKnown_) return;
  closedAngleKnown_ = true;
  defaultRotationY = transform().eulerAngles().y;
}

void LockerObject::OnStart() {
  // Does nothing if a container's silent close came first. If that close recorded 30 degrees, 30
  // stays the closed angle even though the door may have been turning since.
  RecordClosedAngle();
  // The close below then sets the flag without a sound, and the next close is the first one heard.
  isfirst = false;
  LockObjects();
  currentState = lockerState::close;
  CloseTheLocker();
}

void LockerObject::OnEnable() {
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Subscribe(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.Subscribe(this, &LockerObject::OnTouchEnded);
}

void LockerObject::OnDisable() {
  // A release after this point no longer reaches the locker, so locks of a press still under way
  // are returned here.
  PlayLocks::GiveBackAll(*this);
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Unsubscribe(this, &LockerObject::OnTouchBegin);
  MainScript::OnMouseEnded.Unsubscribe(this, &LockerObject::OnTouchEnded);
}

void LockerObject::CurrentState(lockerState value) {
  currentState = value;
  if (value == lockerState::close)
    CloseTheLocker();
  else
    OpenTheLocker();
}

// The flag decides whether the callback frees the items; a close passes false because its items
// must stay locked after the door has come to rest.
void LockerObject::TurnTo(float angleY, bool unlockAtEnd) {
  containers::TurnAboutY(*this, angleY, turn_, turnCount_, stop, [this, unlockAtEnd] {
    if (unlockAtEnd) UnlockObjects();
  });
}

void LockerObject::OpenTheLocker() {
  containers::PlayEffect(openingSound);
  if (isAngleBased) {
    TurnTo(rotationAngleY, /*unlockAtEnd=*/true);
    return;
  }
  if (CloseStateImage) CloseStateImage->SetActive(false);
  for (auto& image : OpenStateImage)
    if (image) image->SetActive(true);
  // Close cancels this call by the same name, so a close within the 0.1 seconds leaves the items
  // locked.
  Invoke("UnlockObjects", 0.1f);
}

void LockerObject::CloseTheLocker() {
  Close(/*withSound=*/true);
}

// Sets the state itself, as it does not pass through CurrentState. FridgeLocker uses it during its
// set-up, possibly before this locker's OnStart.
void LockerObject::CloseWithoutSound() {
  RecordClosedAngle();
  currentState = lockerState::close;
  Close(/*withSound=*/false);
}

void LockerObject::Close(bool withSound) {
  // A silent close leaves isfirst alone, so the locker's own first close in OnStart is still the
  // one that goes unheard.
  if (withSound) {
    if (isfirst)
      containers::PlayEffect(closingSound);
    else
      isfirst = true;
  }
  // An open whose delayed unlock is still pending would free the shut locker's items.
  CancelInvoke("UnlockObjects");
  LockObjects();
  if (isAngleBased) {
    // Covers a close that arrives through CurrentState before OnStart; without it the turn would
    // head for whatever defaultRotationY held until then.
    RecordClosedAngle();
    TurnTo(defaultRotationY, /*unlockAtEnd=*/false);
    return;
  }
  for (auto& image : OpenStateImage)
    if (image) image->SetActive(false);
  if (CloseStateImage) CloseStateImage->SetActive(true);
}

// Items are locked before their areas may be hidden, since hiding first could keep the walk from
// nested items. Closing repeats this even if the locker is already shut.
void LockerObject::LockObjects() {
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SetItemsOf(area->sceneObject(), false);
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SwitchArea(*area, false, isToHideAlsoWhenClosed);
}

void LockerObject::UnlockObjects() {
  // Hidden areas are shown first, so the walk reaches the items nested in them.
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SwitchArea(*area, true, isToHideAlsoWhenClosed);
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SetItemsOf(area->sceneObject(), true);
}

void LockerObject::TakeOverPress() {
  PlayLocks::Take(PlayLock::Camera, *this);
  PlayLocks::Take(PlayLock::Drag, *this);
}

void LockerObject::OnTouchBegin(Vec3 mousePosition) {
  if (containers::TouchesBlocked()) return;
  Vec3 p;
  if (!containers::TestPoint(world(), mousePosition, p)) return;

  if (isAngleBased) {
    auto* box = GetComponent<BoxCollider2D>();
    if (!box || !box->bounds().Contains(p)) return;
    // Taken ahead of the stop check, so a finger held on a turning door does not move the camera
    // either.
    PlayLocks::Take(PlayLock::Camera, *this);
    if (stop) return;
    // Raised before the state change, because TurnTo hands it on to the turn; programmatic changes
    // through CurrentState do not raise it.
    stop = true;
    CurrentState(currentState == lockerState::close ? lockerState::open : lockerState::close);
    return;
  }

  // Only the pictures of the present state are tested: one closed picture here, a list of open
  // ones below.
  if (currentState == lockerState::close) {
    if (!closeStateBound.Contains(p)) return;
    if (isColliderBased && !containers::ColliderReady(CloseStateImage.get())) return;
    TakeOverPress();
    CurrentState(lockerState::open);
    return;
  }
  for (size_t i = 0; i < openStateBound.size() && i < OpenStateImage.size(); ++i) {
    if (!openStateBound[i].Contains(p)) continue;
    // The first open picture under the finger decides: if its collider is not ready, the tap ends
    // without trying the others.
    if (isColliderBased && !containers::ColliderReady(OpenStateImage[i].get())) return;
    TakeOverPress();
    CurrentState(lockerState::close);
    // One close per tap, even where two open pictures overlap.
    return;
  }
}

void LockerObject::OnTouchEnded() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride)) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

}  // namespace pt
