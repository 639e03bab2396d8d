#include "platform/sdl/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_draw_list.h"

namespace pt {
namespace {

float ColumnLength(const Affine& m, int c) {
  return std::sqrt(m.m[0][c] * m.m[0][c] + m.m[1][c] * m.m[1][c] + m.m[2][c] * m.m[2][c]);
}

}  // namespace

bool SceneDrawer::InView(const SDL_FPoint* points, int n) const {
  const Viewport& vp = view_.viewport;
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
  }
  return x1 >= vp.x && x0 <= vp.x + vp.w && y1 >= vp.y && y0 <= vp.y + vp.h;
}

namespace {
// A picture more than this many times the view's area is oversized (a room wider than the
// window is not: it is panned across and rasterised once).
constexpr double kOversizedViews = 4;
// Beyond this many pixels a side nothing of a picture is drawn: no window is that large,
// and positions this far off lose their precision.
constexpr double kMaxDrawnSide = double{1 << 24};
}  // namespace

bool SceneDrawer::Oversized(double w, double h) const {
  const Viewport& vp = view_.viewport;
  double most = textures_.maxTextureSize();
  return w > most || h > most ||
         w * h > kOversizedViews * static_cast<double>(vp.w) * static_cast<double>(vp.h);
}

bool SceneDrawer::AddPart(std::string_view path, double x0, double y0, double x1, double y1,
                          bool flipX, bool flipY, Color tint) {
  const Viewport& vp = view_.viewport;
  double dw = x1 - x0, dh = y1 - y0;
  if (!(dw >= 1 && dh >= 1)) return true;
  if (dw > kMaxDrawnSide || dh > kMaxDrawnSide || std::fabs(x0) > kMaxDrawnSide ||
      std::fabs(y0) > kMaxDrawnSide)
    return true;  // absurd: nothing sensible would show
  int w = static_cast<int>(std::lround(dw)), h = static_cast<int>(std::lround(dh));
  int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  // The part on screen, in pixels of the picture as drawn (origin its own top left).
  int vx0 = std::max(left, vp.x), vx1 = std::min(left + w, vp.x + vp.w);
  int vy0 = std::max(top, vp.y), vy1 = std::min(top + h, vp.y + vp.h);
  if (vx1 <= vx0 || vy1 <= vy0) return true;
  int px0 = flipX ? left + w - vx1 : vx0 - left, px1 = flipX ? left + w - vx0 : vx1 - left;
  int py0 = flipY ? top + h - vy1 : vy0 - top, py1 = flipY ? top + h - vy0 : vy1 - top;
  SDL_Rect visible{px0, py0, px1 - px0, py1 - py0};
  // Made with a small margin on a grid of 32 pixels, so that the picture moving a little
  // (a camera's pan) uses the same part.
  auto down = [](int v) { return v & ~31; };
  auto up = [](int v) { return (v + 31) & ~31; };
  int wx0 = std::max(0, down(px0 - vp.w / 16)), wx1 = std::min(w, up(px1 + vp.w / 16));
  int wy0 = std::max(0, down(py0 - vp.h / 16)), wy1 = std::min(h, up(py1 + vp.h / 16));
  SDL_Rect area{};
  const TextureCache::Entry& e =
      textures_.GetPart(path, w, h, visible, SDL_Rect{wx0, wy0, wx1 - wx0, wy1 - wy0}, area);
  if (!e.texture) return false;
  // Where the part lies on the target; its corners keep their sides when mirrored.
  float sx0 = static_cast<float>(flipX ? left + w - (area.x + area.w) : left + area.x);
  float sy0 = static_cast<float>(flipY ? top + h - (area.y + area.h) : top + area.y);
  float sx1 = sx0 + static_cast<float>(area.w), sy1 = sy0 + static_cast<float>(area.h);
  float lx = flipX ? sx1 : sx0, rx = flipX ? sx0 : sx1;
  float by = flipY ? sy0 : sy1, ty = flipY ? sy1 : sy0;
  geometry_.SetBlend(e.opaque && ToSdlColor(tint).a == 255 ? SDL_BLENDMODE_NONE
                                                           : SDL_BLENDMODE_BLEND);
  geometry_.AddQuad(e.texture, {{{lx, by}, {rx, by}, {rx, ty}, {lx, ty}}}, UvRect{}, tint,
                    GeometryBuffer::Split::Copy);
  geometry_.SetBlend(SDL_BLENDMODE_BLEND);
  return true;
}

