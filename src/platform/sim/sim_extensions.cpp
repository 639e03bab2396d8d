/*
 * Keeps the commands and attach/detach pairs that services register, in order of registration, for
 * the parser and the runner to use.
 */
#include "platform/sim/sim_extensions.h"

namespace pt {
namespace {
struct Registry {
  std::vector<SimCommand> commands;
  std::vector<std::pair<std::function<void(SimContext&)>, std::function<void(World&)>>> attaches;
};
// Built on first use, so static initialisers in other source files can register in whatever order
// they run.
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

bool SimExtensions::AddCommand(SimCommand command) {
  Reg().commands.push_back(std::move(command));
  return true;
}

bool SimExtensions::AddAttach(std::function<void(SimContext&)> attach,
                              std::function<void(World&)> detach) {
  Reg().attaches.emplace_back(std::move(attach), std::move(detach));
  return true;
}

// The first registered match wins. The pointer holds until the next AddCommand, which may move the
// vector's elements.
const SimCommand* SimExtensions::Find(const std::string& name) {
  for (const SimCommand& c : Reg().commands)
    if (c.name == name) return &c;
  return nullptr;
}

void SimExtensions::AttachAll(SimContext& context) {
  for (auto& a : Reg().attaches)
    if (a.first) a.first(context);
}

void SimExtensions::DetachAll(World& world) {
  for (auto& a : Reg().attaches)
    if (a.second) a.second(world);
}

}  // namespace pt
