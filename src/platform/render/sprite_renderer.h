// SpriteRenderer: draws a sprite on its object's local XY plane, tinted by a colour, placed
// by the sprite's pivot at the object's origin and carried into the world by the object's
// full transform. Simple mode draws the sprite at its own size; sliced mode stretches it to
// `size`, keeping the sprite's border unstretched.
//   auto* r = cup->AddComponent<SpriteRenderer>();
//   r->sprite = cache.Load<Sprite>("sprites/kitchen/cup_teal.svg");
//   Bounds b = r->bounds();
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace pt {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
  PT_COMPONENT(SpriteRenderer, Renderer)

  /// The sprite drawn; nothing is drawn without one. Shared with the asset cache.
  std::shared_ptr<Sprite> sprite;
  /// Tint multiplied with the sprite's pixels; alpha 0 is invisible. Default white.
  Color color;
  /// Mirror the sprite about the object's origin on local X / local Y.
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// Drawn size in world units in sliced mode. Zero (the default) or negative on either
  /// axis means the sprite's own size.
  Vec2 size{};

  /// Size of the drawn quad in world units (zero without a sprite).
  Vec2 drawSize() const;
  /// Corners of the drawn quad in the object's local space, flips applied, in the order of
  /// the sprite's texture corners: bottom-left, bottom-right, top-right, top-left.
  void LocalCorners(Vec3 out[4]) const;
  /// The quad in the object's local space (zero z extent), e.g. to fit a box collider.
  Bounds localBounds() const;
  /// World bounds of the quad under the full transform (a sprite turned 60° about Y is half
  /// as wide). Without a sprite: zero extents at the object's position.
  Bounds bounds() const override;
};

}  // namespace pt
