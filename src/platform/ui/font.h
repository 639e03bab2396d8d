// Font: a TrueType or OpenType font file under assets/fonts/. The platform only checks the
// file's header and keeps its bytes; the desktop backend rasterises from them.
//   auto font = world.Get<AssetCache>().Load<Font>("fonts/round.ttf", &error);
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/asset.h"

namespace pt {

struct Font : Asset {
  static constexpr AssetKind kKind = AssetKind::Font;
  AssetKind kind() const override { return kKind; }

  /// The whole font file.
  std::vector<uint8_t> bytes;
};

/// True when `bytes` start like a TrueType, OpenType or font-collection file.
bool LooksLikeFontFile(const std::vector<uint8_t>& bytes);

}  // namespace pt
