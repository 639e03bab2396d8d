#include "platform/sdl/svg_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

namespace pt {
namespace {

// Below this many pixels one pass is quicker than starting threads.
constexpr long kStripPixels = 512 * 1024;
constexpr int kMaxStrips = 4;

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

}  // namespace

bool CropSvgColumns(std::string_view text, int width, int height, int x0, int x1,
                    std::string& out) {
  RootTag root;
  if (width <= 0 || height <= 0 || x0 < 0 || x1 <= x0 || x1 > width || !FindRoot(text, root))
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
  double unitsPerPixel = vb[2] / width;
  tag += " width=\"" + std::to_string(x1 - x0) + "\" height=\"" + std::to_string(height) +
         "\" viewBox=\"" + Num(vb[0] + x0 * unitsPerPixel) + " " + Num(vb[1]) + " " +
         Num((x1 - x0) * unitsPerPixel) + " " + Num(vb[3]) + "\" preserveAspectRatio=\"none\"";
  tag += root.selfClosing ? "/>" : ">";
  out.assign(text.substr(0, root.begin));
  out += tag;
  out += text.substr(root.end);
  return true;
}

SDL_Surface* RasteriseSvg(std::string_view text, int width, int height, std::string& error) {
  long pixels = static_cast<long>(width) * height;
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  int strips = static_cast<int>(std::min<long>({kMaxStrips, threads, pixels / kStripPixels}));
  if (strips < 2 || width < strips * 16) {
    // As one strip, so that the picture fills exactly width x height even when that
    // differs a hair from its own aspect (a sprite's size on screen, rounded to pixels).
    std::string doc;
    if (CropSvgColumns(text, width, height, 0, width, doc))
      if (SDL_Surface* s = RasteriseWhole(doc, width, height, nullptr)) return s;
    return RasteriseWhole(text, width, height, &error);
  }

  std::vector<std::string> docs(static_cast<size_t>(strips));
  std::vector<int> edges(static_cast<size_t>(strips) + 1);
  for (int k = 0; k <= strips; ++k) edges[static_cast<size_t>(k)] = width * k / strips;
  for (int k = 0; k < strips; ++k)
    if (!CropSvgColumns(text, width, height, edges[static_cast<size_t>(k)],
                        edges[static_cast<size_t>(k) + 1], docs[static_cast<size_t>(k)]))
      return RasteriseWhole(text, width, height, &error);

  std::vector<SDL_Surface*> parts(static_cast<size_t>(strips), nullptr);
  std::vector<std::thread> pool;
  for (int k = 1; k < strips; ++k)
    pool.emplace_back([&, k] {
      auto i = static_cast<size_t>(k);
      parts[i] = RasteriseWhole(docs[i], edges[i + 1] - edges[i], height, nullptr);
    });
  parts[0] = RasteriseWhole(docs[0], edges[1] - edges[0], height, nullptr);
  for (std::thread& t : pool) t.join();

  SDL_Surface* whole = nullptr;
  bool ok = std::all_of(parts.begin(), parts.end(), [](SDL_Surface* s) { return s; });
  if (ok) whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  for (int k = 0; k < strips && whole; ++k) {
    SDL_Surface* s = parts[static_cast<size_t>(k)];
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_Rect dst{edges[static_cast<size_t>(k)], 0, s->w, s->h};
    if (SDL_BlitSurface(s, nullptr, whole, &dst) != 0) {
      SDL_FreeSurface(whole);
      whole = nullptr;
    }
  }
  for (SDL_Surface* s : parts)
    if (s) SDL_FreeSurface(s);
  return whole ? whole : RasteriseWhole(text, width, height, &error);
}

}  // namespace pt
