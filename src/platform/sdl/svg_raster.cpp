#include "platform/sdl/svg_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

namespace pt {
namespace {

// A band is at least this many pixels: each one parses the whole document again.
constexpr long kBandPixels = 48 * 1024;
constexpr long kMaxBands = 8;

struct Attr {
  std::string name, value;
};

// The root <svg ...> start tag: where it starts and ends, and its attributes.
struct RootTag {
  size_t begin = 0, end = 0;  // [begin, end) covers "<svg ... >"
  bool selfClosing = false;
  std::vector<Attr> attrs;
  const std::string* Get(std::string_view name) const {
    for (const Attr& a : attrs)
      if (a.name == name) return &a.value;
    return nullptr;
  }
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool FindRoot(std::string_view t, RootTag& root) {
  size_t p = 0;
  for (;;) {
    p = t.find("<svg", p);
    if (p == std::string_view::npos || p + 4 >= t.size()) return false;
    if (IsSpace(t[p + 4]) || t[p + 4] == '>' || t[p + 4] == '/') break;
    p += 4;
  }
  root.begin = p;
  size_t i = p + 4;
  while (i < t.size()) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i >= t.size()) return false;
    if (t[i] == '>') {
      root.end = i + 1;
      return true;
    }
    if (t[i] == '/' && i + 1 < t.size() && t[i + 1] == '>') {
      root.selfClosing = true;
      root.end = i + 2;
      return true;
    }
    size_t n0 = i;
    while (i < t.size() && !IsSpace(t[i]) && t[i] != '=' && t[i] != '>' && t[i] != '/') ++i;
    Attr a{std::string(t.substr(n0, i - n0)), {}};
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i < t.size() && t[i] == '=') {
      ++i;
      while (i < t.size() && IsSpace(t[i])) ++i;
      if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) return false;
      char q = t[i++];
      size_t v0 = i;
      while (i < t.size() && t[i] != q) ++i;
      if (i >= t.size()) return false;
      a.value = std::string(t.substr(v0, i - v0));
      ++i;
    }
    if (a.name.empty()) return false;
    root.attrs.push_back(std::move(a));
  }
  return false;
}

// A plain number, optionally followed by "px".
bool ReadLength(const std::string* s, double& out) {
  if (!s) return false;
  const char* b = s->c_str();
  char* e = nullptr;
  out = std::strtod(b, &e);
  if (e == b || !std::isfinite(out) || out <= 0) return false;
  std::string_view rest(e);
  while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
  return rest.empty() || rest == "px";
}

bool ReadViewBox(const std::string* s, double v[4]) {
  if (!s) return false;
  const char* p = s->c_str();
  for (int k = 0; k < 4; ++k) {
    while (*p && (IsSpace(*p) || *p == ',')) ++p;
    char* e = nullptr;
    v[k] = std::strtod(p, &e);
    if (e == p || !std::isfinite(v[k])) return false;
    p = e;
  }
  return v[2] > 0 && v[3] > 0;
}

std::string Num(double v) {
  char buf[64];
  SDL_snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

SDL_Surface* RasteriseWhole(std::string_view text, int width, int height, std::string* error) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  if (!rw) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // The rasteriser is only given what looks like SVG: it leaks on other data.
  bool svg = IMG_isSVG(rw);
  SDL_Surface* s = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (!s && error) *error = svg ? IMG_GetError() : "not an SVG image";
  SDL_RWclose(rw);
  return s;
}

// The picture put together from its rasterised bands (which it takes), or null with
// `error` when one failed.
SDL_Surface* JoinBands(std::vector<SvgBand>& bands, int width, int height, std::string& error) {
  SDL_Surface* whole = nullptr;
  for (SvgBand& b : bands)
    if (!b.surface) {
      error = b.error.empty() ? "cannot rasterise the picture" : b.error;
      return nullptr;
    }
  if (bands.size() == 1) {
    whole = bands[0].surface;
    bands[0].surface = nullptr;
    return whole;
  }
  whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (SvgBand& b : bands) {
    if (!whole) break;
    SDL_SetSurfaceBlendMode(b.surface, SDL_BLENDMODE_NONE);
    SDL_Rect dst = b.area;
    if (SDL_BlitSurface(b.surface, nullptr, whole, &dst) != 0) {
      SDL_FreeSurface(whole);
      whole = nullptr;
    }
  }
  for (SvgBand& b : bands) {
    SDL_FreeSurface(b.surface);
    b.surface = nullptr;
  }
  if (!whole) error = SDL_GetError();
  return whole;
}

}  // namespace

