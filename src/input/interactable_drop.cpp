// The drop of a released prop: the first of its placing areas under the finger, then
// straight below it, takes it (a snap point, or the area itself); else the ground; else it
// goes home. Characters and clothes replace InteractedWith and reuse the pieces here.
#include "play/play_locks.h"
#include "input/interactable.h"
#include "input/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace pt {

namespace {
// The prop's own animator plays `clip` by name.
void PlayOn(SceneObject& obj, const std::shared_ptr<AnimationClip>& clip) {
  if (!clip) return;
  if (auto* animator = obj.GetComponent<Animator>()) animator->Play(clip->name);
}

PlacingObjectData* EnabledArea(Collider& hit) {
  auto* area = hit.sceneObject().GetComponent<PlacingObjectData>();
  return area && area->enabled() ? area : nullptr;
}
}  // namespace

void Interactable::InteractedWith() {
  Physics& physics = world().Get<Physics>();
  Vec3 pos = transform().position();

  // Phase one: under the finger.
  bool onGround = false;
  Ref<Collider> groundHit;
  for (Collider* hit : physics.OverlapCircleAll(pos.xy(), kPickRadius)) {
    if (PlacingObjectData* area = EnabledArea(*hit)) {
      for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k] != hit) continue;
        if (TryArea(*area, static_cast<int>(k), Phase::UnderFinger)) return;
      }
    } else if (hit->sceneObject().CompareTag("Ground")) {
      onGround = true;
      groundHit = hit;
    }
  }
  if (!isCheckDownwards) {
    DetectNearestGround(false);
    return;
  }
  if (onGround && groundHit) {
    EnablePlacingAreaColliders();
    transform().SetParent(groundHit->transform().parent(), true);
    ChangeMySortingOrderAccordingToWorld();
    PlayLocks::GiveBack(PlayLock::Drag, *this);
    return;
  }

  // Phase two: straight down.
  onGround = false;
  groundHit.reset();
  for (const RaycastHit& hit : physics.RaycastAll(pos.xy(), kDown)) {
    if (PlacingObjectData* area = EnabledArea(*hit.collider)) {
      for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
        if (arrayOfAreasToCollideWith[k] != hit.collider) continue;
        if (TryArea(*area, static_cast<int>(k), Phase::Below)) return;
      }
    } else if (hit.collider->sceneObject().CompareTag("Ground")) {
      EnablePlacingAreaColliders();
      onGround = true;
      groundHit = hit.collider;
    }
  }
  if (onGround && groundHit) {
    transform().SetParent(groundHit->transform().parent(), true);
    DetectNearestGround(false);
    return;
  }
  ResetMe();
}

