// A hidden offscreen window with a software renderer for the desktop backend's tests.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace pt::test {

class OffscreenRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The software renderer draws into the window's own framebuffer; without this SDL
    // probes OpenGL for a faster one (and the probe's driver leaks).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    format_ = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (format_) SDL_FreeFormat(format_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  /// Colour of the target's pixel at (x, y), origin top left.
  SDL_Color PixelAt(int x, int y) {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, &p, 4);
    SDL_Color c;
    SDL_GetRGBA(p, format_, &c.r, &c.g, &c.b, &c.a);
    return c;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_PixelFormat* format_ = nullptr;
};

}  // namespace pt::test
