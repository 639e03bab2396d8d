/*
 * Reads the size and placement of an SVG or PNG sprite without decoding its picture, and reports
 * failures as text. LoadSprite picks the format by file extension and reads only as many bytes as
 * the header check needs. SVG text goes through ReadRootAttributes into a map of attributes, from
 * which ReadSvgSprite takes the size and ReadPlacement the optional settings. For a PNG,
 * ReadPngSize checks the header first, then CheckPngChunks walks the rest of the same stream. A
 * loader registered during static initialisation makes LoadSprite available for sprite assets.
 */
#include "platform/render/sprite.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <vector>

#include "platform/assets/asset_cache.h"

namespace pt {
namespace {

// Sprites are small; anything much larger is not one of ours.
constexpr std::streamsize kMaxSvgBytes = 4 << 20;
// Bounds SVG sizes only, in ToPixels; PNG sides have the tighter kMaxPngSide.
constexpr float kMaxPixels = 1 << 16;
constexpr std::streamsize kMaxPngBytes = 64 << 20;

// Unlike std::isspace, this does not depend on the locale and accepts any char value, including
// negative ones.
bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Whitespace- or comma-separated numbers; false when any item is not a number.
bool ParseNumbers(std::string_view s, std::vector<float>& out) {
  // An empty string succeeds with no numbers, so callers must check the count as well. Runs of
  // separators count as one: "8,,8" gives two numbers.
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
    if (i == s.size()) break;
    size_t j = i;
    while (j < s.size() && !IsSpace(s[j]) && s[j] != ',') ++j;
    float v = 0;
    auto [p, ec] = std::from_chars(s.data() + i, s.data() + j, v);
    // The whole item must be consumed, so "12em" fails after the 12. from_chars also accepts "inf"
    // and "nan", which the finite test turns away.
    if (ec != std::errc() || p != s.data() + j || !std::isfinite(v)) return false;
    out.push_back(v);
    i = j;
  }
  return true;
}

// An SVG length that is a pixel count: "64", "64px", "63.5". Anything else (%, mm, em) is
// not usable as a pixel size.
bool ParsePixelLength(std::string_view s, float& out) {
  s = Trim(s);
  // Trimming again after the unit is cut lets "64 px" through.
  if (s.size() > 2 && s.substr(s.size() - 2) == "px") s = Trim(s.substr(0, s.size() - 2));
  std::vector<float> v;
  if (!ParseNumbers(s, v) || v.size() != 1) return false;
  out = v[0];
  return true;
}

// Reads the attributes of the document's root element, which must be <svg>.
bool ReadRootAttributes(std::string_view t, std::map<std::string, std::string>& attrs,
                        std::string& error) {
  size_t i = 0;
  // Skips a UTF-8 byte order mark, which would otherwise fail the test for '<'.
  if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
  for (;;) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i >= t.size() || t[i] != '<') {
      error = "not an SVG file: no <svg> element";
      return false;
    }
    std::string_view rest = t.substr(i);
    size_t end = std::string_view::npos;
    if (rest.starts_with("<?")) {
      end = rest.find("?>");
      if (end != std::string_view::npos) end += 2;
    } else if (rest.starts_with("<!--")) {
      end = rest.find("-->");
      if (end != std::string_view::npos) end += 3;
    } else if (rest.starts_with("<!")) {
      size_t gt = rest.find('>'), bracket = rest.find('[');
      // A DOCTYPE may hold declarations in brackets, each with its own '>'. When '[' comes before
      // the first '>', the end is therefore "]>", not that first '>'.
      end = bracket < gt ? rest.find("]>", bracket) : gt;
      if (end != std::string_view::npos) end += bracket < gt ? 2 : 1;
    } else {
      break;
    }
    if (end == std::string_view::npos) {
      error = "damaged SVG: unterminated markup before the <svg> element";
      return false;
    }
    i += end;
  }
  ++i;  // '<'
  size_t nameStart = i;
  while (i < t.size() && !IsSpace(t[i]) && t[i] != '>' && t[i] != '/') ++i;
  std::string_view name = t.substr(nameStart, i - nameStart);
  // Accepts a prefixed root such as <svg:svg>; the prefix itself is not looked up.
  if (name != "svg" && !name.ends_with(":svg")) {
    error = "not an SVG file: the root element is <" + std::string(name) + ">, not <svg>";
    return false;
  }
  for (;;) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i >= t.size()) break;
    // Success ends at the start tag, so damage later in the document goes unnoticed here.
    if (t[i] == '>' || t[i] == '/') return true;
    size_t a = i;
    while (i < t.size() && !IsSpace(t[i]) && t[i] != '=' && t[i] != '>') ++i;
    std::string key(t.substr(a, i - a));
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i >= t.size() || t[i] != '=') break;
    ++i;
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) break;
    char q = t[i++];
    // The value runs to the matching quote, so it may contain '>', '/' or the other kind of quote.
    // A repeated attribute keeps its last value.
    size_t close = t.find(q, i);
    if (close == std::string_view::npos) break;
    attrs[key] = std::string(t.substr(i, close - i));
    i = close + 1;
  }
  error = "damaged SVG: the <svg> start tag is cut off or malformed";
  return false;
}

