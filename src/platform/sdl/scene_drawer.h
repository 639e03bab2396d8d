// Draws a World into an SDL renderer: the world's draw list through the main camera, then
// the UI's draw list on top, in exactly the order the lists give. Sprites become textured
// geometry (their four corners, or a sliced sprite's grid, projected through the full world
// matrix), lines become strips, particles quads, UI images and text screen rectangles.
//   SceneDrawer drawer(renderer, "assets");
//   drawer.Build(world, viewport, now);  if (drawer.Changed()) drawer.Draw();
#pragma once

#include <SDL.h>

#include <filesystem>

#include "platform/scene/world.h"
#include "platform/sdl/geometry_buffer.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace pt {

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, std::filesystem::path assets);

  /// Turns the world's current draw lists into geometry for `viewport`; `now` (seconds)
  /// dates texture use so that unused textures are freed later.
  void Build(World& world, Viewport viewport, double now);
  /// Clears the target (bars black, the view in the camera's background colour) and draws
  /// the geometry built last.
  void Draw();
  /// True when the geometry built last differs from what was drawn before (or textures
  /// were made or freed meanwhile).
  bool Changed();

  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  const GeometryBuffer& geometry() const { return geometry_; }

 private:
  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  GeometryBuffer geometry_;
  Viewport viewport_;
  Color background_{1.0f, 0xF4 / 255.0f, 0xE0 / 255.0f, 1};  // cream
  uint64_t drawnHash_ = 0;
  bool drawnOnce_ = false;
  double lastCollect_ = 0;
};

}  // namespace pt
