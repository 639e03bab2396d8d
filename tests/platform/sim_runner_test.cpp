/*
 * Runs small scripts on fixture scenes and checks the exit code together with the printed text.
 * RunScript parses the text, runs it on a World of its own and returns both results, so no script
 * sees what an earlier one changed. The codes expected here are 0 for a finished run, 2 for a
 * command that could not be carried out and 3 for a check that failed.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/scene/world.h"
#include "platform/sim/sim_runner.h"

namespace pt {
namespace {

// Runs `text` on the simulator's fixture scenes; returns the exit code, output in `out`.
int RunScript(const std::string& text, std::string& out, SimRunner::Check check = {}) {
  std::vector<ScriptCommand> cmds;
  std::string err;
  // Not ASSERT_TRUE, which returns without a value and so cannot be used in a function returning
  // int.
  EXPECT_TRUE(ParseScript(text, "t.sim", cmds, err)) << err;
  World world;
  std::ostringstream s;
  int code;
  {
    // The inner block ends the runner's life before its output is read, while the World and stream
    // it refers to still exist.
    SimRunner sim(world, {.assets = std::string(PLAYTOWN_SOURCE_DIR) + "/tests/fixtures/sim"}, s);
    sim.SetCheck(std::move(check));
    code = sim.Run(cmds, "t.sim");
  }
  out = s.str();
  return code;
}

TEST(SimRunner, ClickRefusesAButtonThatIsCoveredOrNotAButton) {
  struct Case {
    const char* path;
    const char* message;
  } cases[] = {
      {"/Canvas/Cover", "click: /Canvas/Cover is covered by /Canvas/Over"},
      {"/Door", "click: /Door is not a UI button"},
      {"/Canvas/Nothing", "click: no object at '/Canvas/Nothing'"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(RunScript(std::string("load Views\nclick ") + c.path + "\n", out), 2);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

TEST(SimRunner, AbsolutePathsNameRootsExactly) {
  // A bare name finds the first active object of that name anywhere; "/Cup" is only a
  // root of that name, which exists once the copy is made.
  std::string out;
  // The 2 comes from the second dump; the first has already printed its line by then.
  EXPECT_EQ(RunScript("load Views\ndump Cup\ndump /Cup\n", out), 2) << out;
  EXPECT_NE(out.find("\"path\":\"/Shelf/Cup\""), std::string::npos);
  EXPECT_NE(out.find("dump: no object at '/Cup'"), std::string::npos);
  EXPECT_EQ(RunScript("load Views\ncall /Shelf/Cup ScriptProbe.Copy\ndump /Cup\n", out), 0) << out;
  EXPECT_NE(out.find("\"path\":\"/Cup\",\"renderers\""), std::string::npos) << out;
}

TEST(SimRunner, CheckEndsTheRunWhenItFails) {
  std::string out;
  EXPECT_EQ(RunScript("load Views\ncheck\necho after\n", out), 2);
  EXPECT_NE(out.find("check: no checks to run: this runner was given none"), std::string::npos)
      << out;

  int calls = 0;
  auto failSecond = [&](std::string& why) {
    // The reason is set even when the check passes, and the output must then be just "check ok".
    why = "a lock is held";
    // The first call gives 1 < 2 and passes; the second gives 2 < 2 and fails, so the echo is not
    // reached.
    return ++calls < 2;
  };
  EXPECT_EQ(RunScript("load Views\ncheck\ncheck\necho not reached\n", out, failSecond), 3);
  EXPECT_NE(out.find("check ok\n"), std::string::npos);
  EXPECT_NE(out.find("check failed: a lock is held\n"), std::string::npos);
  EXPECT_EQ(out.find("not reached"), std::string::npos);
}

}  // namespace
}  // namespace pt
