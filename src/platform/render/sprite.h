// Sprite: an image that renderers draw, read from an SVG or PNG file under assets/. Only its
// size and placement are read here (no pixels), so tests and the simulator need no graphics
// library; the backend rasterises `file` when it first draws the sprite.
//   auto cup = world.Get<AssetCache>().Load<Sprite>("sprites/kitchen/cup_teal.svg", &err);
//   Vec2 size = cup->size();   // world units: pixels / pixelsPerUnit
// The SVG root element may carry optional placement attributes:
//   data-pivot="0.5 0"  data-border="8 8 8 8" (left bottom right top, px)
//   data-pixels-per-unit="100"
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/asset.h"
#include "platform/core/math.h"

namespace pt {

enum class SpriteFormat { Svg, Png };

/// Edges kept unstretched when a sprite is drawn sliced, in pixels of the sprite.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const SpriteBorder&) const = default;
};

struct Sprite : Asset {
  static constexpr AssetKind kKind = AssetKind::Sprite;
  AssetKind kind() const override { return kKind; }

  int width = 0;              ///< pixels at authored size
  int height = 0;             ///< pixels at authored size
  float pixelsPerUnit = 100;  ///< pixels per world unit
  Vec2 pivot{0.5f, 0.5f};     ///< normalised; (0, 0) is the bottom-left corner
  SpriteBorder border;        ///< for sliced drawing
  SpriteFormat format = SpriteFormat::Svg;
  std::filesystem::path file;  ///< the file on disk (the backend reads it)

  /// Size in world units.
  Vec2 size() const {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {static_cast<float>(width) / ppu, static_cast<float>(height) / ppu};
  }
};

/// Reads a sprite's size and placement from an .svg or .png file. nullptr and `error` set
/// (what is wrong, without the path) for a missing, damaged or sizeless file.
std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file, std::string& error);

/// The pixel size of an SVG document: the root element's width and height when both are
/// plain numbers or px, else its viewBox. Also reads the optional placement attributes.
bool ReadSvgSprite(std::string_view text, Sprite& out, std::string& error);
/// The largest PNG side, in pixels: 4096 x 4096 RGBA is 64 MiB decoded, and no texture of
/// the desktop is larger. A bigger picture is refused from its header, before decoding.
inline constexpr int kMaxPngSide = 4096;

/// The pixel size of a PNG file from its IHDR chunk (`bytes`: at least the first 24 bytes).
/// False beyond kMaxPngSide.
bool ReadPngSize(std::string_view bytes, int& width, int& height, std::string& error);

}  // namespace pt
