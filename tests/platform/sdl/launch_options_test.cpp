/*
 * Feeds made-up command lines to ParseLaunchOptions and checks the LaunchOptions it fills in or
 * the error text it gives back. Parsing cases go through one helper that puts a program name in
 * front, as in a real argv. Good input must return true and set the right fields; bad input must
 * return false with an error that holds an expected phrase. The scripted drag is also sampled over
 * time, and the usage text is searched for option names.
 */
#include "platform/sdl/launch_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace pt {
namespace {

// Takes the list by value, so inserting the program name changes a copy and a const table of cases
// can be passed in. Unlike a real argv, the list has no null entry at its end: the count is the
// only bound on reading it.
bool Parse(std::vector<const char*> args, LaunchOptions& o, std::string& err) {
  args.insert(args.begin(), "playtown");
  return ParseLaunchOptions(static_cast<int>(args.size()), args.data(), o, err);
}

TEST(LaunchOptions, DefaultsWithoutArguments) {
  LaunchOptions o;
  std::string err;
  ASSERT_TRUE(Parse({}, o, err)) << err;
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 720);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_FALSE(o.mute);
  EXPECT_TRUE(o.scene.empty());
  EXPECT_TRUE(o.screenshotFile.empty());
  EXPECT_EQ(o.frames, 0);
}

// Values come both as the next argument and after '=', with plain flags in between, so a parser
// that takes one argument too many or too few misreads what follows.
TEST(LaunchOptions, EveryOptionInBothSpellings) {
  LaunchOptions o;
  std::string err;
  ASSERT_TRUE(Parse({"--scene", "Kitchen", "--window=1920x1080", "--fullscreen", "--mute",
                     "--no-ads", "--screenshot", "out.png", "--after=2.5", "--frames", "3",
                     "--assets", "/tmp/a"},
                    o, err))
      << err;
  EXPECT_EQ(o.scene, "Kitchen");
  EXPECT_EQ(o.windowWidth, 1920);
  EXPECT_EQ(o.windowHeight, 1080);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.mute);
  EXPECT_TRUE(o.noAds);
  EXPECT_EQ(o.screenshotFile, "out.png");
  EXPECT_FLOAT_EQ(o.screenshotAfter, 2.5f);
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.assets, "/tmp/a");

  LaunchOptions h;
  ASSERT_TRUE(Parse({"--help"}, h, err));
  EXPECT_TRUE(h.help);
}

TEST(LaunchOptions, BadInputNamesTheOption) {
  struct Case {
    std::vector<const char*> args;
    const char* inError;
  };
  // A lone --after must name --screenshot, the option it lacks, and --windowed must not pass for
  // --window by its first letters. A drag takes four numbers or five, so three and six are
  // refused, as is a fifth of 0.
  const Case cases[] = {
      {{"--window", "1280"}, "--window"},
      {{"--window", "0x0"}, "--window"},
      {{"--window", "12abx720"}, "--window"},
      {{"--window", "100000x720"}, "--window"},
      {{"--scene"}, "--scene needs a value"},
      {{"--scene="}, "--scene"},
      {{"--screenshot", "a.png", "--after", "-1"}, "--after"},
      {{"--screenshot", "a.png", "--after", "soon"}, "--after"},
      {{"--after", "2"}, "--screenshot"},
      {{"--script="}, "--script"},
      {{"--frames", "0"}, "--frames"},
      {{"--drag", "1,2,3"}, "--drag"},
      {{"--drag", "1,2,3,4,0"}, "--drag"},
      {{"--drag", "1,2,3,4,5,6"}, "--drag"},
      {{"--drag", "1,2,x,4"}, "--drag"},
      {{"--drag", "1,,3,4"}, "--drag"},
      {{"--mute=yes"}, "--mute takes no value"},
      {{"--windowed"}, "unknown option '--windowed'"},
      {{"scene.json"}, "unknown option 'scene.json'"},
  };
  for (const Case& c : cases) {
    LaunchOptions o;
    std::string err;
    EXPECT_FALSE(Parse(c.args, o, err)) << c.args[0];
    EXPECT_NE(err.find(c.inError), std::string::npos) << "expected '" << c.inError
                                                       << "' in: " << err;
  }
}

TEST(LaunchOptions, ScriptedDragGoesThereAndBackForItsSeconds) {
  LaunchOptions o;
  std::string err;
  ASSERT_TRUE(Parse({"--drag", "100,200,300,400"}, o, err)) << err;
  EXPECT_TRUE(o.drag.on);
  EXPECT_FLOAT_EQ(o.drag.seconds, 10);
  ASSERT_TRUE(Parse({"--drag=100,200,300,400,4.5"}, o, err)) << err;
  EXPECT_FLOAT_EQ(o.drag.seconds, 4.5f);
  struct Case {
    float t, x, y;
  };
  // Legs of 2.5 s: at the far end after one, back at the start after two.
  for (Case c : {Case{0, 100, 200}, Case{1.25f, 200, 300}, Case{2.5f, 300, 400},
                 Case{3.75f, 200, 300}, Case{5, 100, 200}, Case{6.25f, 200, 300}}) {
    // At 1.25 s, half of the first leg, x is 100 + 200 / 2 = 200. The samples at 5 and 6.25 s lie
    // past the 4.5 s given above: At itself does not stop at the drag's length.
    Vec2 p = o.drag.At(c.t);
    EXPECT_NEAR(p.x, c.x, 1e-3) << "t=" << c.t;
    EXPECT_NEAR(p.y, c.y, 1e-3) << "t=" << c.t;
  }
}

TEST(LaunchOptions, AScriptSetsTheScreenshotsMomentAndAfterAddsToItsEnd) {
  LaunchOptions o;
  std::string err;
  ASSERT_TRUE(Parse({"--screenshot", "a.png", "--script", "drag.sim"}, o, err)) << err;
  EXPECT_EQ(o.scriptFile, "drag.sim");
  EXPECT_FLOAT_EQ(o.screenshotAfter, 0);
  // Here --after comes before both options it works with, so whether it is allowed can be judged
  // only once all arguments are read.
  LaunchOptions later;
  ASSERT_TRUE(Parse({"--after", "0.5", "--script=drag.sim", "--screenshot", "a.png"}, later, err))
      << err;
  EXPECT_FLOAT_EQ(later.screenshotAfter, 0.5f);
}

TEST(LaunchOptions, UsageListsEveryOption) {
  std::string u = LaunchUsage();
  // This list is kept by hand: a new option is checked only once it is added here.
  for (const char* opt : {"--scene", "--window", "--fullscreen", "--mute", "--no-ads",
                          "--screenshot", "--after", "--frames", "--drag", "--script", "--help"})
    EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace pt
