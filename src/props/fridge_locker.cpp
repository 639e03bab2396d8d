/*
 * Carries a fridge from a tap to its contents being freed or locked. OnTouchBegin tests the tap
 * and hands the new state to CurrentState, which starts a turn or a picture swap. Closing locks
 * the contents before anything moves, while opening frees them only after the turn or a short
 * delay. LockObjects and UnlockObjects pass the change on to items, dispensers, areas and the
 * inner door. OnCreate measures the pictures that image-mode taps are tested against, and OnStart
 * forces the closed state.
 */
#include "props/fridge_locker.h"

#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "props/container_common.h"
#include "props/locker_object.h"
#include "props/object_generator.h"

namespace pt {

PT_REFLECT(FridgeLocker) {
  // The names follow the enum's values, open = 0 and close = 1, so their order matters.
  t.Field("currentState", &FridgeLocker::currentState, {"open", "close"});
  t.Field("arrayOfAreaUnderConsidration", &FridgeLocker::arrayOfAreaUnderConsidration);
  t.Field("isToHideAlsoWhenClosed", &FridgeLocker::isToHideAlsoWhenClosed);
  t.Field("isWorkingIndependently", &FridgeLocker::isWorkingIndependently);
  t.Field("isAngleBased", &FridgeLocker::isAngleBased);
  t.Field("rotationAngleY", &FridgeLocker::rotationAngleY);
  t.Field("defaultRotationY", &FridgeLocker::defaultRotationY);
  t.Field("stop", &FridgeLocker::stop);
  t.Field("OpenStateImage", &FridgeLocker::OpenStateImage);
  t.Field("CloseStateImage", &FridgeLocker::CloseStateImage);
  t.Field("Door", &FridgeLocker::Door);
  t.Field("isColliderBased", &FridgeLocker::isColliderBased);
  t.Field("openingSound", &FridgeLocker::openingSound);
  t.Field("closingSound", &FridgeLocker::closingSound);
  t.Field("isfirst", &FridgeLocker::isfirst);
  t.Method("OpenTheLocker", &FridgeLocker::OpenTheLocker);
  t.Method("CloseTheLocker", &FridgeLocker::CloseTheLocker);
  t.Method("LockObjects", &FridgeLocker::LockObjects);
  // Invoke and CancelInvoke below use the same string, so a rename has to change them together.
  t.Method("UnlockObjects", &FridgeLocker::UnlockObjects);
  t.Method("OnTouchEnded", &FridgeLocker::OnTouchEnded);
}

void FridgeLocker::OnCreate() {
  openStateBound.assign(OpenStateImage.size(), Bounds{});
  closeStateBound.assign(CloseStateImage.size(), Bounds{});
  // Angle mode tests the prop's box collider instead, so the bounds keep their default values
  // there.
  if (isAngleBased) return;
  for (size_t i = 0; i < OpenStateImage.size(); ++i)
    openStateBound[i] = containers::BoundsOf(OpenStateImage[i].get(), isColliderBased);
  for (size_t i = 0; i < CloseStateImage.size(); ++i)
    closeStateBound[i] = containers::BoundsOf(CloseStateImage[i].get(), isColliderBased);
}

void FridgeLocker::OnStart() {
  if (!Door)
    LogError("FridgeLocker on " + sceneObject().Path() +
             ": Door is not set; the fridge works without an inner compartment.");
  defaultRotationY = transform().eulerAngles().y;
  // Makes the close below the silent first one; that close sets the flag, and later ones play
  // closingSound.
  isfirst = false;
  // Covers the LockObjects below and the one inside CloseTheLocker, since both shut the inner
  // door.
  settingUp_ = true;
  LockObjects();
  currentState = fridgeState::close;
  CloseTheLocker();
  settingUp_ = false;
}

void FridgeLocker::OnEnable() {
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Subscribe(this, &FridgeLocker::OnTouchBegin);
  MainScript::OnMouseEnded.Subscribe(this, &FridgeLocker::OnTouchEnded);
}

void FridgeLocker::OnDisable() {
  // Comes before the mode check, because a fridge disabled in mid-press no longer hears the
  // release that would return its locks.
  PlayLocks::GiveBackAll(*this);
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Unsubscribe(this, &FridgeLocker::OnTouchBegin);
  MainScript::OnMouseEnded.Unsubscribe(this, &FridgeLocker::OnTouchEnded);
}

// OpenTheLocker and CloseTheLocker do not write currentState, so a change made through this setter
// keeps it in step with the door; the next tap picks its direction from it.
void FridgeLocker::CurrentState(fridgeState value) {
  currentState = value;
  if (value == fridgeState::close)
    CloseTheLocker();
  else
    OpenTheLocker();
}

// Only an opening turn unlocks in its callback; a closing turn has nothing left to do there, as
// CloseTheLocker locked the contents beforehand.
void FridgeLocker::TurnTo(float angleY, bool unlockAtEnd) {
  containers::TurnAboutY(*this, angleY, turn_, turnCount_, stop, [this, unlockAtEnd] {
    if (unlockAtEnd) UnlockObjects();
  });
}

void FridgeLocker::OpenTheLocker() {
  containers::PlayEffect(openingSound);
  if (isAngleBased) {
    TurnTo(rotationAngleY, /*unlockAtEnd=*/true);
    return;
  }
  for (auto& image : CloseStateImage)
    if (image) image->SetActive(false);
  for (auto& image : OpenStateImage)
    if (image) image->SetActive(true);
  // Image mode has no turn to wait for, so the contents come free 0.1 seconds after the swap
  // unless a close cancels the call first.
  Invoke("UnlockObjects", 0.1f);
}

void FridgeLocker::CloseTheLocker() {
  if (isfirst)
    containers::PlayEffect(closingSound);
  else
    isfirst = true;
  // A pending unlock of an open just made would free the shut fridge, its dispensers and
  // its inner door.
  CancelInvoke("UnlockObjects");
  LockObjects();
  if (isAngleBased) {
    TurnTo(defaultRotationY, /*unlockAtEnd=*/false);
    return;
  }
  for (auto& image : OpenStateImage)
    if (image) image->SetActive(false);
  for (auto& image : CloseStateImage)
    if (image) image->SetActive(true);
}

// An area without an ObjectGenerator is skipped whole, so its polygon collider, if it has one,
// keeps its setting.
void FridgeLocker::SwitchDispensers(bool on) {
  for (auto& area : arrayOfAreaUnderConsidration) {
    if (!area) continue;
    SceneObject& obj = area->sceneObject();
    auto* dispenser = obj.GetComponent<ObjectGenerator>();
    if (!dispenser) continue;
    dispenser->SetEnabled(on);
    if (auto* polygon = obj.GetComponent<PolygonCollider2D>()) polygon->SetEnabled(on);
  }
}

// Runs in the reverse order of UnlockObjects: items are locked while their areas are still shown,
// and hiding comes last. It does not touch currentState or the fridge's own door.
void FridgeLocker::LockObjects() {
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SetItemsOf(area->sceneObject(), false);
  SwitchDispensers(false);
  if (Door) {
    // The set-up's closes shut the door silently: the scene opens without a door sound.
    if (settingUp_)
      Door->CloseWithoutSound();
    else
      Door->CurrentState(lockerState::close);
    // Disabling follows the close and makes the inner door drop its tap subscriptions.
    // UnlockObjects enables it again without changing its state, so it is still shut when the
    // fridge opens.
    Door->SetEnabled(false);
  }
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SwitchArea(*area, false, isToHideAlsoWhenClosed);
}

void FridgeLocker::UnlockObjects() {
  // Hidden areas are shown first, so the walk reaches the items nested in them.
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SwitchArea(*area, true, isToHideAlsoWhenClosed);
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SetItemsOf(area->sceneObject(), true);
  SwitchDispensers(true);
  if (Door) Door->SetEnabled(true);
}

void FridgeLocker::TakeOverPress() {
  PlayLocks::Take(PlayLock::Camera, *this);
  PlayLocks::Take(PlayLock::Drag, *this);
}

void FridgeLocker::OnTouchBegin(Vec3 mousePosition) {
  if (containers::TouchesBlocked()) return;
  Vec3 p;
  if (!containers::TestPoint(world(), mousePosition, p)) return;

  if (isAngleBased) {
    auto* box = GetComponent<BoxCollider2D>();
    if (!box || !box->bounds().Contains(p)) return;
    PlayLocks::Take(PlayLock::Camera, *this);
    // A tap during a running turn still holds the camera but does not reverse the door.
    if (stop) return;
    stop = true;
    CurrentState(currentState == fridgeState::close ? fridgeState::open : fridgeState::close);
    return;
  }

  // Read once, before CurrentState flips it, to pick the pictures now on show. With two closed
  // pictures and a tap inside the second, i = 0 is skipped and i = 1 opens the fridge.
  bool closed = currentState == fridgeState::close;
  const auto& images = closed ? CloseStateImage : OpenStateImage;
  const auto& bounds = closed ? closeStateBound : openStateBound;
  for (size_t i = 0; i < bounds.size() && i < images.size(); ++i) {
    if (!bounds[i].Contains(p)) continue;
    // Ends the tap instead of trying the next picture, even if that one also contains the point.
    if (isColliderBased && !containers::ColliderReady(images[i].get())) return;
    TakeOverPress();
    CurrentState(closed ? fridgeState::open : fridgeState::close);
    // One change per tap, even where two pictures overlap.
    return;
  }
}

// Runs on releases anywhere, not just those of a press that hit the fridge, so the locks are
// returned in this object's name.
void FridgeLocker::OnTouchEnded() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride)) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

}  // namespace pt
