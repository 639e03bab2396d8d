#include "platform/sdl/text_cache.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pt {

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path root)
    : renderer_(renderer), root_(std::move(root)) {
  // Counted by SDL_ttf: every cache holds one reference, released in its destructor.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) LogError(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* TextCache::Font(const std::string& fontPath, int pixelSize) {
  std::string path = fontPath.empty() ? kDefaultFont : fontPath;
  auto key = std::make_pair(path, pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((root_ / path).string().c_str(), pixelSize);
  if (!f && !reported_[path]) {
    reported_[path] = true;
    LogError(path + ": cannot open the font: " + TTF_GetError());
  }
  if (!f && path != kDefaultFont) f = Font(kDefaultFont, pixelSize);
  fonts_.emplace(key, f);
  return f;
}

const TextCache::Entry& TextCache::Get(const std::string& fontPath, int pixelSize,
                                       const std::string& text, int wrapWidth, int align) {
  pixelSize = std::clamp(pixelSize, 1, 1024);
  wrapWidth = std::max(wrapWidth, 0);
  auto key = std::make_tuple(fontPath, pixelSize, text, wrapWidth, align);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = now_;
    return it->second;
  }
  Entry e;
  e.lastUsed = now_;
  TTF_Font* font = ttfReady_ && !text.empty() ? Font(fontPath, pixelSize) : nullptr;
  if (font) {
    TTF_SetFontWrappedAlign(font, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0
                         ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                          static_cast<Uint32>(wrapWidth))
                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (s) {
      e.texture = SDL_CreateTextureFromSurface(renderer_, s);
      if (e.texture) {
        e.width = s->w;
        e.height = s->h;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      }
      SDL_FreeSurface(s);
    }
  }
  changed_ = true;
  return entries_.emplace(std::move(key), e).first->second;
}

void TextCache::Collect(double now, double keepSeconds) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (now - it->second.lastUsed > keepSeconds) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
      changed_ = true;
    } else {
      ++it;
    }
  }
}

bool TextCache::TakeChanged() {
  bool c = changed_;
  changed_ = false;
  return c;
}

}  // namespace pt
