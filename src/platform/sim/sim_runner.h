// The simulator's runner: plays a parsed script against a world at a fixed 60 frames per
// second and prints one line per happening (log and error lines, sounds, scene loads,
// dumps, state and preference reads). Nothing in it reads a clock, so a script always
// prints the same text. The script language is described in docs/sim-script.md.
//   World world;  SimRunner sim(world, {.assets = "assets"}, std::cout);
//   int code = sim.Run(commands, "drag.sim");
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/script.h"

namespace pt {

class SceneObject;
class World;
struct SimContext;
class AdScript;
struct StaticFieldInfo;

/// The object at an absolute path as dumps print it ("/Room/Table"), a relative path
/// ("Room/Table") or, for a bare name, the first active object of that name.
SceneObject* FindObjectAt(World& world, const std::string& path);
/// A process-wide value as `state` prints it.
std::string StaticValueText(const StaticFieldInfo& s);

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
  /// could not be loaded, 2 when a command could not be carried out (its line is named),
  /// 3 when a `check` failed, 4 when it ran to its end but an `expect` failed.
  int Run(const std::vector<ScriptCommand>& script, const std::string& file);
  /// Runs one command; false (with `code` set as Run returns it) when it failed.
  bool Execute(const ScriptCommand& c, const std::string& file, int& code);

  /// What the `check` command runs (the monkey's invariants): true when all hold, else
  /// false with the reason. Without one, `check` is a script error.
  using Check = std::function<bool(std::string& why)>;
  void SetCheck(Check check) { check_ = std::move(check); }
  /// Error lines printed so far (the game's and the script's).
  int errorLines() const { return errorLines_; }
  /// `expect` steps that failed so far.
  int failedExpects() const { return failedExpects_; }
  const std::string& lastError() const { return lastError_; }
  World& world() { return world_; }
  /// The object at an absolute path as dumps print it ("/Room/Table"), a relative path
  /// ("Room/Table") or, for a bare name, the first active object of that name.
  SceneObject* FindObject(const std::string& path) const;

 private:
  bool ExecuteView(const ScriptCommand& c, std::string& error);
  bool ExecuteExpect(const ScriptCommand& c, const std::string& file, std::string& error);
  void BeginStep(const ScriptCommand& c);
  void Remember(const std::string& kind, const std::string& text);
  bool StateText(const std::string& name, std::string& text, std::string& error);
  void Frames(int n);
  void Print(const std::string& kind, const std::string& text);
  bool SetStatic(const std::string& name, const std::string& value, std::string& error);
  bool SetValueAt(const struct StaticFieldInfo& info, void* v, const std::string& value,
                  std::string& error);
  std::string StaticText(const struct StaticFieldInfo& s);
  SimContext ExtensionContext();

  World& world_;
  SimOptions options_;
  std::ostream& out_;
  int sceneSubscription_ = 0;
  int requestSubscription_ = 0;
  int animatorSubscription_ = 0;
  int errorLines_ = 0;
  std::string lastError_;
  int failedExpects_ = 0;
  // Lines printed since the last block of `expect` steps, kept only for a script that has
  // expects (the monkey's long runs keep nothing).
  bool recordLines_ = false;
  bool lastWasExpect_ = false;
  std::vector<std::string> lines_;
  Check check_;
  std::unique_ptr<AdScript> ads_;  // ad lines and the `ad` commands
};

}  // namespace pt