void SceneDrawer::AddStretched(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& q,
                               Color tint) {
  const Viewport& vp = view_.viewport;
  float x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
  float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
  float vx0 = static_cast<float>(vp.x), vx1 = static_cast<float>(vp.x + vp.w);
  float vy0 = static_cast<float>(vp.y), vy1 = static_cast<float>(vp.y + vp.h);
  if ((x0 >= vx0 && x1 <= vx1 && y0 >= vy0 && y1 <= vy1) || !Oversized(x1 - x0, y1 - y0)) {
    geometry_.AddQuad(texture, q, UvRect{}, tint, GeometryBuffer::Split::Stretch);
    return;
  }
  // Stretched whole, a copy reaching far beyond the target makes the software renderer
  // scale it into a scratch picture of its whole size first: only the part in view goes.
  float cx0 = std::max(x0, vx0), cx1 = std::min(x1, vx1);
  float cy0 = std::max(y0, vy0), cy1 = std::min(y1, vy1);
  if (cx1 <= cx0 || cy1 <= cy0) return;
  bool flipX = q[0].x > q[1].x, flipY = q[0].y < q[3].y;
  auto u = [&](float x) {
    float f = (x - x0) / (x1 - x0);
    return flipX ? 1 - f : f;
  };
  auto v = [&](float y) {
    float f = (y - y0) / (y1 - y0);
    return flipY ? 1 - f : f;
  };
  float lx = flipX ? cx1 : cx0, rx = flipX ? cx0 : cx1;
  float by = flipY ? cy0 : cy1, ty = flipY ? cy1 : cy0;
  geometry_.AddQuad(texture, {{{lx, by}, {rx, by}, {rx, ty}, {lx, ty}}},
                    UvRect{u(lx), v(ty), u(rx), v(by)}, tint, GeometryBuffer::Split::Stretch);
}

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), textures_(renderer), texts_(renderer, std::move(assets)) {
  // The software renderer pays for every stretched pixel and keeps its target between
  // frames; a graphics card stretches for free and its back buffer is undefined after a
  // present.
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
      (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    pixelExact_ = partial_ = true;
}

SceneDrawer::~SceneDrawer() {
  if (disc_) SDL_DestroyTexture(disc_);
}

void SceneDrawer::Begin(World& world, Viewport viewport, double now) {
  geometry_.Clear();
  textures_.SetNow(now);
  texts_.SetNow(now);
  if (now - lastCollect_ > 5.0) {
    textures_.Collect(now);
    texts_.Collect(now);
    lastCollect_ = now;
  }
  if (Camera* cam = Camera::Main(world)) {
    const Transform& t = cam->transform();
    view_ = ViewTransform::ForCamera(t.position(), cam->orthographicSize, viewport, t.rotation());
    background_ = cam->backgroundColor;
  } else {
    view_ = ViewTransform::ForCamera({0, 0, -10}, 5, viewport);
  }
}

void SceneDrawer::Build(World& world, Viewport viewport, double now) {
  Begin(world, viewport, now);
  const std::vector<DrawItem>& items = BuildDrawList(world);
  const std::vector<UiDrawItem> ui = BuildUiDrawList(world);
  // Nothing shows under a plain opaque rectangle over the whole view (a scene's curtain,
  // down while the scene opens): what lies below is neither built nor rasterised.
  auto cover = std::find_if(ui.rbegin(), ui.rend(), [&](const UiDrawItem& i) { return CoversView(i); });
  bool covered = cover != ui.rend();
  size_t firstUi = covered ? static_cast<size_t>(ui.rend() - cover) - 1 : 0;
  auto add = [&] {
    if (!covered)
      for (const DrawItem& item : items) AddWorldItem(item);
    for (size_t i = firstUi; i < ui.size(); ++i) {
      geometry_.BeginItem(true);
      AddUi(ui[i]);
      geometry_.EndItem();
    }
  };
  // Pictures not rasterised yet are gathered on a first pass and made together, then the
  // frame is built again with them: a room's first frame needs dozens.
  textures_.BeginGather();
  add();
  if (textures_.EndGather()) {
    geometry_.Clear();
    add();
  }
}

bool SceneDrawer::CoversView(const UiDrawItem& item) const {
  const Viewport& vp = view_.viewport;
  const UiRect& r = item.rect;
  return item.kind == UiDrawItem::Kind::Image && !item.sprite && !item.clipped &&
         item.fillAmount >= 1 && ToSdlColor(item.color).a == 255 && r.x <= 0 && r.y <= 0 &&
         r.xMax() >= static_cast<float>(vp.w) && r.yMax() >= static_cast<float>(vp.h);
}

void SceneDrawer::AddWorldItem(const DrawItem& item) {
  geometry_.BeginItem();
  switch (item.kind) {
    case DrawKind::Sprite:
      if (item.sprite) AddSprite(*item.sprite, item.world, item.color);
      break;
    case DrawKind::Line:
      if (item.line) AddLine(*item.line, item.world, item.color);
      break;
    case DrawKind::Particles:
      if (item.particles) AddParticles(*item.particles, item.world, item.color);
      break;
  }
  geometry_.EndItem();
}

void SceneDrawer::AddSprite(const SpriteRenderer& r, const Affine& m, Color tint) {
  const Sprite* sprite = r.sprite.get();
  if (!sprite || sprite->width <= 0 || sprite->height <= 0 || tint.a <= 0) return;
  // Rasterised for the sprite's scale on screen, whatever way it is turned, so that a
  // sprite flipping about Y does not make a new texture every frame.
  float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
  float worldScale = std::max(ColumnLength(m, 0), ColumnLength(m, 1));
  if (worldScale <= 0) return;
  float scale = view_.pixelsPerUnit / ppu * worldScale;
  // Outside the view nothing is drawn and nothing rasterised: a wide room makes textures
  // only for what is on screen.
  Vec3 c[4];
  r.LocalCorners(c);
  std::array<SDL_FPoint, 4> quad{view_.Map(m.Point(c[0])), view_.Map(m.Point(c[1])),
                                 view_.Map(m.Point(c[2])), view_.Map(m.Point(c[3]))};
  if (!InView(quad.data(), 4)) return;
  const SpriteBorder& b = sprite->border;
  bool sliced = r.drawMode == SpriteDrawMode::Sliced &&
                (b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0);
  Vec2 authored{static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
  // Upright (turned only by half turns about X or Y, or mirrored): its edges lie on the
  // pixel axes and it can be copied from a texture of its size on screen.
  bool upright =
      std::fabs(quad[0].y - quad[1].y) < 1e-3f && std::fabs(quad[0].x - quad[3].x) < 1e-3f;
  if (pixelExact_ && upright && !sliced) {
    float x0 = std::min(quad[0].x, quad[2].x), x1 = std::max(quad[0].x, quad[2].x);
    float y0 = std::min(quad[0].y, quad[2].y), y1 = std::max(quad[0].y, quad[2].y);
    if (Oversized(x1 - x0, y1 - y0)) {
      // Far larger than the view (a prop scaled up a thousand times): only what shows.
      if (AddPart(sprite->file.native(), x0, y0, x1, y1, quad[0].x > quad[1].x,
                  quad[0].y < quad[3].y, tint))
        return;
      const TextureCache::Entry& whole = textures_.Get(sprite->file.native(), authored, scale);
      if (!whole.texture) return;
      AddStretched(whole.texture, quad, tint);
      return;
    }
    int w = static_cast<int>(std::lround(x1 - x0)), h = static_cast<int>(std::lround(y1 - y0));
    const TextureCache::Entry& tex =
        textures_.GetSized(sprite->file.native(), authored, w, h, scale);
    if (!tex.texture) return;
    bool opaque = tex.opaque && ToSdlColor(tint).a == 255;
    geometry_.SetBlend(opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (tex.width == w && tex.height == h) {
      // On whole pixels, each corner keeping its side (a mirrored sprite stays mirrored).
      float left = static_cast<float>(std::lround(x0)), top = static_cast<float>(std::lround(y0));
      float midX = (x0 + x1) * 0.5f, midY = (y0 + y1) * 0.5f;
      for (SDL_FPoint& p : quad) {
        p.x = p.x < midX ? left : left + static_cast<float>(w);
        p.y = p.y < midY ? top : top + static_cast<float>(h);
      }
      geometry_.AddQuad(tex.texture, quad, UvRect{}, tint, GeometryBuffer::Split::Copy);
    } else {
      AddStretched(tex.texture, quad, tint);
    }
    geometry_.SetBlend(SDL_BLENDMODE_BLEND);
    return;
  }
  {
    // Turned or sliced and far larger than the view: rasterised no larger than the view,
    // stretched from there (a picture that size shows only in part anyway).
    float x0 = quad[0].x, x1 = x0, y0 = quad[0].y, y1 = y0;
    for (const SDL_FPoint& p : quad)
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
      y1 = std::max(y1, p.y);
    if (Oversized(x1 - x0, y1 - y0)) {
      const Viewport& vp = view_.viewport;
      float most = static_cast<float>(std::max(vp.w, vp.h));
      scale = std::min(scale, most / std::max(authored.x, authored.y));
    }
  }
  const TextureCache::Entry& tex = textures_.Get(sprite->file.native(), authored, scale);
  if (!tex.texture) return;
  if (!sliced) {
    geometry_.SetBlend(tex.opaque && ToSdlColor(tint).a == 255 ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND);
    geometry_.AddQuad(tex.texture, quad, UvRect{}, tint);
    geometry_.SetBlend(SDL_BLENDMODE_BLEND);
    return;
  }
  // Sliced: a 3 x 3 grid whose border cells keep the sprite's own size; when the drawn size
  // is smaller than the borders, they shrink in proportion.
  Vec2 size = r.drawSize();
  float w = static_cast<float>(sprite->width), h = static_cast<float>(sprite->height);
  float bl = b.left / ppu, br = b.right / ppu, bb = b.bottom / ppu, bt = b.top / ppu;
  if (bl + br > size.x && bl + br > 0) {
    float k = size.x / (bl + br);
    bl *= k, br *= k;
  }
  if (bb + bt > size.y && bb + bt > 0) {
    float k = size.y / (bb + bt);
    bb *= k, bt *= k;
  }
  Vec2 pivot = sprite->pivot;
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
  float xs[4] = {x0, x0 + bl, x0 + size.x - br, x0 + size.x};
  float ys[4] = {y0, y0 + bb, y0 + size.y - bt, y0 + size.y};
  float fx = r.flipX ? -1.0f : 1.0f, fy = r.flipY ? -1.0f : 1.0f;
  SDL_FPoint pts[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      pts[row * 4 + col] = view_.Map(m.Point({xs[col] * fx, ys[row] * fy, 0}));
  // Slice lines on whole texels of the raster: a texel that is half border, half middle
  // would otherwise be stretched across the middle as a band.
  float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  auto u = [&](float px) { return std::round(px / w * tw) / tw; };
  auto v = [&](float px) { return std::round(px / h * th) / th; };
  float us[4] = {0, u(b.left), 1 - u(b.right), 1};
  float vs[4] = {1, 1 - v(b.bottom), v(b.top), 0};
  geometry_.AddGrid(tex.texture, 3, 3, pts, us, vs, tint);
}

void SceneDrawer::AddLine(const LineRenderer& line, const Affine& m, Color tint) {
  size_t n = line.points.size();
  if (n < 2) return;
  // Points in world space (for the width and colour by length) and on the target.
  std::vector<Vec3> world;
  world.reserve(n + 1);
  for (const Vec3& p : line.points) {
    Vec3 w = m.Point(p);
    if (world.empty() || Vec3::Distance(w, world.back()) > 1e-6f) world.push_back(w);
  }
  if (line.loop && world.size() > 2) world.push_back(world.front());
  if (world.size() < 2) return;
  std::vector<float> along(world.size(), 0);
  for (size_t i = 1; i < world.size(); ++i)
    along[i] = along[i - 1] + Vec3::Distance(world[i], world[i - 1]);
  float total = along.back() > 0 ? along.back() : 1;
  std::vector<SDL_FPoint> pts(world.size());
  for (size_t i = 0; i < world.size(); ++i) pts[i] = view_.Map(world[i]);
  {
    // The points' box, grown by the wider end: a line wholly outside the view is skipped.
    float grow = std::max(line.startWidth, line.endWidth) * view_.pixelsPerUnit;
    float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
    for (const SDL_FPoint& p : pts)
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
      y1 = std::max(y1, p.y);
    SDL_FPoint box[2] = {{x0 - grow, y0 - grow}, {x1 + grow, y1 + grow}};
    if (!InView(box, 2)) return;
  }

  auto normalOf = [&](size_t a, size_t b) {
    float dx = pts[b].x - pts[a].x, dy = pts[b].y - pts[a].y;
    float len = std::sqrt(dx * dx + dy * dy);
    return len > 1e-6f ? Vec2{-dy / len, dx / len} : Vec2{0, 0};
  };
  std::vector<SDL_FPoint> left(pts.size()), right(pts.size());
  std::vector<Color> colors(pts.size());
  bool closed = line.loop && world.size() > 3;
  size_t last = pts.size() - 1;
  for (size_t i = 0; i <= last; ++i) {
    // Joins share one pair of points: the miter of the two segments, limited so that sharp
    // turns do not shoot out.
    Vec2 nIn = i > 0 ? normalOf(i - 1, i) : (closed ? normalOf(last - 1, last) : Vec2{});
    Vec2 nOut = i < last ? normalOf(i, i + 1) : (closed ? normalOf(0, 1) : Vec2{});
    if (nIn.SqrLength() == 0) nIn = nOut;
    if (nOut.SqrLength() == 0) nOut = nIn;
    Vec2 miter = (nIn + nOut).Normalized();
    if (miter.SqrLength() == 0) miter = nOut;
    float cosHalf = std::max(Vec2::Dot(miter, nOut), 0.5f);
    float t = along[i] / total;
    float half = line.WidthAt(t) * 0.5f * view_.pixelsPerUnit / cosHalf;
    left[i] = {pts[i].x + miter.x * half, pts[i].y + miter.y * half};
    right[i] = {pts[i].x - miter.x * half, pts[i].y - miter.y * half};
    colors[i] = line.ColorAt(t) * tint;
  }
  geometry_.AddStrip(left, right, colors);
}

SDL_Texture* SceneDrawer::Disc() {
  if (disc_) return disc_;
  // A white disc with a one-pixel soft edge, drawn once in code.
  constexpr int kSize = 64;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  float r = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      float a = Clamp01(r - std::sqrt(dx * dx + dy * dy));
      px[y * (s->pitch / 4) + x] =
          SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255)));
    }
  }
  disc_ = SDL_CreateTextureFromSurface(renderer_, s);
  SDL_FreeSurface(s);
  if (disc_) {
    SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(disc_, SDL_ScaleModeLinear);
  }
  return disc_;
}

