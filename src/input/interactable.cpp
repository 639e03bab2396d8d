#include "input/interactable.h"

#include <algorithm>

#include "input/item_mover.h"
#include "input/main_script.h"
#include "input/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "shell/sound_manager.h"

namespace pt {

PT_REFLECT(Interactable) {
  t.Field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith);
  t.Field("isAllowToDrag", &Interactable::isAllowToDrag);
  t.Field("isCheckDownwards", &Interactable::isCheckDownwards);
  t.Field("isAlreadyOnGround", &Interactable::isAlreadyOnGround);
  t.Field("isCheckingForGround", &Interactable::isCheckingForGround);
  t.Field("screenHeightFromCenter", &Interactable::screenHeightFromCenter);
  t.Field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation);
  t.Field("animationToTrigger", &Interactable::animationToTrigger);
  t.Field("isAllowToResetAnimationOnTouch", &Interactable::isAllowToResetAnimationOnTouch);
  t.Field("tappingSound", &Interactable::tappingSound);
  t.Field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds);
  t.Field("isLoopType", &Interactable::isLoopType);
  t.Field("ClipVolume", &Interactable::ClipVolume);
  t.Field("myAudioSource", &Interactable::myAudioSource);
  t.Field("originalScale", &Interactable::originalScale);
  t.Field("originalPosition", &Interactable::originalPosition);
  t.Field("originalRotation", &Interactable::originalRotation);
  t.Field("initParent", &Interactable::initParent);
  t.Field("initSortingOrder", &Interactable::initSortingOrder);
  t.Field("initAllowToDrag", &Interactable::initAllowToDrag);
  t.Field("initChildOfPAO", &Interactable::initChildOfPAO);
  t.Field("initSprite", &Interactable::initSprite);
  t.Field("ChildOfPAO", &Interactable::ChildOfPAO);
  t.Field("HasTwoChilds", &Interactable::HasTwoChilds);
  t.Field("setMySpriteOnReset", &Interactable::setMySpriteOnReset);
  t.Field("lastInteractedWithObject", &Interactable::lastInteractedWithObject);
  t.Field("deleteOnReset", &Interactable::deleteOnReset);
  t.Field("boundsArea", &Interactable::boundsArea);
  t.Field("ObjectToTurnOnTap", &Interactable::ObjectToTurnOnTap);
  t.Method("InteractedWith", &Interactable::InteractedWith);
  t.Method("ResetMe", &Interactable::ResetMe);
  t.Method("StartAction", &Interactable::StartAction);
  t.Method("EndAction", &Interactable::EndAction);
  t.Method("PlayLoopSound", &Interactable::PlayLoopSound);
  t.Method("StopLoopSound", &Interactable::StopLoopSound);
  t.Method("ChangeMySortingOrderAccordingToWorld",
           &Interactable::ChangeMySortingOrderAccordingToWorld);
}

void Interactable::OnCreate() {
  originalScale = transform().localScale();
  originalPosition = transform().localPosition();
  sceneObject().layer = LayerFromName("InteractableObject");
}

void Interactable::SetUp() {
  screenHeightFromCenter = static_cast<float>(world().Get<Screen>().height()) * 0.5f;
  initParent = transform().parent();
  initChildOfPAO = ChildOfPAO;
  originalRotation = transform().localRotation();
  initAllowToDrag = isAllowToDrag;
  if (setMySpriteOnReset) {
    if (auto* own = GetComponent<SpriteRenderer>()) initSprite = own->sprite;
  }
  if (Renderers().empty())
    LogError("Interactable on " + sceneObject().Path() +
             " has no sprite renderer in its subtree; its sorting and pick priority read 0.");
  initSortingOrder = GetLowesetSortingOrder();
  if (auto* r = sceneObject().GetComponentInChildren<SpriteRenderer>())
    boundsArea = r->bounds().size().x;
  if (isLoopType) myAudioSource = LoopSourceOn(sceneObject(), myAudioSource, ClipVolume);
  if (isAlreadyOnGround && !isCheckingForGround) ChangeMySortingOrderAccordingToWorld();
  if (isCheckingForGround) InteractedWith();
}

