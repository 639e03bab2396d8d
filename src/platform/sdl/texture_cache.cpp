#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <thread>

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

// What Make gives for a picture not made yet.
const TextureCache::Entry kNotYet{};

// Threads rasterising at once in EndGather.
constexpr size_t kMaxGatherThreads = 16;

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
  for (Part& p : parts_)
    if (p.entry.texture) SDL_DestroyTexture(p.entry.texture);
}

const TextureCache::Entry& TextureCache::GetPart(std::string_view path, int width, int height,
                                                 const SDL_Rect& visible, const SDL_Rect& wanted,
                                                 SDL_Rect& area) {
  static const Entry kNone{};
  if (!IsSvg(path) || uncuttable_.count(path)) return kNone;
  auto covers = [](const SDL_Rect& outer, const SDL_Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
  };
  for (Part& p : parts_) {
    if (p.path == path && p.width == width && p.height == height && covers(p.area, visible)) {
      p.entry.lastUsed = now_;
      area = p.area;
      return p.entry;
    }
  }
  std::string file(path), error, doc;
  const std::string* text = SvgText(file, error);
  if (!text || !CropSvg(*text, width, height, wanted, doc)) {
    // Not cut (or not read): drawn stretched from the whole picture's texture, which says
    // what is wrong with the file if anything is.
    uncuttable_[file] = true;
    return kNone;
  }
  // In bands on several threads, each put straight into the texture: no joined copy.
  std::vector<SvgBand> bands =
      SplitSvg(doc, wanted.w, wanted.h,
               static_cast<int>(std::min<size_t>(
                   kMaxGatherThreads, std::max(1u, std::thread::hardware_concurrency()))));
  std::vector<std::thread> pool;
  for (size_t k = 1; k < bands.size(); ++k) pool.emplace_back(RasteriseBand, std::ref(bands[k]));
  RasteriseBand(bands[0]);
  for (std::thread& t : pool) t.join();
  bool opaque = std::all_of(bands.begin(), bands.end(),
                            [](const SvgBand& b) { return b.surface && IsOpaque(b.surface); });
  SDL_Texture* texture = Upload(bands, wanted.w, wanted.h, error);
  if (!texture) {
    uncuttable_[file] = true;
    return kNone;
  }
  // Room for it: the part least recently drawn goes, unless it is drawn in this frame
  // (the frame's geometry may hold its texture).
  while (parts_.size() >= kMaxParts) {
    auto oldest = std::min_element(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) {
      return a.entry.lastUsed < b.entry.lastUsed;
    });
    if (oldest->entry.lastUsed >= now_) break;
    SDL_DestroyTexture(oldest->entry.texture);
    parts_.erase(oldest);
    freed_ = true;
  }
  Part p{file, width, height, wanted, {}};
  p.entry.texture = texture;
  p.entry.opaque = opaque;
  p.entry.width = wanted.w;
  p.entry.height = wanted.h;
  p.entry.lastUsed = now_;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  changed_ = true;
  parts_.push_back(std::move(p));
  area = wanted;
  return parts_.back().entry;
}

float TextureCache::RasterScale(float scale) {
  return ScaleOfStep(StepOf(scale));
}

const std::string* TextureCache::SvgText(const std::string& path, std::string& error) {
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
  return &it->second;
}

SDL_Surface* TextureCache::Rasterise(const std::string& path, int width, int height,
                                     std::string& error) {
  if (IsSvg(path)) {
    const std::string* text = SvgText(path, error);
    return text ? RasteriseSvg(*text, width, height, error) : nullptr;
  }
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
  const Entry& made = Make(pathView, step, w, h);
  if (&made == &kNotYet && budget_ > 0) missing_ = true;
  return made;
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
    const Entry& made = Make(path, key, width, height);
    // Made over the next frames: the nearest one stands in meanwhile.
    if (&made == &kNotYet && nearest) {
      nearest->lastUsed = now_;
      return *nearest;
    }
    if (&made == &kNotYet && budget_ > 0) missing_ = true;
    return made;
  }
  if (nearestRatio <= kNearEnough) {
    nearest->lastUsed = now_;
    return *nearest;
  }
  return Get(path, authoredSize, scale);
}

