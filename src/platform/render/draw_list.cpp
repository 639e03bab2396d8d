#include "platform/render/draw_list.h"

#include <algorithm>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace pt {
namespace {
void Collect(const SceneObject& o, std::vector<Renderer*>& out) {
  if (!o.activeInHierarchy()) return;
  for (auto& c : o.components())
    if (auto* r = dynamic_cast<Renderer*>(c.get())) out.push_back(r);
  for (Transform* child : o.transform().children()) Collect(child->sceneObject(), out);
}
}  // namespace

const std::vector<DrawItem>& BuildDrawList(World& world) {
  return world.Get<DrawList>().Build();
}

const std::vector<DrawItem>& DrawList::Build() {
  // Destroys, activation, enabled flags and added components all bump the structure
  // version, so the cached pointers are re-collected before they could dangle.
  if (collectedVersion_ != world_.structureVersion()) {
    renderers_.clear();
    for (auto& root : world_.roots()) Collect(*root, renderers_);
    collectedVersion_ = world_.structureVersion();
  }
  items_.clear();
  uint32_t index = 0;
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || r->IsDestroying()) continue;
    DrawItem item;
    item.renderer = r;
    item.layerRank = r->sortingLayerRank();
    item.sortingOrder = r->sortingOrder;
    item.sceneIndex = index++;
    if (auto* s = dynamic_cast<const SpriteRenderer*>(r)) {
      if (!s->sprite) continue;
      item.kind = DrawKind::Sprite;
      item.sprite = s;
      item.world = s->transform().WorldMatrix();
      item.color = s->color;
    } else if (auto* l = dynamic_cast<const LineRenderer*>(r)) {
      if (l->positionCount() < 2) continue;
      item.kind = DrawKind::Line;
      item.line = l;
      if (!l->useWorldSpace) item.world = l->transform().WorldMatrix();
    } else if (auto* p = dynamic_cast<const ParticleSystem*>(r)) {
      if (p->particleCount() == 0) continue;
      item.kind = DrawKind::Particles;
      item.particles = p;
      item.world = p->SpaceMatrix();
    } else {
      continue;
    }
    items_.push_back(item);
  }
  std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.sceneIndex < b.sceneIndex;
  });
  return items_;
}

}  // namespace pt
