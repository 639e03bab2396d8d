// The simulator's runner: plays a parsed script against a world at a fixed 60 frames per
// second and prints one line per happening (log and error lines, sounds, scene loads,
// dumps, state and preference reads). Nothing in it reads a clock, so a script always
// prints the same text. The script language is described in docs/sim-script.md.
//   World world;  SimRunner sim(world, {.assets = "assets"}, std::cout);
//   int code = sim.Run(commands, "drag.sim");
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/script.h"

namespace pt {

class World;
class AdScript;

struct SimOptions {
  std::filesystem::path assets = "assets";  ///< folder with build.json, scenes, sprites...
  std::string prefsFile;                    ///< empty: preferences live in memory only
};

class SimRunner {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  SimRunner(World& world, SimOptions options, std::ostream& out);
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  /// Runs the commands in order. Returns 0 when the script ran to its end, 1 when a scene
  /// could not be loaded, 2 when a command could not be carried out (its line is named).
  int Run(const std::vector<ScriptCommand>& script, const std::string& file);

 private:
  bool Execute(const ScriptCommand& c, const std::string& file, int& code);
  void Frames(int n);
  void Print(const std::string& kind, const std::string& text);
  bool ReadPoint(const ScriptCommand& c, float& x, float& y, std::string& error);
  bool SetStatic(const std::string& name, const std::string& value, std::string& error);
  std::string StaticText(const struct StaticFieldInfo& s);

  World& world_;
  SimOptions options_;
  std::ostream& out_;
  int sceneSubscription_ = 0;
  std::unique_ptr<AdScript> ads_;  // ad lines and the `ad` commands
};

}  // namespace pt
