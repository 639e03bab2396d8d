// ClothAttacherObjects: a piece of clothing (a dress or a pair of shoes, by its tag) that
// lies folded, unfolds while carried, and is put on a character by dropping it on one:
// the two swap outfits, the item now stands for what the character wore and falls to the
// ground folded. Elsewhere it snaps to its placing areas (folded on its folding areas),
// lies on the ground folded, or goes home.
//   pick (unfolded look) -> InteractedWith -> on a character | an area | the ground | home
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/interactable.h"

namespace pt {

class CharacterManager;

class ClothAttacherObjects : public Interactable {
  PT_COMPONENT(ClothAttacherObjects, Interactable)

  /// Placing-area colliders on which the item lies folded.
  std::vector<Ref<Collider>> myFoldedArea;
  /// Folded and unfolded looks, one per outfit index of the item's category.
  std::vector<std::shared_ptr<Sprite>> arrayOfFoldedTextures;
  std::vector<std::shared_ptr<Sprite>> arrayofUnFoldedTexture;
  /// The outfit index this item stands for; changes at every swap with a character.
  int currentIndexHolding = 0;
  /// Tag of the colliders that can wear the item (characters: "Character").
  std::string targetObjectTag;
  Ref<SpriteRenderer> mySpriteRenderer;

  void InteractedWith() override;
  /// How far from the item its drop looks for what takes it: a quarter of its picture's
  /// width (the pick radius without a picture).
  float DropReach() const;
  /// The reach of the drop that left the item where it is (it folds after, and a folded
  /// picture is narrower); DropReach before its first drop.
  float RestReach() const { return lastDropReach_ > 0 ? lastDropReach_ : DropReach(); }
  void DetectNearestGround(bool onGround) override;
  /// Falls to the nearest ground of the whole scene (for events bound in scene files).
  void GoToGround();

  /// Shows the folded look of currentIndexHolding and refits the box collider.
  void Fold();

  /// The least a look's collider measures across either way (world units): a fingertip
  /// must find a folded piece as surely as a hanging one.
  static constexpr float kFingerSize = 0.8f;

  // ---- hooks of the drag road ----
  void ShowPickedLook() override;
  void ShowHomeLookOnReset() override;

 protected:
  void OnStart() override;

 private:
  bool IsFoldingArea(size_t k) const;
  void ShowLook(const std::vector<std::shared_ptr<Sprite>>& looks);
  void RefitCollider();
  void HideFirstChild();
  bool CompareTagOf(const char* tag) const;
  /// The character of `hit` when it can wear this item now, else nullptr.
  CharacterManager* Wearer(Collider& hit) const;
  void PutOn(CharacterManager& character);
  /// Tries the allowed areas matching `hit`; true when the item was taken.
  enum class Pass { Overlap, Ray };
  bool TryAreas(Collider& hit, PlacingObjectData& area, Pass pass);
  /// Counts swallows by a resetting area, so a move that completes after its reset does
  /// not mark the item placed again.
  int resets_ = 0;
  float lastDropReach_ = 0;
  /// It started folded (on a shelf) rather than unfolded (on a hanger): sent home, it
  /// takes that look again, for the outfit it stands for now.
  bool startedFolded_ = true;
};

}  // namespace pt
