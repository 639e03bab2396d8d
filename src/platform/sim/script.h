// Simulator scripts: one command per line, words separated by spaces, '#' starts a comment.
// The parser only splits and checks arity; the runner gives the commands their meaning.
//   auto script = ParseScript(text, "drag.sim", &error);
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace pt {

class World;

struct ScriptCommand {
  int line = 0;                    ///< 1-based line in the script file
  std::string name;                ///< first word, e.g. "press"
  std::vector<std::string> args;   ///< the other words
  std::string rest;                ///< everything after the name, as written (for echo)
};

/// Splits `text` into commands. Returns false with `error` ("file:line: ...") when a line
/// names an unknown command or has the wrong number of words.
bool ParseScript(const std::string& text, const std::string& file,
                 std::vector<ScriptCommand>& out, std::string& error);

/// The point of a press, move or tap: "screen X Y" (pixels) or "X Y" (a world point, put on
/// the screen by the main camera). False with `error` when the words are no point or no
/// camera is there for a world point.
bool ScriptScreenPoint(const ScriptCommand& c, World& world, Vec2& screen, std::string& error);

}  // namespace pt