void Interactable::StartAction() {
  if (OnTouchDown.size() > 0) OnTouchDown.Raise();
}

void Interactable::EndAction() {
  if (OnTouchEnded.size() > 0) OnTouchEnded.Raise();
}

void Interactable::EnablePlacingAreaColliders(bool includeInactive) {
  for (auto* area : sceneObject().GetComponentsInChildren<PlacingObjectData>(includeInactive))
    if (area->myCollider2D) area->myCollider2D->SetEnabled(true);
}

void Interactable::ResetMe() {
  if (deleteOnReset) {
    world().Destroy(&sceneObject());
    ItemMover::stop = false;
    return;
  }
  Transform& tr = transform();
  Transform* parentAtStart = initParent.get();
  // A reset reached from this prop's own re-drop (its place was taken and nothing else
  // took it) puts it back without dropping again, so the two cannot call each other
  // without end.
  bool placeTaken =
      initChildOfPAO && parentAtStart && parentAtStart->childCount() > 0 && !redropping_;

  tr.SetParent(parentAtStart, true);
  tr.SetLocalScale(originalScale);
  tr.SetLocalPosition(originalPosition);
  tr.SetRotation(originalRotation);

  // The pick switched off the areas inside this prop; a prop that goes home must accept
  // again, and before the props on it are reset so they can find their points.
  EnablePlacingAreaColliders(/*includeInactive=*/true);

  for (Interactable* nested : sceneObject().GetComponentsInChildren<Interactable>()) {
    if (nested == this) continue;
    Ref<Interactable> keep(nested);
    if (keep) nested->ResetMe();
  }

  isAllowToDrag = initAllowToDrag;
  ChildOfPAO = initChildOfPAO;
  if (setMySpriteOnReset) {
    if (auto* own = GetComponent<SpriteRenderer>()) own->sprite = initSprite;
  }
  if (auto* own = GetComponent<Collider>()) own->SetEnabled(true);
  RefitColliderOnReset();

  if (placeTaken) {
    tr.SetParent(nullptr, true);
    ChildOfPAO = false;
    isAllowToDrag = true;
    redropping_ = true;
    InteractedWith();
    redropping_ = false;
  } else if (isAlreadyOnGround) {
    ChangeMySortingOrderAccordingToWorld();
  } else {
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  }
  ItemMover::stop = false;
}

// ---- sounds ----

AudioSource* LoopSourceOn(SceneObject& obj, const Ref<AudioSource>& current, float volume) {
  if (current && &current->sceneObject() == &obj) return current.get();
  auto* source = obj.AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->volume = volume;
  return source;
}

void Interactable::PlayLoopSound() {
  if (!myAudioSource || arrayOfObjectPlacedSounds.empty()) return;
  myAudioSource->clip =
      arrayOfObjectPlacedSounds[world().random().Index(arrayOfObjectPlacedSounds.size())];
  myAudioSource->Play();
}

void Interactable::StopLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->clip = nullptr;
}

void Interactable::PlayARandomPlaceOrItemSound(
    const std::vector<std::shared_ptr<AudioClip>>& PODSounds, bool isLoop,
    const Ref<AudioSource>& mySource) {
  Random& random = world().random();
  if (!PODSounds.empty()) {
    auto& clip = PODSounds[random.Index(PODSounds.size())];
    if (isLoop) {
      if (mySource) {
        mySource->clip = clip;
        mySource->Play();
      }
    } else if (SoundManager* sm = SoundManager::Instance()) {
      sm->PlayEffect(clip);
    }
    return;
  }
  if (arrayOfObjectPlacedSounds.empty()) return;
  if (isLoopType) {
    PlayLoopSound();
    return;
  }
  auto& clip = arrayOfObjectPlacedSounds[random.Index(arrayOfObjectPlacedSounds.size())];
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffect(clip);
}

// ---- sorting ----

