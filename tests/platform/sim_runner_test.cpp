/*
 * Runs short scripts through the simulator's runner on fixture scenes and compares the exit code
 * and the printed text with what is expected. The tests share RunScript, which parses the text,
 * runs it in a World made for that call and returns the code along with the output. Code 0 means
 * that the script passed, 2 that a command could not be carried out, 3 that a check failed and 4
 * that an expect failed. A malformed expect or a failed check ends the script there, while a
 * failed expect lets the remaining commands run.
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
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
  // function returns an int. After a parse error the run therefore still goes on with whatever is
  // in cmds.
  EXPECT_TRUE(ParseScript(text, "t.sim", cmds, err)) << err;
  World world;
  // Declared outside the block, like world, because the runner is given references to both and
  // they must outlive it.
  std::ostringstream s;
  int code;
  {
    SimRunner sim(world, {.assets = std::string(PLAYTOWN_SOURCE_DIR) + "/tests/fixtures/sim"}, s);
    // Without a check from the test this passes an empty function, and a check command in the
    // script then ends with code 2.
    sim.SetCheck(std::move(check));
    code = sim.Run(cmds, "t.sim");
  }
  // Read once the block has destroyed the runner, so anything written during its destruction would
  // be included.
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
    // A refused click counts as a script error, code 2, and not as a failed expectation, code 4.
    EXPECT_EQ(RunScript(std::string("load Views\nclick ") + c.path + "\n", out), 2);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

TEST(SimRunner, AbsolutePathsNameRootsExactly) {
  // A bare name finds the first active object of that name anywhere; "/Cup" is only a
  // root of that name, which exists once the copy is made.
  std::string out;
  // The bare name finds /Shelf/Cup, so the first dump prints. Only the second fails and gives the
  // 2.
  EXPECT_EQ(RunScript("load Views\ndump Cup\ndump /Cup\n", out), 2) << out;
  EXPECT_NE(out.find("\"path\":\"/Shelf/Cup\""), std::string::npos);
  EXPECT_NE(out.find("dump: no object at '/Cup'"), std::string::npos);
  EXPECT_EQ(RunScript("load Views\ncall /Shelf/Cup ScriptProbe.Copy\ndump /Cup\n", out), 0) << out;
  // The quote right before /Cup matters: without it the text would also match the end of
  // /Shelf/Cup.
  EXPECT_NE(out.find("\"path\":\"/Cup\",\"renderers\""), std::string::npos) << out;
}

TEST(SimRunner, CheckEndsTheRunWhenItFails) {
  std::string out;
  EXPECT_EQ(RunScript("load Views\ncheck\necho after\n", out), 2);
  EXPECT_NE(out.find("check: no checks to run: this runner was given none"), std::string::npos)
      << out;

  int calls = 0;
  // Passes on the first call (1 < 2) and fails on the second (2 < 2 is false). Converting the
  // lambda to a Check copies it, so the counter is captured by reference to be shared by the
  // copies. The reason is set both times, but is looked for only in the failure line.
  auto failSecond = [&](std::string& why) {
    why = "a lock is held";
    return ++calls < 2;
  };
  EXPECT_EQ(RunScript("load Views\ncheck\ncheck\necho not reached\n", out, failSecond), 3);
  EXPECT_NE(out.find("check ok\n"), std::string::npos);
  EXPECT_NE(out.find("check failed: a lock is held\n"), std::string::npos);
  EXPECT_EQ(out.find("not reached"), std::string::npos);
}

// The expect step: every form on the fixture's cup, passing and failing. A failed expect
// names its line, what was expected and what was found, and the run goes on to its end.
TEST(SimRunner, ExpectChecksValuesStatesAndPrintedLines) {
  const std::string start = "load Views\ncall /Shelf/Cup ScriptProbe.Say hello\n";
  std::string out;
  // Vectors are compared by value, not as text: 1.0,2.00,0 matches a position that is printed as
  // 1,2,0.
  EXPECT_EQ(RunScript(start + "expect log \"say: hello\"\n"
                              "expect no log \"say: bye\"\n"
                              "expect line \"animator /Ticker state=Tick\"\n"
                              "expect /Shelf/Cup.world.position = 1.0,2.00,0\n"
                              "expect Cup.parent = /Shelf\n"
                              "expect parent /Shelf/Cup = /Shelf\n"
                              "expect /Shelf/Cup.ScriptProbe.moveTo = 0,0,0\n"
                              "expect /Shelf/Cup.renderers = \n"

                              "expect state Time.timeScale = 1\n"
                              "expect gone /Nothing\n"
                              "expect no sound sounds/pick_pop.wav\n",
                      out),
            0)
      << out;
  // Expects that hold print nothing at all, so the word must not turn up in the output.
  EXPECT_EQ(out.find("expect"), std::string::npos) << out;

  struct Case {
    const char* expect;
    const char* message;
  } cases[] = {
      {"/Shelf/Cup.world.position = 1,3,0",
       "expected: /Shelf/Cup.world.position = 1,3,0, got: 1,2,0"},
      {"/Shelf/Cup.Nope.x = 1", "got: no key or component 'Nope' on /Shelf/Cup"},
      {"/Shelf/Cup.local.position.7 = 1", "got: '7' is past the end of a list of 3 on /Shelf/Cup"},
      {"/Nothing.active = true", "got: no object at /Nothing"},
      {"state Time.timeScale = 2", "expected: Time.timeScale = 2, got: 1"},
      {"no log \"say: hello\"", "expected: no log \"say: hello\", got: 1 such line"},
      {"log \"say: bye\"", "expected: log \"say: bye\", got: only: log say: hello"},
      {"sound sounds/pick_pop.wav", "expected: sound sounds/pick_pop.wav, got: no such line"},
      {"gone /Shelf/Cup", "expected: no object at /Shelf/Cup, got: /Shelf/Cup"},
  };
  for (const Case& c : cases) {
    std::string script = start + "expect " + c.expect + "\necho after\n";
    EXPECT_EQ(RunScript(script, out), 4) << c.expect << "\n" << out;
    EXPECT_NE(out.find("expect failed: t.sim:3: expected: "), std::string::npos) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_NE(out.find("echo after"), std::string::npos) << out;
  }
}

TEST(SimRunner, ExpectLooksAtTheLinesSinceTheBlockOfExpectsBeforeIt) {
  // Expects in a row share their lines; the next command starts a new set.
  std::string out;
  // The first pair of expects looks back over everything since the start, past the frames command,
  // and both find the same line. The second pair sees only what the call after the first pair
  // printed, so "say: one" is gone for it.
  EXPECT_EQ(RunScript("load Views\ncall /Shelf/Cup ScriptProbe.Say one\nframes 1\n"
                      "expect log \"say: one\"\nexpect log \"say: one\"\n"
                      "call /Shelf/Cup ScriptProbe.Say two\n"
                      "expect log \"say: two\"\nexpect no log \"say: one\"\n",
                      out),
            0)
      << out;
  EXPECT_EQ(RunScript("load Views\ncall /Shelf/Cup ScriptProbe.Say one\n"
                      "expect log \"say: one\"\nframes 1\nexpect log \"say: one\"\n",
                      out),
            4);
  EXPECT_NE(out.find("t.sim:5: expected: log \"say: one\", got: no such line"), std::string::npos)
      << out;
}

TEST(SimRunner, ExpectWithoutItsPartsIsAScriptError) {
  // The last entry names an unknown state, which is an error in the script (2). An unknown object
  // in a well-formed expect is a failed expectation (4) instead, as /Nothing.active shows above.
  const char* bad[] = {
      "expect /Shelf/Cup.active true",  // no " = "
      "expect /Shelf/Cup = true",       // no key after the path
      "expect log say",                 // text not quoted
      "expect no state Time.timeScale = 1",
      "expect state Nothing.here = 1",
  };
  for (const char* line : bad) {
    std::string out;
    EXPECT_EQ(RunScript(std::string("load Views\n") + line + "\necho not reached\n", out), 2)
        << line << "\n"
        << out;
    EXPECT_NE(out.find("t.sim:2: expect: "), std::string::npos) << out;
    EXPECT_EQ(out.find("not reached"), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace pt
