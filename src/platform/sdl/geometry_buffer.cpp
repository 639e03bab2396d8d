#include "platform/sdl/geometry_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pt {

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

SDL_Color ToSdlColor(Color c) {
  auto b = [](float f) { return static_cast<Uint8>(std::lround(Clamp01(f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

int GeometryBuffer::Begin(SDL_Texture* texture) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<int>(indices_.size()), 0});
  return static_cast<int>(vertices_.size());
}

void GeometryBuffer::AddIndices(std::initializer_list<int> idx) {
  indices_.insert(indices_.end(), idx);
  runs_.back().indexCount += static_cast<int>(idx.size());
}

void GeometryBuffer::AddQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& c, UvRect uv,
                             Color color) {
  SDL_Color col = ToSdlColor(color);
  if (col.a == 0) return;
  int b = Begin(texture);
  vertices_.push_back({c[0], col, {uv.u0, uv.v1}});
  vertices_.push_back({c[1], col, {uv.u1, uv.v1}});
  vertices_.push_back({c[2], col, {uv.u1, uv.v0}});
  vertices_.push_back({c[3], col, {uv.u0, uv.v0}});
  // Split along the bottom-right to top-left diagonal: SDL's software renderer then sees an
  // axis-aligned quad as a rectangle and copies it (several times faster than triangles).
  AddIndices({b, b + 1, b + 3, b + 1, b + 2, b + 3});
}

void GeometryBuffer::AddGrid(SDL_Texture* texture, int cols, int rows, const SDL_FPoint* points,
                             const float* us, const float* vs, Color color) {
  SDL_Color col = ToSdlColor(color);
  if (col.a == 0 || cols <= 0 || rows <= 0) return;
  int b = Begin(texture);
  for (int r = 0; r <= rows; ++r)
    for (int k = 0; k <= cols; ++k)
      vertices_.push_back({points[r * (cols + 1) + k], col, {us[k], vs[r]}});
  for (int r = 0; r < rows; ++r) {
    for (int k = 0; k < cols; ++k) {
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
  size_t n = std::min({left.size(), right.size(), colors.size()});
  if (n < 2) return;
  int b = Begin(nullptr);
  for (size_t i = 0; i < n; ++i) {
    SDL_Color col = ToSdlColor(colors[i]);
    vertices_.push_back({left[i], col, {0, 0}});
    vertices_.push_back({right[i], col, {0, 0}});
  }
  for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
    int l0 = b + 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    AddIndices({l0, r0, r1, l0, r1, l1});
  }
}

bool GeometryBuffer::Draw(SDL_Renderer* renderer) const {
  bool ok = true;
  for (const Run& r : runs_) {
    if (r.indexCount == 0) continue;
    if (SDL_RenderGeometry(renderer, r.texture, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data() + r.firstIndex,
                           r.indexCount) != 0)
      ok = false;
  }
  return ok;
}

void GeometryBuffer::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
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
  for (const Run& r : runs_) {
    mix(&r.texture, sizeof(r.texture));
    mix(&r.indexCount, sizeof(r.indexCount));
  }
  return h;
}

}  // namespace pt
