/*
 * Polls one pointer per frame and raises a press, move or end event from either the first touch or
 * the primary mouse button, depending on isTouchEnabled. Only the start of a press passes the UI
 * guard. Moves and ends are raised regardless, so listeners must cope with one that had no press
 * before it.
 */
#include "input/main_script.h"

#include "input/touch_guard.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"
#include "play/game_statics.h"

namespace pt {

PT_REFLECT(MainScript) {
  t.Field("multiTouch", &MainScript::multiTouch);
  t.Field("bgTransform", &MainScript::bgTransform);
  t.Field("isTouchEnabled", &MainScript::isTouchEnabled);
  t.Field("minimumSortingOrderForScene", &MainScript::minimumSortingOrderForScene);
  t.Static("maxHeightFromCenter", &MainScript::maxHeightFromCenter);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&MainScript::ResetStatics);
}

void MainScript::ResetStatics() {
  instance.reset();
  // The events are static and outlast a scene, so handlers still subscribed are dropped here.
  OnMouseDown.Clear();
  OnMouseMoved.Clear();
  OnMouseEnded.Clear();
  maxHeightFromCenter = 0;
}

bool MainScript::UiGuardHolds(World& world) {
  UiSystem& ui = world.Get<UiSystem>();
  return ui.IsPointerOverUI() || ui.SelectionHeld();
}

void MainScript::OnCreate() {
  instance = this;
  // Overwrites any earlier value, so the mouse path runs only if the flag is cleared after
  // creation.
  isTouchEnabled = true;
  SpriteRenderer* bg =
      bgTransform ? bgTransform->sceneObject().GetComponent<SpriteRenderer>() : nullptr;
  if (!bg) {
    LogError("MainScript on " + sceneObject().Path() +
             ": bgTransform must name an object with a sprite renderer (the background); "
             "props cannot be dragged up or down until it does.");
    return;
  }
  // Extents are half sizes: a background 10 units high gives 5.
  maxHeightFromCenter = bg->bounds().extents.y;
}

void MainScript::OnStart() {
  world().Get<Input>().multiTouchEnabled = multiTouch;
}

void MainScript::OnFrame() {
  Input& input = world().Get<Input>();
  if (isTouchEnabled) {
    if (input.touchCount() == 0) return;
    // Further fingers are not read, even with multi-touch on.
    Touch touch = input.GetTouch(0);
    switch (touch.phase) {
      case TouchPhase::Began:
        if (TouchGuard::Ignores(TouchGuard::PointerOverUi, world())) return;
        // [scenario log line] simulator scenarios match this text: keep it as it is.
        LogInfo("here");
        OnMouseDown.Raise(Vec3{touch.position.x, touch.position.y, 0});
        break;
      case TouchPhase::Moved:
        OnMouseMoved.Raise();
        break;
      case TouchPhase::Ended:
        OnMouseEnded.Raise();
        break;
      default:
        break;
    }
    return;
  }
  // The press is tested before the held state, so its first frame raises no move.
  if (input.GetMouseButtonDown(0)) {
    if (TouchGuard::Ignores(TouchGuard::PointerOverUi, world())) return;
    Vec3 m = input.mousePosition();
    OnMouseDown.Raise(Vec3{m.x, m.y, 0});
  } else if (input.GetMouseButtonUp(0)) {
    OnMouseEnded.Raise();
  } else if (input.GetMouseButton(0)) {
    // Raised on every held frame, even with the pointer at rest; the touch path needs a Moved
    // phase.
    OnMouseMoved.Raise();
  }
}

}  // namespace pt