bool Interactable::TryArea(PlacingObjectData& area, int k, Phase phase) {
  Transform& tr = transform();
  Tweens& tweens = world().Get<Tweens>();
  Ref<Interactable> self(this);

  if (area.arrayOfPoints.empty()) {
    tr.SetParent(&area.transform(), true);
    tr.SetLocalScale(originalScale);
    if (phase == Phase::UnderFinger) {
      ChildOfPAO = true;
      EnablePlacingAreaColliders();
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
    } else {
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
      EnablePlacingAreaColliders();
      Vec3 p = tr.position();
      tweens.Move(tr, Vec3{p.x, area.transform().position().y, 0}, 0.5f).OnComplete([self] {
        if (self) self->ChildOfPAO = true;
      });
    }
    PlayOn(sceneObject(), animationToTrigger);
    PlayLocks::GiveBack(PlayLock::Drag, *this);
    lastInteractedWithObject = &area.sceneObject();
    return true;
  }

  PlayLocks::Take(PlayLock::Drag, *this);
  int i = FindNearestAvailableChildPointInArea(k);
  if (i == -1) return false;
  Transform& point = *area.arrayOfPoints[static_cast<size_t>(i)];

  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  tr.SetParent(&point, true);
  ChildOfPAO = true;
  tr.SetLocalScale(originalScale);
  tr.SetLocalRotation(originalRotation);
  if (!area.SetMeAfterPlacing)
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  EnablePlacingAreaColliders();

  Ref<PlacingObjectData> areaRef(&area);
  auto completion = [self, areaRef, i] {
    if (!self || !areaRef) return;
    if (areaRef->SetMeAfterPlacing)
      self->ChangeMySortingOrderAccordingToPlace(areaRef->getSortingOrderToPlace(), "Default");
    auto idx = static_cast<size_t>(i);
    if (idx < areaRef->arrayOfPoints.size())
      areaRef->PlayObjectPlacedEvent(areaRef->arrayOfPoints[idx].get());
  };
  TweenRef snap = phase == Phase::UnderFinger ? tweens.Move(tr, point.position(), 0.25f)
                                              : tweens.LocalMove(tr, Vec3{0, 0, 0}, 0.25f);
  snap.OnComplete(completion);
  PlayLocks::HoldUntilEnd(PlayLock::Drag, snap, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);

  if (area.isTouchedObjectReset) {
    // [scenario log line] simulator scenarios match this text: keep it as it is.
    if (phase == Phase::Below) LogInfo("Check 2");
    tweens.Scale(tr, 0.0f, 0.25f).OnComplete([self] {
      if (self) self->ResetMe();
    });
    if (phase == Phase::UnderFinger) return true;
  }

  if (area.clipToPlay) {
    if (area.UseAnimattorOfParent) {
      if (area.MyParent) {
        area.MyParent->Play(area.clipToPlay->name);
        area.ForOnceTimeCalling = false;
        if (auto* owner = area.MyParent->sceneObject().GetComponent<Interactable>())
          owner->isAllowToChangeAnimation = false;
      }
    } else {
      PlayOn(sceneObject(), area.clipToPlay);
    }
  } else if (phase == Phase::UnderFinger && animationToTrigger && area.enabled() &&
             isAllowToChangeAnimation) {
    // The clip takes over the move: the prop sits on the point at once.
    tweens.Pause(tr);
    snap.OnEnd(nullptr);  // the paused move never ends: its hold is let go here
    tr.SetLocalPosition(Vec3{0, 0, 0});
    PlayOn(area.sceneObject(), animationToTrigger);
    if (auto* owner = area.sceneObject().GetComponent<Interactable>())
      owner->isAllowToChangeAnimation = false;
    // The paused move never completes, so its deferred sorting shift is applied here;
    // otherwise the prop would stay on the drag layer.
    if (area.SetMeAfterPlacing)
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  }
  lastInteractedWithObject = &area.sceneObject();
  return true;
}

int Interactable::FindNearestAvailableChildPointInArea(int Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= arrayOfAreasToCollideWith.size()) return -1;
  const Ref<Collider>& areaCollider = arrayOfAreasToCollideWith[static_cast<size_t>(Index)];
  auto* area =
      areaCollider ? areaCollider->sceneObject().GetComponent<PlacingObjectData>() : nullptr;
  if (!area || area->arrayOfPoints.empty()) return -1;

  constexpr float kTaken = 100;
  const size_t n = area->arrayOfPoints.size();
  std::vector<float> d(n, 0);
  std::vector<bool> taken(n, false);
  Vec3 pos = transform().position();
  Transform* parent = transform().parent();
  for (size_t j = 0; j < n; ++j) {
    Transform* p = area->arrayOfPoints[j].get();
    if (!p) {
      d[j] = kTaken;
      taken[j] = true;
    } else if (p->childCount() == 0) {
      d[j] = Vec3::Distance(pos, p->position());
    } else if (parent == p) {
      d[j] = -1;
    } else {
      // Held by another prop, whether this prop has no parent or another one: a taken
      // point is never chosen.
      d[j] = kTaken;
      taken[j] = true;
    }
  }
  float best = d[0];
  int result = taken[0] ? -1 : 0;
  for (size_t j = 1; j < n; ++j) {
    if (!taken[j] && best > d[j]) {
      best = d[j];
      result = static_cast<int>(j);
    }
  }
  return result;
}

}  // namespace pt
