/*
 * Polls mouse button 0 once per frame and turns a press into calls on the ActionHandler of one
 * scene object. The press picks the object by an overlap test and the sorting orders of its
 * sprites, and SelectedItem carries that choice to the later frames, where holding sends drags and
 * letting go sends the release. While PlayLock::Taps is held, OnFrame does nothing.
 */
#include "input/touch_controller.h"

#include "input/action_handler.h"
#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_statics.h"
#include "play/play_locks.h"

namespace pt {

PT_REFLECT(TouchController) {
  t.Field("myCamera", &TouchController::myCamera);
  t.Field("stop", &TouchController::stop);
  t.Field("onTouchMove", &TouchController::onTouchMove);
  t.Field("SelectedItem", &TouchController::SelectedItem);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&TouchController::ResetStatics);
}

void TouchController::ResetStatics() {
  instance.reset();
  touches.clear();
}

void TouchController::OnStart() {
  myCamera = Camera::Main(world());
  SelectedItem.reset();
  onTouchMove = false;
  PlayLocks::Clear(PlayLock::Taps);  // a new dispatcher starts listening
  stop = false;
}

void TouchController::OnFrame() {
  if (PlayLocks::Held(PlayLock::Taps)) return;
  Input& input = world().Get<Input>();
  if (input.GetMouseButtonDown(0)) {
    // This test comes before the lookup, so a press over the UI never reaches a world object
    // behind it.
    if (TouchGuard::Ignores(TouchGuard::PointerOverUi, world()) || !myCamera) return;
    Vec3 pointer = input.mousePosition();
    Vec3 at = myCamera->ScreenToWorldPoint(Vec3{pointer.x, pointer.y, 0});
    at.z = 0;
    SelectedItem = gettingtheSelectedObject(at);
    if (!SelectedItem) {
      // [scenario log line] simulator scenarios match this text: keep it as it is.
      LogInfo("Nothing Selected ");
      return;
    }
    stop = true;
    onTouchMove = false;
    // SelectedItem is already set when the action runs. It is tested again before the log line
    // below, since the action may have cleared it.
    if (auto* handler = SelectedItem->GetComponent<ActionHandler>())
      if (handler->OnMouseDown) handler->OnMouseDown();
    // [scenario log line] simulator scenarios match this text: keep it as it is.
    if (SelectedItem) LogInfo("Object Selected " + SelectedItem->name);
  } else if (input.GetMouseButton(0)) {
    if (onTouchMove || !SelectedItem) return;
    auto* handler = SelectedItem->GetComponent<ActionHandler>();
    if (handler && handler->isDragable && handler->OnMouseDrag) handler->OnMouseDrag();
  } else if (input.GetMouseButtonUp(0)) {
    if (!onTouchMove && SelectedItem) {
      // The field is emptied before OnMouseUp runs, so the action sees no selection; the local
      // reference still names the object to call.
      Ref<SceneObject> released = SelectedItem;
      SelectedItem.reset();
      if (auto* handler = released->GetComponent<ActionHandler>())
        if (handler->OnMouseUp) handler->OnMouseUp();
    }
    stop = false;
    onTouchMove = false;
  }
}

SceneObject* TouchController::gettingtheSelectedObject(Vec3 location) {
  std::vector<Collider*> hits = world().Get<Physics>().OverlapCircleAll(location.xy(), 0.1f);
  if (hits.empty()) return nullptr;
  // Starting at 0 with a strict comparison means that only orders of 1 or more can win, and that
  // the first hit wins a tie. Orders 0, 5, 5 choose the first 5; orders 0 and -2 choose nothing.
  int best = 0;
  SceneObject* chosen = nullptr;
  for (Collider* hit : hits) {
    int order = GetHighestSortingOrder(&hit->sceneObject());
    if (order > best) {
      best = order;
      chosen = &hit->sceneObject();
    }
  }
  return chosen;
}

int TouchController::GetHighestSortingOrder(SceneObject* ObjectToCheck) {
  if (!ObjectToCheck) return -1;
  auto all = ObjectToCheck->GetComponentsInChildren<SpriteRenderer>(/*includeInactive=*/true);
  if (all.empty()) return -1;
  // Starting from a real order instead of 0 keeps negative maxima right: -7 and -3 give -3.
  int best = all.front()->sortingOrder;
  for (SpriteRenderer* r : all) best = std::max(best, r->sortingOrder);
  return best;
}

}  // namespace pt
