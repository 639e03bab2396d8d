/*
 * Gathers a frame's triangles into one vertex array and one index array and hands them to
 * SDL_RenderGeometry. Pieces pass through Begin, which opens a run when the texture or blending
 * changes, and then AddIndices, which grows the last run, so Begin has to come first. BeginItem
 * and EndItem bracket one drawable; EndItem stores its hash and bounds in items_ and its index
 * range in ranges_, at the same position in both. The plain Draw walks the runs, the clipped Draw
 * walks the items, so pieces added outside an item appear only in the plain one.
 */
#include "platform/sdl/geometry_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pt {

// The orthographic size is half the view's height in world units: 720 pixels at size 5 give 72
// pixels per unit, so a point one unit right of the camera lands 72 pixels right of the viewport's
// centre. The floor on the size also keeps the division away from zero.
ViewTransform ViewTransform::ForCamera(Vec3 cameraPosition, float orthographicSize, Viewport vp,
                                       Quat cameraRotation) {
  ViewTransform v;
  v.cameraPosition = cameraPosition;
  v.cameraInverse = cameraRotation.Inverse();
  v.viewport = vp;
  // As the camera does: a size below 1e-4 counts as 1e-4.
  v.pixelsPerUnit = vp.h / (2.0f * std::max(orthographicSize, 1e-4f));
  return v;
}

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128.
SDL_Color ToSdlColor(Color c) {
  auto b = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Reads both array sizes before the piece is added: the index count becomes the start of a new
// run, and the vertex count is the base that callers add to their own indices.
int GeometryBuffer::Begin(SDL_Texture* texture) {
  if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend_)
    runs_.push_back({texture, blend_, static_cast<int>(indices_.size()), 0});
  return static_cast<int>(vertices_.size());
}

void GeometryBuffer::BeginItem(bool ui) {
  itemVertex_ = static_cast<int>(vertices_.size());
  itemIndex_ = static_cast<int>(indices_.size());
  itemUi_ = ui;
  itemStretched_ = false;
}

void GeometryBuffer::EndItem() {
  int v0 = itemVertex_, i0 = itemIndex_;
  itemVertex_ = -1;
  // Without an open item, or when nothing was added (a fully transparent quad, for example), no
  // entry is made. The check also guards runs_.back() below, since indices exist only where a run
  // does.
  if (v0 < 0 || static_cast<int>(indices_.size()) == i0) return;
  const Run& run = runs_.back();
  // An item draws with one texture and one blending (its pieces are added together).
  ranges_.push_back({run.texture, run.blend, i0, static_cast<int>(indices_.size()) - i0});
  GeometryItem item;
  item.ui = itemUi_;
  item.stretched = itemStretched_;
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(vertices_.data() + v0, (vertices_.size() - static_cast<size_t>(v0)) * sizeof(SDL_Vertex));
  // Indices count from the item's first vertex here, so an unchanged item keeps its hash when
  // earlier items grow or shrink: index 41 in an item starting at vertex 40 is mixed as 1.
  for (size_t i = static_cast<size_t>(i0); i < indices_.size(); ++i) {
    int rel = indices_[i] - v0;
    mix(&rel, sizeof rel);
  }
  // The pointer is mixed, not the pixels: new content in the same texture leaves the hash as it
  // was.
  mix(&run.texture, sizeof run.texture);
  mix(&run.blend, sizeof run.blend);
  item.hash = h;
  float x0 = vertices_[static_cast<size_t>(v0)].position.x, x1 = x0;
  float y0 = vertices_[static_cast<size_t>(v0)].position.y, y1 = y0;
  for (size_t i = static_cast<size_t>(v0); i < vertices_.size(); ++i) {
    const SDL_FPoint& p = vertices_[i].position;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  // A pixel of margin: rasterisers round edges either way.
  auto lo = [](float f) { return static_cast<int>(std::max(std::floor(f) - 1, -1e8f)); };
  auto hi = [](float f) { return static_cast<int>(std::min(std::ceil(f) + 1, 1e8f)); };
  // Both ends are widened: x from 10.2 to 20.5 gives 9 and 22, the right end being exclusive.
  item.bounds = {lo(x0), lo(y0), hi(x1), hi(y1)};
  items_.push_back(item);
}

void GeometryBuffer::AddIndices(std::initializer_list<int> idx) {
  indices_.insert(indices_.end(), idx);
  runs_.back().indexCount += static_cast<int>(idx.size());
}

void GeometryBuffer::AddQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& c, UvRect uv,
                             Color color, Split split) {
  SDL_Color col = ToSdlColor(color);
  // Tested after rounding, so an alpha too small to reach 1 of 255 adds nothing either.
  if (col.a == 0) return;
  int b = Begin(texture);
  vertices_.push_back({c[0], col, {uv.u0, uv.v1}});
  vertices_.push_back({c[1], col, {uv.u1, uv.v1}});
  vertices_.push_back({c[2], col, {uv.u1, uv.v0}});
  vertices_.push_back({c[3], col, {uv.u0, uv.v0}});
  // Split along the bottom-right to top-left diagonal: SDL's software renderer then sees an
  // axis-aligned quad as a rectangle and copies it (several times faster than triangles).
  // A plain fill has the same pixels however it is clipped.
  if (split == Split::Stretch && texture) itemStretched_ = true;
  if (split != Split::Triangles)
    AddIndices({b, b + 1, b + 3, b + 1, b + 2, b + 3});
  else
    AddIndices({b, b + 1, b + 2, b, b + 2, b + 3});
}

