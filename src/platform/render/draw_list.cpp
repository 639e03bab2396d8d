#include "platform/render/draw_list.h"

#include <algorithm>
#include <cassert>

#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace pt {
namespace {

constexpr int kIndexBits = 24;
constexpr uint64_t kIndexMask = (uint64_t{1} << kIndexBits) - 1;

// Layer rank, then sorting order, then scene index, packed so that sorting plain integers
// gives the draw order: rank in the top 8 bits, the order (sign flipped so negatives sort
// first) in the next 32, the scene index in the low 24.
uint64_t SortKey(int rank, int order, size_t index) {
  uint64_t o = static_cast<uint32_t>(order) ^ 0x80000000u;
  return (static_cast<uint64_t>(static_cast<uint8_t>(rank)) << 56) | (o << kIndexBits) |
         static_cast<uint64_t>(index);
}

template <class F>
void Walk(const SceneObject& o, F&& f) {
  if (!o.activeInHierarchy()) return;
  f(o);
  for (Transform* child : o.transform().children()) Walk(child->sceneObject(), f);
}

}  // namespace

const std::vector<DrawItem>& BuildDrawList(World& world) {
  return world.Get<DrawList>().Build();
}

void DrawList::Collect() {
  entries_.clear();
  for (auto& root : world_.roots())
    Walk(*root, [&](const SceneObject& o) {
      for (auto& c : o.components()) {
        Component* comp = c.get();
        if (auto* s = dynamic_cast<SpriteRenderer*>(comp))
          entries_.push_back({s, DrawKind::Sprite});
        else if (auto* l = dynamic_cast<LineRenderer*>(comp))
          entries_.push_back({l, DrawKind::Line});
        else if (auto* p = dynamic_cast<ParticleSystem*>(comp))
          entries_.push_back({p, DrawKind::Particles});
      }
    });
  collectedVersion_ = world_.structureVersion();
}

const std::vector<DrawItem>& DrawList::Build() {
  // Destroys, activation, enabled flags and added components all bump the structure
  // version, so the cached pointers are re-collected before they could dangle.
  if (collectedVersion_ != world_.structureVersion()) Collect();
  assert(entries_.size() <= kIndexMask && "too many renderers for the draw list's sort key");

  keys_.clear();
  for (size_t i = 0; i < entries_.size() && i <= kIndexMask; ++i) {
    const Entry& e = entries_[i];
    const Renderer* r = e.renderer;
    // Objects destroyed this frame are freed before the frame ends, so by the time a
    // backend draws they are gone; no need to walk each one's parents for the flag.
    if (!r->isActiveAndEnabled()) continue;
    bool visible = false;
    switch (e.kind) {
      case DrawKind::Sprite:
        visible = static_cast<const SpriteRenderer*>(r)->sprite != nullptr;
        break;
      case DrawKind::Line:
        visible = static_cast<const LineRenderer*>(r)->positionCount() >= 2;
        break;
      case DrawKind::Particles:
        visible = static_cast<const ParticleSystem*>(r)->particleCount() > 0;
        break;
    }
    if (visible) keys_.push_back(SortKey(r->sortingLayerRank(), r->sortingOrder, i));
  }
  std::sort(keys_.begin(), keys_.end());

  items_.clear();
  for (uint64_t key : keys_) {
    size_t i = static_cast<size_t>(key & kIndexMask);
    const Entry& e = entries_[i];
    DrawItem& item = items_.emplace_back();
    item.kind = e.kind;
    item.renderer = e.renderer;
    item.layerRank = e.renderer->sortingLayerRank();
    item.sortingOrder = e.renderer->sortingOrder;
    item.sceneIndex = static_cast<uint32_t>(i);
    switch (e.kind) {
      case DrawKind::Sprite:
        item.sprite = static_cast<const SpriteRenderer*>(e.renderer);
        item.world = item.sprite->transform().WorldMatrix();
        item.color = item.sprite->color;
        break;
      case DrawKind::Line:
        item.line = static_cast<const LineRenderer*>(e.renderer);
        if (!item.line->useWorldSpace) item.world = item.line->transform().WorldMatrix();
        break;
      case DrawKind::Particles:
        item.particles = static_cast<const ParticleSystem*>(e.renderer);
        item.world = item.particles->SpaceMatrix();
        break;
    }
  }
  return items_;
}

}  // namespace pt
