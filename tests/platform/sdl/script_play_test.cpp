// `playtown --script`: a simulator script's input commands played in the desktop program
// before its screenshot, through the window's own input translation.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/sdl_app.h"
#include "play/game_statics.h"

namespace pt {
namespace {

std::string TempFile(const std::string& name) {
  return ::testing::TempDir() + "playtown_script_" + std::to_string(getpid()) + "_" + name;
}

LaunchOptions KitchenShot(const std::string& script, const std::string& png) {
  LaunchOptions o;
  o.scene = "Kitchen";
  o.assets = PLAYTOWN_SOURCE_DIR "/assets";
  o.windowWidth = 1024;
  o.windowHeight = 768;
  o.screenshotFile = png;
  o.scriptFile = script;
  o.screenshotAfter = 0;
  return o;
}

// Pixels near the coral cup's colour in a square of the picture (top-left origin).
int CoralAround(SDL_Surface* s, int cx, int cy) {
  int n = 0;
  for (int y = cy - 12; y <= cy + 12; ++y)
    for (int x = cx - 12; x <= cx + 12; ++x) {
      const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      n += std::abs(p[0] - 0xE7) < 24 && std::abs(p[1] - 0x6F) < 24 && std::abs(p[2] - 0x51) < 24;
    }
  return n;
}

class ScriptPlay : public ::testing::Test {
 protected:
  void SetUp() override { GameStatics::ResetAll(); }
  void TearDown() override {
    GameStatics::ResetAll();
    for (const std::string& f : files_) std::remove(f.c_str());
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = TempFile(name);
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }
  std::string Png(const std::string& name) {
    files_.push_back(TempFile(name));
    return files_.back();
  }
  std::vector<std::string> files_;
};

TEST_F(ScriptPlay, ADragCarriesTheCupOffTheTrayAndThePictureShowsIt) {
  // The view is resized first, then the cup (on the tray's left slot, world -11.1,0.12) is
  // carried to the floor in world points, as a simulator script would.
  std::string script = Write("drag.sim",
                             "screen 1280 720\n"
                             "wait 1\n"
                             "press -11.1 0.4\n"
                             "move -9 -1\n"
                             "move -6 -2\n"
                             "move -4 -2.7   # over the middle floor strip\n"
                             "release\n"
                             "wait 2\n");
  std::string still = Png("still.png"), played = Png("played.png");
  std::string idle = Write("idle.sim", "screen 1280 720\nframes 185\n");
  for (auto [file, png] : {std::pair{idle, still}, std::pair{script, played}}) {
    SdlApp app(KitchenShot(file, png));
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    ASSERT_EQ(app.Run(), 0);
    // Both last 186 frames: the resize's, a second, the drag's five and two seconds.
    EXPECT_NEAR(app.world().time().time, 3.1, 1e-3);
    SceneObject* cup = app.world().Find("CupCoral");
    ASSERT_NE(cup, nullptr);
    if (file == script) {
      EXPECT_EQ(cup->transform().parent()->sceneObject().name, "Floor");
      EXPECT_NEAR(cup->transform().position().x, -4, 0.3);
      EXPECT_NEAR(cup->transform().position().y, -3, 0.3) << "on the middle strip";
    } else {
      EXPECT_EQ(cup->transform().parent()->sceneObject().name, "S0") << "still on the tray";
    }
  }
  SDL_Surface* before = IMG_Load(still.c_str());
  SDL_Surface* after = IMG_Load(played.c_str());
  ASSERT_NE(before, nullptr) << IMG_GetError();
  ASSERT_NE(after, nullptr) << IMG_GetError();
  EXPECT_EQ(after->w, 1280) << "the script's screen size";
  EXPECT_EQ(after->h, 720);
  // The tray's slot at (294, 331) on screen; the floor's drop point at (806, 540).
  SDL_Surface* a = SDL_ConvertSurfaceFormat(after, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* b = SDL_ConvertSurfaceFormat(before, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_GT(CoralAround(b, 294, 331), 100) << "the cup on the tray";
  EXPECT_EQ(CoralAround(a, 294, 331), 0) << "the tray's slot is empty";
  EXPECT_GT(CoralAround(a, 806, 540), 100) << "the cup on the floor";
  for (SDL_Surface* s : {before, after, a, b}) SDL_FreeSurface(s);
}

TEST_F(ScriptPlay, WhatCannotBePlayedIsAnErrorThatNamesTheLine) {
  struct Case {
    const char* text;
    bool starts;       // read at start; the fault shows only when played
    const char* want;  // in the start's error, or in the error line of the run
  };
  const Case cases[] = {
      {"wait 1\ndump CupCoral\n", false, ":2: 'dump' is a simulator command"},
      {"expect CupCoral.active = true\n", false, ":1: 'expect' is a simulator command"},
      {"press 1\n", false, ":1: 'press' takes 2 to 3 arguments"},
      {"wait 0.5\nload Attic\n", true, ":2: load: no scene 'Attic' in the build list"},
      {"tap screen 10\n", true, ":1: tap: expected two numbers for the point"},
  };
  for (const Case& c : cases) {
    std::string script = Write("bad.sim", c.text);
    SdlApp app(KitchenShot(script, Png("bad.png")));
    std::string error;
    LogCapture log;
    if (!c.starts) {
      EXPECT_FALSE(app.Init(error)) << c.text;
      EXPECT_NE(error.find(c.want), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(app.Init(error)) << error;
    EXPECT_EQ(app.Run(), 2) << c.text;
    EXPECT_TRUE(log.Contains(c.want)) << c.text;
  }
  std::string missing = TempFile("missing.sim");
  SdlApp app(KitchenShot(missing, Png("bad.png")));
  std::string error;
  EXPECT_FALSE(app.Init(error));
  EXPECT_NE(error.find("cannot read the script"), std::string::npos) << error;
}

}  // namespace
}  // namespace pt
