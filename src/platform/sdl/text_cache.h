// Text drawn with SDL_ttf: fonts opened once per file and pixel size, each distinct string
// rendered once into a white texture (tinted when drawn) and freed when unused for a while.
//   TextCache text(renderer, "assets");
//   const TextCache::Entry& e = text.Get(fontAsset, 32, "Hello", 0, 0);
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/ui/font.h"

namespace pt {

class TextCache {
 public:
  /// The font (under the root) used when a text names none or its own cannot be opened.
  static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

  TextCache(SDL_Renderer* renderer, std::filesystem::path root);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  struct Entry {
    SDL_Texture* texture = nullptr;  ///< white glyphs on transparent; null for empty text
    int width = 0, height = 0;       ///< pixels
    double lastUsed = 0;
  };

  /// `font` the font asset (null: the default font); `pixelSize` the em size in pixels;
  /// `wrapWidth` > 0 wraps lines at that many pixels; `align` 0 left, 1 centre, 2 right
  /// for wrapped lines.
  const Entry& Get(const std::shared_ptr<Font>& font, int pixelSize, const std::string& text,
                   int wrapWidth, int align);
  void SetNow(double now) { now_ = now; }
  void Collect(double now, double keepSeconds = 20.0);
  bool TakeChanged();
  /// Whether the font file at `file` can be opened for drawing; `why` when not.
  bool CanOpen(const std::filesystem::path& file, std::string& why);
  /// The file of the default font (default: kDefaultFont under the root).
  void SetDefaultFont(std::filesystem::path file) { defaultFont_ = std::move(file); }

 private:
  TTF_Font* Open(const std::shared_ptr<Font>& font, int pixelSize);

  SDL_Renderer* renderer_;
  std::filesystem::path defaultFont_;
  bool ttfReady_ = false;
  double now_ = 0;
  bool changed_ = false;
  struct OpenFont {
    std::shared_ptr<Font> asset;  // keeps the bytes that SDL_ttf reads from alive
    TTF_Font* font = nullptr;
  };
  std::map<std::pair<const Font*, int>, OpenFont> fonts_;  // null asset: the default font
  std::map<std::tuple<const Font*, int, std::string, int, int>, Entry> entries_;
  std::map<const Font*, bool> reported_;
};

}  // namespace pt
