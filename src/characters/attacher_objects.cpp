#include "characters/attacher_objects.h"

#include "characters/character_manager.h"
#include "characters/thread_renderer.h"
#include "input/placing_object_data.h"
#include "platform/animation/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "play/drag_state.h"
#include "play/play_locks.h"

namespace pt {

PT_REFLECT(AttacherObjects) {
  t.Field("startingStaticPoint", &AttacherObjects::startingStaticPoint);
  t.Field("endingMovingPoint", &AttacherObjects::endingMovingPoint);
  t.Field("ThreadTemplate", &AttacherObjects::ThreadTemplate);
  t.Field("threadMaterial", &AttacherObjects::threadMaterial);
  t.Field("threadColor", &AttacherObjects::threadColor);
  t.Field("threadWidth", &AttacherObjects::threadWidth);
  t.Field("threadUsing", &AttacherObjects::threadUsing);
  t.Field("endPoint", &AttacherObjects::endPoint);
  t.Field("initialPosition", &AttacherObjects::initialPosition);
  t.Field("riseInHand", &AttacherObjects::riseInHand);
  t.Method("ResetAttacherObject", &AttacherObjects::ResetAttacherObject);
}

void AttacherObjects::OnEnable() {
  // One thread per prop: a prop enabled again shows the thread it made the first time.
  if (threadUsing) {
    threadUsing->sceneObject().SetActive(true);
    return;
  }
  MakeThread();
}

void AttacherObjects::OnDisable() {
  Interactable::OnDisable();
  if (threadUsing && !threadUsing->IsDestroying()) threadUsing->sceneObject().SetActive(false);
}

void AttacherObjects::MakeThread() {
  if (!ThreadTemplate) {
    LogError("AttacherObjects on " + sceneObject().Path() + " has no ThreadTemplate; no thread.");
    return;
  }
  SceneObject* copy = world().Instantiate(*ThreadTemplate);
  copy->SetActive(true);
  auto* thread = copy->GetComponent<ThreadRenderer>();
  if (!thread) {
    LogError("ThreadTemplate " + ThreadTemplate->Path() + " has no ThreadRenderer.");
    return;
  }
  threadUsing = thread;
  thread->SetUp();
  if (auto* line = copy->GetComponent<LineRenderer>()) {
    // The line is drawn in one flat colour; the platform's lines take no material, so
    // threadMaterial is kept for scene files only.
    line->startColor = threadColor;
    line->endColor = threadColor;
    line->startColor.a = line->endColor.a = 1;
    line->startWidth = threadWidth;
    line->endWidth = threadWidth;
  }
  if (thread->arrayOfThreadPoints.empty()) return;
  if (!tiedTo_) tiedTo_ = startingStaticPoint;
  if (Transform* first = thread->arrayOfThreadPoints.front().get(); first && tiedTo_)
    first->SetPosition(tiedTo_->position());
  endPoint = thread->arrayOfThreadPoints.back();
  thread->UpdateLine();
}

void AttacherObjects::TieTo(Transform* anchor, bool hand) {
  tiedTo_ = anchor;
  tiedToHand_ = hand;
  if (!threadUsing || threadUsing->arrayOfThreadPoints.empty() || !anchor) return;
  if (Transform* first = threadUsing->arrayOfThreadPoints.front().get())
    first->SetPosition(anchor->position());
}

void AttacherObjects::OnStart() {
  // SetUp runs first so that a move it makes is included in the stored position.
  SetUp();
  initialPosition = transform().localPosition();
}

void AttacherObjects::OnFrame() {
  if (endPoint && endingMovingPoint) endPoint->SetPosition(endingMovingPoint->position());
  if (!tiedToHand_ || !tiedTo_ || !threadUsing) return;
  // The hand moves with its character (carried, seated, posed): the thread's start goes
  // with it, and the thread stays drawn just behind the prop as the character is re-sorted.
  if (Transform* first = threadUsing->arrayOfThreadPoints.front().get())
    first->SetPosition(tiedTo_->position());
  auto* own = GetComponent<SpriteRenderer>();
  auto* line = threadUsing->GetComponent<LineRenderer>();
  if (own && line) {
    line->sortingLayerName = own->sortingLayerName;
    line->sortingOrder = own->sortingOrder - 1;
  }
}

void AttacherObjects::InteractedWith() {
  auto* own = GetComponent<SpriteRenderer>();
  float r = own ? 0.25f * own->bounds().size().x : kPickRadius;
  Transform& tr = transform();
  Ref<AttacherObjects> self(this);
  for (Collider* hit : world().Get<Physics>().OverlapCircleAll(tr.position().xy(), r)) {
    auto* area = hit->sceneObject().GetComponent<PlacingObjectData>();
    if (!area) continue;
    for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
      if (arrayOfAreasToCollideWith[k] != hit) continue;
      // [scenario log line] simulator scenarios match this text: keep it as it is.
      LogInfo("Object is dragged inside an area");
      if (area->arrayOfPoints.empty()) {
        tr.SetParent(&area->transform(), true);
        tr.SetLocalScale(originalScale);
        PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType,
                                    area->myAudioSource);
        ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), "Default");
        // At rest at once: its drop gives back the drag lock it took over from the pick.
        PlayLocks::GiveBack(PlayLock::Drag, *this);
        return;
      }
      int i = FindNearestAvailableChildPointInArea(static_cast<int>(k));
      if (i == -1) continue;
      Transform& point = *area->arrayOfPoints[static_cast<size_t>(i)];
      PlayARandomPlaceOrItemSound(area->arrayOfObjectPlacedSounds, area->isLoopType,
                                  area->myAudioSource);
      tr.SetParent(&point, true);
      tr.SetLocalScale(originalScale);
      ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), "Default");
      // In a character's hand it floats above the hand on its thread, a little to the
      // hand's side so that the thread passes by the face.
      Vec3 to = point.position();
      bool hand = area->sceneObject().GetComponentInParent<CharacterManager>() != nullptr;
      if (hand) {
        Transform* owner = area->transform().parent();
        float side = owner && point.position().x < owner->position().x ? -1.0f : 1.0f;
        to += Vec3{0.3f * side, riseInHand, 0};
      }
      TieTo(hand ? &point : startingStaticPoint.get(), hand);
      TweenRef snap = world().Get<Tweens>().Move(tr, to, 0.25f);
      snap.OnComplete([self] {
        if (self) self->ChildOfPAO = true;
      });
      PlayLocks::HoldUntilEnd(PlayLock::Drag, snap, *this);
      PlayLocks::GiveBack(PlayLock::Drag, *this);
      return;
    }
  }
  SlideHome(/*endsOwnDrop=*/true);
}

void AttacherObjects::ResetAttacherObject() {
  SlideHome(/*endsOwnDrop=*/false);
}

void AttacherObjects::SlideHome(bool endsOwnDrop) {
  ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  Transform& tr = transform();
  tr.SetParent(initParent.get(), true);
  tr.SetLocalScale(originalScale);
  tr.SetLocalRotation(originalRotation);
  // Home is not a snap point (unless it started on one): the placed mark goes with it.
  ChildOfPAO = initChildOfPAO;
  TieTo(startingStaticPoint.get(), false);
  TweenRef slide = world().Get<Tweens>().LocalMove(tr, initialPosition, 0.25f);
  if (!endsOwnDrop) return;
  PlayLocks::HoldUntilEnd(PlayLock::Drag, slide, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

}  // namespace pt
