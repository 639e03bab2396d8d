// Whole-text number reading for scripts and command-line options: the text must be one
// number and nothing else (no spaces, no trailing characters), and a float must be finite.
#pragma once

#include <charconv>
#include <cmath>
#include <string_view>

namespace pt {

inline bool ParseInt(std::string_view s, int& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

inline bool ParseFloat(std::string_view s, float& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return !s.empty() && r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

}  // namespace pt