void TextureCache::SetNow(double now) {
  now_ = now;
  missing_ = false;
  ++frame_;
  // Sizes not asked for in the last frame are forgotten.
  std::erase_if(wanted_, [&](const Wanted& w) { return w.frame + 1 < frame_; });
}

const TextureCache::Entry& TextureCache::Make(std::string_view pathView, int64_t key, int w,
                                              int h) {
  if (gathering_ || budget_ > 0) {
    bool noted = std::any_of(jobs_.begin(), jobs_.end(),
                             [&](const Job& j) { return j.key == key && j.path == pathView; });
    if (!noted && !Waiting(pathView, key)) jobs_.push_back({std::string(pathView), key, w, h});
    return kNotYet;
  }
  std::string path(pathView);
  std::string error;
  SDL_Surface* surface = Rasterise(path, w, h, error);
  bool opaque = surface && IsOpaque(surface);
  SDL_Texture* texture = Upload(surface, error);
  return Store(std::move(path), key, texture, opaque, std::move(error));
}

SDL_Texture* TextureCache::Upload(SDL_Surface* surface, std::string& error) {
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) error = SDL_GetError();
  SDL_FreeSurface(surface);
  return t;
}

SDL_Texture* TextureCache::Upload(std::vector<SvgBand>& bands, int w, int h, std::string& error) {
  // Each band goes straight into the texture: no joined copy of a big picture is made.
  SDL_Texture* t = nullptr;
  for (SvgBand& b : bands)
    if (!b.surface) error = b.error.empty() ? "cannot rasterise the picture" : b.error;
  if (error.empty()) {
    t = SDL_CreateTexture(renderer_, bands[0].surface->format->format, SDL_TEXTUREACCESS_STATIC, w,
                          h);
    if (!t) error = SDL_GetError();
    for (SvgBand& b : bands) {
      if (t && SDL_UpdateTexture(t, &b.area, b.surface->pixels, b.surface->pitch) != 0) {
        error = SDL_GetError();
        SDL_DestroyTexture(t);
        t = nullptr;
      }
    }
  }
  for (SvgBand& b : bands) {
    SDL_FreeSurface(b.surface);
    b.surface = nullptr;
  }
  return t;
}

const TextureCache::Entry& TextureCache::Store(std::string path, int64_t key, SDL_Texture* texture,
                                               bool opaque, std::string error) {
  Entry e;
  e.lastUsed = now_;
  if (texture) {
    e.texture = texture;
    e.opaque = opaque;
    SDL_QueryTexture(texture, nullptr, nullptr, &e.width, &e.height);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  if (!e.texture && !reported_[path]) {
    reported_[path] = true;
    LogError(path + ": cannot read the image: " + (error.empty() ? "unknown error" : error));
  }
  changed_ = true;
  auto [it, fresh] = entries_.try_emplace(std::make_pair(std::move(path), key), e);
  if (!fresh) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it->second = e;
  }
  return it->second;
}

void TextureCache::BeginGather() {
  gathering_ = true;
  if (budget_ <= 0) jobs_.clear();
}

bool TextureCache::Waiting(std::string_view path, int64_t key) const {
  return std::any_of(slicing_.begin(), slicing_.end(),
                     [&](const Slicing& p) { return p.key == key && p.path == path; });
}

bool TextureCache::EndGatherSliced() {
  // Pictures asked for join the queue; then, oldest first, each is read and cut into bands
  // and the bands are rasterised, one step at a time until the budget is spent (at least
  // one step a frame, so that all get made).
  for (Job& j : jobs_)
    if (!Waiting(j.path, j.key)) slicing_.push_back({std::move(j.path), j.key, j.width, j.height, {}});
  jobs_.clear();
  Uint64 start = SDL_GetPerformanceCounter();
  auto spent = [&] {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
  };
  bool made = false, any = false;
  while (!slicing_.empty() && (!any || spent() < budget_)) {
    any = true;
    Slicing& p = slicing_.front();
    std::string error;
    if (p.bands.empty()) {
      const std::string* text = IsSvg(p.path) ? SvgText(p.path, error) : nullptr;
      if (text) {
        p.bands = SplitSvg(*text, p.width, p.height, 8);
        continue;
      }
      // Another image decoded whole, or a document that cannot be read.
      SDL_Surface* s = error.empty() ? Rasterise(p.path, p.width, p.height, error) : nullptr;
      bool opaque = s && IsOpaque(s);
      Store(std::move(p.path), p.key, Upload(s, error), opaque, std::move(error));
    } else {
      SvgBand& band = p.bands[p.done++];
      RasteriseBand(band);
      p.opaque = p.opaque && band.surface && IsOpaque(band.surface);
      if (p.done < p.bands.size()) continue;
      SDL_Texture* t = Upload(p.bands, p.width, p.height, error);
      Store(std::move(p.path), p.key, t, t && p.opaque, std::move(error));
    }
    slicing_.erase(slicing_.begin());
    made = true;
  }
  // The frame is built again with what was made; what it still lacks says so again.
  if (made) missing_ = false;
  return made;
}

