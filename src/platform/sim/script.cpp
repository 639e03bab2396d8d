/*
 * Turns script text into a list of commands and reads the point words of pointer commands. Parsing
 * goes line by line: the comment is cut off, the line is split into words, and the word count is
 * held against the built-in table or, for other names, the commands in SimExtensions. A command's
 * words are not interpreted here, so a bad number passes parsing and fails only when
 * ScriptScreenPoint reads it.
 */
#include "platform/sim/script.h"

#include <map>
#include <sstream>

#include "platform/core/parse_number.h"
#include "platform/render/camera.h"
#include "platform/sim/sim_extensions.h"

namespace pt {
namespace {
struct Arity {
  int min, max;
};
// Word counts after the command name; -1 = any.
const std::map<std::string, Arity>& Commands() {
  static const std::map<std::string, Arity> c = {
      {"seed", {1, 1}},  {"screen", {2, 2}},  {"load", {1, 1}},    {"press", {2, 3}},
      {"move", {2, 3}},  {"release", {0, 0}}, {"tap", {2, 3}},     {"back", {0, 1}},
      {"wait", {1, 1}},  {"frames", {1, 1}},  {"pref", {2, 3}},    {"dump", {1, 2}},
      {"state", {0, 1}}, {"set", {2, 2}},     {"echo", {0, -1}},   {"call", {2, 3}},
      {"pause", {0, 0}}, {"resume", {0, 0}},  {"tagged", {1, 2}},  {"click", {1, 1}},
      {"check", {0, 0}}, {"ad", {1, -1}},     {"expect", {2, -1}},
  };
  return c;
}
}  // namespace

// Appends to `out` without clearing it; after a failure it still holds the commands of the lines
// before the bad one.
bool ParseScript(const std::string& text, const std::string& file,
                 std::vector<ScriptCommand>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The cut ignores quotes, so no argument can contain '#'. Without one, npos makes substr keep
    // the whole line.
    size_t hash = line.find('#');
    std::string code = line.substr(0, hash);
    std::istringstream words(code);
    ScriptCommand cmd;
    cmd.line = n;
    // Blank and comment-only lines yield no command but still count in `n`, so reported line
    // numbers match the file.
    if (!(words >> cmd.name)) continue;
    // Only whitespace can precede the name, so the first match is the name itself. For "  echo a
    // b", `at` is 6 and `rest` becomes "a  b", inner spaces kept.
    size_t at = code.find(cmd.name) + cmd.name.size();
    size_t start = code.find_first_not_of(' ', at);
    cmd.rest = start == std::string::npos ? "" : code.substr(start);
    while (!cmd.rest.empty() && (cmd.rest.back() == ' ' || cmd.rest.back() == '\t'))
      cmd.rest.pop_back();
    for (std::string w; words >> w;) cmd.args.push_back(w);
    // The table is searched first, so an extension cannot replace a built-in command.
    auto it = Commands().find(cmd.name);
    Arity arity{};
    if (it != Commands().end()) {
      arity = it->second;
    } else if (const SimCommand* extra = SimExtensions::Find(cmd.name)) {
      arity = {extra->minArgs, extra->maxArgs};
    } else {
      error = file + ":" + std::to_string(n) + ": unknown command '" + cmd.name + "'";
      return false;
    }
    int count = static_cast<int>(cmd.args.size());
    if (count < arity.min || (arity.max >= 0 && count > arity.max)) {
      error = file + ":" + std::to_string(n) + ": '" + cmd.name + "' takes " +
              std::to_string(arity.min) +
              (arity.max == arity.min ? ""
               : arity.max < 0        ? " or more"
                                      : " to " + std::to_string(arity.max)) +
              " arguments, got " + std::to_string(count);
      return false;
    }
    out.push_back(std::move(cmd));
  }
  return true;
}

bool ScriptScreenPoint(const ScriptCommand& c, World& world, Vec2& screen, std::string& error) {
  bool onScreen = c.args.size() == 3;
  if (onScreen && c.args[0] != "screen") {
    error = "expected 'screen X Y' or 'X Y'";
    return false;
  }
  // "screen 10 20" gives i = 1 and "10 20" gives i = 0; both leave two words. The count is tested
  // first, so missing words are never indexed.
  size_t i = onScreen ? 1 : 0;
  float x, y;
  if (c.args.size() - i != 2 || !ParseFloat(c.args[i], x) || !ParseFloat(c.args[i + 1], y)) {
    error = "expected two numbers for the point";
    return false;
  }
  if (!onScreen) {
    Camera* cam = Camera::Main(world);
    if (!cam) {
      error = "no camera in the scene to place a world point on the screen";
      return false;
    }
    // World points are taken on the z = 0 plane.
    Vec3 p = cam->WorldToScreenPoint({x, y, 0});
    x = p.x;
    y = p.y;
  }
  screen = {x, y};
  return true;
}

}  // namespace pt