// Filled into buffers that every call reuses: the sorting queries and shifts run for each
// member of a world re-sort, where building fresh lists cost more than the work on them.
const std::vector<SpriteRenderer*>& Interactable::Renderers() const {
  thread_local std::vector<Component*> found;
  thread_local std::vector<SpriteRenderer*> renderers;
  found.clear();
  sceneObject().CollectInChildren(SpriteRenderer::StaticType(), /*includeInactive=*/true, found);
  renderers.clear();
  for (Component* c : found) renderers.push_back(static_cast<SpriteRenderer*>(c));
  return renderers;
}

int Interactable::GetHighestSortingOrder() const {
  const std::vector<SpriteRenderer*>& all = Renderers();
  if (all.empty()) return 0;
  int best = all.front()->sortingOrder;
  for (SpriteRenderer* r : all) best = std::max(best, r->sortingOrder);
  return best;
}

int Interactable::GetLowesetSortingOrder() const {
  const std::vector<SpriteRenderer*>& all = Renderers();
  if (all.empty()) return 0;
  int low = all.front()->sortingOrder;
  for (SpriteRenderer* r : all) low = std::min(low, r->sortingOrder);
  return low;
}

int Interactable::GetHighestSortingOrderTapping() const {
  const std::vector<SpriteRenderer*>& all = Renderers();
  if (all.empty()) return 0;
  int best = all.front()->sortingOrder;
  for (SpriteRenderer* r : all) {
    if (r->sceneObject().GetComponent<Interactable>()) continue;
    if (r->color.a > 0 && r->sortingOrder > best) best = r->sortingOrder;
  }
  return best;
}

void Interactable::ChangeMySortingOrderAccordingToGround(int l,
                                                         const std::string& sortingOrderLayer) {
  ShiftSortingOrders(l, sortingOrderLayer);
}

int Interactable::ShiftSortingOrders(int l, const std::string& sortingOrderLayer) {
  const std::vector<SpriteRenderer*>& all = Renderers();
  if (all.empty()) return 0;
  int low = all.front()->sortingOrder, high = low;
  for (SpriteRenderer* r : all) {
    low = std::min(low, r->sortingOrder);
    high = std::max(high, r->sortingOrder);
  }
  for (SpriteRenderer* r : all) {
    r->sortingLayerName = sortingOrderLayer;
    r->sortingOrder = l + r->sortingOrder - low;
  }
  return l + high - low;
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l,
                                                        const std::string& sortingOrderLayer) {
  if (ItemMover::selectedItem == &sceneObject()) return;
  ChangeMySortingOrderAccordingToGround(l, sortingOrderLayer);
}

// ---- the drop ----

