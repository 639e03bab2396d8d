/*
 * Loads a font file for the asset cache: reads all its bytes, accepts them by their first four,
 * and returns nullptr with a reason in `error` otherwise.
 */
#include "platform/ui/font.h"

#include <fstream>
#include <iterator>

#include "platform/assets/asset_cache.h"

namespace pt {

bool LooksLikeFontFile(const std::vector<uint8_t>& b) {
  // Also keeps the four reads in `tag` inside the buffer.
  if (b.size() < 12) return false;  // shorter than a font's table directory header
  auto tag = [&](uint8_t c0, uint8_t c1, uint8_t c2, uint8_t c3) {
    return b[0] == c0 && b[1] == c1 && b[2] == c2 && b[3] == c3;
  };
  return tag(0, 1, 0, 0) || tag('t', 'r', 'u', 'e') || tag('O', 'T', 'T', 'O') ||
         tag('t', 't', 'c', 'f');
}

namespace {
std::shared_ptr<Asset> LoadFont(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!LooksLikeFontFile(font->bytes)) {
    error = "not a TrueType or OpenType font (unknown file header)";
    return nullptr;
  }
  return font;
}

// Initialising this constant is what registers the loader, so it must stay although nothing reads
// it.
[[maybe_unused]] const bool kRegistered = RegisterAssetLoader(AssetKind::Font, LoadFont);
}  // namespace

}  // namespace pt
