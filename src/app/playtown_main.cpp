// playtown: the game in a desktop window. See --help for the options.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <string>

#include "platform/sdl/launch_options.h"
#include "platform/sdl/sdl_app.h"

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
  pt::SdlApp app(options);
  if (!app.Init(error)) {
    if (error.starts_with("no display")) {
      std::fprintf(stderr,
                   "playtown: there is no display to open a window on (%s).\n"
                   "  To take a picture of the game without a display:\n"
                   "    ./run --screenshot shot.png --after 2\n"
                   "  To play in a virtual display:\n"
                   "    xvfb-run -s '-screen 0 1920x1080x24' ./run\n",
                   error == "no display" ? "neither DISPLAY nor WAYLAND_DISPLAY is set"
                                         : error.c_str());
    } else {
      std::fprintf(stderr, "playtown: %s\n", error.c_str());
    }
    return 1;
  }
  return app.Run();
}
