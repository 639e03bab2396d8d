/*
 * Checks that Preferences keeps its values in a JSON file and copes with damaged contents,
 * something else in the file's place, leftovers of interrupted writes, failing writes and two
 * processes writing at once. Each test has a folder of its own. Most write through one Preferences
 * and read through a fresh one, so the file and not memory is compared. A Preferences used alone
 * writes as values are set, while the one a World provides waits for the world's step, a pause or
 * the world's end.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/prefs/preferences.h"

namespace pt {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so tests that care about the difference
// also check that it exists. Binary mode keeps the bytes exact for comparison.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces earlier contents. The stream is a temporary that closes at the end of the statement, so
// the text is in the file when the function returns.
void WriteAll(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

struct PrefsTest : ::testing::Test {
  fs::path dir;
  std::string file;

  // The process id and test name keep parallel runs apart, and the folder is emptied first in case
  // an earlier run ended before TearDown. A parameterized test's name contains a slash, so the
  // path may need two new levels, which create_directories makes.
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
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int before
    // the minus sign is applied.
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
  // The stored type is kept: 2.0 is not converted for an int read, and the int under Music is not
  // converted for a float read below.
  EXPECT_EQ(again.GetInt("whole", -1), -1) << "an int read of a float key gives the default";
  EXPECT_EQ(again.GetFloat("Music", -1), -1);
  EXPECT_FALSE(again.HasKey("gone"));

  again.DeleteAll();
  Preferences cleared;
  cleared.SetFile(file);
  EXPECT_FALSE(cleared.HasKey("Music"));
}

TEST_F(PrefsTest, WorldServiceWritesAChoiceAtOnceAndAChangingValueEveryFiveSecondsAndAtPauseAndQuit) {
  {
    World world;
    auto& prefs = world.Get<Preferences>();
    prefs.SetFile(file);
    prefs.SetFloat("timer", 1);
    EXPECT_FALSE(fs::exists(file)) << "nothing is written in the middle of a frame";
    world.Step(1 / 60.f);
    EXPECT_NE(ReadAll(file).find("\"timer\": 1.0"), std::string::npos) << ReadAll(file);

    // A clock that counts every frame for 19.5 s rewrites the file three times, not 1,170.
    int writes = 0;
    std::string seen = ReadAll(file);
    // 1170 steps of 1/60 s make 19.5 s. With five seconds between writes they fall near 5, 10 and
    // 15 s, and the next would come only at about 20 s, so a value is left pending.
    for (int i = 2; i <= 1171; ++i) {
      prefs.SetFloat("timer", static_cast<float>(i));
      world.Step(1 / 60.f);
      // Writes are counted by a change in the text. This misses none, because the timer has a new
      // value in each frame.
      if (std::string now = ReadAll(file); now != seen) {
        ++writes;
        seen = now;
      }
    }
    EXPECT_EQ(writes, 3);
    EXPECT_TRUE(prefs.pending());

    // Going to the background writes what is pending at once.
    world.SetAppPaused(true);
    EXPECT_FALSE(prefs.pending());
    EXPECT_NE(ReadAll(file).find("\"timer\": 1171.0"), std::string::npos) << ReadAll(file);
    world.SetAppPaused(false);

    // A choice is kept at once, though the clock wrote a moment ago; the clock still waits.
    prefs.SetInt("Music", 1);
    world.Step(1 / 60.f);
    EXPECT_FALSE(prefs.pending()) << "a value that was not changing is written at once";
    EXPECT_NE(ReadAll(file).find("\"Music\": 1"), std::string::npos) << ReadAll(file);
    // This value is still unwritten when the block closes, so the reader below can find 1172 only
    // if the world's end saves it.
    prefs.SetFloat("timer", 1172);
    world.Step(1 / 60.f);
    EXPECT_TRUE(prefs.pending()) << "the clock within five seconds of its last write";
  }
  // Quitting (the world ends) writes the rest.
  Preferences reader;
  reader.SetFile(file);
  EXPECT_EQ(reader.GetInt("Music"), 1);
  EXPECT_EQ(reader.GetFloat("timer"), 1172.0f);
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
  // The capture begins before the file is given to Preferences, so the error from loading it falls
  // inside.
  LogCapture log;
  Preferences prefs;
  prefs.SetFile(file);

  // In the string_value case Music itself is a valid 1, yet it is gone too: one bad entry rejects
  // the whole file rather than just that key.
  EXPECT_FALSE(prefs.HasKey("Music"));
  EXPECT_EQ(prefs.GetInt("Music"), 0);
  EXPECT_EQ(ReadAll(file + ".corrupt"), d.content);
  // The damaged file was moved and not copied, which leaves its place free for the next write.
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

// 3000000000 is above the int maximum of 2147483647. 1e300 fits a double but not a float, whose
// limit is near 3.4e38, so it parses and is refused afterwards, while 1e400 is too big even for a
// double and fails in the parser. The lambda's names become part of test names, which allow no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefs,
    ::testing::Values(Damage{"truncated", "{\"Music\": 1, \"Vol", "not valid JSON"},
                      Damage{"empty", "", "not valid JSON"},
                      Damage{"binary", "\x01\x02\xff", "not valid JSON"},
                      Damage{"array", "[1, 2]", "the top level is an array"},
                      Damage{"string_value", "{\"Music\": 1, \"Volume\": \"on\"}",
                             "\"Volume\" holds a string"},
                      Damage{"nested", "{\"Music\": {\"on\": 1}}", "\"Music\" holds an object"},
                      Damage{"too_big", "{\"Music\": 3000000000}", "outside the integer range"},
                      Damage{"beyond_double", "{\"Music\": 1e400}", "number overflow"},
                      Damage{"beyond_float", "{\"timer\": 1e300}", "outside the float range"},
                      Damage{"bad_utf8_key", "{\"Mu\xC0sic\": 1}", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, SomethingElseInThePlaceOfTheFileIsKeptAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* fault;
  };
  // The last case is valid JSON, since spaces are allowed before the closing brace. The 1048576
  // spaces alone fill 1 MiB and the other characters take it over, so only its size can be the
  // reason for refusal.
  const Case cases[] = {
      {"folder", [](const std::string& f) { fs::create_directories(f + "/inner"); }, "is a folder"},
      {"named pipe", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       "not a regular file"},
      {"over 1 MiB",
       [](const std::string& f) { WriteAll(f, "{\"Music\": 1" + std::string(1 << 20, ' ') + "}"); },
       "larger than the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous round may have left a folder or a plain file at either path, and remove_all
    // takes both, or nothing at all.
    fs::remove_all(file);
    fs::remove_all(file + ".corrupt");
    c.make(file);
    LogCapture log;
    Preferences prefs;
    // Opening a named pipe for reading normally waits until some process opens it for writing, and
    // here none ever does.
    prefs.SetFile(file);  // a pipe must not block here
    EXPECT_EQ(prefs.GetInt("Music", 7), 7);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.ContainsError(c.fault)) << log.lines()[0].text;
    EXPECT_TRUE(log.ContainsError(".corrupt")) << log.lines()[0].text;
    EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".corrupt")));
    prefs.SetInt("Music", 1);
    Preferences reader;
    reader.SetFile(file);
    EXPECT_EQ(reader.GetInt("Music"), 1);
  }
}

TEST_F(PrefsTest, UnfinishedWritesAreRemovedButAnotherWindowsWriteIsLeftAlone) {
  {
    Preferences prefs;
    prefs.SetFile(file);
    prefs.SetInt("Music", 1);
  }
  // Writes that died halfway, however fresh: the old fixed name, a writer whose process
  // has ended, and one whose process id is alive (this one's, as after a reuse) but which
  // holds no lock on its file. A window writing now holds its file's lock.
  pid_t dead = ::fork();
  // _exit ends the child without running the exit handlers or flushing the buffers it copied from
  // the test process.
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  // Until it is waited for, an ended child still occupies its process id; after this the id
  // belongs to no process.
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::string deadTmp = file + ".tmp." + std::to_string(dead) + ".0";
  const std::string reusedTmp = file + ".tmp." + std::to_string(::getpid()) + ".77";
  WriteAll(file + ".tmp", "{\"Music\": 0, \"Vol");
  WriteAll(deadTmp, "{\"Music\": 0, \"Vol");
  WriteAll(reusedTmp, "{\"Music\": 0");
  // Two pipes order the processes: a byte on ready says the child holds its lock, and a byte on
  // done lets it exit.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t writer = ::fork();
  if (writer == 0) {
    std::string own = file + ".tmp." + std::to_string(::getpid()) + ".0";
    // The lock goes away when the process ends, so the child then blocks on done to keep it held
    // during the checks.
    int fd = ::open(own.c_str(), O_WRONLY | O_CREAT, 0644);
    ::flock(fd, LOCK_EX);
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    ::_exit(0);
  }
  ASSERT_GT(writer, 0);
  char c = 0;
  // Without this wait the file could be loaded before the child has created and locked its own,
  // and the result would depend on timing.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  const std::string liveTmp = file + ".tmp." + std::to_string(writer) + ".0";

  LogCapture log;
  Preferences prefs;
  prefs.SetFile(file);
  EXPECT_EQ(prefs.GetInt("Music"), 1);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  EXPECT_FALSE(fs::exists(deadTmp));
  EXPECT_FALSE(fs::exists(reusedTmp));
  EXPECT_TRUE(fs::exists(liveTmp));
  EXPECT_FALSE(fs::exists(file + ".corrupt"));
  EXPECT_FALSE(log.ContainsError(""));
  (void)!::write(done[1], &c, 1);
  ::waitpid(writer, nullptr, 0);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// Runs `body` with writes of files limited to `bytes`, as on a full disk.
void WithFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call fails with an error that the code under test can handle.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lim = old;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be put back without
  // special rights. The limit covers the whole process, so body should do little besides the
  // writes under test.
  lim.rlim_cur = bytes;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lim), 0);
  body();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFileAndTheNewValues) {
  Preferences prefs;
  prefs.SetFile(file);
  prefs.SetInt("Music", 1);
  std::string before = ReadAll(file);

  LogCapture log;
  // Four bytes are too few for any file with these keys, so both calls fail to write, and the
  // second must not log another line.
  WithFileSizeLimit(4, [&] {
    prefs.SetInt("Music", 0);
    prefs.SetInt("Volume", 0);
  });
  EXPECT_EQ(ReadAll(file), before);
  EXPECT_EQ(prefs.GetInt("Music", -1), 0);
  EXPECT_TRUE(prefs.pending());
  ASSERT_EQ(log.lines().size(), 1u) << "one error line for a run of failures";
  EXPECT_TRUE(log.ContainsError(file));
  EXPECT_TRUE(log.ContainsError("cannot write")) << log.lines()[0].text;
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos)
        << "each failed write removes its temporary file: " << e.path();

  // The limit is lifted by now, so the same pending values can be saved without being set again.
  ASSERT_TRUE(prefs.Save());
  Preferences reader;
  reader.SetFile(file);
  EXPECT_EQ(reader.GetInt("Music", -1), 0);
  EXPECT_EQ(reader.GetInt("Volume", -1), 0);
}

TEST_F(PrefsTest, TwoProcessesWritingOneFileNeverLeaveItPartlyWritten) {
  {
    Preferences prefs;
    prefs.SetFile(file);
    prefs.SetInt("Music", 1);
  }
  // Two windows of the game save in turn as fast as they can; every read in between must
  // find one whole file or the other.
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child must not return from the test body: it would go on to run TearDown and delete the
    // folder under the other processes. _Exit also skips destructors, so what the reader sees
    // comes from the writes made by SetInt.
    if (pid == 0) {
      Preferences prefs;
      prefs.SetFile(file);
      for (int i = 0; i < 300; ++i) prefs.SetInt("Counter" + std::to_string(w), i);
      std::_Exit(0);
    }
    writers.push_back(pid);
  }
  int reads = 0, bad = 0;
  // With WNOHANG, waitpid gives 0 while the child runs, its id once when it has ended, and -1
  // after that, so anything but 0 means finished.
  auto running = [&] {
    for (pid_t p : writers)
      if (::waitpid(p, nullptr, WNOHANG) == 0) return true;
    return false;
  };
  // The second condition ensures at least one read even if both writers finish before the loop
  // begins.
  while (running() || reads == 0) {
    std::string text = ReadAll(file);
    ++reads;
    auto doc = nlohmann::json::parse(text, nullptr, false);
    // Music was saved before the writers started and each loaded it, so any whole file has it. The
    // counters are not checked, since one writer's file may replace the other's.
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("Music")) ++bad;
  }
  for (pid_t p : writers) ::waitpid(p, nullptr, 0);
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  EXPECT_FALSE(fs::exists(file + ".corrupt"));
}

TEST_F(PrefsTest, KeysThatAreNotUtf8AreRefusedAndTheFileStaysWritable) {
  Preferences prefs;
  prefs.SetFile(file);
  LogCapture log;
  // The keys break UTF-8 in different ways: a byte it never uses, an overlong form, half of a
  // surrogate pair and a sequence cut short.
  for (const char* key : {"Mu\xFFsic", "\xC0\xAF", "\xED\xA0\x80", "cut\xE2\x82"}) {
    prefs.SetInt(key, 1);
    prefs.SetFloat(key, 1.5f);
    EXPECT_FALSE(prefs.HasKey(key));
  }
  // Four keys through two setters give eight lines: each refusal is logged, unlike repeated write
  // failures, which share one line.
  EXPECT_EQ(log.lines().size(), 8u);
  EXPECT_TRUE(log.ContainsError("Mu\\xFFsic")) << log.lines()[0].text;
  prefs.SetInt("Musique \xC3\xA9t\xC3\xA9", 1);  // UTF-8 beyond ASCII is a good key
  ASSERT_TRUE(prefs.Save());
  Preferences reader;
  reader.SetFile(file);
  EXPECT_EQ(reader.GetInt("Musique \xC3\xA9t\xC3\xA9"), 1);
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
  Preferences prefs;
  prefs.SetFile(file);
  prefs.SetFloat("timer", 3);
  LogCapture log;
  // JSON has no number for NaN or infinity, so these are turned away when set and the earlier 3
  // stays.
  prefs.SetFloat("timer", std::nanf(""));
  prefs.SetFloat("timer", INFINITY);
  EXPECT_EQ(prefs.GetFloat("timer"), 3);
  EXPECT_TRUE(log.ContainsError("timer"));
}

}  // namespace
}  // namespace pt
