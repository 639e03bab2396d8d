#include "characters/character_manager.h"

#include <algorithm>

#include "characters/attacher_objects.h"
#include "characters/character_bar_controller.h"
#include "input/placing_object_data.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "play/drag_state.h"
#include "play/play_locks.h"

namespace pt {

// changingExpression asks for ResetExpression by its text name, so the strings and the methods
// have to stay in step when one is renamed.
PT_REFLECT(CharacterManager) {
  t.Field("isInCharacterBar", &CharacterManager::isInCharacterBar);
  t.Field("CharacterVoices", &CharacterManager::CharacterVoices);
  t.Field("willChangeDress", &CharacterManager::willChangeDress);
  t.Field("arrayOfDress", &CharacterManager::arrayOfDress);
  t.Field("arrayOfShoes", &CharacterManager::arrayOfShoes);
  t.Field("currentDressNumber", &CharacterManager::currentDressNumber);
  t.Field("currentShoesNumber", &CharacterManager::currentShoesNumber);
  t.Field("Simple", &CharacterManager::Simple);
  t.Field("Sad", &CharacterManager::Sad);
  t.Field("Evil", &CharacterManager::Evil);
  t.Field("AutoGetParts", &CharacterManager::AutoGetParts);
  t.Field("arrayOfHands", &CharacterManager::arrayOfHands);
  t.Field("stopRecursion", &CharacterManager::stopRecursion);
  t.Field("stopAnimationEvent", &CharacterManager::stopAnimationEvent);
  t.Field("MyClipOnDisable", &CharacterManager::MyClipOnDisable);
  t.Method("ResetMyCharacter", &CharacterManager::ResetMyCharacter);
  t.Method("GetActiveDressNumber", &CharacterManager::GetActiveDressNumber);
  t.Method("GetActiveShoesNumber", &CharacterManager::GetActiveShoesNumber);
  t.Method("ChangeMyDressTo", &CharacterManager::ChangeMyDressTo);
  t.Method("ChangeMyShoesTo", &CharacterManager::ChangeMyShoesTo);
  t.Method("ChangeLeftHandSorting", &CharacterManager::ChangeLeftHandSorting);
  t.Method("ChangeRightHandSorting", &CharacterManager::ChangeRightHandSorting);
  t.Method("ResetMyAnimatorEventValues", &CharacterManager::ResetMyAnimatorEventValues);
  t.Method("changingExpression", &CharacterManager::changingExpression);
  t.Method("ResetExpression", &CharacterManager::ResetExpression);
}

namespace {
// A pick-up point at or below this line was a standing point of the character bar.
constexpr float kBarLine = -5.14f;
// Reach of the first drop pass around the character's position: a collider whose edge is 0.2 away
// is missed here and left to the downward ray.
constexpr float kOverlapRadius = 0.15f;
}  // namespace

void CharacterManager::OnCreate() {
  // Unlike a plain prop, the character keeps no start position: it goes back to where it
  // was picked up, not to where the scene put it.
  originalScale = transform().localScale();
  sceneObject().layer = LayerFromName("InteractableObject");
}

void CharacterManager::OnStart() {
  SetUp();
  if (AutoGetParts) {
    // Gives both slots a place before the loop writes to them by index. A hand that is not found
    // by name leaves its slot as it was, and HandPoint copes with an empty one.
    arrayOfHands.resize(2);
    for (Transform* t : sceneObject().GetComponentsInChildren<Transform>()) {
      if (t->sceneObject().name == "PlacingObjectForLeftHand") arrayOfHands[0] = t;
      if (t->sceneObject().name == "PlacingObjectForRightHand") arrayOfHands[1] = t;
    }
  }
  GetActiveDressNumber();
  GetActiveShoesNumber();
  // The starting drop comes last because it can seat the character, and seating may read
  // arrayOfHands through LetGoOfHandItems.
  if (isAlreadyOnGround) InteractedWith();
}

void CharacterManager::OnEnable() {
  // With no pose stored yet the animator keeps what it plays.
  if (isInCharacterBar || MyClipOnDisable.empty()) return;
  if (auto* animator = GetComponent<Animator>()) animator->Play(MyClipOnDisable);
  LogInfo("Character " + MyClipOnDisable);
}

// ---- own placing areas and hands ----

std::vector<PlacingObjectData*> CharacterManager::OwnPlacingAreas() const {
  return sceneObject().GetComponentsInChildren<PlacingObjectData>();
}

void CharacterManager::SetOwnAreaColliders(bool on) {
  // The areas are gathered anew on each call, so the switch follows the children the character has
  // at that moment. An area without a collider is passed over.
  for (PlacingObjectData* area : OwnPlacingAreas())
    if (auto* c = area->GetComponent<Collider>()) c->SetEnabled(on);
}

void CharacterManager::SetHandColliders(bool on) {
  for (const Ref<Transform>& hand : arrayOfHands)
    if (hand)
      if (auto* c = hand->sceneObject().GetComponent<Collider>()) c->SetEnabled(on);
}

Transform* CharacterManager::HandPoint(int slot) const {
  // The cast turns a negative slot into a huge number, so the single range check below rejects -1
  // as well as a slot past the end.
  auto s = static_cast<size_t>(slot);
  if (s >= arrayOfHands.size() || !arrayOfHands[s] || arrayOfHands[s]->childCount() == 0)
    return nullptr;
  return arrayOfHands[s]->GetChild(0);
}

// ---- drop ----

void CharacterManager::InteractedWith() {
  sceneObject().layer = LayerFromName("InteractableObject");
  isInCharacterBar = false;
  if (auto* own = GetComponent<PlacingObjectData>()) own->SetEnabled(true);
  if (!isAllowToChangeAnimation) {
    DetectNearestGround(true);
    return;
  }
  Physics& physics = world().Get<Physics>();
  Ref<CharacterManager> self(this);

  // Overlap pass: what lies under the character.
  Ref<Collider> ground;
  for (Collider* hit : physics.OverlapCircleAll(transform().position().xy(), kOverlapRadius)) {
    if (auto* area = hit->sceneObject().GetComponent<PlacingObjectData>()) {
      if (TryAreas(*hit, *area, Pass::Overlap, 0)) return;
      if (!self) return;
    } else if (hit->sceneObject().CompareTag("Ground")) {
      ground = hit;
    }
  }
  if (ground) {
    // [scenario log line] simulator scenarios match this text: keep it as it is.
    LogInfo("OnGround");
    transform().SetParent(ground->transform().parent(), true);
    // The overlap reaches a little beyond the band: a character let go just below its edge
    // (over the bottom of the view, or while the bar's slide moves the view) stands on the
    // band's edge, not outside the room.
    Bounds band = ground->bounds();
    Vec3 at = transform().position();
    float y = std::clamp(at.y, band.min().y, band.max().y);
    if (y != at.y) transform().SetPosition(Vec3{at.x, y, at.z});
    ChangeMySortingOrderAccordingToWorld();
    SetOwnAreaColliders(true);
    PlayLocks::GiveBack(PlayLock::Drag, *this);
    return;
  }

  // Raycast pass: straight down.
  Ref<Transform> groundBelow;
  for (const RaycastHit& hit : physics.RaycastAll(transform().position().xy(), kDown)) {
    if (auto* area = hit.collider->sceneObject().GetComponent<PlacingObjectData>()) {
      if (TryAreas(*hit.collider, *area, Pass::Ray, hit.collider->transform().position().y)) return;
      if (!self) return;
    } else if (hit.collider->sceneObject().CompareTag("Ground")) {
      groundBelow = &hit.collider->transform();
    }
  }
  if (!groundBelow) {
    ResetMyCharacter();
    return;
  }
  transform().SetParent(groundBelow->parent(), true);
  DetectNearestGround(false);
  if (self) SetOwnAreaColliders(true);
}

bool CharacterManager::TryAreas(Collider& hit, PlacingObjectData& area, Pass pass, float hitY) {
  for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
    if (arrayOfAreasToCollideWith[k] != &hit) continue;
    if (!area.arrayOfPoints.empty()) {
      PlayLocks::Take(PlayLock::Drag, *this);
      int i = FindNearestAvailableChildPointInArea(static_cast<int>(k));
      if (i == -1) continue;
      SeatOn(area, i);
      return true;
    }
    Transform& tr = transform();
    tr.SetParent(&area.transform(), true);
    tr.SetLocalScale(originalScale);
    ChangeMySortingOrderAccordingToWorld();
    if (pass == Pass::Overlap) {
      PlayLocks::GiveBack(PlayLock::Drag, *this);
    } else {
      Vec3 p = tr.position();
      TweenRef fall = world().Get<Tweens>().Move(tr, Vec3{p.x, hitY, 0}, 0.5f);
      PlayLocks::HoldUntilEnd(PlayLock::Drag, fall, *this);
      PlayLocks::GiveBack(PlayLock::Drag, *this);
    }
    lastInteractedWithObject = &area.sceneObject();
    return true;
  }
  return false;
}