bool ToPixels(float w, float h, const char* from, Sprite& out, std::string& error) {
  // Written as a negated "all good" test so that a NaN would fail too. The upper bound also keeps
  // lround's result well within int.
  if (!(w > 0 && h > 0 && w <= kMaxPixels && h <= kMaxPixels)) {
    error = std::string("sprite has no usable size: ") + from + " gives " + std::to_string(w) +
            " x " + std::to_string(h) + " px";
    return false;
  }
  // 63.5 rounds to 64; 0.3 rounds to 0 and is raised to 1, so an accepted sprite has no zero side.
  out.width = std::max(1, static_cast<int>(std::lround(w)));
  out.height = std::max(1, static_cast<int>(std::lround(h)));
  return true;
}

// An absent attribute leaves the default in `out`, while a malformed one fails the whole sprite.
// Values parsed before the failure stay written, so `out` is usable only after true. The pivot may
// lie outside 0..1.
bool ReadPlacement(const std::map<std::string, std::string>& attrs, Sprite& out,
                   std::string& error) {
  std::vector<float> v;
  if (auto it = attrs.find("data-pivot"); it != attrs.end()) {
    if (!ParseNumbers(it->second, v) || v.size() != 2) {
      error = "data-pivot \"" + it->second + "\" is not two numbers";
      return false;
    }
    out.pivot = {v[0], v[1]};
  }
  if (auto it = attrs.find("data-border"); it != attrs.end()) {
    if (!ParseNumbers(it->second, v) || v.size() != 4 || v[0] < 0 || v[1] < 0 || v[2] < 0 ||
        v[3] < 0) {
      error = "data-border \"" + it->second + "\" is not four numbers of 0 or more";
      return false;
    }
    out.border = {v[0], v[1], v[2], v[3]};
  }
  if (auto it = attrs.find("data-pixels-per-unit"); it != attrs.end()) {
    if (!ParseNumbers(it->second, v) || v.size() != 1 || !(v[0] > 0)) {
      error = "data-pixels-per-unit \"" + it->second + "\" is not a positive number";
      return false;
    }
    out.pixelsPerUnit = v[0];
  }
  return true;
}

