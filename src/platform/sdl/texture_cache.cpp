#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/sdl/svg_raster.h"

namespace pt {
namespace {

bool IsSvg(std::string_view path) {
  return path.size() >= 4 && SDL_strncasecmp(path.data() + path.size() - 4, ".svg", 4) == 0;
}

// Raster steps are quarter octaves: a texture is at most 19 % larger than drawn, and a
// scale up to 9 % above a step still uses it (a barely visible stretch) rather than making
// a texture nearly a fifth larger: 1080 pixels high, 1.08 pixels per authored pixel, uses 1.
constexpr float kStepsPerOctave = 4;
constexpr float kTolerance = 1.09f;

int StepOf(float scale) {
  float s = std::max(scale, 1e-3f) / kTolerance;
  return static_cast<int>(std::ceil(kStepsPerOctave * std::log2(s)));
}

float ScaleOfStep(int step) {
  return std::pow(2.0f, static_cast<float>(step) / kStepsPerOctave);
}

// Exact sizes sort after every step of the same file.
constexpr int64_t kExact = int64_t{1} << 40;
int64_t ExactKey(int w, int h) {
  return kExact | (int64_t{w} << 20) | int64_t{h};
}

// A quarter octave: a texture this much larger or smaller than drawn still looks right.
constexpr float kNearEnough = 1.19f;

bool IsOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return !SDL_HasColorKey(s);
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 a = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<ptrdiff_t>(y) * s->pitch);
    Uint32 all = a;
    for (int x = 0; x < s->w; ++x) all &= row[x];
    if (all != a) return false;
  }
  return true;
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
  return ScaleOfStep(StepOf(scale));
}

SDL_Surface* TextureCache::Rasterise(const std::string& path, int width, int height,
                                     std::string& error) {
  if (!IsSvg(path)) {
    // The decoded size is checked from the header first: SDL_image would try to decode
    // any size (a 23200 px square PNG is 2 GiB) and fail deep inside.
    char head[24] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    int pw = 0, ph = 0;
    if (!ReadPngSize(std::string_view(head, static_cast<size_t>(in.gcount())), pw, ph, error))
      return nullptr;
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
  return RasteriseSvg(it->second, width, height, error);
}

const TextureCache::Entry& TextureCache::Get(std::string_view pathView, Vec2 authoredSize,
                                             float scale) {
  bool svg = IsSvg(pathView);
  int step = svg ? StepOf(scale) : 0;
  auto it = entries_.find(std::make_pair(pathView, int64_t{step}));
  if (it != entries_.end()) {
    it->second.lastUsed = now_;
    return it->second;
  }
  int w = 0, h = 0;
  if (svg) {
    float rs = ScaleOfStep(step);
    float fw = std::max(1.0f, authoredSize.x * rs), fh = std::max(1.0f, authoredSize.y * rs);
    float fit = std::min(1.0f, static_cast<float>(maxTextureSize_) / std::max(fw, fh));
    w = std::max(1, static_cast<int>(std::lround(fw * fit)));
    h = std::max(1, static_cast<int>(std::lround(fh * fit)));
  }
  return Make(pathView, step, w, h);
}

const TextureCache::Entry& TextureCache::GetSized(std::string_view path, Vec2 authoredSize,
                                                  int width, int height, float scale) {
  if (!IsSvg(path) || width < 1 || height < 1 || width > maxTextureSize_ ||
      height > maxTextureSize_)
    return Get(path, authoredSize, scale);
  int64_t key = ExactKey(width, height);
  if (auto it = entries_.find(std::make_pair(path, key)); it != entries_.end()) {
    it->second.lastUsed = now_;
    return it->second;
  }
  // The texture of this file nearest in size; a file that failed once is not tried again.
  Entry* nearest = nullptr;
  float nearestRatio = 0;
  for (auto it = entries_.lower_bound(std::make_pair(path, std::numeric_limits<int64_t>::min()));
       it != entries_.end() && it->first.first == path; ++it) {
    Entry& e = it->second;
    if (!e.texture) {
      e.lastUsed = now_;
      return e;
    }
    float rw = static_cast<float>(width) / static_cast<float>(e.width);
    float rh = static_cast<float>(height) / static_cast<float>(e.height);
    float r = std::max({rw, 1 / rw, rh, 1 / rh});
    if (!nearest || r < nearestRatio) nearest = &e, nearestRatio = r;
  }
  // How long this size has been asked for, frame after frame.
  uint64_t id =
      std::hash<std::string_view>{}(path) ^ (static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull);
  auto w =
      std::find_if(wanted_.begin(), wanted_.end(), [&](const Wanted& x) { return x.id == id; });
  if (w == wanted_.end()) {
    wanted_.push_back({id, now_, frame_});
    w = wanted_.end() - 1;
  } else if (w->frame + 1 < frame_) {
    w->since = now_;  // asked again after a break: the wait starts over
  }
  w->frame = frame_;
  if (!nearest || now_ - w->since >= kSettleSeconds) {
    wanted_.erase(w);
    return Make(path, key, width, height);
  }
  if (nearestRatio <= kNearEnough) {
    nearest->lastUsed = now_;
    return *nearest;
  }
  return Get(path, authoredSize, scale);
}

void TextureCache::SetNow(double now) {
  now_ = now;
  ++frame_;
  // Sizes not asked for in the last frame are forgotten.
  std::erase_if(wanted_, [&](const Wanted& w) { return w.frame + 1 < frame_; });
}

const TextureCache::Entry& TextureCache::Make(std::string_view pathView, int64_t key, int w,
                                              int h) {
  std::string path(pathView);
  Entry e;
  e.lastUsed = now_;
  std::string error;
  SDL_Surface* surface = Rasterise(path, w, h, error);
  if (surface) {
    e.opaque = IsOpaque(surface);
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
  return entries_.emplace(std::make_pair(std::move(path), key), e).first->second;
}

void TextureCache::Collect(double now, double keepSeconds) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Failed entries stay so that a missing file is not retried every frame.
    if (it->second.texture && now - it->second.lastUsed > keepSeconds) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
      changed_ = freed_ = true;
    } else {
      ++it;
    }
  }
}

bool TextureCache::TakeFreed() {
  bool f = freed_;
  freed_ = false;
  return f;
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
