// The yardstick for the desktop program's start-up, memory and idle CPU: the least an SDL2
// program does to show something. It opens a window the way playtown does (resizable,
// high-DPI, an accelerated renderer with vsync, else software), clears it to one colour,
// presents that frame and exits; with --seconds N it keeps the window open for N seconds,
// presenting only when the window asks to be redrawn.
//   bare_window [--window WxH] [--seconds N]
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int w = 1280, h = 720;
  double seconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--window") == 0) std::sscanf(argv[i + 1], "%dx%d", &w, &h);
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
  }
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* r =
      win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
          : nullptr;
  if (win && !r) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  auto draw = [&] {
    SDL_SetRenderDrawColor(r, 255, 244, 224, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  };
  draw();
  Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
  bool quit = false;
  while (!quit && SDL_GetTicks64() < end) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100)) {
      if (e.type == SDL_QUIT) quit = true;
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) draw();
    }
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
