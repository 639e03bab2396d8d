// playtown: the game in a desktop window. See --help for the options.
//
// The terminal stays quiet while a child plays: information lines (and whatever libraries
// print, such as the sound system's complaints on a machine without a sound card) go to
// playtown.log beside the preferences; error lines show in the terminal too. --verbose, a
// screenshot run and a run without a log folder show everything in the terminal.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#define PT_CAN_MOVE_STDERR 1
#endif

#include "platform/core/log.h"
#include "platform/sdl/launch_options.h"
#include "platform/sdl/sdl_app.h"

namespace {

/// Where the game's own messages to the player go: the terminal, also after stderr has
/// been moved into the log file.
FILE* g_terminal = stderr;

/// Sends log lines to `path` (written afresh each run) and moves stderr there, keeping the
/// terminal for error lines. False when the file cannot be written: nothing changes then.
bool QuietTerminal(const std::string& path) {
  FILE* log = std::fopen(path.c_str(), "w");
  if (!log) return false;
  std::setvbuf(log, nullptr, _IOLBF, 0);
#ifdef PT_CAN_MOVE_STDERR
  int terminal = dup(fileno(stderr));
  if (terminal >= 0) {
    if (FILE* t = fdopen(terminal, "w")) {
      std::fflush(stderr);
      if (dup2(fileno(log), fileno(stderr)) >= 0)
        g_terminal = t;
      else
        std::fclose(t);
    }
  }
#endif
  pt::SetLogSink([log](pt::LogLevel level, std::string_view line) {
    bool error = level == pt::LogLevel::Error;
    std::fprintf(log, "%s%.*s\n", error ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
    if (error) {
      std::fprintf(g_terminal, "playtown: %.*s\n", static_cast<int>(line.size()), line.data());
      std::fflush(g_terminal);
    }
  });
  return true;
}

std::string LogPath() {
  char* dir = SDL_GetPrefPath("", "playtown");
  if (!dir) return {};
  std::string path = std::string(dir) + "playtown.log";
  SDL_free(dir);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  pt::LaunchOptions options;
  std::string error;
  if (!pt::ParseLaunchOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "playtown: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(pt::LaunchUsage().c_str(), stdout);
    return 0;
  }
  if (!options.verbose && options.screenshotFile.empty() && !options.offscreen) {
    std::string path = LogPath();
    if (path.empty() || !QuietTerminal(path))
      std::fprintf(stderr, "playtown: cannot write a log file, log lines show here\n");
  }
  pt::SdlApp app(options);
  if (!app.Init(error)) {
    if (error.starts_with("no display")) {
      std::fprintf(
          g_terminal,
          "playtown: there is no display to open a window on (%s).\n"
          "  To take a picture of the game without a display:\n"
          "    ./run --screenshot shot.png --after 2\n"
          "  To play in a virtual display:\n"
          "    xvfb-run -s '-screen 0 1920x1080x24' ./run\n",
          error == "no display" ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : error.c_str());
    } else {
      std::fprintf(g_terminal, "playtown: %s\n", error.c_str());
    }
    return 1;
  }
  return app.Run();
}
