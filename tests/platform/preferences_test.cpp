#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/prefs/preferences.h"

namespace pt {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

struct PrefsTest : ::testing::Test {
  fs::path dir;
  std::string file;

  void SetUp() override {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("playtown_prefs_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    file = (dir / "prefs.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(PrefsTest, ValuesRoundTripThroughTheFileAndMissingKeysGiveDefaults) {
  {
    Preferences prefs;
    prefs.SetFile(file);
    EXPECT_EQ(prefs.GetInt("Music"), 0);
    EXPECT_EQ(prefs.GetInt("Music", 7), 7);
    EXPECT_EQ(prefs.GetFloat("timer"), 0);
    EXPECT_FALSE(prefs.HasKey("Music"));
    prefs.SetInt("Music", 1);
    prefs.SetInt("PolicyOff", 100);
    prefs.SetInt("low", -2147483647 - 1);
    prefs.SetFloat("timer", 0.1f);
    prefs.SetFloat("whole", 2.0f);  // a float that happens to be whole stays a float
    prefs.SetInt("gone", 5);
    prefs.DeleteKey("gone");
  }
  Preferences again;
  again.SetFile(file);
  EXPECT_EQ(again.GetInt("Music"), 1);
  EXPECT_EQ(again.GetInt("PolicyOff"), 100);
  EXPECT_EQ(again.GetInt("low"), -2147483647 - 1);
  EXPECT_EQ(again.GetFloat("timer"), 0.1f);
  EXPECT_EQ(again.GetFloat("whole"), 2.0f);
  EXPECT_EQ(again.GetInt("whole", -1), -1) << "an int read of a float key gives the default";
  EXPECT_EQ(again.GetFloat("Music", -1), -1);
  EXPECT_FALSE(again.HasKey("gone"));

  again.DeleteAll();
  Preferences cleared;
  cleared.SetFile(file);
  EXPECT_FALSE(cleared.HasKey("Music"));
}

TEST_F(PrefsTest, WorldServiceWritesAtTheEndOfTheFrameAtMostOnceASecond) {
  World world;
  auto& prefs = world.Get<Preferences>();
  prefs.SetFile(file);
  prefs.SetFloat("timer", 1);
  EXPECT_FALSE(fs::exists(file)) << "nothing is written in the middle of a frame";
  world.Step(1 / 60.f);
  EXPECT_NE(ReadAll(file).find("\"timer\": 1.0"), std::string::npos) << ReadAll(file);

  for (int i = 2; i <= 30; ++i) {  // a clock that counts every frame
    prefs.SetFloat("timer", static_cast<float>(i));
    world.Step(1 / 60.f);
  }
  EXPECT_NE(ReadAll(file).find("\"timer\": 1.0"), std::string::npos) << "throttled";
  EXPECT_TRUE(prefs.pending());
  for (int i = 31; i <= 61; ++i) {
    prefs.SetFloat("timer", static_cast<float>(i));
    world.Step(1 / 60.f);
  }
  EXPECT_NE(ReadAll(file).find("\"timer\": 61.0"), std::string::npos) << ReadAll(file);

  prefs.SetInt("Music", 1);
  ASSERT_TRUE(prefs.Save());
  Preferences reader;
  reader.SetFile(file);
  EXPECT_EQ(reader.GetInt("Music"), 1);
}

struct Damage {
  const char* name;
  const char* content;
  const char* fault;  // part of the error line
};

class DamagedPrefs : public PrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefs, FileIsKeptAsideAndPlayStartsWithDefaults) {
  const Damage& d = GetParam();
  WriteAll(file, d.content);
  LogCapture log;
  Preferences prefs;
  prefs.SetFile(file);

  EXPECT_FALSE(prefs.HasKey("Music"));
  EXPECT_EQ(prefs.GetInt("Music"), 0);
  EXPECT_EQ(ReadAll(file + ".corrupt"), d.content);
  EXPECT_FALSE(fs::exists(file));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.ContainsError(file)) << log.lines()[0].text;
  EXPECT_TRUE(log.ContainsError(d.fault)) << log.lines()[0].text;

  prefs.SetInt("Music", 1);  // the next write makes a good file again
  Preferences reader;
  reader.SetFile(file);
  EXPECT_EQ(reader.GetInt("Music"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefs,
    ::testing::Values(Damage{"truncated", "{\"Music\": 1, \"Vol", "not valid JSON"},
                      Damage{"empty", "", "not valid JSON"},
                      Damage{"binary", "\x01\x02\xff", "not valid JSON"},
                      Damage{"array", "[1, 2]", "the top level is an array"},
                      Damage{"string_value", "{\"Music\": 1, \"Volume\": \"on\"}",
                             "\"Volume\" holds a string"},
                      Damage{"nested", "{\"Music\": {\"on\": 1}}", "\"Music\" holds an object"},
                      Damage{"too_big", "{\"Music\": 3000000000}", "outside the integer range"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, UnfinishedWriteLeavesTheOldFileWhole) {
  {
    Preferences prefs;
    prefs.SetFile(file);
    prefs.SetInt("Music", 1);
  }
  WriteAll(file + ".tmp", "{\"Music\": 0, \"Vol");  // crash halfway through the next write

  LogCapture log;
  Preferences prefs;
  prefs.SetFile(file);
  EXPECT_EQ(prefs.GetInt("Music"), 1);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  EXPECT_FALSE(fs::exists(file + ".corrupt"));
  EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFileAndTheNewValues) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full to fill the disk";
  Preferences prefs;
  prefs.SetFile(file);
  prefs.SetInt("Music", 1);
  std::string before = ReadAll(file);

  // Every write of the temporary file fails, as on a full disk.
  fs::create_symlink("/dev/full", file + ".tmp");
  LogCapture log;
  prefs.SetInt("Music", 0);
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(prefs.GetInt("Music", -1), 0);
  EXPECT_TRUE(prefs.pending());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.ContainsError(file));
  EXPECT_TRUE(log.ContainsError("No space left")) << log.lines()[0].text;

  fs::create_symlink("/dev/full", file + ".tmp");
  prefs.SetInt("Volume", 0);
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(log.lines().size(), 1u) << "one error line for a run of failures";

  ASSERT_TRUE(prefs.Save()) << "each failed write removes its temporary file";
  Preferences reader;
  reader.SetFile(file);
  EXPECT_EQ(reader.GetInt("Music", -1), 0);
  EXPECT_EQ(reader.GetInt("Volume", -1), 0);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
  Preferences prefs;
  prefs.SetFile(file);
  prefs.SetFloat("timer", 3);
  LogCapture log;
  prefs.SetFloat("timer", std::nanf(""));
  prefs.SetFloat("timer", INFINITY);
  EXPECT_EQ(prefs.GetFloat("timer"), 3);
  EXPECT_TRUE(log.ContainsError("timer"));
}

}  // namespace
}  // namespace pt
