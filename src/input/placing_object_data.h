// PlacingObjectData: a placing area, where a dropped prop is put down and held (a seat, a
// tray, a shelf, a plate, a hand). It sits on a scene object with a 2D trigger collider;
// its snap points are transforms to which a placed prop is parented, one prop per point
// (no points: the area itself takes the prop). It supplies the sorting order of placed
// props, their sound, an optional clip, and the rule that what is dropped on it goes home.
//   drop -> area under the prop -> nearest free point -> tween -> PlayObjectPlacedEvent
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event/event.h"
#include "platform/scene/component.h"

namespace pt {

struct AnimationClip;
class Animator;
struct AudioClip;
class AudioSource;
class Collider;
class Interactable;
class SpriteRenderer;

class PlacingObjectData : public Behaviour {
  PT_COMPONENT(PlacingObjectData, Behaviour)

  using ObjectPlacedTo = Event<Transform*>::Handler;

  /// A prop placed here shrinks to nothing and then goes back to its start.
  bool isTouchedObjectReset = false;
  /// Use the set order and layer as they are instead of deriving them from the reference.
  bool isManualMode = false;
  /// Placed props are drawn one order above this renderer (usually the furniture).
  Ref<SpriteRenderer> objectForReference_SP;
  int sortingOrderOfPlacingObject = 0;
  std::string sortingLayerNameOfPlacingObject;
  /// Build arrayOfPoints from the area's direct children when enabled.
  bool isAutoGet = false;
  /// The snap points; empty means the area itself receives the prop.
  std::vector<Ref<Transform>> arrayOfPoints;
  bool ResetHandItemsOnPlace = false;
  /// The placed prop's sorting shift waits for the end of its move onto the point.
  bool SetMeAfterPlacing = false;
  /// The area belongs to an animated owner: clipToPlay plays on MyParent.
  bool UseAnimattorOfParent = false;
  Ref<Animator> MyParent;
  std::shared_ptr<AnimationClip> clipToPlay;
  /// Sounds of a placement; one is chosen at random.
  std::vector<std::shared_ptr<AudioClip>> arrayOfObjectPlacedSounds;
  /// The placement sound loops on the area's own audio source.
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  bool changingFaceExpression = false;
  /// The character this area belongs to (kept as its base type).
  Ref<Interactable> CM;
  Ref<AudioSource> myAudioSource;
  /// The area's own collider, recorded at first activation.
  Ref<Collider> myCollider2D;
  /// Latch of the owner's return to its first clip.
  bool ForOnceTimeCalling = true;

  /// Order for a placed prop's lowest renderer; follows the reference renderer.
  int getSortingOrderToPlace();
  std::string getSortingLayerNameToPlace();

  Event<Transform*> OnObjectPlaced;
  void PlayObjectPlacedEvent(Transform* pointObject);
  void StopLoopSound();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  bool FirstPointHoldsChild() const;
};

}  // namespace pt
