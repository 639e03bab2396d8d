/*
 * Turns strings into textures through two maps, one of open fonts and one of finished texts. Get
 * looks for the finished text first; on a miss it goes through Open and a temporary surface. Uses
 * are stamped with the time last given to SetNow, which Collect compares with its own `now`, so
 * both must come from one clock. An entry returned by Get stays valid until Collect drops it or
 * the cache is destroyed.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>

#include "platform/core/log.h"

namespace pt {

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path root)
    : renderer_(renderer), defaultFont_(root / kDefaultFont) {
  // Counted by SDL_ttf: every cache holds one reference, released in its destructor.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) LogError(std::string("text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  // Fonts are closed before TTF_Quit, while fonts_ still holds the bytes they read from.
  for (auto& [k, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

bool TextCache::CanOpen(const std::filesystem::path& file, std::string& why) {
  if (!ttfReady_) {
    why = "text cannot be drawn";
    return false;
  }
  TTF_Font* f = TTF_OpenFont(file.string().c_str(), 16);
  if (!f) {
    why = TTF_GetError();
    return false;
  }
  // A damaged file may open and still draw nothing: a word must come out.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, "Play", SDL_Color{255, 255, 255, 255});
  bool drawn = s && s->w > 0 && s->h > 0;
  if (!drawn) why = s ? "its letters come out empty" : TTF_GetError();
  if (s) SDL_FreeSurface(s);
  TTF_CloseFont(f);
  return drawn;
}

TTF_Font* TextCache::Open(const std::shared_ptr<Font>& font, int pixelSize) {
  auto key = std::make_pair(font.get(), pixelSize);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.font;
  TTF_Font* f = nullptr;
  std::string name;
  if (font) {
    name = font->path.empty() ? "font" : font->path;
    SDL_RWops* rw = SDL_RWFromConstMem(font->bytes.data(), static_cast<int>(font->bytes.size()));
    // The 1 gives rw to SDL_ttf, which closes it with the font, or at once if opening fails.
    if (rw) f = TTF_OpenFontRW(rw, 1, pixelSize);
  } else if (!defaultFont_.empty()) {  // empty: none could be read (said at start)
    name = defaultFont_.string();
    f = TTF_OpenFont(name.c_str(), pixelSize);
  } else {
    reported_[nullptr] = true;
  }
  // Keyed without the size: a font that fails at 16 and again at 32 is logged once.
  if (!f && !reported_[font.get()]) {
    reported_[font.get()] = true;
    LogError(name + ": cannot open the font: " + TTF_GetError());
  }
  // The stored shared_ptr also keeps the Font's address from being reused, so a raw pointer in a
  // key cannot come to mean another font.
  fonts_.emplace(key, OpenFont{font, f});
  if (!f && font) return Open(nullptr, pixelSize);
  return f;
}

const TextCache::Entry& TextCache::Get(const std::shared_ptr<Font>& fontAsset, int pixelSize,
                                       const std::string& text, int wrapWidth, int align) {
  // Clamped before the key is built: sizes 0 and 1 share an entry, as do 1024 and 5000.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  wrapWidth = std::max(wrapWidth, 0);
  auto key = std::make_tuple(fontAsset.get(), pixelSize, text, wrapWidth, align);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = now_;
    return it->second;
  }
  Entry e;
  e.lastUsed = now_;
  // Empty text and failed renderings are stored too, with a null texture and size 0 x 0.
  TTF_Font* font = ttfReady_ && !text.empty() ? Open(fontAsset, pixelSize) : nullptr;
  if (font) {
    // Alignment is state of the shared font, so it is set again before each rendering.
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
    // Keeping 20 seconds, an entry last used at 5 survives at 25 and goes after that.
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