void CharacterManager::SeatOn(PlacingObjectData& area, int i) {
  Transform& point = *area.arrayOfPoints[static_cast<size_t>(i)];
  Transform& tr = transform();
  PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType, area.myAudioSource);
  tr.SetParent(&point, true);
  ChildOfPAO = true;
  tr.SetLocalScale(originalScale);
  if (!area.SetMeAfterPlacing)
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
  // A seated character's hands take no items; its head still takes a hat.
  SetOwnAreaColliders(true);
  SetHandColliders(false);
  if (area.ResetHandItemsOnPlace) LetGoOfHandItems();

  Ref<CharacterManager> self(this);
  Ref<PlacingObjectData> areaRef(&area);
  Ref<Transform> pointRef(&point);
  TweenRef seat = world().Get<Tweens>().Move(tr, point.position(), 0.25f);
  PlayLocks::HoldUntilEnd(PlayLock::Drag, seat, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
  seat.OnComplete([self, areaRef, pointRef] {
    if (self && areaRef && areaRef->SetMeAfterPlacing)
      self->ChangeMySortingOrderAccordingToPlace(areaRef->getSortingOrderToPlace(), "Default");
    if (areaRef) areaRef->PlayObjectPlacedEvent(pointRef.get());
  });
  if (area.clipToPlay) {
    if (auto* animator = GetComponent<Animator>()) animator->Play(area.clipToPlay->name);
    MyClipOnDisable = area.clipToPlay->name;
  }
  lastInteractedWithObject = &area.sceneObject();
}

