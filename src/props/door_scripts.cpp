/*
 * Runs a two-state door whose state is held by the pictures themselves: a tap is tested against
 * the shut picture while that one is active, otherwise against the open one. openTheDoor and
 * lockTheDoor switch both pictures and the button together, so the three stay in step. The
 * button's click takes a separate path, guarded by stop, which ends in a delayed scene load.
 */
#include "props/door_scripts.h"

#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/button.h"
#include "play/game_manager.h"
#include "play/sound_manager.h"
#include "props/container_common.h"
#include "shell/splash_controller.h"

namespace pt {

PT_REFLECT(DoorScripts) {
  t.Field("openDoor", &DoorScripts::openDoor);
  t.Field("closeDoor", &DoorScripts::closeDoor);
  t.Field("nextButton", &DoorScripts::nextButton);
  t.Field("nextSceneName", &DoorScripts::nextSceneName);
  t.Field("openingSound", &DoorScripts::openingSound);
  t.Field("closingSound", &DoorScripts::closingSound);
  t.Field("stop", &DoorScripts::stop);
  t.Method("openTheDoor", &DoorScripts::openTheDoor);
  t.Method("lockTheDoor", &DoorScripts::lockTheDoor);
  t.Method("GoToNextScene", &DoorScripts::GoToNextScene);
}

void DoorScripts::OnEnable() {
  MainScript::OnMouseDown.Subscribe(this, &DoorScripts::OnTouchBegin);
}

void DoorScripts::OnDisable() {
  MainScript::OnMouseDown.Unsubscribe(this, &DoorScripts::OnTouchBegin);
}

void DoorScripts::OnStart() {
  if (nextButton) nextButton->onClick.Subscribe(this, &DoorScripts::GoToNextScene);
  // Going through lockTheDoor puts pictures and button in step whatever the scene had active;
  // quiet_ is lifted right after, so later shuts sound.
  quiet_ = true;
  lockTheDoor();
  quiet_ = false;
}

void DoorScripts::lockTheDoor() {
  if (!quiet_) containers::PlayEffect(closingSound);
  if (closeDoor) closeDoor->SetActive(true);
  if (openDoor) openDoor->SetActive(false);
  if (nextButton) nextButton->sceneObject().SetActive(false);
}

void DoorScripts::openTheDoor() {
  containers::PlayEffect(openingSound);
  if (closeDoor) closeDoor->SetActive(false);
  if (openDoor) openDoor->SetActive(true);
  if (nextButton) nextButton->sceneObject().SetActive(true);
}

namespace {
// A missing picture or one without a sprite renderer counts as not hit.
bool Inside(const Ref<SceneObject>& picture, Vec3 p) {
  auto* r = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
  return r && r->bounds().Contains(p);
}
}  // namespace

void DoorScripts::OnTouchBegin(Vec3 mousePosition) {
  Camera* cam = Camera::Main(world());
  if (!cam) return;
  Vec3 p = cam->ScreenToWorldPoint(mousePosition);
  p.z = 0;
  if (TouchGuard::Ignores(TouchGuard::Panel)) return;
  // The state is read once per tap, so the tap that opens the door cannot also shut it where the
  // pictures overlap. A tap beside the shut picture ends here and never tests the open one.
  if (closeDoor && closeDoor->activeSelf()) {
    if (Inside(closeDoor, p)) openTheDoor();
  } else if (Inside(openDoor, p)) {
    lockTheDoor();
  }
}

void DoorScripts::GoToNextScene() {
  if (stop) return;
  // Set before the 2 s wait, since the button can still be clicked during it; nothing in this
  // class clears it again.
  stop = true;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffect(sm->buttonClick);
  if (SplashController::instance) SplashController::instance->CloseSplash();
  StartRoutine(goToNext());
}

Routine DoorScripts::goToNext() {
  co_await WaitSeconds(2);
  world().Get<SceneManager>().LoadSceneAsync(nextSceneName);
}

}  // namespace pt
