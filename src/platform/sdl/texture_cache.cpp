#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace pt {
namespace {

bool IsSvg(const std::string& path) {
  return path.size() >= 4 && SDL_strcasecmp(path.c_str() + path.size() - 4, ".svg") == 0;
}

int StepOf(float scale) {
  // Scales within 3 % above a step still use it: no new texture for a tiny overshoot.
  return static_cast<int>(std::ceil(2.0f * std::log2(std::max(scale, 1e-3f)) - 0.08f));
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    int m = std::min(info.max_texture_width, info.max_texture_height);
    if (m > 0) maxTextureSize_ = std::min(m, 4096);
  }
}

TextureCache::~TextureCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

float TextureCache::RasterScale(float scale) {
  return std::pow(2.0f, static_cast<float>(StepOf(scale)) * 0.5f);
}

SDL_Surface* TextureCache::Rasterise(const std::string& path, int width, int height,
                                     std::string& error) {
  if (!IsSvg(path)) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) error = IMG_GetError();
    return s;
  }
  auto it = svgText_.find(path);
  if (it == svgText_.end()) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot open the file";
      return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    it = svgText_.emplace(path, ss.str()).first;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  // The rasteriser is only given what looks like SVG: it leaks on other data.
  SDL_Surface* s = IMG_isSVG(rw) ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (!s) error = IMG_isSVG(rw) ? IMG_GetError() : "not an SVG image";
  SDL_RWclose(rw);
  return s;
}

const TextureCache::Entry& TextureCache::Get(const std::string& path, Vec2 authoredSize,
                                             float scale) {
  bool svg = IsSvg(path);
  int step = svg ? StepOf(scale) : 0;
  auto key = std::make_pair(path, step);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = now_;
    return it->second;
  }
  Entry e;
  e.lastUsed = now_;
  int w = 0, h = 0;
  if (svg) {
    float rs = std::pow(2.0f, static_cast<float>(step) * 0.5f);
    float fw = std::max(1.0f, authoredSize.x * rs), fh = std::max(1.0f, authoredSize.y * rs);
    float fit = std::min(1.0f, static_cast<float>(maxTextureSize_) / std::max(fw, fh));
    w = std::max(1, static_cast<int>(std::lround(fw * fit)));
    h = std::max(1, static_cast<int>(std::lround(fh * fit)));
  }
  std::string error;
  SDL_Surface* surface = Rasterise(path, w, h, error);
  if (surface) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (e.texture) {
      e.width = surface->w;
      e.height = surface->h;
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    } else {
      error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
  }
  if (!e.texture && !reported_[path]) {
    reported_[path] = true;
    LogError(path + ": cannot read the image: " + (error.empty() ? "unknown error" : error));
  }
  changed_ = true;
  return entries_.emplace(std::move(key), e).first->second;
}

void TextureCache::Collect(double now, double keepSeconds) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Failed entries stay so that a missing file is not retried every frame.
    if (it->second.texture && now - it->second.lastUsed > keepSeconds) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
      changed_ = true;
    } else {
      ++it;
    }
  }
}

bool TextureCache::TakeChanged() {
  bool c = changed_;
  changed_ = false;
  return c;
}

size_t TextureCache::textureCount() const {
  size_t n = 0;
  for (auto& [k, e] : entries_) n += e.texture != nullptr;
  return n;
}

size_t TextureCache::textureBytes() const {
  size_t n = 0;
  for (auto& [k, e] : entries_) n += static_cast<size_t>(e.width) * e.height * 4;
  return n;
}

}  // namespace pt