namespace {
constexpr float kPickRadius = 0.1f;
const Vec2 kDown{0, -3};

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
    ItemMover::stop = false;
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
    ItemMover::stop = false;
    lastInteractedWithObject = &area.sceneObject();
    return true;
  }

  ItemMover::stop = true;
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
    if (!self || !areaRef) {
      ItemMover::stop = false;
      return;
    }
    if (areaRef->SetMeAfterPlacing)
      self->ChangeMySortingOrderAccordingToPlace(areaRef->getSortingOrderToPlace(), "Default");
    auto idx = static_cast<size_t>(i);
    if (idx < areaRef->arrayOfPoints.size())
      areaRef->PlayObjectPlacedEvent(areaRef->arrayOfPoints[idx].get());
    ItemMover::stop = false;
  };
  if (phase == Phase::UnderFinger)
    tweens.Move(tr, point.position(), 0.25f).OnComplete(completion);
  else
    tweens.LocalMove(tr, Vec3{0, 0, 0}, 0.25f).OnComplete(completion);

  if (area.isTouchedObjectReset) {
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
    tr.SetLocalPosition(Vec3{0, 0, 0});
    PlayOn(area.sceneObject(), animationToTrigger);
    if (auto* owner = area.sceneObject().GetComponent<Interactable>())
      owner->isAllowToChangeAnimation = false;
    // The paused move never completes, so its deferred sorting shift is applied here;
    // otherwise the prop would stay on the drag layer.
    if (area.SetMeAfterPlacing)
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
    ItemMover::stop = false;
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

// ---- ground and depth ----

void Interactable::DetectNearestGround(bool onGround) {
  Physics& physics = world().Get<Physics>();
  Vec3 pos = transform().position();
  if (onGround) {
    for (Collider* hit : physics.OverlapCircleAll(pos.xy(), kPickRadius)) {
      if (!hit->sceneObject().CompareTag("Ground")) continue;
      ChangeMySortingOrderAccordingToWorld();
      ItemMover::stop = false;
      return;
    }
    DetectNearestGround(false);
    return;
  }

  float best = 100;
  Ref<Transform> ground;
  for (const RaycastHit& hit : physics.RaycastAll(pos.xy(), kDown)) {
    if (!hit.collider->sceneObject().CompareTag("Ground")) continue;
    float d = Vec3::Distance(hit.collider->transform().position(), pos);
    if (d < best) {
      best = d;
      ground = &hit.collider->transform();
    }
  }
  if (!ground) {
    // Nothing to stand on below: go home rather than hang in the air, which also puts the
    // prop back in order and clears the drag lock.
    ResetMe();
    return;
  }
  Ref<Interactable> self(this);
  world().Get<Tweens>().MoveY(transform(), ground->position().y, 0.5f).OnComplete([self] {
    ItemMover::stop = false;
    if (self) self->ChangeMySortingOrderAccordingToWorld();
  });
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  Physics& physics = world().Get<Physics>();
  SceneObject* carried = ItemMover::selectedItem.get();
  // Members with their props (the first Interactable of each, looked up once).
  std::vector<SceneObject*> cluster{&sceneObject()};
  std::vector<Interactable*> props{sceneObject().GetComponent<Interactable>()};
  auto contains = [&](SceneObject* o) {
    return std::find(cluster.begin(), cluster.end(), o) != cluster.end();
  };

  // Whether an object joins cannot change while the cluster grows, so each object met is
  // judged once; later meetings skip it.
  std::vector<SceneObject*> met{&sceneObject()};
  std::vector<Collider*> touching;
  for (size_t m = 0; m < cluster.size(); ++m) {
    SceneObject* member = cluster[m];
    Collider* shape = member->GetComponent<BoxCollider2D>();
    if (!shape) shape = member->GetComponent<Collider>();
    if (!shape) continue;
    physics.OverlapCollider(*shape, touching);
    for (Collider* c : touching) {
      SceneObject* o = &c->sceneObject();
      if (std::find(met.begin(), met.end(), o) != met.end()) continue;
      met.push_back(o);
      if (o == carried) continue;
      auto* other = o->GetComponent<Interactable>();
      if (other && !other->ChildOfPAO) {
        cluster.push_back(o);
        props.push_back(other);
      }
    }
  }
  for (const RaycastHit& hit : physics.RaycastAll(transform().position().xy(), Vec2{0, 1})) {
    SceneObject* o = &hit.collider->sceneObject();
    if (o == carried) continue;
    auto* other = o->GetComponent<Interactable>();
    if (!other || contains(o)) continue;
    cluster.push_back(o);
    props.push_back(other);
  }

  int order = MainScript::instance ? MainScript::instance->minimumSortingOrderForScene : 0;
  const std::string layer = "Default";
  struct Member {
    SceneObject* object;
    Interactable* prop;
    float y;
  };
  std::vector<Member> left;
  left.reserve(cluster.size());
  for (size_t m = 0; m < cluster.size(); ++m)
    left.push_back({cluster[m], props[m], cluster[m]->transform().position().y});
  while (!left.empty()) {
    // The highest first; on equal height the earlier member.
    size_t pick = 0;
    for (size_t j = 1; j < left.size(); ++j)
      if (left[j].y > left[pick].y) pick = j;
    SceneObject* o = left[pick].object;
    if (o != carried) {
      Interactable* prop = left[pick].prop;
      bool plainProp = prop && !o->CompareTag("Character") && !prop->ChildOfPAO;
      bool freeCharacter =
          prop && prop->IsCharacter() && !prop->IsInCharacterBar() && !prop->ChildOfPAO;
      if (plainProp || freeCharacter) order = prop->ShiftSortingOrders(order, layer) + 1;
    }
    left.erase(left.begin() + static_cast<long>(pick));
  }
}

}  // namespace pt
