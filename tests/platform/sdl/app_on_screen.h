// The whole desktop app drawn offscreen, for tests that play it and look at its pictures:
// start it, run seconds of frames, take a picture (saved as NAME.png when PLAYTOWN_SHOT_DIR
// is set) and read its pixels, look objects up.
#pragma once

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/scene/scene_object.h"
#include "platform/sdl/sdl_app.h"

namespace pt::test {

class AppOnScreen : public ::testing::Test {
 protected:
  void Start(LaunchOptions o) {
    o.offscreen = true;
    app_ = std::make_unique<SdlApp>(o);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
    app_->Frame(0);
  }
  void TearDown() override {
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = nullptr;
    app_.reset();
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) app_->Frame(1 / 60.0f);
  }
  void Shot(const char* name) {
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = app_->Capture();
    ASSERT_NE(frame_, nullptr) << SDL_GetError();
    if (const char* dir = std::getenv("PLAYTOWN_SHOT_DIR"))
      IMG_SavePNG(frame_, (std::string(dir) + "/" + name + ".png").c_str());
  }
  /// The picture's pixel at (x, y) as RGBA bytes (the picture is RGBA32).
  const Uint8* PixelBytes(int x, int y) const {
    return static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch + x * 4;
  }
  SceneObject* Find(const std::string& path) const { return app_->world().Find(path); }
  bool Visible(const std::string& path) const {
    SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
  }

  std::unique_ptr<SdlApp> app_;
  SDL_Surface* frame_ = nullptr;
};

}  // namespace pt::test