bool CropSvg(std::string_view text, int width, int height, const SDL_Rect& area, std::string& out) {
  RootTag root;
  if (width <= 0 || height <= 0 || area.x < 0 || area.y < 0 || area.w <= 0 || area.h <= 0 ||
      area.x + area.w > width || area.y + area.h > height || !FindRoot(text, root))
    return false;
  double w = 0, h = 0, vb[4];
  bool hasW = ReadLength(root.Get("width"), w), hasH = ReadLength(root.Get("height"), h);
  bool hasVb = ReadViewBox(root.Get("viewBox"), vb);
  if ((root.Get("width") && !hasW) || (root.Get("height") && !hasH)) return false;
  if (!hasVb) {
    if (!hasW || !hasH) return false;
    vb[0] = vb[1] = 0, vb[2] = w, vb[3] = h;
  }
  if (!hasW) w = vb[2];
  if (!hasH) h = vb[3];
  // A picture whose size and viewBox differ in aspect is placed by preserveAspectRatio;
  // cutting it would need that rule too, so it is left whole.
  if (std::fabs(w / h - vb[2] / vb[3]) > 1e-3 * (w / h)) return false;

  std::string tag = "<svg";
  for (const Attr& a : root.attrs) {
    if (a.name == "width" || a.name == "height" || a.name == "viewBox" ||
        a.name == "preserveAspectRatio")
      continue;
    tag += " " + a.name + "=\"" + a.value + "\"";
  }
  double ux = vb[2] / width, uy = vb[3] / height;  // units per pixel
  tag += " width=\"" + std::to_string(area.w) + "\" height=\"" + std::to_string(area.h) +
         "\" viewBox=\"" + Num(vb[0] + area.x * ux) + " " + Num(vb[1] + area.y * uy) + " " +
         Num(area.w * ux) + " " + Num(area.h * uy) + "\" preserveAspectRatio=\"none\"";
  tag += root.selfClosing ? "/>" : ">";
  out.assign(text.substr(0, root.begin));
  out += tag;
  out += text.substr(root.end);
  return true;
}

std::vector<SvgBand> SplitSvg(std::string_view text, int width, int height, int most) {
  long pixels = static_cast<long>(width) * height;
  int bands = static_cast<int>(std::min<long>({most, kMaxBands, pixels / kBandPixels}));
  bands = std::max(1, std::min(bands, height / 16));
  // Bands of rows, not columns: the rasteriser walks every row of its picture, so only
  // cutting the rows divides its work. Even one band is cut to the exact size, so that the
  // picture fills width x height even when that differs a hair from its own aspect (a
  // sprite's size on screen, rounded to pixels).
  std::vector<SvgBand> out(static_cast<size_t>(bands));
  for (int k = 0; k < bands; ++k) {
    SvgBand& b = out[static_cast<size_t>(k)];
    int y0 = height * k / bands, y1 = height * (k + 1) / bands;
    b.area = SDL_Rect{0, y0, width, y1 - y0};
    if (!CropSvg(text, width, height, b.area, b.doc)) {
      // Cannot be cut: one pass of the document as it is.
      out.assign(1, SvgBand{SDL_Rect{0, 0, width, height}, std::string(text), nullptr, {}});
      break;
    }
  }
  return out;
}

void RasteriseBand(SvgBand& band) {
  band.surface = RasteriseWhole(band.doc, band.area.w, band.area.h, &band.error);
}

SDL_Surface* RasteriseSvg(std::string_view text, int width, int height, std::string& error) {
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<SvgBand> bands = SplitSvg(text, width, height, threads);
  std::vector<std::thread> pool;
  for (size_t k = 1; k < bands.size(); ++k) pool.emplace_back(RasteriseBand, std::ref(bands[k]));
  RasteriseBand(bands[0]);
  for (std::thread& t : pool) t.join();
  if (SDL_Surface* s = JoinBands(bands, width, height, error)) return s;
  // A cut document the rasteriser refused: the error of the document as it is.
  return RasteriseWhole(text, width, height, &error);
}

}  // namespace pt
