// The Bedroom drawn offscreen (software renderer, 1280 x 720, camera size 5: 72 pixels per
// world unit) with its character bar opened: the strip rises into the bottom of the view
// with the waiting characters on it, and the room above is pushed up by the strip's height.
#include <gtest/gtest.h>

#include "characters/character_bar_controller.h"
#include "platform/render/camera.h"
#include "platform/sdl/sdl_app.h"
#include "play/game_statics.h"

namespace pt {
namespace {

struct Rgb {
  int r, g, b;
};

class PlayRoomRender : public ::testing::Test {
 protected:
  void Open(const char* scene) {
    GameStatics::ResetAll();
    LaunchOptions o;
    o.offscreen = true;
    o.mute = true;
    o.scene = scene;
    o.assets = PLAYTOWN_SOURCE_DIR "/assets";
    app_ = std::make_unique<SdlApp>(o);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
    Run(1);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) app_->Frame(1 / 60.0f);
  }
  void Capture() {
    if (frame_) SDL_FreeSurface(frame_);
    frame_ = app_->Capture();
    ASSERT_NE(frame_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (frame_) SDL_FreeSurface(frame_);
    app_.reset();
    GameStatics::ResetAll();
  }
  Rgb Pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }
  /// Pixels of the row band [y0, y1) near `want`.
  int CountNear(int y0, int y1, Rgb want) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < frame_->w; ++x) {
        Rgb c = Pixel(x, y);
        n += std::abs(c.r - want.r) < 10 && std::abs(c.g - want.g) < 10 &&
             std::abs(c.b - want.b) < 10;
      }
    return n;
  }

  /// Mean row of the pixels near `want` above row `below`, or -1 when there are none.
  float MeanRow(Rgb want, int below) const {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < below; ++y)
      for (int x = 0; x < frame_->w; ++x) {
        Rgb c = Pixel(x, y);
        if (std::abs(c.r - want.r) < 10 && std::abs(c.g - want.g) < 10 &&
            std::abs(c.b - want.b) < 10) {
          sum += y;
          ++n;
        }
      }
    return n ? static_cast<float>(sum / n) : -1;
  }

  std::unique_ptr<SdlApp> app_;
  SDL_Surface* frame_ = nullptr;
};

constexpr Rgb kStrip{0xFF, 0xF4, 0xE0};    // the strip's cream
constexpr Rgb kMiaSkin{0xF9, 0xDC, 0xC4};  // in the room
constexpr Rgb kSamSkin{0x6B, 0x42, 0x26};  // waiting in the bar

TEST_F(PlayRoomRender, TheOpenBarRisesIntoTheViewWithItsCharacters) {
  Open("Bedroom");
  Capture();
  // Closed: the bottom 144 pixels (2 units) show the floor, no strip and no one waiting.
  EXPECT_LT(CountNear(576, 720, kStrip), 2000);
  EXPECT_EQ(CountNear(576, 720, kSamSkin), 0);
  float miaClosed = MeanRow(kMiaSkin, 576);
  ASSERT_GT(miaClosed, 0);

  ASSERT_TRUE(CharacterBarController::instance);
  CharacterBarController::instance->PanelButtonFunction();
  Run(1);
  Capture();
  EXPECT_GT(CountNear(576, 720, kStrip), 40000) << "the strip fills the bottom of the view";
  EXPECT_GT(CountNear(576, 720, kSamSkin), 200) << "a waiting character stands on it";
  // Mia breathes and blinks meanwhile, so her picture moves by a few pixels of its own.
  EXPECT_NEAR(MeanRow(kMiaSkin, 576), miaClosed - 144, 8)
      << "the room is pushed up by 2 units, not covered";
}

}  // namespace
}  // namespace pt