void GeometryBuffer::AddGrid(SDL_Texture* texture, int cols, int rows, const SDL_FPoint* points,
                             const float* us, const float* vs, Color color) {
  SDL_Color col = ToSdlColor(color);
  // Expects (cols+1) * (rows+1) points, cols+1 values in us and rows+1 in vs. A 3 x 3 grid makes
  // 16 vertices and 54 indices.
  if (col.a == 0 || cols <= 0 || rows <= 0) return;
  int b = Begin(texture);
  for (int r = 0; r <= rows; ++r)
    for (int k = 0; k <= cols; ++k)
      vertices_.push_back({points[r * (cols + 1) + k], col, {us[k], vs[r]}});
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < cols; ++k) {
      // Neighbouring cells share vertices. With 3 columns and b = 0, the cell at row 1, column 2
      // uses 6, 7, 11 and 10.
      int i0 = b + r * (cols + 1) + k, i1 = i0 + 1, i3 = i0 + cols + 1, i2 = i3 + 1;
      // Split the other way than AddQuad: the cells stay triangles, which meet without
      // the one-pixel seams that rounding each cell to a rectangle would leave.
      AddIndices({i0, i1, i2, i0, i2, i3});
    }
  }
}

void GeometryBuffer::AddStrip(const std::vector<SDL_FPoint>& left,
                              const std::vector<SDL_FPoint>& right,
                              const std::vector<Color>& colors) {
  // The shortest list decides and surplus entries are ignored. One pair encloses no area, so at
  // least two are needed.
  size_t n = std::min({left.size(), right.size(), colors.size()});
  if (n < 2) return;
  int b = Begin(nullptr);
  for (size_t i = 0; i < n; ++i) {
    SDL_Color col = ToSdlColor(colors[i]);
    vertices_.push_back({left[i], col, {0, 0}});
    vertices_.push_back({right[i], col, {0, 0}});
  }
  for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
    // Pair i sits at b + 2i (left) and b + 2i + 1 (right), and each step joins it to the next
    // pair: three pairs give six vertices and two quads.
    int l0 = b + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    AddIndices({l0, r0, r1, l0, r1, l1});
  }
}

bool GeometryBuffer::DrawIndices(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                                 int firstIndex, int count) const {
  if (count == 0) return true;
  // SDL keeps the blend mode on the texture for textured geometry and on the renderer for plain
  // fills, so it is set before every call.
  if (texture)
    SDL_SetTextureBlendMode(texture, blend);
  else
    SDL_SetRenderDrawBlendMode(renderer, blend);
  // Indices are absolute, so the whole vertex array is passed and only the window of indices
  // moves.
  return SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                            indices_.data() + firstIndex, count) == 0;
}

bool GeometryBuffer::Draw(SDL_Renderer* renderer) const {
  bool ok = true;
  for (const Run& r : runs_)
    ok &= DrawIndices(renderer, r.texture, r.blend, r.firstIndex, r.indexCount);
  return ok;
}

bool GeometryBuffer::Draw(SDL_Renderer* renderer, const PixelRect& clip) const {
  bool ok = true;
  // Consecutive items that meet the clip and share a texture and blending go as one call.
  size_t i = 0;
  while (i < items_.size()) {
    if (!items_[i].bounds.Meets(clip)) {
      ++i;
      continue;
    }
    const ItemRange& first = ranges_[i];
    int end = first.firstIndex + first.indexCount;
    size_t j = i + 1;
    // Items merge only while their indices are adjacent; a skipped item, or pieces added between
    // items, ends the call, so nothing outside the chosen items is drawn.
    for (;
         j < items_.size() && items_[j].bounds.Meets(clip) && ranges_[j].texture == first.texture &&
         ranges_[j].blend == first.blend && ranges_[j].firstIndex == end;
         ++j)
      end += ranges_[j].indexCount;
    ok &=
        DrawIndices(renderer, first.texture, first.blend, first.firstIndex, end - first.firstIndex);
    i = j;
  }
  return ok;
}

// The vectors keep their capacity, so the next frame can reuse the memory. Blending returns to the
// default, so a SetBlend does not carry over.
void GeometryBuffer::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  items_.clear();
  ranges_.clear();
  itemVertex_ = -1;
  itemStretched_ = false;
  blend_ = SDL_BLENDMODE_BLEND;
}

uint64_t GeometryBuffer::Hash() const {
  // FNV-1a over the raw bytes: cheap next to drawing, and exact equality is what matters.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  mix(vertices_.data(), vertices_.size() * sizeof(SDL_Vertex));
  mix(indices_.data(), indices_.size() * sizeof(int));
  // The run's firstIndex can be left out: runs follow one another without gaps, so the counts
  // before it determine it.
  for (const Run& r : runs_) {
    mix(&r.texture, sizeof(r.texture));
    mix(&r.blend, sizeof(r.blend));
    mix(&r.indexCount, sizeof(r.indexCount));
  }
  return h;
}

}  // namespace pt
