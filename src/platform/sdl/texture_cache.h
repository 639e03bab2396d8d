// Textures of the sprites that are drawn, made on first use. An SVG is rasterised at the
// size it is drawn on this screen, in steps of a quarter octave (a factor of 1.19), so that
// a sprite is sharp at any window size and is made again only when its drawn size changes
// a lot (a sprite drawn at two sizes keeps one texture per step). PNG images are loaded as they
// are. Textures unused for a while are freed.
//   TextureCache cache(renderer);
//   SDL_Texture* t = cache.Get("assets/sprites/cup.svg", {120, 80}, 1.6f).texture;
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/math.h"

namespace pt {

class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  ///< null when the file cannot be read
    int width = 0, height = 0;       ///< texture size in pixels
    double lastUsed = 0;
  };

  /// The texture for the image file at `path` drawn at `scale` screen
  /// pixels per authored pixel; `authoredSize` is the image's own size in pixels (the
  /// sprite's pixel size). A file that cannot be read logs one error line and gives an
  /// entry without texture from then on.
  const Entry& Get(std::string_view path, Vec2 authoredSize, float scale);

  /// The raster step used for `scale`: the smallest 2^(k/4) that is at least `scale`
  /// (within 9 %), so that nearby scales share a texture.
  static float RasterScale(float scale);

  /// Frees textures not used in the last `keepSeconds` seconds before `now`.
  void Collect(double now, double keepSeconds = 20.0);
  /// Marks the time of the frame being drawn (what Get records as last use).
  void SetNow(double now) { now_ = now; }
  /// True when a texture was made or freed since the last call (the frame must be redrawn).
  bool TakeChanged();
  size_t textureCount() const;
  /// Approximate bytes held by textures (4 per pixel).
  size_t textureBytes() const;

 private:
  SDL_Surface* Rasterise(const std::string& path, int width, int height, std::string& error);

  SDL_Renderer* renderer_;
  int maxTextureSize_ = 4096;
  double now_ = 0;
  bool changed_ = false;
  // Looked up by (string_view, step) so that a frame of cached sprites allocates nothing.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      std::string_view x = a.first, y = b.first;
      return x < y || (x == y && a.second < b.second);
    }
  };
  std::map<std::pair<std::string, int>, Entry, KeyLess> entries_;  // (path, step) -> texture
  std::map<std::string, std::string> svgText_;              // files read once
  std::map<std::string, bool> reported_;                    // paths already in an error line
};

}  // namespace pt
