// The desktop program's behaviour around the game: which scene it starts in, pause and
// resume with the window's focus, device services, and the frame pacing loop's rules.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sdl/sdl_device.h"

namespace pt {

// Each test builds LaunchOptions, starts a whole SdlApp in this process and looks at the result
// from outside: objects in the world, log lines, window flags, files written. After Init a test
// either steps Frame by hand, pushing SDL events that the next Frame takes in, or hands control to
// Run and checks its return value. PauseProbe is the game's side of this: attached to a scene
// object, it records what the world tells its components. The start tests work on copies of the
// fixture in temporary folders. Some tests change environment variables that the whole process
// shares, so later tests depend on what is put back.
class PauseProbe : public Behaviour {
  PT_COMPONENT(PauseProbe, Behaviour)
  std::vector<bool> pauses;
  // Overwritten on each frame, so it holds the touch count of the latest frame, not a total.
  int touchesSeen = 0;

 protected:
  // Every call is kept in order, so a second pause without a resume between would show up as an
  // extra true.
  void OnAppPause(bool paused) override { pauses.push_back(paused); }
  void OnFrame() override { touchesSeen = world().Get<Input>().touchCount(); }
};
PT_REFLECT(PauseProbe) {}

namespace {

// Serves as a complete assets folder with its own scene list, but has no fonts/DejaVuSans.ttf; the
// font cases below rely on that.
const std::string kFixture = PLAYTOWN_SOURCE_DIR "/tests/fixtures/render";

// An empty scene means the first of the build list. Tests that alter the assets pass the path of
// their own copy, so the shared fixture stays unchanged.
LaunchOptions Offscreen(std::string scene, std::string assets = kFixture) {
  LaunchOptions o;
  o.offscreen = true;
  o.scene = std::move(scene);
  o.assets = std::move(assets);
  return o;
}

TEST(SdlAppStart, StartsInTheSceneNamedByIndexNameOrFile) {
  struct Case {
    LaunchOptions options;
  };
  const Case cases[] = {
      {Offscreen("")},  // the first of the build list
      {Offscreen("0")},
      {Offscreen("RenderCheck")},
      {Offscreen(kFixture + "/scenes/render_check.json", "")},  // its own assets folder
  };
  for (const Case& c : cases) {
    SdlApp app(c.options);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << c.options.scene << ": " << error;
    // An object of the scene's content is looked up, so a scene that is active by name but empty
    // would not pass.
    EXPECT_NE(app.world().Find("Turned"), nullptr) << c.options.scene;
    // A scene opened as a file is named after the file, render_check; through the build list the
    // same content carries the listed name, RenderCheck.
    EXPECT_EQ(app.world().Get<SceneManager>().activeScene().name,
              c.options.scene.ends_with(".json") ? "render_check" : "RenderCheck");
  }
}

TEST(SdlAppStart, AnUnknownSceneIsAClearErrorAndNoStart) {
  // A name, a number and a file path: each of the ways to ask for a scene, none of them matching.
  for (const char* scene : {"Attic", "7", "no/such/file.json"}) {
    SdlApp app(Offscreen(scene));
    std::string error;
    LogCapture log;
    EXPECT_FALSE(app.Init(error)) << scene;
    // The message must quote what was asked for, so the user can see which argument was wrong.
    EXPECT_NE(error.find(scene), std::string::npos) << error;
  }
}

// The desktop's rows of the broken-input table: what the program starts with (the display,
// the assets folder, its scene list, its fonts) is a clear error, never a silent run that
// shows nothing.
TEST(SdlAppStart, WhatItStartsWithIsCheckedWithClearErrors) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders; the
  // removal below clears what an earlier process with the same id may have left.
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("playtown_start_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Copies the fixture to a subfolder and returns its path. Give each case its own name: fs::copy
  // without an overwrite option fails on files that already exist.
  auto fixture = [&](const std::string& name) {
    fs::copy(kFixture, dir / name, fs::copy_options::recursive);
    return (dir / name).string();
  };
  const fs::path font = fs::path(PLAYTOWN_SOURCE_DIR) / "assets/fonts/DejaVuSans.ttf";
  // Writes only the first 4096 bytes of the real font, so the file is there and begins like a font
  // but cannot be read as one.
  auto damagedFont = [&](const std::string& assets) {
    fs::create_directories(fs::path(assets) / "fonts");
    std::ifstream in(font, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // app opens the file.
    std::ofstream(fs::path(assets) / "fonts/DejaVuSans.ttf", std::ios::binary) << head;
  };
  struct Case {
    const char* name;
    // A function rather than ready options, so that folders are made and the environment is
    // changed only when the case runs, and for the display case only inside the child process.
    std::function<LaunchOptions()> make;
    bool starts;
    const char* want;  // part of the error (no start) or of an error line (start)
  };
  const Case cases[] = {
      {"a display that cannot be opened",
       [&] {
         setenv("DISPLAY", ":97", 1);
         unsetenv("WAYLAND_DISPLAY");
         unsetenv("SDL_VIDEODRIVER");
         // Not made with Offscreen(): this case has to ask for a real window to meet the missing
         // display.
         LaunchOptions o;
         o.assets = kFixture;
         o.mute = true;
         return o;
       },
       false, "no display"},
      {"no assets folder", [&] { return Offscreen("", (dir / "none").string()); }, false,
       "no assets folder at "},
      {"a scene list without scenes",
       [&] {
         std::string a = fixture("empty");
         std::ofstream(fs::path(a) / "build.json") << R"({"scenes": []})";
         return Offscreen("", a);
       },
       false, "build.json: no scenes to start with"},
      {"a damaged font, and another in the folder",
       [&] {
         // The folder name "spare" is repeated in the path check at the end of the loop; change
         // both together.
         std::string a = fixture("spare");
         damagedFont(a);
         fs::copy(font, fs::path(a) / "fonts/Spare.ttf");
         return Offscreen("", a);
       },
       true, "fonts/DejaVuSans.ttf: cannot read the font: "},
      {"a damaged font and no other",
       [&] {
         std::string a = fixture("damaged");
         damagedFont(a);
         return Offscreen("", a);
       },
       true, "no font to draw texts with in "},
      {"no font: none is taken from outside the assets folder",
       [&] { return Offscreen("", kFixture); }, true, "fonts/DejaVuSans.ttf: no such font file"},
  };
  const char* display = std::getenv("DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Copied into strings because later setenv and unsetenv calls may invalidate the pointers from
  // getenv.
  std::string savedDisplay = display ? display : "", savedDriver = driver ? driver : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each case, so a line logged by one case cannot satisfy the next.
    LogCapture log;
    std::string error;
    bool started = false, fallback = false;
    // The case's name selects this branch, so no other case may have "display" in its name.
    if (std::string(c.name).find("display") != std::string::npos) {
      // In a child process: the system's display libraries, once tried, keep memory that
      // the leak checker would count against this test.
      int out[2];
      ASSERT_EQ(pipe(out), 0);
      pid_t child = fork();
      if (child == 0) {
        SdlApp app(c.make());
        bool ok = app.Init(error);
        (void)!write(out[1], error.data(), error.size());
        // _exit leaves at once, without destructors or exit handlers, so the child neither goes on
        // with the remaining tests nor reports leaks. The exit code carries the result and the
        // pipe carries the error text.
        _exit(ok ? 0 : 1);
      }
      // The parent must close its own write end, or read would never see the end of the data and
      // the loop below would hang.
      close(out[1]);
      char buf[512];
      for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        error.append(buf, static_cast<size_t>(n));
      close(out[0]);
      int status = 0;
      waitpid(child, &status, 0);
      // A child killed by a signal counts as not started; its error text then lacks the wanted
      // words, so a crash still fails the case.
      started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    } else {
      SdlApp app(c.make());
      started = app.Init(error);
    }
    std::string lines;
    for (auto& l : log.lines()) {
      lines += l.text + "\n";
      fallback |= l.text.find("texts use") != std::string::npos;
    }
    if (savedDisplay.empty())
      unsetenv("DISPLAY");
    else
      setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (savedDriver.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    EXPECT_EQ(started, c.starts) << error;
    // A fault the program can live with is reported in the log; one that stops the start is
    // returned in the error.
    if (c.starts) {
      EXPECT_NE(lines.find(c.want), std::string::npos) << lines;
    } else {
      EXPECT_NE(error.find(c.want), std::string::npos) << error;
    }
    // Again chosen by name: only the case with a second font contains "another". The others must
    // not announce a replacement font, whether they start or not.
    bool another = std::string(c.name).find("another") != std::string::npos;
    EXPECT_EQ(fallback, another) << lines;
    if (another) {
      EXPECT_NE(lines.find("; texts use " + (dir / "spare/fonts/Spare.ttf").string()),
                std::string::npos)
          << lines;
    }
  }
  fs::remove_all(dir);
}

// The shipped fonts carry a spare: with the game's own font damaged, texts still show.
TEST(SdlAppStart, TheShippedFontsKeepTextsReadableWhenTheGamesFontIsDamaged) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::path(::testing::TempDir()) / ("playtown_fonts_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::copy(kFixture, dir, fs::copy_options::recursive);
  // Overwriting is allowed because the fixture copied just before may already have files of the
  // same names.
  fs::copy(fs::path(PLAYTOWN_SOURCE_DIR) / "assets/fonts", dir / "fonts",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::ofstream(dir / "fonts/DejaVuSans.ttf", std::ios::binary | std::ios::trunc) << "not a font";
  LogCapture log;
  SdlApp app(Offscreen("", dir.string()));
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  std::string lines;
  for (auto& l : log.lines()) lines += l.text + "\n";
  EXPECT_NE(lines.find("; texts use " + (dir / "fonts/DejaVuSansMono.ttf").string()),
            std::string::npos)
      << lines;
  EXPECT_EQ(lines.find("no font to draw texts with"), std::string::npos) << lines;
  fs::remove_all(dir);
}

TEST(SdlAppLoop, FocusAndMinimisingPauseAndResumeTheGame) {
  SdlApp app(Offscreen("RenderCheck"));
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  auto* probe = app.world().Find("Turned")->AddComponent<PauseProbe>();
  app.Frame(0);
  // Sends one window event and runs one frame, so every change is handled by itself and not merged
  // with the next. The event carries the id of the app's own window.
  auto window = [&](SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = SDL_GetWindowID(app.window());
    SDL_PushEvent(&e);
    app.Frame(1 / 60.0f);
  };
  // A press is held when the focus goes: it must not stay held for ever.
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;
  press.button.y = 100;
  SDL_PushEvent(&press);
  app.Frame(1 / 60.0f);
  // A held left mouse button reaches the game as one touch.
  EXPECT_EQ(probe->touchesSeen, 1);

  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second pause
  window(SDL_WINDOWEVENT_RESTORED);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  // Four events, two entries: losing focus and minimising give one pause, restoring and regaining
  // focus give one resume.
  EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
  // No button-up event was ever pushed, so only the loss of focus can have ended the touch.
  EXPECT_EQ(probe->touchesSeen, 0) << "the held press ended with the focus";
}

TEST(SdlAppLoop, GoingToTheBackgroundWritesPendingPreferences) {
  SdlApp app(Offscreen("RenderCheck"));
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  std::string file = ::testing::TempDir() + "sdl_app_prefs_" + std::to_string(getpid()) + ".json";
  auto& prefs = app.world().Get<Preferences>();
  prefs.SetFile(file);
  prefs.SetInt("Music", 1);
  app.Frame(1 / 60.0f);
  prefs.SetInt("Music", 0);  // a second change within a second waits to be written
  app.Frame(1 / 60.0f);
  // Without a change still waiting here, the check after the focus loss would prove nothing.
  ASSERT_TRUE(prefs.pending());
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(app.window());
  SDL_PushEvent(&e);
  app.Frame(1 / 60.0f);
  EXPECT_FALSE(prefs.pending());
  // A second object reads the file, so the value comes from disk and not from memory. 0 is the
  // late change; 1 would mean only the first write arrived, and -1 that the key is missing.
  Preferences reread;
  reread.SetFile(file);
  EXPECT_EQ(reread.GetInt("Music", -1), 0);
  std::remove(file.c_str());
}

TEST(SdlAppLoop, TheDeviceServicesQuitEndsTheRun) {
  SdlApp app(Offscreen("RenderCheck"));
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  LogCapture log;
  // Asked for before the loop begins: Run has to notice a request that is already there, or this
  // test would never end.
  app.world().Get<Device>().services().Quit();
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(log.Contains("Quit"));
}

TEST(SdlAppLoop, StaticFramesAreNotDrawnAgain) {
  LaunchOptions small = Offscreen("RenderCheck");
  small.windowWidth = 320;
  small.windowHeight = 180;
  SdlApp app(small);
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  // Frame returns whether it presented a picture, which is what this test measures.
  EXPECT_TRUE(app.Frame(0)) << "the first frame is always presented";
  // The particles fly for a few seconds; once they have died the picture stands still.
  for (int i = 0; i < 4 * 60; ++i) app.Frame(1 / 60.0f);
  EXPECT_FALSE(app.Frame(1 / 60.0f));
  EXPECT_FALSE(app.Frame(1 / 60.0f));
  // Moves the sprite from outside the game, which must be enough to have the picture drawn again.
  app.world().Find("Turned")->transform().SetLocalPosition({3, 0.5f, 0});
  EXPECT_TRUE(app.Frame(1 / 60.0f)) << "a moved sprite is drawn";
}

TEST(SdlAppLoop, F11TogglesFullscreen) {
  SdlApp app(Offscreen("RenderCheck"));
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  // Sends a key press without a release, runs one frame and returns whether the window is now
  // fullscreen.
  auto pressF11 = [&] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.windowID = SDL_GetWindowID(app.window());
    SDL_PushEvent(&e);
    app.Frame(1 / 60.0f);
    // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit and includes those of
    // SDL_WINDOW_FULLSCREEN, so the whole mask is compared; a test for non-zero would also accept
    // the other fullscreen mode.
    return (SDL_GetWindowFlags(app.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  EXPECT_TRUE(pressF11());
  EXPECT_FALSE(pressF11());
}

TEST(SdlAppScreenshot, SavesThePictureWithoutAnyDisplay) {
  const char* display = std::getenv("DISPLAY");
  std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // A name of this process only: several checkouts may run their tests at once.
  std::string file = ::testing::TempDir() + "playtown_shot_" + std::to_string(getpid()) + ".png";
  std::remove(file.c_str());
  // The offscreen option is not set: asking for a screenshot file must be enough to run without a
  // display.
  LaunchOptions o;
  o.scene = "RenderCheck";
  o.assets = kFixture;
  o.windowWidth = 640;
  o.windowHeight = 360;
  o.screenshotFile = file;
  o.screenshotAfter = 0.5f;
  {
    SdlApp app(o);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    EXPECT_EQ(app.Run(), 0);
    EXPECT_NEAR(app.world().time().time, 0.5, 1e-4) << "the picture is of the asked moment";
  }
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  SDL_Surface* png = IMG_Load(file.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 640);
  EXPECT_EQ(png->h, 360);
  SDL_FreeSurface(png);
  std::remove(file.c_str());
}

TEST(SdlDeviceTest, StoreAddressesOpenAsWebPagesAndOtherUrlsAsTheyAre) {
  // The query with the package id is carried over unchanged; only the part before it is replaced.
  EXPECT_EQ(SdlDevice::BrowserUrl("market://details?id=org.playtown.game"),
            "https://play.google.com/store/apps/details?id=org.playtown.game");
  EXPECT_EQ(SdlDevice::BrowserUrl("https://example.org/privacy"), "https://example.org/privacy");
}

TEST(SdlDeviceTest, VibrationWithoutAMotorIsAnInformationLineAndScreenSaverFollows) {
  SdlApp app(Offscreen("RenderCheck"));
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  DeviceServices& device = app.world().Get<Device>().services();
  EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "kept awake while the game runs";
  device.KeepScreenAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  device.KeepScreenAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  // Started after the screen saver calls, so that the count of exactly one line below covers
  // Vibrate alone.
  LogCapture log;
  device.Vibrate();
  // Checked only where SDL finds no haptic device; on a machine with one, the call is made but its
  // log is not examined.
  if (SDL_NumHaptics() == 0) {
    EXPECT_TRUE(log.Contains("Vibrate (no vibration motor here)"));
    // The size is tested first, so the first line is not read from an empty log. A missing motor
    // is normal on a desktop, hence Info and not a warning.
    EXPECT_TRUE(log.lines().size() == 1 && log.lines()[0].level == LogLevel::Info);
  }
  (void)device.IsInternetReachable();  // machine-dependent; it must only answer
}

}  // namespace
}  // namespace pt
