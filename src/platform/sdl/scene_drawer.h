// Draws a World into an SDL renderer: the world's draw list through the main camera, then
// the UI's draw list on top, in exactly the order the lists give. Sprites become textured
// geometry (their four corners, or a sliced sprite's grid, projected through the full world
// matrix, so turns about X and Y, scale and mirroring all show), lines become strips with
// their widths and colours, particles small discs, UI images and texts screen rectangles.
// With the software renderer an upright sprite or UI image is drawn from a texture of its
// exact size on screen (copied, not stretched), and a frame that differs from the one drawn before
// only in some items is drawn again only where those items were and are. What lies under a
// plain opaque rectangle over the whole view (a curtain) is not built at all.
//   SceneDrawer drawer(renderer, "assets");
//   drawer.Build(world, viewport, now);  drawer.DrawChanges(false);
#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/world.h"
#include "platform/sdl/geometry_buffer.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/texture_cache.h"

namespace pt {

class SpriteRenderer;
class LineRenderer;
class ParticleSystem;
struct DrawItem;
struct UiDrawItem;

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, std::filesystem::path assets);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  /// Turns the world's current draw lists into geometry for `viewport`; `now` (seconds)
  /// dates texture use so that unused textures are freed later.
  void Build(World& world, Viewport viewport, double now);
  /// Clears the target (bars black, the view in the camera's background colour) and draws
  /// the geometry built last.
  void Draw();
  /// Draws what changed since the frame drawn last: nothing when nothing did; only the
  /// rectangles where changed items were and are, when the target keeps its pixels
  /// between frames (the software renderer) and the view and the textures held
  /// still; else everything. `full` asks for everything. Returns whether it drew.
  bool DrawChanges(bool full);
  /// The rectangles the last DrawChanges drew (the whole view for a full redraw).
  const std::vector<PixelRect>& drawnRects() const { return drawnRects_; }
  /// Whether upright sprites are drawn from textures of their exact size (software).
  bool pixelExact() const { return pixelExact_; }
  void SetPixelExact(bool on) { pixelExact_ = on; }
  /// Whether DrawChanges may draw part of the frame (the target keeps its pixels).
  void SetPartialRedraw(bool on) { partial_ = on; }

  // Pieces of Build, for tests: Begin sets the view from the world's main camera and
  // empties the geometry; the Add functions append one drawable.
  void Begin(World& world, Viewport viewport, double now);
  /// One item of the world's draw list.
  void AddWorldItem(const DrawItem& item);
  void AddSprite(const SpriteRenderer& r, const Affine& world, Color tint);
  void AddLine(const LineRenderer& line, const Affine& world, Color tint);
  void AddParticles(const ParticleSystem& ps, const Affine& world, Color tint);
  void AddUi(const UiDrawItem& item);

  const ViewTransform& view() const { return view_; }
  TextureCache& textures() { return textures_; }
  TextCache& texts() { return texts_; }
  const GeometryBuffer& geometry() const { return geometry_; }

 private:
  SDL_Texture* Disc();
  /// A plain opaque rectangle over the whole view, hiding everything drawn before it.
  bool CoversView(const UiDrawItem& item) const;
  /// Clears `r` to the background and draws the items that meet it, clipped to it.
  void DrawRect(const PixelRect& r);
  /// The rectangles where the frame built last differs from the one drawn before (items
  /// added, gone, changed or moved in the draw order); false when a full redraw is due.
  bool DiffRects(std::vector<PixelRect>& out);
  void RememberDrawn();
  /// Whether the box around `points` (target pixels) meets the view.
  bool InView(const SDL_FPoint* points, int n) const;
  /// Whether a picture drawn `w` x `h` target pixels is far larger than the view: it is
  /// then rasterised only in its part on screen, or stretched cut to the view, so that
  /// neither a texture nor the renderer's scratch copy grows with it.
  bool Oversized(double w, double h) const;
  /// Draws the part on screen of the SVG at `path` drawn upright over target pixels
  /// x0..x1, y0..y1 (mirrored as told), from a texture of that part alone. False when it
  /// cannot be cut (not an SVG, or an SVG whose root size cannot be read).
  bool AddPart(std::string_view path, double x0, double y0, double x1, double y1, bool flipX,
               bool flipY, Color tint);
  /// An upright quad stretched from `texture`, cut to the view when it is oversized.
  void AddStretched(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& quad, Color tint);
  /// `exact`: the texture's own size on whole pixels, so copied as it is when not clipped.
  void AddScreenQuad(SDL_Texture* texture, float x, float y, float w, float h, UvRect uv,
                     Color color, const struct UiRect* clip, bool exact = false);

  SDL_Renderer* renderer_;
  TextureCache textures_;
  TextCache texts_;
  GeometryBuffer geometry_;
  ViewTransform view_;
  SDL_Texture* disc_ = nullptr;  // white disc for particles
  Color background_{0.19f, 0.30f, 0.47f, 1};
  uint64_t drawnHash_ = 0;  // of everything drawn, when drawing whole frames only
  double lastCollect_ = 0;
  bool pixelExact_ = false;
  bool partial_ = false;
  // What DrawChanges drew last, to compare the next frame with.
  std::vector<GeometryItem> drawnItems_;
  uint64_t drawnFrameKey_ = 0;  // view and background
  bool drawnAny_ = false;
  std::vector<PixelRect> drawnRects_;
  // Buffers of DiffRects, kept so that a frame allocates nothing.
  std::vector<std::pair<uint64_t, uint32_t>> oldByHash_;
  std::vector<uint8_t> oldUsed_;
  std::vector<int> matchOld_, lisTails_, lisPrev_;
  std::vector<uint8_t> newKept_;
};

}  // namespace pt
