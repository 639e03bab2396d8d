/*
 * Computes the quad a sprite is drawn on. drawSize picks its size, LocalCorners places it around
 * the pivot, and both bounds methods build on those corners, so a change to the corners moves the
 * boxes too.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(SpriteRenderer) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Field("drawMode", &SpriteRenderer::drawMode, {"Simple", "Sliced"});
  t.Field("size", &SpriteRenderer::size);
}

Vec2 SpriteRenderer::drawSize() const {
  if (!sprite) return {};
  // Both axes must be positive: a sliced size of (3, 0) falls back to the sprite's own size on
  // both.
  if (drawMode == SpriteDrawMode::Sliced && size.x > 0 && size.y > 0) return size;
  return sprite->size();
}

void SpriteRenderer::LocalCorners(Vec3 out[4]) const {
  Vec2 s = drawSize();
  Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  float x0 = -pivot.x * s.x, x1 = x0 + s.x;
  float y0 = -pivot.y * s.y, y1 = y0 + s.y;
  // Negating both edges mirrors about the origin, not the quad's middle: width 2 with pivot 0.25
  // spans -0.5 to 1.5, and flipped runs from 0.5 to -1.5.
  if (flipX) x0 = -x0, x1 = -x1;
  if (flipY) y0 = -y0, y1 = -y1;
  out[0] = {x0, y0, 0};
  out[1] = {x1, y0, 0};
  out[2] = {x1, y1, 0};
  out[3] = {x0, y1, 0};
}

Bounds SpriteRenderer::localBounds() const {
  Vec3 c[4];
  LocalCorners(c);
  // A flip can put corner 0 right of or above corner 2, hence the min and max.
  return Bounds::FromMinMax({std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), 0},
                            {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y), 0});
}

Bounds SpriteRenderer::bounds() const {
  const Affine& m = transform().WorldMatrix();
  Vec3 origin = m.Translation();
  if (!sprite) return {origin, {}};
  Vec3 c[4];
  LocalCorners(c);
  Vec3 lo = m.Point(c[0]), hi = lo;
  lo.z = hi.z = 0;
  // Under rotation any corner may be the outermost, so all four are tested.
  for (int i = 1; i < 4; ++i) {
    Vec3 p = m.Point(c[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
  }
  Bounds b = Bounds::FromMinMax(lo, hi);
  b.center.z = origin.z;
  return b;
}

}  // namespace pt
