// The world's draw list: every sprite renderer (with a sprite), line renderer and particle
// system that is enabled on an active object, back to front. Order: sorting layer rank, then
// sorting order, then scene order (depth first, in child order; for one object, component
// order). The backend draws the items in this order, then the UI over them.
//   for (const DrawItem& item : BuildDrawList(world)) backend.Draw(item);
// The list lives in the world's DrawList service and is rebuilt in place on every call; its
// pointers are valid until the world changes (the next frame step or tree edit).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace pt {

class Renderer;
class SpriteRenderer;
class LineRenderer;
class ParticleSystem;

enum class DrawKind { Sprite, Line, Particles };

struct DrawItem {
  DrawKind kind = DrawKind::Sprite;
  /// Local-to-world matrix: the object's full transform (sprites, local-space lines and
  /// particles), or identity (world-space lines and particles).
  Affine world;
  /// Tint: the sprite renderer's colour; white for lines and particles (they carry their own).
  Color color;
  int layerRank = 0;
  int sortingOrder = 0;
  uint32_t sceneIndex = 0;  ///< position in scene order among the world's renderers
  /// The renderer; exactly one of the typed pointers below is set, matching `kind`.
  const Renderer* renderer = nullptr;
  const SpriteRenderer* sprite = nullptr;
  const LineRenderer* line = nullptr;
  const ParticleSystem* particles = nullptr;
};

/// Rebuilds and returns the world's draw list (see the file comment).
const std::vector<DrawItem>& BuildDrawList(World& world);

/// Holds the draw list between frames so that building it allocates nothing in steady
/// state; the set of renderers is re-collected only when the tree or enabled flags change.
class DrawList : public Service {
 public:
  explicit DrawList(World& world) : world_(world) {}
  const std::vector<DrawItem>& Build();
  const std::vector<DrawItem>& items() const { return items_; }

 private:
  struct Entry {
    Renderer* renderer;
    DrawKind kind;
  };
  void Collect();

  World& world_;
  uint64_t collectedVersion_ = 0;
  std::vector<Entry> entries_;  // scene order; valid while the structure is unchanged
  std::vector<uint64_t> keys_;  // packed sort keys; the low bits index entries_
  std::vector<DrawItem> items_;
};

}  // namespace pt
