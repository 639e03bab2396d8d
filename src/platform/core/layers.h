// Named physics layers and layer masks. Layer numbers 0..31; the names below are built
// in, in the order the game's scenes use them.
#pragma once

#include <cstdint>
#include <string_view>

namespace pt {

/// The built-in layer names; a layer's number is its index here.
inline constexpr std::string_view kLayerNames[] = {
    "Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "InteractableObject", "Ground",
};

/// Layer number for a name, or -1 when no layer has that name.
inline int LayerFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kLayerNames)); ++i)
    if (kLayerNames[i] == name) return i;
  return -1;
}
inline std::string_view LayerName(int layer) {
  return layer >= 0 && layer < static_cast<int>(std::size(kLayerNames)) ? kLayerNames[layer]
                                                                         : std::string_view{};
}

/// A set of layers, one bit per layer. All layers by default.
struct LayerMask {
  uint32_t bits = 0xFFFFFFFFu;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m{0};
    for (int l : layers) m.bits |= 1u << l;
    return m;
  }
  bool operator==(const LayerMask&) const = default;
};

}  // namespace pt
