// The vertices of one frame, in draw order, ready for SDL_RenderGeometry. Drawables add
// textured quads, sliced grids, strips and plain triangles; consecutive pieces with the
// same texture and blending share one draw call. Pieces are grouped into items (one
// drawable each) with a hash and screen bounds, so that two frames can be compared item by
// item. The view transform maps world points to pixels of the render target (origin top
// left, as SDL draws), from the camera and the viewport.
//   ViewTransform view = ViewTransform::ForCamera({0, 0, -10}, 5, {0, 0, 1280, 720});
//   GeometryBuffer g;  g.AddQuad(tex, view.MapQuad(corners), UvRect{}, Color{});
//   g.Draw(renderer);
#pragma once

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace pt {

/// Where the game's view lies in the render target, in pixels (origin top left).
struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;
};

struct ViewTransform {
  /// Pixels per world unit: viewport height / (2 * orthographic size).
  float pixelsPerUnit = 1;
  Vec3 cameraPosition;
  /// Inverse of the camera's rotation (a camera turned about Z turns the view).
  Quat cameraInverse;
  Viewport viewport;

  static ViewTransform ForCamera(Vec3 cameraPosition, float orthographicSize, Viewport vp,
                                 Quat cameraRotation = {});
  /// Render-target pixel of a world point; depth is dropped (the camera looks along Z).
  SDL_FPoint Map(Vec3 world) const {
    Vec3 l = cameraInverse * (world - cameraPosition);
    return {viewport.x + viewport.w * 0.5f + l.x * pixelsPerUnit,
            viewport.y + viewport.h * 0.5f - l.y * pixelsPerUnit};
  }
  /// Render-target pixel of a screen point (pixels of the viewport, origin bottom left).
  SDL_FPoint MapScreen(Vec2 screen) const {
    return {viewport.x + screen.x, viewport.y + viewport.h - screen.y};
  }
};

/// Texture coordinates of a rectangle of the texture, SDL convention (v = 0 at the top).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

SDL_Color ToSdlColor(Color c);

/// A rectangle of target pixels, [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  bool Meets(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void Add(const PixelRect& o) {
    if (o.empty()) return;
    if (empty()) {
      *this = o;
      return;
    }
    x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
  }
};

/// One drawable's share of the buffer.
struct GeometryItem {
  uint64_t hash = 0;  ///< of its vertices, indices, texture and blending
  PixelRect bounds;   ///< every pixel it can touch (a pixel of margin)
  bool ui = false;
  bool stretched = false;  ///< holds a stretched copy: redraw it whole or not at all
};

class GeometryBuffer {
 public:
  /// How a quad is split into triangles. Copy and Stretch: along the diagonal that SDL's
  /// software renderer recognises as a rectangle, so that an upright quad is copied (Copy:
  /// at the texture's own size, on whole pixels; Stretch: maybe stretched, which marks the
  /// item, since a stretched copy's pixels depend on the clip rectangle). Triangles: the
  /// other way, drawn as two triangles.
  enum class Split { Copy, Stretch, Triangles };

  /// Starts an item: what is added until EndItem is one drawable.
  void BeginItem(bool ui = false);
  /// Ends the item; an item that added nothing is dropped.
  void EndItem();
  /// Blending of the pieces added next (default SDL_BLENDMODE_BLEND).
  void SetBlend(SDL_BlendMode blend) { blend_ = blend; }

  /// A quad with corners in the order bottom-left, bottom-right, top-right, top-left of the
  /// image; `uv` is the image part drawn (u0,v1 at bottom-left). texture may be null.
  void AddQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, UvRect uv,
               Color color, Split split = Split::Stretch);
  /// A grid of (cols+1) x (rows+1) points, row by row from the bottom, with texture
  /// coordinates given per column and per row: a sliced sprite is a 3 x 3 grid.
  void AddGrid(SDL_Texture* texture, int cols, int rows, const SDL_FPoint* points, const float* us,
               const float* vs, Color color);
  /// A strip of pairs of points (left, right) along a line, each pair with its colour.
  void AddStrip(const std::vector<SDL_FPoint>& left, const std::vector<SDL_FPoint>& right,
                const std::vector<Color>& colors);

  /// Draws everything added, in order. Returns false (with SDL_GetError set) when SDL
  /// refuses a draw call.
  bool Draw(SDL_Renderer* renderer) const;
  /// Draws only the items that meet `clip` (SDL's clip rectangle should be set to it).
  bool Draw(SDL_Renderer* renderer, const PixelRect& clip) const;
  void Clear();
  const std::vector<GeometryItem>& items() const { return items_; }
  bool empty() const { return vertices_.empty(); }
  size_t vertexCount() const { return vertices_.size(); }
  size_t drawCalls() const { return runs_.size(); }
  /// Hash of what would be drawn (vertices, indices, textures), to skip redrawing a frame
  /// that looks exactly like the one on screen.
  uint64_t Hash() const;

 private:
  struct Run {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    int firstIndex;
    int indexCount;
  };
  struct ItemRange {  // an item's pieces share one texture and one blending
    SDL_Texture* texture;
    SDL_BlendMode blend;
    int firstIndex, indexCount;
  };
  int Begin(SDL_Texture* texture);  // index of the first new vertex
  void AddIndices(std::initializer_list<int> idx);
  bool DrawIndices(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode blend,
                   int firstIndex, int count) const;

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Run> runs_;
  std::vector<GeometryItem> items_;
  std::vector<ItemRange> ranges_;  // per item
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  int itemVertex_ = -1, itemIndex_ = 0;  // where the open item began; -1: none open
  bool itemUi_ = false;
  bool itemStretched_ = false;
};

}  // namespace pt
