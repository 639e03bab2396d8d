/*
 * Checks how ParseScript turns text into commands, and that text it cannot accept gives false and
 * a message naming file and line.
 */
#include <gtest/gtest.h>

#include "platform/sim/script.h"

namespace pt {
namespace {

TEST(SimScript, SplitsCommandsAndSkipsCommentsAndBlankLines) {
  std::vector<ScriptCommand> cmds;
  std::string err;
  ASSERT_TRUE(ParseScript("# start\nload Kitchen\n\n  press screen 10 20  # finger\necho  hi  there \n",
                          "a.sim", cmds, err))
      << err;
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].name, "load");
  // Comment and blank lines are skipped but still counted, so messages point at the right line.
  EXPECT_EQ(cmds[1].line, 4);
  EXPECT_EQ(cmds[1].args, (std::vector<std::string>{"screen", "10", "20"}));
  // `rest` keeps the spacing between words and loses it at both ends, unlike `args`, which is
  // split at spaces.
  EXPECT_EQ(cmds[2].rest, "hi  there");
}

TEST(SimScript, RejectsUnknownCommandsAndWrongArity) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"load A\njump 1", "a.sim:2: unknown command 'jump'"},
      {"wait", "a.sim:1: 'wait' takes 1 arguments, got 0"},
      {"press 1 2 3 4", "a.sim:1: 'press' takes 2 to 3 arguments, got 4"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> cmds;
    std::string err;
    EXPECT_FALSE(ParseScript(c.text, "a.sim", cmds, err));
    EXPECT_EQ(err, c.message);
  }
}

}  // namespace
}  // namespace pt
