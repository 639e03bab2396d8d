/*
 * Gives draggable props their shared behaviour: it remembers a prop's home, puts the prop back
 * there, plays its placing sounds and moves its sprites between sorting orders. OnCreate and SetUp
 * record the starting state that ResetMe later restores, so SetUp must have run before a reset.
 * Where a prop lands is decided by InteractedWith, which SetUp and ResetMe also call to drop a
 * prop without a pointer. The sorting methods treat all sprites under the prop as one block that
 * keeps its inner order.
 */
#include "input/interactable.h"

#include <algorithm>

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
#include "play/drag_state.h"
#include "play/play_locks.h"
#include "play/sound_manager.h"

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
  // Scale and position are taken at creation, ahead of the parent, rotation and sorting order that
  // SetUp records.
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
  // The lowest order in the subtree stands for the whole block, because ShiftSortingOrders places
  // a block by its lowest sprite.
  initSortingOrder = GetLowesetSortingOrder();
  if (auto* r = sceneObject().GetComponentInChildren<SpriteRenderer>())
    boundsArea = r->bounds().size().x;
  if (isLoopType) myAudioSource = LoopSourceOn(sceneObject(), myAudioSource, ClipVolume);
  // Left out when the prop checks for ground, since the drop on the next line then settles its
  // sorting.
  if (isAlreadyOnGround && !isCheckingForGround) world().Get<SetUpSorts>().Add(*this);
  // Must stay last: this drop can end in ResetMe, which needs all the starting values recorded
  // above.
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
  // Such a prop has no home to return to, so none of the restoring steps below apply.
  if (deleteOnReset) {
    world().Destroy(&sceneObject());
    PlayLocks::GiveBack(PlayLock::Drag, *this);
    return;
  }
  Transform& tr = transform();
  // The child count is read before the prop is put back under this parent, as the prop itself
  // would then be counted.
  Transform* parentAtStart = initParent.get();
  // A reset reached from this prop's own re-drop (its place was taken and nothing else
  // took it) puts it back without dropping again, so the two cannot call each other
  // without end.
  bool placeTaken =
      initChildOfPAO && parentAtStart && parentAtStart->childCount() > 0 && !redropping_;

  // The parent comes first, because the stored scale and position are local and only fit under the
  // starting parent.
  tr.SetParent(parentAtStart, true);
  tr.SetLocalScale(originalScale);
  tr.SetLocalPosition(originalPosition);
  tr.SetRotation(originalRotation);

  // The pick switched off the areas inside this prop; a prop that goes home must accept
  // again, and before the props on it are reset so they can find their points.
  EnablePlacingAreaColliders(/*includeInactive=*/true);

  for (Interactable* nested : sceneObject().GetComponentsInChildren<Interactable>()) {
    // The search also returns this prop, and resetting it from here would recurse without end.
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
  // Runs after the stored sprite is back, so a subclass that picks its own home look has the last
  // word, and its collider is enabled by then.
  ShowHomeLookOnReset();

  if (placeTaken) {
    // The prop is detached at its home position and dropped there as if just let go, so it can
    // find another free place nearby. While redropping_ is set, a ResetMe reached from that drop
    // takes one of the plain branches below.
    tr.SetParent(nullptr, true);
    ChildOfPAO = false;
    isAllowToDrag = true;
    redropping_ = true;
    InteractedWith();
    redropping_ = false;
  } else if (isAlreadyOnGround) {
    ChangeMySortingOrderAccordingToWorld();
  } else {
    // Puts the block back so that its lowest sprite has the order it had at set-up.
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
  }
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

// Makes the present parent and local position the target of later resets. Scale, rotation and
// sorting order keep the values from set-up.
void Interactable::MakeHomeHere() {
  initParent = transform().parent();
  initChildOfPAO = ChildOfPAO;
  originalPosition = transform().localPosition();
}

// ---- sounds ----

AudioSource* LoopSourceOn(SceneObject& obj, const Ref<AudioSource>& current, float volume) {
  // An existing source is reused only when it sits on `obj` itself; otherwise a new one is added.
  // `volume` applies only to a new source, and playOnAwake is off so that it stays silent until
  // asked.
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
  // The area's sounds come before the prop's own. A filled list ends the call even when a looping
  // area has no source to play it on; the prop's own sounds are used only when the list is empty.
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
  // The returned reference points to a buffer shared by every Interactable on the thread. The next
  // call, on this or another prop, overwrites it, so finish with the list before calling another
  // method that gathers renderers.
  thread_local std::vector<Component*> found;
  thread_local std::vector<SpriteRenderer*> renderers;
  found.clear();
  sceneObject().CollectInChildren(SpriteRenderer::StaticType(), /*includeInactive=*/true, found);
  renderers.clear();
  // The cast relies on the query above, which asks for SpriteRenderer components only.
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
  // The first renderer sets the starting value, whatever its transparency or owner; the tests
  // below apply to what may raise it.
  int best = all.front()->sortingOrder;
  for (SpriteRenderer* r : all) {
    // Sprites on objects that are Interactable themselves do not raise the result, so a prop lying
    // on this one does not lend it its order. Fully transparent sprites do not count either.
    if (r->sceneObject().GetComponent<Interactable>()) continue;
    if (r->color.a > 0 && r->sortingOrder > best) best = r->sortingOrder;
  }
  return best;
}

void Interactable::ChangeMySortingOrderAccordingToGround(int l,
                                                         const std::string& sortingOrderLayer) {
  ShiftSortingOrders(l, sortingOrderLayer);
}

// Returns false without touching `low` and `high` when there are no renderers, so callers must
// test the result before using them.
bool Interactable::SortingRange(int& low, int& high) const {
  const std::vector<SpriteRenderer*>& all = Renderers();
  if (all.empty()) return false;
  low = high = all.front()->sortingOrder;
  for (SpriteRenderer* r : all) {
    low = std::min(low, r->sortingOrder);
    high = std::max(high, r->sortingOrder);
  }
  return true;
}

int Interactable::ShiftSortingOrders(int l, const std::string& sortingOrderLayer) {
  // One gathering of the renderers for both the range and the shift.
  const std::vector<SpriteRenderer*>& all = Renderers();
  if (all.empty()) return 0;
  int low = all.front()->sortingOrder, high = low;
  for (SpriteRenderer* r : all) {
    low = std::min(low, r->sortingOrder);
    high = std::max(high, r->sortingOrder);
  }
  for (SpriteRenderer* r : all) {
    r->sortingLayerName = sortingOrderLayer;
    // Moves the block so that its lowest sprite lands on `l` and the gaps stay. Orders 3, 5 and 9
    // with l = 20 become 20, 22 and 26, and the method returns 26, the new highest.
    r->sortingOrder = l + r->sortingOrder - low;
  }
  return l + high - low;
}

void Interactable::ChangeMySortingOrderAccordingToPlace(int l,
                                                        const std::string& sortingOrderLayer) {
  // A prop being carried keeps its present layer and order; a place may sort it only once it is no
  // longer held.
  if (DragState::IsCarried(sceneObject())) return;
  ChangeMySortingOrderAccordingToGround(l, sortingOrderLayer);
}

void Interactable::OnDisable() {
  // A prop switched off in the middle of a drag or a tween would otherwise keep its locks and
  // block later input.
  PlayLocks::GiveBackAll(*this);
}

}  // namespace pt
