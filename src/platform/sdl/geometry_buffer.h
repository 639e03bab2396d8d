// The vertices of one frame, in draw order, ready for SDL_RenderGeometry. Drawables add
// textured quads, sliced grids, strips and plain triangles; consecutive pieces with the
// same texture share one draw call. The view transform maps world points to pixels of the
// render target (origin top left, as SDL draws), from the camera and the viewport.
//   ViewTransform view = ViewTransform::ForCamera({0, 0, -10}, 5, {0, 0, 1280, 720});
//   GeometryBuffer g;  g.AddQuad(tex, view.MapQuad(corners), UvRect{}, Color{});
//   g.Draw(renderer);
#pragma once

#include <SDL.h>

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

class GeometryBuffer {
 public:
  /// A quad with corners in the order bottom-left, bottom-right, top-right, top-left of the
  /// image; `uv` is the image part drawn (u0,v1 at bottom-left). texture may be null.
  void AddQuad(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, UvRect uv,
               Color color);
  /// A grid of (cols+1) x (rows+1) points, row by row from the bottom, with texture
  /// coordinates given per column and per row: a sliced sprite is a 3 x 3 grid.
  void AddGrid(SDL_Texture* texture, int cols, int rows, const SDL_FPoint* points,
               const float* us, const float* vs, Color color);
  /// A strip of pairs of points (left, right) along a line, each pair with its colour.
  void AddStrip(const std::vector<SDL_FPoint>& left, const std::vector<SDL_FPoint>& right,
                const std::vector<Color>& colors);

  /// Draws everything added, in order. Returns false (with SDL_GetError set) when SDL
  /// refuses a draw call.
  bool Draw(SDL_Renderer* renderer) const;
  void Clear();
  bool empty() const { return vertices_.empty(); }
  size_t vertexCount() const { return vertices_.size(); }
  size_t drawCalls() const { return runs_.size(); }
  /// Hash of what would be drawn (vertices, indices, textures), to skip redrawing a frame
  /// that looks exactly like the one on screen.
  uint64_t Hash() const;

 private:
  struct Run {
    SDL_Texture* texture;
    int firstIndex;
    int indexCount;
  };
  int Begin(SDL_Texture* texture);  // index of the first new vertex
  void AddIndices(std::initializer_list<int> idx);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Run> runs_;
};

}  // namespace pt