bool TextureCache::EndGather() {
  gathering_ = false;
  if (budget_ > 0) return EndGatherSliced();
  if (jobs_.empty()) return false;
  struct Done {
    std::vector<SvgBand> bands;
    std::vector<uint8_t> bandOpaque;
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    std::string error;
  };
  struct Work {
    SvgBand* band;
    uint8_t* opaque;
  };
  std::vector<Done> done(jobs_.size());
  size_t threads =
      std::min<size_t>(kMaxGatherThreads, std::max(1u, std::thread::hardware_concurrency()));
  // Files are read and other images decoded here: only the SVG rasteriser is known to keep
  // no shared state. Each SVG is cut into bands, and all the bands are shared out.
  std::vector<Work> work;
  for (size_t i = 0; i < jobs_.size(); ++i) {
    const Job& j = jobs_[i];
    Done& d = done[i];
    if (!IsSvg(j.path)) {
      SDL_Surface* s = Rasterise(j.path, j.width, j.height, d.error);
      d.opaque = s && IsOpaque(s);
      d.texture = Upload(s, d.error);
    } else if (const std::string* text = SvgText(j.path, d.error)) {
      d.bands = SplitSvg(*text, j.width, j.height, static_cast<int>(threads));
      d.bandOpaque.assign(d.bands.size(), 0);
      for (size_t k = 0; k < d.bands.size(); ++k) work.push_back({&d.bands[k], &d.bandOpaque[k]});
    }
  }
  // Largest first, so that no big band is left to start alone at the end.
  std::stable_sort(work.begin(), work.end(), [](const Work& a, const Work& b) {
    return int64_t{a.band->area.w} * a.band->area.h > int64_t{b.band->area.w} * b.band->area.h;
  });
  std::atomic<size_t> next{0};
  auto run = [&] {
    for (size_t n; (n = next.fetch_add(1)) < work.size();) {
      RasteriseBand(*work[n].band);
      *work[n].opaque = work[n].band->surface && IsOpaque(work[n].band->surface);
    }
  };
  std::vector<std::thread> pool;
  for (size_t t = 1; t < std::min(threads, work.size()); ++t) pool.emplace_back(run);
  run();
  for (std::thread& t : pool) t.join();
  for (size_t i = 0; i < jobs_.size(); ++i) {
    Done& d = done[i];
    if (!d.bands.empty()) {
      d.opaque = std::all_of(d.bandOpaque.begin(), d.bandOpaque.end(), [](uint8_t o) { return o; });
      d.texture = Upload(d.bands, jobs_[i].width, jobs_[i].height, d.error);
    }
    Store(std::move(jobs_[i].path), jobs_[i].key, d.texture, d.opaque, std::move(d.error));
  }
  jobs_.clear();
  return true;
}

void TextureCache::Collect(double now, double keepSeconds) {
  std::erase_if(parts_, [&](Part& p) {
    if (now - p.entry.lastUsed <= keepSeconds) return false;
    SDL_DestroyTexture(p.entry.texture);
    changed_ = freed_ = true;
    return true;
  });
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
  return n + parts_.size();
}

size_t TextureCache::textureBytes() const {
  size_t n = 0;
  for (auto& [k, e] : entries_) n += static_cast<size_t>(e.width) * e.height * 4;
  for (const Part& p : parts_) n += static_cast<size_t>(p.area.w) * p.area.h * 4;
  return n;
}

}  // namespace pt
