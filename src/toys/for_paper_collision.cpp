#include "toys/for_paper_collision.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(ForPaperCollision) {
  t.Field("myChangingImages", &ForPaperCollision::myChangingImages);
  t.Field("myRenderer", &ForPaperCollision::myRenderer);
}

void ForPaperCollision::OnStart() {
  myRenderer = GetComponent<SpriteRenderer>();
  ShowRandomImage();
}

void ForPaperCollision::ShowRandomImage() {
  if (!myRenderer || myChangingImages.empty()) return;
  myRenderer->sprite = myChangingImages[world().random().Index(myChangingImages.size())];
}

void ForPaperCollision::SetAlpha(float a) {
  // Kept within 0..1: a colour channel outside it means nothing to the renderer, and an
  // overshoot would make the next pencil or eraser stroke seem to do nothing.
  myRenderer->color = Color{1, 1, 1, std::clamp(a, 0.0f, 1.0f)};
}

void ForPaperCollision::OnTriggerStay(Collider& other) {
  if (!myRenderer) return;
  float step = world().time().fixedDeltaTime;
  float alpha = myRenderer->color.a;
  const SceneObject& o = other.sceneObject();
  if (o.CompareTag("Pencile") && alpha < 1) SetAlpha(alpha + 0.25f * step);
  if (o.CompareTag("Eraser")) {
    if (alpha > 0)
      SetAlpha(alpha - 0.5f * step);
    else
      ShowRandomImage();
  }
}

}  // namespace pt
