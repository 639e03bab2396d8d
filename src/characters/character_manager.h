// CharacterManager: a draggable person. Let go, it sits on the nearest free snap point of
// an allowed placing area (a stool, a bed), stands on the ground, or goes back to where it
// was picked up, which may be a standing point of the character bar. It wears one outfit
// and one pair of shoes (swapped by clothing items), holds things in two hand areas,
// pulls a short angry face, and replays its last pose when it is enabled again.
//   pick (voice, first clip) -> InteractedWith -> seated | on the ground | ResetMyCharacter
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "input/interactable.h"

namespace pt {

class CharacterManager : public Interactable {
  PT_COMPONENT(CharacterManager, Interactable)

  /// Stands on a standing point of the character bar; cleared by every drop.
  bool isInCharacterBar = true;
  /// One is played at random when the character is picked up.
  std::vector<std::shared_ptr<AudioClip>> CharacterVoices;
  /// Clothing items may dress it.
  bool willChangeDress = true;
  /// Outfit and shoes objects (children); one of each is meant to be active.
  std::vector<Ref<SceneObject>> arrayOfDress;
  std::vector<Ref<SceneObject>> arrayOfShoes;
  /// Index of the outfit / shoes worn; -1 when none was found at set-up. Clothing items
  /// keep them; ChangeMyDressTo and ChangeMyShoesTo do not write them.
  int currentDressNumber = -1;
  int currentShoesNumber = -1;
  /// The normal face, a third face no behaviour switches, and the angry face.
  Ref<SceneObject> Simple;
  Ref<SceneObject> Sad;
  Ref<SceneObject> Evil;
  /// Find the hands by name ("PlacingObjectForLeftHand", "...RightHand") at set-up.
  bool AutoGetParts = false;
  /// Slot 0: left hand placing area, slot 1: right hand.
  std::vector<Ref<Transform>> arrayOfHands{Ref<Transform>{}, Ref<Transform>{}};
  /// Lets ResetMyCharacter re-run the drop at most once.
  bool stopRecursion = false;
  /// Latch of the hand-sorting animation events.
  bool stopAnimationEvent = false;
  /// The pose clip to play again when the character is enabled outside the bar.
  std::string MyClipOnDisable;

  // ---- drop ----
  void InteractedWith() override;
  void DetectNearestGround(bool onGround) override;
  /// Nothing took the character: back to the bar or to its pick-up point.
  void ResetMyCharacter();

  // ---- outfits ----
  void GetActiveDressNumber();
  void GetActiveShoesNumber();
  /// Shows only outfit / shoes `index` (out of range: none).
  void ChangeMyDressTo(int index);
  void ChangeMyShoesTo(int index);

  // ---- pose, face and animation events ----
  void SetMyAnimationName(const std::shared_ptr<AnimationClip>& clip);
  void ChangeLeftHandSorting(int orderNumber);
  void ChangeRightHandSorting(int orderNumber);
  void ResetMyAnimatorEventValues();
  /// Angry face for 2 s (scaled time); a second call schedules a second reset.
  void changingExpression();
  void ResetExpression();

  /// The placing areas on the character and its active descendants (hands included).
  std::vector<PlacingObjectData*> OwnPlacingAreas() const;
  /// Switches the 2D colliders of those areas on or off.
  void SetOwnAreaColliders(bool on);
  /// Switches the 2D colliders of the two hands on or off.
  void SetHandColliders(bool on);
  /// The hand's snap point (its first child), or nullptr.
  Transform* HandPoint(int slot) const;

  // ---- hooks of the drag road ----
  void PrepareForPick() override;
  std::shared_ptr<AudioClip> PickVoice() override;
  bool IsCharacter() const override { return true; }
  bool IsInCharacterBar() const override { return isInCharacterBar; }
  void AnimationNameChanged(const std::string& clipName) override { MyClipOnDisable = clipName; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;

 private:
  /// Seats the character on point `i` of `area` (both passes).
  void SeatOn(PlacingObjectData& area, int i);
  /// Tries the allowed areas matching `hit`: true when the character was seated or taken.
  enum class Pass { Overlap, Ray };
  bool TryAreas(Collider& hit, PlacingObjectData& area, Pass pass, float hitY);
  /// Seating lets go of what the hands hold.
  void LetGoOfHandItems();
};

}  // namespace pt
