#include "platform/render/camera.h"

#include <algorithm>

#include "platform/render/screen.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(Camera) {
  // Half the view's height in world units: zero or less would map the world onto no pixels
  // (or every sprite onto millions of them).
  t.Field("orthographicSize", &Camera::orthographicSize).Positive(1e6);
  t.Field("backgroundColor", &Camera::backgroundColor);
}

namespace {
// Depth first in child order, without building a list: this runs whenever game code asks.
Camera* FirstCamera(SceneObject& o, bool wantTag) {
  if (!o.activeInHierarchy() || o.IsDestroying()) return nullptr;
  if (!wantTag || o.CompareTag("MainCamera"))
    for (Camera* c : o.GetComponents<Camera>())
      if (c->isActiveAndEnabled()) return c;
  for (Transform* child : o.transform().children())
    if (Camera* c = FirstCamera(child->sceneObject(), wantTag)) return c;
  return nullptr;
}
}  // namespace

Camera* Camera::Main(World& world) {
  // Two passes, so a tagged camera late in the scene still wins over an untagged one before it.
  for (bool wantTag : {true, false})
    for (auto& root : world.roots())
      if (Camera* c = FirstCamera(*root, wantTag)) return c;
  return nullptr;
}

float Camera::halfHeight() const {
  // The floor keeps WorldToScreenPoint from dividing by zero.
  return std::max(orthographicSize, 1e-4f);
}

float Camera::halfWidth() const {
  return halfHeight() * world().Get<Screen>().aspect();
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Screen& screen = world().Get<Screen>();
  float u = s.x / static_cast<float>(screen.width()) * 2 - 1;  // -1 left .. 1 right
  float v = s.y / static_cast<float>(screen.height()) * 2 - 1;
  // At 1920 x 1080 and size 5, pixel x = 1440 gives u = 0.5, times a half width of 8.89 is 4.44.
  Vec3 local{u * halfWidth(), v * halfHeight(), s.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
  Screen& screen = world().Get<Screen>();
  Vec3 local = transform().rotation().Inverse() * (w - transform().position());
  float u = local.x / halfWidth(), v = local.y / halfHeight();
  return {(u + 1) * 0.5f * static_cast<float>(screen.width()),
          (v + 1) * 0.5f * static_cast<float>(screen.height()), local.z};
}

}  // namespace pt
