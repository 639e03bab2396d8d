// Command-line options of the `playtown` program, parsed without touching SDL so that the
// parser is testable on its own.
//   LaunchOptions o;  std::string err;
//   if (!ParseLaunchOptions(argc, argv, o, err)) { fputs(err.c_str(), stderr); return 2; }
#pragma once

#include <string>

#include "platform/core/math.h"

namespace pt {

/// A mouse drag played by the program itself, for measurements: the button goes down at
/// `from` `delay` seconds of game time after the start (never before the second frame), the pointer goes from `from` to `to` and back
/// again, each way in `legSeconds` of game time, and the button comes up after `seconds`.
/// Points are window points, origin top left (as the mouse reports them).
struct ScriptedDrag {
  bool on = false;
  Vec2 from{}, to{};
  float seconds = 10;
  float legSeconds = 2.5f;
  /// Before the press: a room opens under its splash, which takes the presses meanwhile.
  float delay = 0;
  /// Where the pointer is `t` seconds after the press.
  Vec2 At(float t) const;
};

struct LaunchOptions {
  /// Scene to start in: a build-list name, a build index, or a path to a scene file.
  /// Empty: the first scene of the build list.
  std::string scene;
  /// Window size in screen points (the drawable may have more pixels on high-DPI screens).
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  /// No audio device is opened; every sound is silent.
  bool mute = false;
  /// No ads: consent is not asked and nothing may be requested, the second network is
  /// unavailable (the game's quiet paths).
  bool noAds = false;
  /// When set, the program runs offscreen, saves a PNG of the frame at `screenshotAfter`
  /// seconds of game time to this file and exits.
  std::string screenshotFile;
  float screenshotAfter = 1.0f;
  /// Draw offscreen with the software renderer, without a display (--screenshot sets it).
  bool offscreen = false;
  /// Quit after this many frames (0: run until closed); the first frame is always
  /// presented. For measurements.
  int frames = 0;
  /// --drag X0,Y0,X1,Y1[,SECONDS]: the drag to play (see ScriptedDrag).
  ScriptedDrag drag;
  /// --script FILE: a simulator script's input commands, played from the second frame on
  /// (see ScriptPlayer). With a screenshot, `screenshotAfter` counts from the script's end.
  std::string scriptFile;
  /// Assets folder; empty: found next to the program or in the working directory.
  std::string assets;
  /// Every log line (and what libraries print) shows in the terminal, not only errors.
  bool verbose = false;
  bool help = false;
};

/// Fills `out` from argv. False with `error` set (one line naming the option) on an
/// unknown option, a missing value or a malformed one.
bool ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& out, std::string& error);

/// The text printed by --help.
std::string LaunchUsage();

}  // namespace pt
