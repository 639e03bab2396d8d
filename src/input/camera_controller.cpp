/*
 * Pans the camera sideways with the pointer and clamps it to limits taken from the background's
 * width. Set-up reads the background from MainScript and derives the two limits; after that each
 * frame starts, continues or ends a pan, with onTouchMove carrying the state between frames. The
 * limits depend on the screen's shape and the background, so they have to be computed again
 * through OnSceneChange when the background is replaced.
 */
#include "input/camera_controller.h"

#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/game_statics.h"
#include "play/play_locks.h"

namespace pt {

PT_REFLECT(CameraController) {
  t.Field("isTouchEnabled", &CameraController::isTouchEnabled);
  t.Field("myCamera", &CameraController::myCamera);
  t.Field("minimum_CameraX", &CameraController::minimum_CameraX);
  t.Field("maximum_CameraX", &CameraController::maximum_CameraX);
  t.Field("TouchStartingPosition", &CameraController::TouchStartingPosition);
  t.Field("currentTouchPosition", &CameraController::currentTouchPosition);
  t.Field("CameraStartingPostion", &CameraController::CameraStartingPostion);
  t.Field("bgTransform", &CameraController::bgTransform);
  t.Field("onTouchMove", &CameraController::onTouchMove);
  t.Method("SetCameraRelatedSettings", &CameraController::SetCameraRelatedSettings);
  t.Method("OnSceneChange", &CameraController::OnSceneChange);
  t.Method("OnTouchEnded", &CameraController::OnTouchEnded);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&CameraController::ResetStatics);
}

void CameraController::ResetStatics() {
  instance.reset();
}

void CameraController::OnCreate() {
  instance = this;
  isTouchEnabled = true;
}

void CameraController::OnStart() {
  myCamera = GetComponent<Camera>();
  OnSceneChange();
}

void CameraController::OnSceneChange() {
  // Without a MainScript the reference is emptied, and the call below then takes its error branch.
  bgTransform = MainScript::instance ? MainScript::instance->bgTransform.get() : nullptr;
  SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
  SpriteRenderer* bg =
      bgTransform ? bgTransform->sceneObject().GetComponent<SpriteRenderer>() : nullptr;
  if (!myCamera || !bg) {
    LogError("CameraController on " + sceneObject().Path() +
             ": needs a camera on its object and the scene's background (MainScript.bgTransform "
             "with a sprite renderer); the camera stays where it is.");
    Vec3 p = transform().position();
    // Equal limits pin the clamp to the present x, so a drag cannot move the camera.
    minimum_CameraX = maximum_CameraX = p.x;
    return;
  }
  Screen& screen = world().Get<Screen>();
  // orthographicSize is half the view's height, so size 5 on a 1920 x 1080 screen gives a half
  // width of about 8.89. A background 30 wide centred on 0 then allows x from about -6.11 to 6.11.
  float halfWidth = myCamera->orthographicSize * static_cast<float>(screen.width()) /
                    static_cast<float>(screen.height());
  float bgX = bgTransform->position().x;
  float bgWidth = bg->bounds().size().x;
  minimum_CameraX = halfWidth + (bgX - 0.5f * bgWidth);
  maximum_CameraX = bgX + 0.5f * bgWidth - halfWidth;
  // A background narrower than the view cannot be kept filling it: centre the view on the
  // background and do not pan.
  if (minimum_CameraX > maximum_CameraX) minimum_CameraX = maximum_CameraX = bgX;
}

void CameraController::OnFrame() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride)) return;
  Input& input = world().Get<Input>();
  if (input.GetMouseButtonDown(0)) {
    OnTouchBegin(input.mousePosition());
  } else if (input.GetMouseButtonUp(0)) {
    onTouchMove = false;
  } else if (onTouchMove) {
    OnTouchMoved();
  }
}

void CameraController::OnTouchBegin(Vec3 mousePosition) {
  // The UI test is made only at the press, so a pan that has begun goes on when the pointer
  // crosses UI. The camera lock is tested again on every pan frame.
  if (TouchGuard::Ignores(TouchGuard::PointerOverUi, world()) || PlayLocks::Held(PlayLock::Camera))
    return;
  TouchStartingPosition = mousePosition;
  CameraStartingPostion = transform().position();
  onTouchMove = true;
}

void CameraController::OnTouchMoved() {
  if (PlayLocks::Held(PlayLock::Camera) || !myCamera) return;
  currentTouchPosition = world().Get<Input>().mousePosition();
  // Both screen points are converted with the camera where it is now, so its own movement cancels
  // out of a - b. A pointer 2 units to the right of its start puts the camera 2 units left of its
  // start, within the limits.
  float a = myCamera->ScreenToWorldPoint(currentTouchPosition).x;
  float b = myCamera->ScreenToWorldPoint(TouchStartingPosition).x;
  float x = Clamp(CameraStartingPostion.x - (a - b), minimum_CameraX, maximum_CameraX);
  transform().SetPosition(Vec3{x, transform().position().y, -10});
}

void CameraController::OnTouchEnded() {
  onTouchMove = false;
}

}  // namespace pt
