/*
 * Answers what a placed prop needs from its area and drives the owner's animation from the
 * occupancy of the first point. OnEnable refreshes the points and the order, and when the first
 * point already holds a child it clears the ForOnceTimeCalling latch, blocks the owner's animation
 * changes and plays clipToPlay. OnFrame does the reverse once that point is empty and the latch is
 * clear: it sets the latch, lifts the block and plays the animator's first clip.
 */
#include "input/placing_object_data.h"

#include "input/interactable.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(PlacingObjectData) {
  t.Field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset);
  t.Field("isManualMode", &PlacingObjectData::isManualMode);
  t.Field("objectForReference_SP", &PlacingObjectData::objectForReference_SP);
  t.Field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject);
  t.Field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject);
  t.Field("isAutoGet", &PlacingObjectData::isAutoGet);
  t.Field("arrayOfPoints", &PlacingObjectData::arrayOfPoints);
  t.Field("ResetHandItemsOnPlace", &PlacingObjectData::ResetHandItemsOnPlace);
  t.Field("SetMeAfterPlacing", &PlacingObjectData::SetMeAfterPlacing);
  t.Field("UseAnimattorOfParent", &PlacingObjectData::UseAnimattorOfParent);
  t.Field("MyParent", &PlacingObjectData::MyParent);
  t.Field("clipToPlay", &PlacingObjectData::clipToPlay);
  t.Field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds);
  t.Field("isLoopType", &PlacingObjectData::isLoopType);
  t.Field("ClipVolume", &PlacingObjectData::ClipVolume);
  t.Field("changingFaceExpression", &PlacingObjectData::changingFaceExpression);
  t.Field("CM", &PlacingObjectData::CM);
  t.Field("myAudioSource", &PlacingObjectData::myAudioSource);
  t.Field("myCollider2D", &PlacingObjectData::myCollider2D);
  t.Field("ForOnceTimeCalling", &PlacingObjectData::ForOnceTimeCalling);
  t.Method("StopLoopSound", &PlacingObjectData::StopLoopSound);
}

// The derived order is written back to the field, so it follows a reference whose order changes: a
// reference at 5 yields 6. In manual mode, or without a reference, the stored value is returned
// unchanged.
int PlacingObjectData::getSortingOrderToPlace() {
  if (!isManualMode && objectForReference_SP)
    sortingOrderOfPlacingObject = objectForReference_SP->sortingOrder + 1;
  return sortingOrderOfPlacingObject;
}

std::string PlacingObjectData::getSortingLayerNameToPlace() {
  if (!isManualMode && objectForReference_SP)
    sortingLayerNameOfPlacingObject = objectForReference_SP->sortingLayerName;
  return sortingLayerNameOfPlacingObject;
}

void PlacingObjectData::PlayObjectPlacedEvent(Transform* pointObject) {
  if (OnObjectPlaced.size() > 0) OnObjectPlaced.Raise(pointObject);
}

void PlacingObjectData::StopLoopSound() {
  if (!myAudioSource) return;
  myAudioSource->Stop();
  myAudioSource->clip = nullptr;
}

// Occupancy is judged by the first entry alone; an empty list or a null first entry counts as not
// held.
bool PlacingObjectData::FirstPointHoldsChild() const {
  return !arrayOfPoints.empty() && arrayOfPoints.front() && arrayOfPoints.front()->childCount() > 0;
}

void PlacingObjectData::OnEnable() {
  if (isAutoGet) {
    // Clearing first keeps a second enable from listing the children twice.
    arrayOfPoints.clear();
    for (Transform* child : transform().children()) arrayOfPoints.emplace_back(child);
  }
  if (!isManualMode && objectForReference_SP)
    sortingOrderOfPlacingObject = objectForReference_SP->sortingOrder + 1;
  if (UseAnimattorOfParent && FirstPointHoldsChild()) {
    // [scenario log line] simulator scenarios match this text: keep it as it is.
    LogInfo("here");
    ForOnceTimeCalling = false;
    if (MyParent) {
      if (auto* owner = MyParent->sceneObject().GetComponent<Interactable>())
        owner->isAllowToChangeAnimation = false;
      if (clipToPlay) MyParent->Play(clipToPlay->name);
    }
  }
}

void PlacingObjectData::OnStart() {
  myCollider2D = GetComponent<Collider>();
  if (myCollider2D) {
    myCollider2D->isTrigger = true;
  } else {
    LogError("PlacingObjectData on " + sceneObject().Path() +
             " has no 2D collider; drops cannot find it.");
  }
  ForOnceTimeCalling = true;
  if (isLoopType) myAudioSource = LoopSourceOn(sceneObject(), myAudioSource, ClipVolume);
}

void PlacingObjectData::OnFrame() {
  if (!UseAnimattorOfParent || arrayOfPoints.empty() || FirstPointHoldsChild() ||
      ForOnceTimeCalling)
    return;
  LogInfo("Calling From Placing Area");
  // The latch is set before the early returns below, so a missing animator or an empty clip list
  // does not make this run again on the next frame.
  ForOnceTimeCalling = true;
  if (!MyParent) return;
  auto* owner = MyParent->sceneObject().GetComponent<Interactable>();
  // The block is lifted before Play and AnimationNameChanged, so the owner is already allowed to
  // change animation when it is told the new name.
  if (owner) owner->isAllowToChangeAnimation = true;
  auto clips = MyParent->clips();
  if (clips.empty() || !clips.front()) return;
  std::string first = clips.front()->name;
  MyParent->Play(first);
  if (owner) owner->AnimationNameChanged(first);
}

}  // namespace pt
