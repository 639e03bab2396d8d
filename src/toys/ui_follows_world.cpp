/*
 * Projects the target's world position to the screen each frame and places the element there.
 */
#include "toys/ui_follows_world.h"

#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pt {

PT_REFLECT(UiFollowsWorld) {
  t.Field("target", &UiFollowsWorld::target);
}

void UiFollowsWorld::OnFrame() {
  auto* rt = GetComponent<RectTransform>();
  Camera* cam = Camera::Main(world());
  Canvas* canvas = sceneObject().GetComponentInParent<Canvas>();
  if (!rt || !cam || !canvas || !target) return;
  Vec3 screen = cam->WorldToScreenPoint(target->position());
  // Screen pixels become canvas units: at scale 2, pixel (400, 300) gives (200, 150).
  rt->SetAnchoredPosition(Vec2{screen.x, screen.y} * (1 / canvas->Scale()));
}

}  // namespace pt
