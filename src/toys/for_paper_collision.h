// ForPaperCollision: a sheet of paper that shows one of its pictures. A pencil (a collider
// tagged "Pencile") staying on it draws the picture in (alpha up, 0.25 a second); an eraser
// ("Eraser") wipes it out (0.5 a second) and, once it is gone, swaps in a new picture that
// stays invisible until drawn.
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace pt {

struct Sprite;
class SpriteRenderer;

class ForPaperCollision : public Behaviour {
  PT_COMPONENT(ForPaperCollision, Behaviour)

  std::vector<std::shared_ptr<Sprite>> myChangingImages;
  Ref<SpriteRenderer> myRenderer;

 protected:
  void OnStart() override;
  void OnTriggerStay(Collider& other) override;

 private:
  void ShowRandomImage();
  void SetAlpha(float a);
};

}  // namespace pt