void CharacterManager::LetGoOfHandItems() {
  for (int slot = 0; slot < 2; ++slot) {
    Transform* point = HandPoint(slot);
    if (!point || point->childCount() == 0) continue;
    Transform* held = point->GetChild(0);
    auto* item = held->sceneObject().GetComponent<Interactable>();
    // The held object is detached before its own drop runs, so that drop does not start from a
    // parent on the hand. An object without an Interactable is detached and left at that.
    held->SetParent(nullptr, true);
    if (!item) continue;
    // Scale and rotation are restored after detaching, since both had been subject to the hand
    // until then.
    held->SetLocalScale(item->originalScale);
    held->SetRotation(item->originalRotation);
    // It is no longer on the hand's point: without this it would stay out of every
    // world re-sort, as a placed prop does.
    item->ChildOfPAO = false;
    item->InteractedWith();
  }
}

void CharacterManager::DetectNearestGround(bool onGround) {
  Physics& physics = world().Get<Physics>();
  Vec3 pos = transform().position();
  if (onGround) {
    for (Collider* hit : physics.OverlapCircleAll(pos.xy(), kPickRadius)) {
      if (!hit->sceneObject().CompareTag("Ground")) continue;
      transform().SetParent(&hit->transform(), true);
      ChangeMySortingOrderAccordingToWorld();
      PlayLocks::GiveBack(PlayLock::Drag, *this);
      return;
    }
  }
  Ref<Transform> ground = NearestGroundBelow();
  if (!ground) {
    ResetMyCharacter();
    PlayLocks::GiveBack(PlayLock::Drag, *this);
    return;
  }
  SetOwnAreaColliders(true);
  Ref<CharacterManager> self(this);
  TweenRef fall = world().Get<Tweens>().MoveY(transform(), ground->position().y, 0.5f);
  PlayLocks::HoldUntilEnd(PlayLock::Drag, fall, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
  fall.OnComplete([self, ground] {
    if (self && ground) {
      self->transform().SetParent(ground.get(), true);
      self->ChangeMySortingOrderAccordingToWorld();
    }
  });
}

void CharacterManager::ResetMyCharacter() {
  Transform& tr = transform();
  tr.SetRotation(originalRotation);
  Vec3 from = DragState::PreviousPosition();
  CharacterBarController* bar = CharacterBarController::instance.get();
  if (from.y <= kBarLine && bar) {
    int index = bar->FindTheNearestChild_WithoutParent(tr);
    // No free standing point (not expected: the character's own point is free while it is
    // carried): it waits where it was taken, on the bar, until the bar has room.
    Transform* place = index >= 0 ? bar->arrayOfStandingPoints[static_cast<size_t>(index)].get()
                                  : &bar->transform();
    tr.SetParent(place, true);
    if (index >= 0) {
      tr.SetLocalPosition(Vec3{0, 0, 0});
    } else {
      tr.SetPosition(from);
    }
    isInCharacterBar = true;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Character_Layer");
    float f = bar->CharacterScalingUpFactor;
    tr.SetLocalScale(Vec3{f, f, 1});
  } else {
    tr.SetParent(nullptr, true);
    tr.SetPosition(from);
    // Back in the scene it has its own size; the bar's factor is for the bar only.
    tr.SetLocalScale(originalScale);
    if (!stopRecursion) {
      stopRecursion = true;
      Ref<CharacterManager> self(this);
      InteractedWith();
      if (!self) return;
    }
    stopRecursion = false;
  }
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

// ---- outfits ----

namespace {
// With entries 1 and 3 active the result is 3; with none active, or an empty list, it is -1. Empty
// references are skipped.
int LastActive(const std::vector<Ref<SceneObject>>& list) {
  int found = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->activeSelf()) found = static_cast<int>(i);
  return found;
}
// Everything is hidden first, so an index of -1 leaves the character without an item of that kind.
void ShowOnly(const std::vector<Ref<SceneObject>>& list, int index) {
  for (const Ref<SceneObject>& o : list)
    if (o) o->SetActive(false);
  if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
    list[static_cast<size_t>(index)]->SetActive(true);
}
}  // namespace

// Stores the index instead of returning it; Wearer and PutOn of the clothing items read the stored
// number.
void CharacterManager::GetActiveDressNumber() {
  currentDressNumber = LastActive(arrayOfDress);
}
void CharacterManager::GetActiveShoesNumber() {
  currentShoesNumber = LastActive(arrayOfShoes);
}
void CharacterManager::ChangeMyDressTo(int index) {
  ShowOnly(arrayOfDress, index);
}
void CharacterManager::ChangeMyShoesTo(int index) {
  ShowOnly(arrayOfShoes, index);
}

// ---- pose, face, animation events ----

void CharacterManager::SetMyAnimationName(const std::shared_ptr<AnimationClip>& clip) {
  // An empty clip leaves the earlier name in place, so a pose worth replaying is not lost.
  if (clip) MyClipOnDisable = clip->name;
}

// The held items keep the order the hands give them; the events only latch, so that one
// pass of a clip counts once.
void CharacterManager::ChangeLeftHandSorting(int /*orderNumber*/) {
  if (stopAnimationEvent) return;
  stopAnimationEvent = true;
}

// Shares its latch with the left-hand event: once either has fired, both do nothing until
// ResetMyAnimatorEventValues runs.
void CharacterManager::ChangeRightHandSorting(int /*orderNumber*/) {
  if (stopAnimationEvent) return;
  stopAnimationEvent = true;
}

void CharacterManager::ResetMyAnimatorEventValues() {
  stopAnimationEvent = false;
}

void CharacterManager::changingExpression() {
  if (Evil) Evil->SetActive(true);
  if (Simple) Simple->SetActive(false);
  // The reset restores a fixed pair of faces, not the ones shown before, so running it twice does
  // no harm.
  Invoke("ResetExpression", 2);
}

void CharacterManager::ResetExpression() {
  if (Evil) Evil->SetActive(false);
  if (Simple) Simple->SetActive(true);
}

// ---- hooks of the drag road ----

void CharacterManager::PrepareForPick() {
  if (auto* animator = GetComponent<Animator>()) {
    auto clips = animator->clips();
    if (!clips.empty()) SetMyAnimationName(clips.front());
  }
  // A prop on a thread from elsewhere would stretch it across the room: it goes home. One
  // tied to this character's hand goes along.
  for (AttacherObjects* attacher : sceneObject().GetComponentsInChildren<AttacherObjects>()) {
    if (attacher->TiedToHand()) continue;
    attacher->ResetAttacherObject();
    break;
  }
}

std::shared_ptr<AudioClip> CharacterManager::PickVoice() {
  // An empty list has no valid index to draw, so it is answered before the random pick.
  if (CharacterVoices.empty()) return nullptr;
  return CharacterVoices[world().random().Index(CharacterVoices.size())];
}

}  // namespace pt
