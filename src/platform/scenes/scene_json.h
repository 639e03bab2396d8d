// Parsing scene and template files: JSON with comments, refusing what a plain parse would
// accept silently (a key written twice in one object, nesting without end).
//   json doc;  std::string error;
//   if (!ParseSceneJson(text, doc, error)) Fail(file + ": " + error);
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pt {

/// Arrays and objects nested inside each other in one file, at most.
inline constexpr size_t kMaxJsonDepth = 256;

/// Parses `text`. False with `error` = "not valid JSON: " and the reason (the parser's
/// message with line and column, or the duplicate key and where it is).
bool ParseSceneJson(const std::string& text, nlohmann::json& out, std::string& error);

}  // namespace pt