void SceneDrawer::AddParticles(const ParticleSystem& ps, const Affine& m, Color tint) {
  if (ps.particles().empty()) return;
  SDL_Texture* disc = Disc();
  for (const Particle& p : ps.particles()) {
    SDL_FPoint c = view_.Map(m.Point(p.position));
    float h = p.size * 0.5f * view_.pixelsPerUnit;
    SDL_FPoint box[2] = {{c.x - h, c.y - h}, {c.x + h, c.y + h}};
    if (h <= 0 || !InView(box, 2)) continue;
    geometry_.AddQuad(
        disc, {{{c.x - h, c.y + h}, {c.x + h, c.y + h}, {c.x + h, c.y - h}, {c.x - h, c.y - h}}},
        UvRect{}, p.color * tint);
  }
}

void SceneDrawer::AddScreenQuad(SDL_Texture* texture, float x, float y, float w, float h, UvRect uv,
                                Color color, const UiRect* clip, bool exact) {
  if (w <= 0 || h <= 0) return;
  float x1 = x + w, y1 = y + h;
  const Viewport& vp = view_.viewport;
  UiRect cut;
  if (!exact && Oversized(w, h) &&
      (x < 0 || y < 0 || x1 > static_cast<float>(vp.w) || y1 > static_cast<float>(vp.h))) {
    // Stretched far beyond the view: only the part in view goes (see AddStretched).
    UiRect view{0, 0, static_cast<float>(vp.w), static_cast<float>(vp.h)};
    cut = clip ? clip->Intersect(view) : view;
    clip = &cut;
  }
  if (clip) {
    // Cut the quad to the clip rectangle, cutting its texture coordinates alike.
    float cx0 = std::max(x, clip->x), cy0 = std::max(y, clip->y);
    float cx1 = std::min(x1, clip->xMax()), cy1 = std::min(y1, clip->yMax());
    if (cx1 <= cx0 || cy1 <= cy0) return;
    auto u = [&](float px) { return Lerp(uv.u0, uv.u1, (px - x) / w); };
    auto v = [&](float py) { return Lerp(uv.v1, uv.v0, (py - y) / h); };  // v1 at the bottom
    exact = exact && cx0 == x && cy0 == y && cx1 == x1 && cy1 == y1;
    uv = {u(cx0), v(cy1), u(cx1), v(cy0)};
    x = cx0, y = cy0, x1 = cx1, y1 = cy1;
  }
  geometry_.AddQuad(texture,
                    {view_.MapScreen({x, y}), view_.MapScreen({x1, y}), view_.MapScreen({x1, y1}),
                     view_.MapScreen({x, y1})},
                    uv, color,
                    exact ? GeometryBuffer::Split::Copy : GeometryBuffer::Split::Stretch);
}

