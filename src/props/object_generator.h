// ObjectGenerator: a dispenser holding a stock of hidden items (eggs in a fridge, bubbles
// from a soap pump). Each press on its collider hands out the next item, either at the
// output point, where it drops onto whatever is below, or straight under the finger, where
// the item mover takes it at once. Containers switch a dispenser off with its collider.
//   OnPointerDown -> next stock item -> drop at instantiationPoint | pick under the finger
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace pt {

struct AudioClip;

class ObjectGenerator : public Behaviour {
  PT_COMPONENT(ObjectGenerator, Behaviour)

  /// The stock, in hand-out order; each item carries an Interactable.
  std::vector<Ref<SceneObject>> arrayOfObjectsHolding;
  /// The stock is hidden when the dispenser first sets up.
  bool isObjectToHideAutoAtStart = false;
  /// Index of the next item to hand out.
  int currentIndexToActive = 0;
  /// Where handed-out items appear (unset: the dispenser's own position).
  Ref<Transform> instantiationPoint;
  /// Begins again with the first item once the stock is used up.
  bool isGenerateInfinite = true;
  /// Puts the item under the finger to be dragged away instead of at the output point.
  bool isObjectPickWhenClick = false;
  std::shared_ptr<AudioClip> tappingSound;  ///< optional, on every accepted press

 protected:
  void OnCreate() override;
  void OnPointerDown() override;
  void OnPointerUp() override;
  void OnDisable() override;

 private:
  Vec3 OutputPosition() const;
  /// The handed-out item under the finger, picked by the item mover; dropped when the
  /// mover does not take it, so it never hangs in the air.
  void GiveToFinger(SceneObject& item);
  void HandOutChildAtIndexOne();
};

}  // namespace pt
