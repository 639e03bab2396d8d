// Simulator extensions: commands and output lines that services add to the simulator
// without touching its core. An extension registers its commands (name, word counts, what
// they do) from a static initialiser; the runner offers them beside its own, and calls the
// attach step of each extension when it starts, so that a service can print lines of its
// own kind (for example "device OpenURL: ...").
//   static const bool reg = SimExtensions::AddCommand({"reachability", 1, 1, &Reachability});
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pt {

class World;

/// What an extension may use while a script runs.
struct SimContext {
  World& world;
  /// Prints one line "[frame] kind text".
  std::function<void(const std::string& kind, const std::string& text)> print;
  /// Runs n frames.
  std::function<void(int n)> frames;
};

struct SimCommand {
  std::string name;
  int minArgs = 0;
  int maxArgs = 0;  ///< -1: any number
  /// Carries the command out; false with `error` set stops the script (exit code 2).
  std::function<bool(SimContext&, const std::vector<std::string>& args, std::string& error)> run;
};

struct SimExtensions {
  static bool AddCommand(SimCommand command);
  /// `attach` runs when a runner starts (after its assets and preferences are set),
  /// `detach` when it ends.
  static bool AddAttach(std::function<void(SimContext&)> attach,
                        std::function<void(World&)> detach);
  static const SimCommand* Find(const std::string& name);
  static void AttachAll(SimContext& context);
  static void DetachAll(World& world);
};

}  // namespace pt
