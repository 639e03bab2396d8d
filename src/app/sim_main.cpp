// playtown-sim: runs the game headless from a script and prints what happens.
// See docs/sim-script.md.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/scene/world.h"
#include "platform/sim/script.h"
#include "platform/sim/sim_runner.h"

namespace {
void Usage(std::ostream& out) {
  out << "usage: playtown-sim [--assets DIR] [--prefs FILE] SCRIPT\n"
         "Runs SCRIPT against the game at 60 frames per second and prints one line per\n"
         "happening. The script language is described in docs/sim-script.md.\n";
}
}  // namespace

int main(int argc, char** argv) {
  pt::SimOptions options;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return 0;
    } else if (a == "--assets" && i + 1 < argc) {
      options.assets = argv[++i];
    } else if (a == "--prefs" && i + 1 < argc) {
      options.prefsFile = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "playtown-sim: unknown option " << a << "\n";
      Usage(std::cerr);
      return 2;
    } else if (script.empty()) {
      script = a;
    } else {
      std::cerr << "playtown-sim: only one script at a time\n";
      return 2;
    }
  }
  if (script.empty()) {
    Usage(std::cerr);
    return 2;
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::cerr << "playtown-sim: cannot read " << script << "\n";
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<pt::ScriptCommand> commands;
  std::string error;
  if (!pt::ParseScript(text.str(), script, commands, error)) {
    std::cerr << "playtown-sim: " << error << "\n";
    return 2;
  }
  pt::World world;
  pt::SimRunner runner(world, options, std::cout);
  return runner.Run(commands, script);
}
