/*
 * Opens and shuts a cell when its picture is tapped. A tap goes from OnTouchBegin to LockCell or
 * UnlockCell, which swap the pictures, slide the gate and switch the lights, the placing areas and
 * the permission to drag the items in them. The working flag is set from the start of a change
 * until the slide completes, and taps are ignored meanwhile. The door holds the camera and drag
 * locks from the press until the touch ends or the door is disabled.
 */
#include "props/cell_door_handler.h"

#include "play/drag_state.h"
#include "play/play_locks.h"
#include "play/game_manager.h"
#include "input/interactable.h"
#include "input/main_script.h"
#include "input/placing_object_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "props/container_common.h"

namespace pt {

namespace {
// Local x of the gate, fitted to the cell pictures.
constexpr float kGateShutX = 1.55f;
constexpr float kGateOpenX = -1.37f;
constexpr float kSlideSeconds = 0.5f;

void SetActive(const Ref<SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

PT_REFLECT(CellDoorHandler) {
  t.Field("OpenState", &CellDoorHandler::OpenState);
  t.Field("CloseState", &CellDoorHandler::CloseState);
  t.Field("AreaToEffect", &CellDoorHandler::AreaToEffect);
  t.Field("Gate", &CellDoorHandler::Gate);
  t.Field("GreenLight", &CellDoorHandler::GreenLight);
  t.Field("Redight", &CellDoorHandler::Redight);
  t.Field("isOpen", &CellDoorHandler::isOpen);
  t.Field("working", &CellDoorHandler::working);
  t.Field("myCamera", &CellDoorHandler::myCamera);
  t.Field("OpenSound", &CellDoorHandler::OpenSound);
  t.Field("CloseSound", &CellDoorHandler::CloseSound);
  t.Field("isFirst", &CellDoorHandler::isFirst);
  t.Method("LockCell", &CellDoorHandler::LockCell);
  t.Method("UnlockCell", &CellDoorHandler::UnlockCell);
  t.Method("OnTouchEnded", &CellDoorHandler::OnTouchEnded);
}

void CellDoorHandler::OnEnable() {
  MainScript::OnMouseDown.Subscribe(this, &CellDoorHandler::OnTouchBegin);
  MainScript::OnMouseEnded.Subscribe(this, &CellDoorHandler::OnTouchEnded);
}

void CellDoorHandler::OnDisable() {
  // A door disabled in the middle of a press no longer hears the touch end, so its holds must go
  // here.
  PlayLocks::GiveBackAll(*this);
  MainScript::OnMouseDown.Unsubscribe(this, &CellDoorHandler::OnTouchBegin);
  MainScript::OnMouseEnded.Unsubscribe(this, &CellDoorHandler::OnTouchEnded);
}

void CellDoorHandler::OnStart() {
  myCamera = Camera::Main(world());
  isFirst = false;
  working = false;
  // Silent either way: an open cell used to rattle open as the room started, and the
  // child's first shut of it was the silent one instead.
  quiet_ = true;
  // Both calls bring pictures, lights, areas and items in line with the starting isOpen value,
  // which the scene data may set either way.
  if (isOpen)
    UnlockCell();
  else
    LockCell();
  // Can be cleared while the gate is still sliding, because the sound is decided when LockCell or
  // UnlockCell is called and not when the slide ends.
  quiet_ = false;
  isFirst = true;
}

void CellDoorHandler::SetPointItems(bool allow) {
  // Only the items lying directly on snap points; deeper ones and point-less areas keep
  // their permission.
  for (auto& area : AreaToEffect) {
    if (!area) continue;
    auto* placing = area->sceneObject().GetComponent<PlacingObjectData>();
    if (!placing) continue;
    Transform& tr = area->transform();
    int points = static_cast<int>(placing->arrayOfPoints.size());
    // Stops at the shorter of the two: with four points and three children only children 0 to 2
    // are looked at.
    for (int k = 0; k < points && k < tr.childCount(); ++k) {
      Transform* point = tr.GetChild(k);
      if (point->childCount() == 0) continue;
      // Only the first child of a point is looked at, and one without an Interactable is left
      // alone.
      if (auto* item = point->GetChild(0)->sceneObject().GetComponent<Interactable>())
        item->isAllowToDrag = allow;
    }
  }
}

void CellDoorHandler::LockCell() {
  working = true;
  if (CloseState) CloseState->sceneObject().SetActive(true);
  if (OpenState) OpenState->sceneObject().SetActive(false);
  // Shutting takes effect before the gate moves: items and areas are blocked at once, so nothing
  // can be dragged out during the slide. Opening does the reverse and allows them only when the
  // gate has finished.
  SetPointItems(false);
  for (auto& area : AreaToEffect)
    if (area) area->SetEnabled(false);
  // Green goes out now and red comes on when the gate is shut, so neither light is on during the
  // slide.
  SetActive(GreenLight, false);
  if (isFirst && !quiet_)
    containers::PlayEffect(CloseSound);
  else
    isFirst = true;
  // Without a gate there is no slide to wait for, so the end state is set here; otherwise working
  // would stay true and the door would ignore every later tap.
  if (!Gate) {
    working = false;
    SetActive(Redight, true);
    return;
  }
  world()
      .Get<Tweens>()
      .LocalMoveX(Gate->transform(), kGateShutX, kSlideSeconds)
      .OnComplete([self = Ref<CellDoorHandler>(this)] {
        // The door may be destroyed before the slide completes, so the callback holds a Ref and
        // tests it.
        if (!self) return;
        self->working = false;
        SetActive(self->Redight, true);
      });
}

void CellDoorHandler::UnlockCell() {
  working = true;
  if (OpenState) OpenState->sceneObject().SetActive(true);
  if (CloseState) CloseState->sceneObject().SetActive(false);
  SetActive(Redight, false);
  if (!quiet_) containers::PlayEffect(OpenSound);
  // Shared by both paths below: run directly when there is no gate, or at the end of the slide.
  // The items are looked up when it runs, so it allows those lying on the points at that moment.
  auto opened = [self = Ref<CellDoorHandler>(this)] {
    if (!self) return;
    self->SetPointItems(true);
    for (auto& area : self->AreaToEffect)
      if (area) area->SetEnabled(true);
    SetActive(self->GreenLight, true);
    self->working = false;
  };
  if (!Gate) {
    opened();
    return;
  }
  world().Get<Tweens>().LocalMoveX(Gate->transform(), kGateOpenX, kSlideSeconds).OnComplete(opened);
}

bool CellDoorHandler::Hit(const Ref<Collider>& picture, Vec3 p) const {
  // A hidden picture takes no taps.
  return picture && picture->sceneObject().activeInHierarchy() && picture->bounds().Contains(p);
}

void CellDoorHandler::OnTouchBegin(Vec3 mousePos) {
  if (containers::TouchesBlocked() || !myCamera) return;
  Vec3 p = myCamera->ScreenToWorldPoint(mousePos);
  // The tap is tested in the plane z = 0, so a picture's bounds must reach that plane to be hit.
  p.z = 0;
  // Leaves before any lock is taken, so a tap during the slide neither turns the gate round nor
  // holds the camera.
  if (working) return;
  if (Hit(OpenState, p)) {
    // Taken before the cell changes, so the same press cannot also start a camera pan or pick up
    // an item. Both stay held until OnTouchEnded, which may come before or after the half-second
    // slide ends.
    PlayLocks::Take(PlayLock::Camera, *this);
    PlayLocks::Take(PlayLock::Drag, *this);
    LockCell();
    // The shut picture is tested only when the open one was not hit: where the two
    // overlap, one tap would otherwise shut the cell and open it again at once.
    return;
  }
  if (Hit(CloseState, p)) {
    PlayLocks::Take(PlayLock::Camera, *this);
    PlayLocks::Take(PlayLock::Drag, *this);
    UnlockCell();
  }
}

void CellDoorHandler::OnTouchEnded() {
  if (containers::TouchesBlocked()) return;
  // Gives back this door's own holds only. The event also arrives for touches that began
  // elsewhere, and then there is nothing to erase.
  PlayLocks::GiveBack(PlayLock::Camera, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

}  // namespace pt
