// Textures of the sprites that are drawn, made on first use. An SVG is rasterised at the
// size it is drawn on this screen, in steps of a quarter octave (a factor of 1.19), so that
// a sprite is sharp at any window size and is made again only when its drawn size changes
// a lot (a sprite drawn at two sizes keeps one texture per step). PNG images are loaded as they
// are. For a sprite drawn upright, GetSized gives a texture of exactly the drawn size once
// that size has held for a moment, so that it is copied pixel for pixel; while the size
// keeps changing (a prop being carried and scaled) the nearest texture made before is
// stretched instead. Textures unused for a while are freed. Between BeginGather and
// EndGather nothing is rasterised on the spot: the pictures asked for are noted and then
// made together on several threads (a room's first frame needs dozens).
//   TextureCache cache(renderer);
//   SDL_Texture* t = cache.Get("assets/sprites/cup.svg", {120, 80}, 1.6f).texture;
//   const auto& e = cache.GetSized("assets/sprites/cup.svg", {120, 80}, 192, 128, 1.6f);
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/svg_raster.h"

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
    /// Every pixel fully opaque: the texture may be copied without blending.
    bool opaque = false;
    double lastUsed = 0;
  };

  /// The texture for the image file at `path` drawn at `scale` screen
  /// pixels per authored pixel; `authoredSize` is the image's own size in pixels (the
  /// sprite's pixel size). A file that cannot be read logs one error line and gives an
  /// entry without texture from then on.
  const Entry& Get(std::string_view path, Vec2 authoredSize, float scale);

  /// The texture for drawing the image file at `path` upright at `width` x `height`
  /// pixels. An SVG is rasterised at exactly that size when it is first drawn, and again
  /// when a new size has been asked for without a break for kSettleSeconds; meanwhile the
  /// made texture nearest in size is given (within a quarter octave, else the raster step
  /// for `scale`, as Get). Other images are as Get gives them.
  const Entry& GetSized(std::string_view path, Vec2 authoredSize, int width, int height,
                        float scale);
  /// For a picture drawn far larger than the window: only `wanted` (pixels of the picture
  /// as drawn at `width` x `height`, origin top left) rasterised, so that the cost is that
  /// of the part, whatever the whole would be. A part made before of the same drawn size
  /// that covers `visible` is given again; `area` says which part the entry holds. An SVG
  /// only: other images, and an SVG whose root cannot be cut, give an entry without
  /// texture (the caller stretches the whole picture's texture instead).
  const Entry& GetPart(std::string_view path, int width, int height, const SDL_Rect& visible,
                       const SDL_Rect& wanted, SDL_Rect& area);
  /// Parts kept at most (the least recently used one not drawn in this frame goes first).
  static constexpr size_t kMaxParts = 4;
  int maxTextureSize() const { return maxTextureSize_; }

  /// How long a new drawn size must hold before it is rasterised (seconds).
  static constexpr double kSettleSeconds = 0.25;

  /// The raster step used for `scale`: the smallest 2^(k/4) that is at least `scale`
  /// (within 9 %), so that nearby scales share a texture.
  static float RasterScale(float scale);

  /// From here to EndGather, a texture not made yet is noted instead of made, and its entry
  /// is given without texture.
  void BeginGather();
  /// Makes the textures noted since BeginGather, the pictures rasterised on several threads
  /// at once; true when there were any (ask for them again to get them).
  bool EndGather();
  bool gathering() const { return gathering_; }

  /// Rasterising on this thread alone, in slices (a browser without shared memory): with a
  /// budget above 0, no picture is made on the spot; each EndGather spends about `seconds`
  /// on the pictures asked for, band by band, and the rest wait for the next frame. 0 (the
  /// default): every picture asked for is made at once, on several threads.
  void SetFrameBudget(double seconds) { budget_ = seconds; }
  /// False when the frame built last lacks pictures that are still being made.
  bool complete() const { return !missing_; }

  /// Frees textures not used in the last `keepSeconds` seconds before `now`.
  void Collect(double now, double keepSeconds = 20.0);
  /// Marks the time of the frame being drawn (what Get records as last use); one call per
  /// frame, as sizes are watched from frame to frame.
  void SetNow(double now);
  /// True when a texture was made or freed since the last call (the frame must be redrawn).
  bool TakeChanged();
  /// True when a texture was freed since the last call.
  bool TakeFreed();
  size_t textureCount() const;
  /// Approximate bytes held by textures (4 per pixel).
  size_t textureBytes() const;

 private:
  /// The SVG document at `path`, read once; null (with `error`) when it cannot be read.
  const std::string* SvgText(const std::string& path, std::string& error);
  /// Rasterises an SVG at width x height, or decodes another image as it is.
  SDL_Surface* Rasterise(const std::string& path, int width, int height, std::string& error);
  /// Makes the entry (path, key), rasterising an SVG at width x height; while gathering,
  /// notes it instead.
  const Entry& Make(std::string_view path, int64_t key, int width, int height);
  /// A texture of a decoded picture, which it frees; null (with `error`) for null.
  SDL_Texture* Upload(SDL_Surface* surface, std::string& error);
  /// A texture of a picture rasterised in bands, which it frees.
  SDL_Texture* Upload(std::vector<SvgBand>& bands, int w, int h, std::string& error);
  /// Stores the entry (path, key) for a texture (null when it failed).
  const Entry& Store(std::string path, int64_t key, SDL_Texture* texture, bool opaque,
                     std::string error);

  /// EndGather with a budget: a slice of the pictures waiting.
  bool EndGatherSliced();
  bool Waiting(std::string_view path, int64_t key) const;

  SDL_Renderer* renderer_;
  int maxTextureSize_ = 4096;
  double budget_ = 0;
  bool missing_ = false;
  // Pictures being made a slice at a time (with a budget), in the order they were asked.
  struct Slicing {
    std::string path;
    int64_t key;
    int width, height;
    std::vector<SvgBand> bands;
    size_t done = 0;
    bool opaque = true;
  };
  std::vector<Slicing> slicing_;
  double now_ = 0;
  uint64_t frame_ = 0;
  bool changed_ = false;
  bool freed_ = false;
  bool gathering_ = false;
  struct Job {
    std::string path;
    int64_t key;
    int width, height;
  };
  std::vector<Job> jobs_;  // noted while gathering
  // Sizes asked for by GetSized and not made yet: since when, and the last frame asked.
  struct Wanted {
    uint64_t id;
    double since;
    uint64_t frame;
  };
  std::vector<Wanted> wanted_;
  // Looked up by (string_view, step) so that a frame of cached sprites allocates nothing.
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      std::string_view x = a.first, y = b.first;
      return x < y || (x == y && a.second < b.second);
    }
  };
  // (path, key) -> texture; the key is a raster step, or an exact size (ExactKey).
  std::map<std::pair<std::string, int64_t>, Entry, KeyLess> entries_;
  struct Part {
    std::string path;
    int width, height;  // the whole picture's drawn size
    SDL_Rect area;      // the part of it in the texture
    Entry entry;
  };
  std::vector<Part> parts_;
  std::map<std::string, bool, std::less<>> uncuttable_;  // SVGs whose root cannot be cut
  std::map<std::string, std::string> svgText_;  // files read once
  std::map<std::string, bool> reported_;        // paths already in an error line
};

}  // namespace pt
