// RunSim: runs simulator commands in a test, and fails the test at the first command that
// does not parse or does not run, with what the simulator printed so far.
//   RunSim(sim, "load Bedroom\nwait 1\n", out);
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/script.h"
#include "platform/sim/sim_runner.h"

namespace pt {

inline void RunSim(SimRunner& sim, const std::string& script, const std::ostringstream& out,
                   const std::string& file = "t.sim") {
  std::vector<ScriptCommand> cmds;
  std::string err;
  ASSERT_TRUE(ParseScript(script, file, cmds, err)) << err;
  int code = 0;
  for (auto& c : cmds) ASSERT_TRUE(sim.Execute(c, file, code)) << out.str();
}

}  // namespace pt
