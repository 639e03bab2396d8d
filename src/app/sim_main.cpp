// playtown-sim: runs the game headless from a script and prints what happens, or plays it
// at random (the monkey) and checks the game's invariants. See docs/sim-script.md.
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/scene/world.h"
#include "platform/sim/monkey.h"
#include "platform/sim/script.h"
#include "platform/sim/sim_runner.h"
#if __has_include("app/monkey_rules.h")
#include "app/monkey_rules.h"
// Set when the header is on the include path, so this program also builds without the game;
// GameRules below then returns empty rules.
#define PLAYTOWN_SIM_HAS_GAME 1
#endif

namespace {
void Usage(std::ostream& out) {
  out << "usage: playtown-sim [--assets DIR] [--prefs FILE] SCRIPT\n"
         "       playtown-sim [--assets DIR] --monkey EVENTS [--seed N] [--scene NAME|all]\n"
         "                    [--skip SCENE,...] [--keep-going] [--shrink N] [--replay FILE]\n"
         "                    [--session-events N]\n"
         "Runs SCRIPT against the game at 60 frames per second and prints one line per\n"
         "happening, or plays EVENTS random events and checks the game's invariants after\n"
         "every release. Both are described in docs/sim-script.md.\n";
}

// Succeeds only when the whole text is one number of zero or more: "12x" leaves a character over,
// "-5" fails the last test, and an empty text or a number too large for a long gives an error.
// `out` may have been written even when the result is false, so use it only after true.
bool ReadLong(const char* text, long& out) {
  std::string_view s(text);
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

pt::MonkeyRules GameRules() {
#ifdef PLAYTOWN_SIM_HAS_GAME
  return pt::GameMonkeyRules();
#else
  return {};  // the platform alone: no props, no locks, only error lines are checked
#endif
}
}  // namespace

int main(int argc, char** argv) {
  pt::SimOptions options;
  pt::MonkeyOptions monkey;
  bool monkeyMode = false;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Tested before ReadLong in the chain below, so argv[i + 1] is read only when it exists. An
    // option whose value is missing or is no number matches no branch of its own and ends at the
    // unknown option message.
    bool hasValue = i + 1 < argc;
    long n = 0;
    if (a == "--help" || a == "-h") {
      Usage(std::cout);
      return 0;
    } else if (a == "--assets" && hasValue) {
      options.assets = argv[++i];
    } else if (a == "--prefs" && hasValue) {
      options.prefsFile = argv[++i];
    } else if (a == "--monkey" && hasValue && ReadLong(argv[i + 1], n)) {
      // ReadLong only looked at the next argument; this step consumes it, or the loop would take
      // the number for a script name.
      ++i;
      monkeyMode = true;
      monkey.events = n;
    } else if (a == "--seed" && hasValue && ReadLong(argv[i + 1], n)) {
      ++i;
      monkey.seed = static_cast<uint64_t>(n);
    } else if (a == "--scene" && hasValue) {
      monkey.scene = argv[++i];
    } else if (a == "--session-events" && hasValue && ReadLong(argv[i + 1], n) && n > 0) {
      ++i;
      // Capped while still a long, so that the cast to int cannot overflow: 5000000 becomes
      // 1000000.
      monkey.sessionEvents = static_cast<int>(std::min(n, 1000000L));
    } else if (a == "--replay" && hasValue) {
      monkey.replayFile = argv[++i];
    } else if (a == "--shrink" && hasValue && ReadLong(argv[i + 1], n)) {
      ++i;
      monkey.shrinkBreaks = static_cast<int>(std::min(n, 1000000L));
    } else if (a == "--skip" && hasValue) {
      std::stringstream names(argv[++i]);
      // Empty names between commas are dropped: "Kitchen,,Attic" skips two scenes.
      for (std::string name; std::getline(names, name, ',');)
        if (!name.empty()) monkey.skipScenes.push_back(name);
    } else if (a == "--keep-going") {
      monkey.keepGoing = true;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "playtown-sim: unknown option or missing value: " << a << "\n";
      Usage(std::cerr);
      return 2;
    } else if (script.empty()) {
      script = a;
    } else {
      std::cerr << "playtown-sim: only one script at a time\n";
      return 2;
    }
  }
  if (monkeyMode) {
    if (!script.empty()) {
      std::cerr << "playtown-sim: --monkey takes no script\n";
      return 2;
    }
    // Copied after the loop, since --assets may stand before or after --monkey.
    monkey.assets = options.assets;
    return pt::Monkey(GameRules(), monkey, std::cout).Run();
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
  // The whole script is parsed before a world exists, so a script with a mistake runs none of its
  // commands.
  if (!pt::ParseScript(text.str(), script, commands, error)) {
    std::cerr << "playtown-sim: " << error << "\n";
    return 2;
  }
  // Declared before the runner and the checks that are built on it, and so destroyed after them.
  pt::World world;
  pt::SimRunner runner(world, options, std::cout);
  // A script's `check` runs the monkey's invariants, so that its replays run as they broke.
  pt::MonkeyChecks checks(runner, GameRules());
  // The callback holds `checks` by reference, so `checks` has to live until Run has returned.
  runner.SetCheck([&checks](std::string& why) { return checks.Check(why); });
  return runner.Run(commands, script);
}
