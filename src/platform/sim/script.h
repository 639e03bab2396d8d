// Simulator scripts: one command per line, words separated by spaces, '#' starts a comment.
// The parser only splits and checks arity; the runner gives the commands their meaning.
//   auto script = ParseScript(text, "drag.sim", &error);
#pragma once

#include <string>
#include <vector>

namespace pt {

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

}  // namespace pt