// The caller must ensure that four bytes exist from `at`. Each goes through unsigned char first,
// since a signed char of 0x80 or more would smear ones over the higher bytes. Bytes 0, 0, 1, 0
// give 256.
uint32_t BigEndian32(std::string_view b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The variable exists only for its initialiser, which performs the registration.
[[maybe_unused]] const bool kLoaderRegistered = RegisterAssetLoader(
    AssetKind::Sprite,
    [](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<Asset> {
      return LoadSprite(file, error);
    });

}  // namespace

bool ReadSvgSprite(std::string_view text, Sprite& out, std::string& error) {
  std::map<std::string, std::string> attrs;
  if (!ReadRootAttributes(text, attrs, error)) return false;
  float w = 0, h = 0;
  auto wi = attrs.find("width"), hi = attrs.find("height");
  bool ok;
  // Both lengths must be usable, or the viewBox decides: width="100%" with viewBox="0 0 64 32"
  // gives 64 x 32. A numeric but unusable size, such as 0, is an error and does not fall back.
  if (wi != attrs.end() && hi != attrs.end() && ParsePixelLength(wi->second, w) &&
      ParsePixelLength(hi->second, h)) {
    ok = ToPixels(w, h, "width/height", out, error);
  } else if (auto vb = attrs.find("viewBox"); vb != attrs.end()) {
    std::vector<float> v;
    if (!ParseNumbers(vb->second, v) || v.size() != 4) {
      error = "viewBox \"" + vb->second + "\" is not four numbers";
      return false;
    }
    ok = ToPixels(v[2], v[3], "viewBox", out, error);
  } else {
    error =
        "sprite has no size: the <svg> element has neither width and height in px nor a "
        "viewBox";
    return false;
  }
  return ok && ReadPlacement(attrs, out, error);
}

bool ReadPngSize(std::string_view b, int& width, int& height, std::string& error) {
  static constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  if (b.size() < 8 || b.substr(0, 8) != kSignature) {
    error = "not a PNG file (bad signature)";
    return false;
  }
  // After the 8 signature bytes come the chunk length at 8, its type at 12, the width at 16 and
  // the height at 20, hence the 24 bytes needed. An IHDR chunk holds 13 bytes of data.
  if (b.size() < 24 || BigEndian32(b, 8) != 13 || b.substr(12, 4) != "IHDR") {
    error = "damaged PNG: no IHDR chunk at the start";
    return false;
  }
  uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
  if (w == 0 || h == 0) {
    error = "PNG has no usable size: " + std::to_string(w) + " x " + std::to_string(h) + " px";
    return false;
  }
  // Decoding is refused before it starts: a small file can hold a picture of gigabytes.
  if (w > static_cast<uint32_t>(kMaxPngSide) || h > static_cast<uint32_t>(kMaxPngSide)) {
    error = "PNG is " + std::to_string(w) + " x " + std::to_string(h) +
            " px; a picture may be at most " + std::to_string(kMaxPngSide) + " x " +
            std::to_string(kMaxPngSide) + " px (64 MiB decoded)";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Walks the chunks of a PNG file: each must lie whole inside the file and the last must be
// IEND, with image data before it. A file cut short fails here, when the scene loads,
// rather than when the sprite is first drawn. The data itself is not decoded.
bool CheckPngChunks(std::ifstream& in, uint64_t fileSize, std::string& error) {
  // Starts behind the signature. A chunk takes 12 bytes besides its data: length, type and
  // checksum, 4 each. IHDR at 8 with 13 data bytes thus puts the next chunk at 33. Checksums are
  // not verified.
  uint64_t pos = 8;
  bool data = false;
  while (pos + 12 <= fileSize) {
    char head[8];
    // A seek does nothing on a stream in a failed state, so flags from earlier reads are cleared
    // first.
    in.clear();
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(head, 8)) break;
    std::string_view h(head, 8);
    uint32_t length = BigEndian32(h, 0);
    std::string_view type = h.substr(4, 4);
    // pos is 64 bits wide, so adding a 32-bit length cannot wrap round and slip past the size
    // test.
    if (length > 0x7FFFFFFFu || pos + 12 + length > fileSize) {
      error = "damaged PNG: the " + std::string(type) +
              " chunk runs past the end of the file "
              "(cut short?)";
      return false;
    }
    if (type == "IDAT") data = true;
    if (type == "IEND") {
      if (data) return true;
      error = "damaged PNG: no image data";
      return false;
    }
    pos += 12 + length;
  }
  error = "damaged PNG: the file ends before its IEND chunk (cut short?)";
  return false;
}

std::shared_ptr<Sprite> LoadSprite(const std::filesystem::path& file, std::string& error) {
  std::string ext = Lower(file.extension().string());
  if (ext != ".svg" && ext != ".png") {
    error = "unsupported sprite format \"" + ext + "\" (use .svg or .png)";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->file = file;
  std::error_code ec;
  auto fileSize = static_cast<std::streamsize>(std::filesystem::file_size(file, ec));
  // A size that cannot be read counts as 0; the buffer is then empty and the format checks below
  // report the error.
  if (ec) fileSize = 0;
  std::string bytes(
      static_cast<size_t>(std::min<std::streamsize>(fileSize, ext == ".png" ? 24 : kMaxSvgBytes)),
      '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Drops the zero padding if fewer bytes arrived than the file size promised.
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (ext == ".png") {
    sprite->format = SpriteFormat::Png;
    if (!ReadPngSize(bytes, sprite->width, sprite->height, error)) return nullptr;
    if (fileSize > kMaxPngBytes) {
      error = "PNG file is larger than " + std::to_string(kMaxPngBytes >> 20) + " MiB";
      return nullptr;
    }
    if (!CheckPngChunks(in, static_cast<uint64_t>(fileSize), error)) return nullptr;
  } else {
    sprite->format = SpriteFormat::Svg;
    if (!ReadSvgSprite(bytes, *sprite, error)) return nullptr;
  }
  return sprite;
}

}  // namespace pt
