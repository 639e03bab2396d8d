// Parsing scene and template files (and the other data files): JSON with comments, refusing what a
// plain parse would accept silently (a key written twice in one object, nesting without end).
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

/// How strictly other data files are read: every one refuses a key written twice.
struct StrictJsonOptions {
  size_t maxDepth = kMaxJsonDepth;
  bool comments = true;
};
/// The same for the other files the game reads (the scene list, animation files, the
/// preferences): false with `reason` alone (no "not valid JSON: " in front).
bool ParseStrictJson(const std::string& text, nlohmann::json& out, std::string& reason,
                     StrictJsonOptions options = {});
/// Keeps the order of keys as written (animation files report the first fault in it).
bool ParseStrictJson(const std::string& text, nlohmann::ordered_json& out, std::string& reason,
                     StrictJsonOptions options = {});

}  // namespace pt
