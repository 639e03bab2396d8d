/*
 * Carries one prop at a time from press to release. A press chooses the prop, takes the drag and
 * camera locks in this mover's name and records the prop in DragState. Moves and the release read
 * it back from there, so a move with nothing carried does nothing. On release the prop takes the
 * drag lock for itself before this mover gives its own locks back.
 */
#include "input/item_mover.h"

#include "input/interactable.h"
#include "input/main_script.h"
#include "input/placing_object_data.h"
#include "input/touch_guard.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/game_statics.h"
#include "play/play_locks.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(ItemMover) {
  t.Field("interactableLayer", &ItemMover::interactableLayer);
  t.Field("isScalingEffectUse", &ItemMover::isScalingEffectUse);
  t.Field("TopYLimit", &ItemMover::TopYLimit);
  t.Field("BottomYLimit", &ItemMover::BottomYLimit);
  t.Field("minScaling", &ItemMover::minScaling);
  t.Field("maxScaling", &ItemMover::maxScaling);
  t.Field("myCamera", &ItemMover::myCamera);
  t.Field("location", &ItemMover::location);
  t.Field("offset", &ItemMover::offset);
  t.Field("curScreenPoint", &ItemMover::curScreenPoint);
  t.Field("curPosition", &ItemMover::curPosition);
  t.Field("screenMaxHeight", &ItemMover::screenMaxHeight);
  t.Method("OnTouchMoved", &ItemMover::OnTouchMoved);
  t.Method("OnTouchEnded", &ItemMover::OnTouchEnded);
}

namespace {
// The bool exists only so that the registration runs during static initialization.
[[maybe_unused]] const bool g_reset = GameStatics::Register(&ItemMover::ResetStatics);
}

void ItemMover::ResetStatics() {
  instance.reset();
}

void ItemMover::OnCreate() {
  instance = this;
}

void ItemMover::OnEnable() {
  MainScript::OnMouseDown.Subscribe(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.Subscribe(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.Subscribe(this, &ItemMover::OnTouchEnded);
}

void ItemMover::OnDisable() {
  // A mover disabled in mid-drag would otherwise keep the drag lock, and OnTouchBegin turns away
  // presses while that is held.
  PlayLocks::GiveBackAll(*this);
  MainScript::OnMouseDown.Unsubscribe(this, &ItemMover::OnTouchBegin);
  MainScript::OnMouseMoved.Unsubscribe(this, &ItemMover::OnTouchMoved);
  MainScript::OnMouseEnded.Unsubscribe(this, &ItemMover::OnTouchEnded);
}

void ItemMover::OnStart() {
  myCamera = Camera::Main(world());
  screenMaxHeight = MainScript::maxHeightFromCenter;
}

Camera* ItemMover::EnsureCamera() {
  // A prop handed out under the finger can reach the pick before this mover's first frame.
  if (!myCamera) {
    // The height is copied together with the camera: left at its initial 0, it would make
    // OnTouchMoved pin the prop to the camera's y.
    myCamera = Camera::Main(world());
    screenMaxHeight = MainScript::maxHeightFromCenter;
  }
  return myCamera.get();
}

void ItemMover::OnTouchBegin(Vec3 mosPos) {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride | TouchGuard::Carry)) return;
  Camera* cam = EnsureCamera();
  if (!cam) return;
  location = cam->ScreenToWorldPoint(mosPos);
  location.z = 0;
  if (PlayLocks::Held(PlayLock::Drag)) return;

  std::vector<Collider*> hits =
      world().Get<Physics>().OverlapCircleAll(location.xy(), 0.1f, interactableLayer);
  if (hits.empty()) return;
  // Only a strictly higher order replaces the current choice, so on a tie the earlier hit stays:
  // orders 3, 7, 7 pick the second. An order of -100 or lower is not picked.
  int best = -100;
  Interactable* prop = nullptr;
  for (Collider* hit : hits) {
    auto* candidate = hit->sceneObject().GetComponent<Interactable>();
    if (!candidate || !candidate->isAllowToDrag) continue;
    int priority = candidate->GetHighestSortingOrderTapping();
    if (priority > best) {
      best = priority;
      prop = candidate;
    }
  }
  if (!prop) return;
  SceneObject& obj = prop->sceneObject();
  Transform& tr = obj.transform();

  prop->PrepareForPick();
  if (SoundManager* sm = SoundManager::Instance()) {
    if (obj.CompareTag("Character")) {
      // A character without a voice stays silent; its tappingSound is not used instead.
      if (auto voice = prop->PickVoice()) sm->PlayEffect(voice);
    } else if (prop->tappingSound) {
      sm->PlayEffect(prop->tappingSound);
    }
  }
  PlayLocks::Take(PlayLock::Camera, *this);
  PlayLocks::Take(PlayLock::Drag, *this);
  DragState::Carry(obj, tr.position());
  tr.SetParent(nullptr, true);
  // Set after detaching: without a parent, local scale and rotation equal the world ones, so the
  // former parent no longer affects them.
  tr.SetLocalScale(prop->originalScale);
  tr.SetLocalRotation(prop->originalRotation);
  if (prop->ObjectToTurnOnTap) prop->ObjectToTurnOnTap->SetActive(true);
  prop->StartAction();
  prop->ChildOfPAO = false;
  prop->ShowPickedLook();
  for (SpriteRenderer* r : obj.GetComponentsInChildren<SpriteRenderer>())
    r->sortingLayerName = "Drag_Layer";
  Vec3 pointer = world().Get<Input>().mousePosition();
  // Keeps the grip point, so the prop does not jump to the pointer. A prop at x 2.0 gripped at 1.7
  // gives 0.3; with the pointer at 3.0 it stands at 3.3. Both conversions must pass the same z, so
  // that the camera's depth cancels out.
  offset = tr.position() - cam->ScreenToWorldPoint(Vec3{pointer.x, pointer.y, 0});
  // An area that has never been active has no recorded collider yet and is passed over.
  for (auto* area : obj.GetComponentsInChildren<PlacingObjectData>(/*includeInactive=*/true))
    if (area->myCollider2D) area->myCollider2D->SetEnabled(false);
  if (prop->isAllowToChangeAnimation) {
    if (auto* animator = obj.GetComponent<Animator>()) {
      auto clips = animator->clips();
      if (!clips.empty() && clips.front()) animator->Play(clips.front()->name);
    }
  }
  prop->StopLoopSound();
}

