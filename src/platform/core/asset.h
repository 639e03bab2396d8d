// Base of the shared, immutable data that components refer to by path under assets/:
// sprites, audio clips, animation clips, animator controllers and fonts. Assets are held
// by std::shared_ptr and read once through the asset cache.
#pragma once

#include <string>

namespace pt {

enum class AssetKind { Sprite, AudioClip, AnimationClip, AnimatorController, Font };

std::string_view AssetKindName(AssetKind kind);

struct Asset {
  virtual ~Asset() = default;
  virtual AssetKind kind() const = 0;
  /// Path under assets/ that the asset was read from ("" for assets made in code).
  std::string path;
};

}  // namespace pt