void SceneDrawer::AddUi(const UiDrawItem& item) {
  const UiRect* clip = item.clipped ? &item.clip : nullptr;
  const UiRect& r = item.rect;
  if (item.kind == UiDrawItem::Kind::Image) {
    // A picture wholly off the screen or outside its clip (a house of a street scrolled
    // away) is not rasterised, so a screen of many large pictures opens without waiting.
    const Viewport& vp = view_.viewport;
    if (r.x >= static_cast<float>(vp.w) || r.xMax() <= 0 || r.y >= static_cast<float>(vp.h) ||
        r.yMax() <= 0)
      return;
    if (clip &&
        (r.x >= clip->xMax() || r.xMax() <= clip->x || r.y >= clip->yMax() || r.yMax() <= clip->y))
      return;
    float fill = Clamp01(item.fillAmount);
    SDL_Texture* texture = nullptr;
    if (const Sprite* sp = item.sprite.get()) {
      if (sp->width <= 0 || sp->height <= 0) return;
      float sw = static_cast<float>(sp->width), sh = static_cast<float>(sp->height);
      float scale = std::max(r.w / sw, r.h / sh);
      if (pixelExact_ && !clip && fill >= 1 && Oversized(r.w, r.h)) {
        // Far larger than the view: only the part on screen is rasterised.
        SDL_FPoint tl = view_.MapScreen({r.x, r.yMax()}), br = view_.MapScreen({r.xMax(), r.y});
        if (AddPart(sp->file.native(), tl.x, tl.y, br.x, br.y, false, false, item.color)) return;
      }
      if (pixelExact_ && !Oversized(r.w, r.h)) {
        // Copied pixel for pixel from a texture of its size on screen, as sprites are.
        int w = static_cast<int>(std::lround(r.w)), h = static_cast<int>(std::lround(r.h));
        const TextureCache::Entry& tex =
            textures_.GetSized(sp->file.native(), {sw, sh}, w, h, scale);
        if (!tex.texture) return;
        if (tex.width == w && tex.height == h) {
          float fw = static_cast<float>(w), fh = static_cast<float>(h);
          // An opaque picture (a menu's backdrop) is copied without blending.
          bool opaque = tex.opaque && ToSdlColor(item.color).a == 255;
          geometry_.SetBlend(opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          AddScreenQuad(tex.texture, std::round(r.x), std::round(r.y), fw * fill, fh,
                        UvRect{0, 0, fill, 1}, item.color, clip, fill >= 1);
          geometry_.SetBlend(SDL_BLENDMODE_BLEND);
          return;
        }
        texture = tex.texture;  // the nearest one, while the size settles
      } else {
        texture = textures_.Get(sp->file.native(), {sw, sh}, scale).texture;
      }
      if (!texture) return;
    }
    AddScreenQuad(texture, r.x, r.y, r.w * fill, r.h, UvRect{0, 0, fill, 1}, item.color, clip);
    return;
  }
  int px = static_cast<int>(std::lround(item.fontSize));
  if (px < 1 || item.text.empty()) return;
  int align = item.horizontalAlign == HAlign::Left     ? 0
              : item.horizontalAlign == HAlign::Center ? 1
                                                       : 2;
  // One line when it fits; otherwise wrapped at the rectangle's width.
  const TextCache::Entry* e = &texts_.Get(item.font, px, item.text, 0, align);
  if (e->texture && e->width > r.w && r.w >= static_cast<float>(px))
    e = &texts_.Get(item.font, px, item.text, static_cast<int>(r.w), align);
  if (!e->texture) return;
  float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
  float x = item.horizontalAlign == HAlign::Left     ? r.x
            : item.horizontalAlign == HAlign::Center ? r.x + (r.w - w) * 0.5f
                                                     : r.xMax() - w;
  float y = item.verticalAlign == VAlign::Bottom   ? r.y
            : item.verticalAlign == VAlign::Middle ? r.y + (r.h - h) * 0.5f
                                                   : r.yMax() - h;
  // Whole pixels keep the glyphs crisp.
  AddScreenQuad(e->texture, std::round(x), std::round(y), w, h, UvRect{}, item.color, clip, true);
}

void SceneDrawer::Draw() {
  SDL_Color bg = ToSdlColor(background_);
  const Viewport& vp = view_.viewport;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Clearing is the fast path (no blending); the bars are cleared first when there are any.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
  if (vp.x > 0 || vp.y > 0 || vp.w < w || vp.h < h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &r);
  } else {
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, &r);
  geometry_.Draw(renderer_);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {

// Merges rectangles that meet until none do.
void MergeMeeting(std::vector<PixelRect>& rects) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        if (rects[i].Meets(rects[j])) {
          rects[i].Add(rects[j]);
          rects.erase(rects.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
  }
}

bool Contains(const PixelRect& outer, const PixelRect& r) {
  return r.x0 >= outer.x0 && r.y0 >= outer.y0 && r.x1 <= outer.x1 && r.y1 <= outer.y1;
}

PixelRect Clip(PixelRect r, const PixelRect& to) {
  r.x0 = std::max(r.x0, to.x0), r.y0 = std::max(r.y0, to.y0);
  r.x1 = std::min(r.x1, to.x1), r.y1 = std::min(r.y1, to.y1);
  return r;
}

}  // namespace

bool SceneDrawer::DiffRects(std::vector<PixelRect>& out) {
  out.clear();
  const std::vector<GeometryItem>& now = geometry_.items();
  const std::vector<GeometryItem>& before = drawnItems_;
  const Viewport& vp = view_.viewport;
  const PixelRect view{vp.x, vp.y, vp.x + vp.w, vp.y + vp.h};
  // Match each item with an equal one drawn before (the k-th of a hash with the k-th).
  oldByHash_.clear();
  for (size_t i = 0; i < before.size(); ++i)
    oldByHash_.emplace_back(before[i].hash, static_cast<uint32_t>(i));
  std::sort(oldByHash_.begin(), oldByHash_.end());
  oldUsed_.assign(before.size(), 0);
  matchOld_.assign(now.size(), -1);
  for (size_t j = 0; j < now.size(); ++j) {
    auto it = std::lower_bound(oldByHash_.begin(), oldByHash_.end(),
                               std::make_pair(now[j].hash, uint32_t{0}));
    for (; it != oldByHash_.end() && it->first == now[j].hash; ++it)
      if (!oldUsed_[it->second]) {
        oldUsed_[it->second] = 1;
        matchOld_[j] = static_cast<int>(it->second);
        break;
      }
  }
  // The matched items that keep their order are the longest increasing run of their old
  // positions; the rest moved in the draw order (a re-sort) and count as changed.
  lisTails_.clear();
  lisPrev_.assign(now.size(), -1);
  for (size_t j = 0; j < now.size(); ++j) {
    int m = matchOld_[j];
    if (m < 0) continue;
    auto pos = std::lower_bound(lisTails_.begin(), lisTails_.end(), m, [&](int tail, int v) {
      return matchOld_[static_cast<size_t>(tail)] < v;
    });
    if (pos != lisTails_.begin()) lisPrev_[j] = *(pos - 1);
    if (pos == lisTails_.end())
      lisTails_.push_back(static_cast<int>(j));
    else
      *pos = static_cast<int>(j);
  }
  newKept_.assign(now.size(), 0);
  for (int j = lisTails_.empty() ? -1 : lisTails_.back(); j >= 0;
       j = lisPrev_[static_cast<size_t>(j)])
    newKept_[static_cast<size_t>(j)] = 1;
  auto add = [&](const PixelRect& r) {
    PixelRect c = Clip(r, view);
    if (!c.empty()) out.push_back(c);
  };
  for (size_t j = 0; j < now.size(); ++j) {
    if (newKept_[j]) continue;
    add(now[j].bounds);
    if (matchOld_[j] >= 0) add(before[static_cast<size_t>(matchOld_[j])].bounds);
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (!oldUsed_[i]) add(before[i].bounds);
  MergeMeeting(out);
  // A stretched copy is drawn whole or not at all: clipped, it would sample other pixels.
  for (bool grown = !out.empty(); grown;) {
    grown = false;
    for (const GeometryItem& item : now) {
      if (!item.stretched) continue;
      PixelRect b = Clip(item.bounds, view);
      for (PixelRect& r : out)
        if (r.Meets(b) && !Contains(r, b)) {
          r.Add(b);
          grown = true;
        }
    }
    if (grown) MergeMeeting(out);
  }
  long area = 0;
  for (const PixelRect& r : out) area += r.area();
  // Mostly changed: one full redraw is cheaper than many pieces.
  return area * 2 <= view.area();
}

void SceneDrawer::DrawRect(const PixelRect& r) {
  SDL_Rect clip{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_Color bg = ToSdlColor(background_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  geometry_.Draw(renderer_, r);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SceneDrawer::RememberDrawn() {
  drawnItems_.assign(geometry_.items().begin(), geometry_.items().end());
  drawnAny_ = true;
}

bool SceneDrawer::DrawChanges(bool full) {
  // What every item's pixels depend on besides the item itself: the view (a camera move or
  // a resize redraws everything) and the background.
  uint64_t key = 1469598103934665603ull;
  auto mix = [&key](const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) key = (key ^ p[i]) * 1099511628211ull;
  };
  SDL_Color bg = ToSdlColor(background_);
  mix(&view_.viewport, sizeof view_.viewport);
  mix(&view_.pixelsPerUnit, sizeof view_.pixelsPerUnit);
  mix(&view_.cameraPosition, sizeof view_.cameraPosition);
  mix(&view_.cameraInverse, sizeof view_.cameraInverse);
  mix(&bg, sizeof bg);
  textures_.TakeChanged();
  bool freed = textures_.TakeFreed();
  bool texts = texts_.TakeChanged();
  bool same = drawnAny_ && !full && key == drawnFrameKey_ && !freed && !texts;
  drawnFrameKey_ = key;
  std::vector<PixelRect>& rects = drawnRects_;
  if (!partial_) {
    // Drawn whole or not at all: the items' hashes, taken together, tell.
    uint64_t h = key;
    for (const GeometryItem& item : geometry_.items()) h = (h ^ item.hash) * 1099511628211ull;
    bool unchanged = same && h == drawnHash_;
    drawnHash_ = h;
    drawnAny_ = true;
    if (unchanged) {
      rects.clear();
      return false;
    }
  } else if (same && DiffRects(rects)) {
    if (rects.empty()) {
      RememberDrawn();
      return false;
    }
    for (const PixelRect& r : rects) DrawRect(r);
    RememberDrawn();
    return true;
  }
  Draw();
  const Viewport& vp = view_.viewport;
  rects.assign(1, PixelRect{vp.x, vp.y, vp.x + vp.w, vp.y + vp.h});
  if (partial_) RememberDrawn();
  return true;
}

}  // namespace pt
