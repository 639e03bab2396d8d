// Text drawn with SDL_ttf: fonts opened once per file and pixel size, each distinct string
// rendered once into a white texture (tinted when drawn) and freed when unused for a while.
//   TextCache text(renderer, "assets");
//   const TextCache::Entry& e = text.Get("fonts/DejaVuSans.ttf", 32, "Hello", 0, 0);
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

namespace pt {

class TextCache {
 public:
  /// The font used when a text names none or its own cannot be opened.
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

  /// `fontPath` relative to the root (empty: the default font); `pixelSize` the em size in
  /// pixels; `wrapWidth` > 0 wraps lines at that many pixels; `align` 0 left, 1 centre,
  /// 2 right for wrapped lines.
  const Entry& Get(const std::string& fontPath, int pixelSize, const std::string& text,
                   int wrapWidth, int align);
  void SetNow(double now) { now_ = now; }
  void Collect(double now, double keepSeconds = 20.0);
  bool TakeChanged();
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

 private:
  TTF_Font* Font(const std::string& fontPath, int pixelSize);

  SDL_Renderer* renderer_;
  std::filesystem::path root_;
  bool ttfReady_ = false;
  double now_ = 0;
  bool changed_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, std::string, int, int>, Entry> entries_;
  std::map<std::string, bool> reported_;
};

}  // namespace pt