// With the default limits, y -1 gives t 0.5 and scale 0.7; y 1 clamps to 0.4 and y -3 to 1.
// BottomYLimit must not be 0, and has to be negative for lower props to look larger.
float ItemMover::DepthScale(float y) const {
  // TopYLimit cancels out: the scale follows y / BottomYLimit.
  float t = Clamp01(((TopYLimit + y) - TopYLimit) / BottomYLimit);
  return minScaling + (maxScaling - minScaling) * t;
}

void ItemMover::OnTouchMoved() {
  SceneObject* obj = DragState::Carried();
  if (!obj) return;
  Camera* cam = EnsureCamera();
  if (!cam) return;
  Vec3 pointer = world().Get<Input>().mousePosition();
  curScreenPoint = Vec3{pointer.x, pointer.y, 0};
  curPosition = cam->ScreenToWorldPoint(curScreenPoint) + offset;
  float camY = cam->transform().position().y;
  // The range follows the camera: at camera y 1 and half height 5, y stays within -4 to 6.
  // Clamping precedes scaling, so the scale matches the height actually shown. x is not limited.
  curPosition.y = Clamp(curPosition.y, camY - screenMaxHeight, camY + screenMaxHeight);
  obj->transform().SetPosition(curPosition);
  if (isScalingEffectUse) ChangeMyScaleAccordingToWorld(obj->transform());
}

void ItemMover::ChangeMyScaleAccordingToWorld(Transform& objectToScale) {
  if (!isScalingEffectUse) return;
  float s = DepthScale(objectToScale.position().y);
  objectToScale.SetLocalScale(Vec3{s, s, s});
}

void ItemMover::OnTouchEnded() {
  // The reference is taken now, not after the wait, so that ReleaseStep can tell this press's prop
  // from one picked up in between.
  StartRoutine(ReleaseStep(DragState::CarriedRef()));
}

Routine ItemMover::ReleaseStep(Ref<SceneObject> carried) {
  co_await WaitSeconds(0.05f);
  // A prop picked by a later press belongs to that press: this step neither drops it nor
  // unlocks the camera under it; that press's own release will.
  if (DragState::Carried() && DragState::CarriedRef() != carried) co_return;
  if (DragState::CarriedWasLost()) DragState::Drop();  // destroyed while carried
  if (SceneObject* obj = DragState::Carried()) {
    auto* prop = obj->GetComponent<Interactable>();
    DragState::Drop();
    if (prop) {
      // The drop holds the drag lock from here until the prop rests.
      PlayLocks::Take(PlayLock::Drag, *prop);
      // The prop may be destroyed by the calls below. The reference then tests false, while the
      // raw pointer would dangle, so it is tested again before each further use.
      Ref<Interactable> keep(prop);
      prop->EndAction();
      if (keep) prop->InteractedWith();
      if (keep && prop->ObjectToTurnOnTap) prop->ObjectToTurnOnTap->SetActive(false);
    }
  }
  // Also reached when nothing was carried or the prop was lost, so the locks do not outlive the
  // press.
  PlayLocks::GiveBack(PlayLock::Drag, *this);
  PlayLocks::GiveBack(PlayLock::Camera, *this);
}

}  // namespace pt
