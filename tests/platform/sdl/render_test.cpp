// The desktop renderer draws the render-check fixture scene offscreen (software renderer),
// and the picture is checked where the scene says things are: world point (x, y) lies at
// pixel (640 + 72 x, 360 - 72 y) of the 1280 x 720 frame (camera size 5).
#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/asset_cache.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace pt {
namespace {

struct Rgb {
  int r, g, b;
};

class RenderCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchOptions o;
    o.offscreen = true;
    o.scene = PLAYTOWN_SOURCE_DIR "/tests/fixtures/render/scenes/render_check.json";
    app_ = std::make_unique<SdlApp>(o);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
    app_->Frame(0);
    app_->Frame(1 / 60.0f);
    frame_ = app_->Capture();
    ASSERT_NE(frame_, nullptr) << SDL_GetError();
    ASSERT_EQ(frame_->w, 1280);
    ASSERT_EQ(frame_->h, 720);
  }
  void TearDown() override {
    if (frame_) SDL_FreeSurface(frame_);
    app_.reset();
  }
  Rgb Pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch;
    const Uint8* p = row + x * 4;  // RGBA32: bytes r, g, b, a
    return {p[0], p[1], p[2]};
  }
  Rgb AtWorld(float x, float y) const {
    return Pixel(static_cast<int>(640 + 72 * x), static_cast<int>(360 - 72 * y));
  }
  static bool Near(Rgb c, Rgb want) {
    return std::abs(c.r - want.r) < 12 && std::abs(c.g - want.g) < 12 && std::abs(c.b - want.b) < 12;
  }
  int Count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& pred) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += pred(Pixel(x, y));
    return n;
  }

  std::unique_ptr<SdlApp> app_;
  SDL_Surface* frame_ = nullptr;
};

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kCream{0xFF, 0xF4, 0xE0};

TEST_F(RenderCheck, SpritesStandWhereTheyAreAndInSortingOrder) {
  EXPECT_TRUE(Near(AtWorld(-2.5f, 1), kRed)) << "the red sprite's centre";
  // Where the two overlap, the red sprite (higher sorting order, though first in the file)
  // hides the one behind; the rest of the one behind shows.
  EXPECT_TRUE(Near(AtWorld(-2.1f, 0.6f), kRed));
  EXPECT_TRUE(Near(AtWorld(-2.9f, 1.4f), kRed));
  EXPECT_TRUE(Near(AtWorld(-3.5f, 1), kBlue));
  EXPECT_TRUE(Near(AtWorld(-2.5f, 0.2f), kBlue));
  EXPECT_TRUE(Near(AtWorld(-4.2f, 1), kCream)) << "nothing beyond the sprite behind";
}

TEST_F(RenderCheck, SpriteTurnedSixtyDegreesAboutYIsHalfAsWide) {
  // The bar is 2 units (144 px) wide; turned 60 degrees about Y it shows 72 px.
  int y = 360 - 72;
  int green = Count(640, y, 1280, y + 1, [](Rgb c) { return Near(c, kGreen); });
  EXPECT_NEAR(green, 72, 2);
  EXPECT_TRUE(Near(AtWorld(3, 1), kGreen));
  EXPECT_TRUE(Near(AtWorld(3.7f, 1), kCream)) << "an unturned bar would reach here";
}

TEST_F(RenderCheck, UiTextIsDrawnOverTheWorld) {
  // The label's glyphs (ink) cover part of the blue board under them; without the UI the
  // board would be blue all over.
  int x0 = 280, x1 = 1000, y0 = 360 + 72 * 2, y1 = 360 + static_cast<int>(72 * 4);
  auto ink = [](Rgb c) { return c.r < 110 && c.g < 110 && c.r > 20 && c.b < 150; };
  int inked = Count(x0, y0, x1, y1, ink);
  int board = Count(x0, y0, x1, y1, [](Rgb c) { return Near(c, kBlue); });
  EXPECT_GT(inked, 3000) << "glyph pixels over the board";
  EXPECT_GT(board, inked) << "the board shows around the letters";
}

TEST_F(RenderCheck, SlicedSpriteKeepsItsBorderAndLinesAreStrips) {
  // The panel (2 x 1.2 units) keeps its 20 px border at 0.2 units: brown at 0.1 units in
  // from its left edge, butter-yellow at 0.3 units in.
  Rgb edge = AtWorld(-1 + 0.1f, 1), inside = AtWorld(-1 + 0.3f, 1);
  EXPECT_TRUE(Near(edge, {0x6D, 0x4C, 0x41})) << edge.r << "," << edge.g << "," << edge.b;
  EXPECT_TRUE(Near(inside, {0xF9, 0xC7, 0x4F})) << inside.r << "," << inside.g << "," << inside.b;
  // The line starts ocean-blue and ends coral, wider at its end.
  Rgb start = AtWorld(-4.9f, 3.51f), end = AtWorld(4.9f, 3.51f);
  EXPECT_GT(start.b, start.r) << "start colour";
  EXPECT_GT(end.r, end.b) << "end colour";
  auto thickness = [&](float x) {
    int px = static_cast<int>(640 + 72 * x);
    return Count(px, 0, px + 1, 200, [](Rgb c) { return !Near(c, kCream); });
  };
  EXPECT_GT(thickness(4.5f), thickness(-4.5f) + 6);
}

TEST_F(RenderCheck, OnlyWhatIsInViewIsRasterised) {
  size_t textures = app_->drawer().textures().textureCount();
  app_->Frame(1 / 60.0f);
  EXPECT_EQ(app_->drawer().textures().textureCount(), textures);
  // "Far" comes into view: its sprite is rasterised now, and drawn.
  app_->world().Find("Far")->transform().SetLocalPosition({0, -1.3f, 0});
  app_->Frame(1 / 60.0f);
  EXPECT_EQ(app_->drawer().textures().textureCount(), textures + 1);
  SDL_FreeSurface(frame_);
  frame_ = app_->Capture();
  EXPECT_TRUE(Near(AtWorld(0, -1.3f), {0x7B, 0x5E, 0xA7}));
}

TEST_F(RenderCheck, AWiderWindowShowsMoreWorldAtTheSameHeightAndBarsBeyondTwentyOneNinths) {
  // 2560 x 720 is 32:9: the view is 21:9 (1680 px) in the middle, with black bars of 440 px.
  SDL_SetWindowSize(app_->window(), 2560, 720);
  app_->Frame(1 / 60.0f);
  SDL_FreeSurface(frame_);
  frame_ = app_->Capture();
  ASSERT_NE(frame_, nullptr);
  ASSERT_EQ(frame_->w, 2560);
  auto at = [&](float x, float y) {
    return Pixel(static_cast<int>(440 + 840 + 72 * x), static_cast<int>(360 - 72 * y));
  };
  EXPECT_TRUE(Near(at(-2.5f, 1), kRed)) << "same 72 px per unit: the height is kept";
  EXPECT_TRUE(Near(at(-3.5f, 1), kBlue));
  EXPECT_TRUE(Near(Pixel(200, 360), {0, 0, 0})) << "bar";
  EXPECT_TRUE(Near(Pixel(2400, 360), {0, 0, 0})) << "bar";
  EXPECT_TRUE(Near(Pixel(460, 360), kCream)) << "view";
}

}  // namespace
}  // namespace pt

namespace pt {
namespace {

// A picture drawn far larger than the window costs what the window shows: the panel (60 px,
// a brown border round a yellow middle) scaled 100 times is 4320 px on screen, more than
// the largest texture, and is drawn from a texture of the part in view only; mirrored, the
// part comes from the other side. Nothing drawn reaches far beyond the view, where the
// software renderer would scale it into a scratch picture of its whole size.
TEST(RenderOversized, APictureFarLargerThanTheWindowIsRasterisedOnlyWhereItShows) {
  LaunchOptions o;
  o.offscreen = true;
  o.scene = PLAYTOWN_SOURCE_DIR "/tests/fixtures/render/scenes/render_check.json";
  SdlApp app(o);
  std::string error;
  ASSERT_TRUE(app.Init(error)) << error;
  World& world = app.world();
  auto sprite = world.Get<AssetCache>().Load<Sprite>("sprites/panel.svg", &error);
  ASSERT_TRUE(sprite) << error;
  SceneObject* big = world.CreateObject("Big");
  auto* r = big->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = 1000;
  for (float mirror : {1.0f, -1.0f}) {
    SCOPED_TRACE(mirror);
    // The middle's edge at the view's centre: the border on one side, the middle on the other.
    big->transform().SetLocalPosition({10 * mirror, 0, 0});
    big->transform().SetLocalScale({100 * mirror, 100, 1});
    for (int i = 0; i < 3; ++i) app.Frame(1 / 60.0f);
    SDL_Surface* frame = app.Capture();
    ASSERT_NE(frame, nullptr);
    auto at = [&](int x, int y) {
      const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
      return Rgb{p[0], p[1], p[2]};
    };
    auto near = [](Rgb c, Rgb w) {
      return std::abs(c.r - w.r) < 12 && std::abs(c.g - w.g) < 12 && std::abs(c.b - w.b) < 12;
    };
    constexpr Rgb kBrown{0x6D, 0x4C, 0x41}, kYellow{0xF9, 0xC7, 0x4F};
    EXPECT_TRUE(near(at(320, 360), mirror > 0 ? kBrown : kYellow));
    EXPECT_TRUE(near(at(960, 360), mirror > 0 ? kYellow : kBrown));
    EXPECT_TRUE(near(at(960, 40), mirror > 0 ? kYellow : kBrown));
    SDL_FreeSurface(frame);
    EXPECT_LE(app.drawer().textures().textureBytes(), size_t{2} * 1280 * 720 * 4);
    for (const GeometryItem& item : app.drawer().geometry().items()) {
      EXPECT_GE(item.bounds.x0, -200);
      EXPECT_GE(item.bounds.y0, -200);
      EXPECT_LE(item.bounds.x1, 1280 + 200);
      EXPECT_LE(item.bounds.y1, 720 + 200);
    }
  }
  // The same picture as a UI image of 6000 reference pixels (4000 on this screen).
  big->SetActive(false);
  size_t before = app.drawer().textures().textureBytes();
  SceneObject* image = world.CreateObject("BigImage", &world.Find("Canvas")->transform());
  image->layer = world.Find("Canvas")->layer;
  auto* rt = image->AddComponent<RectTransform>();
  rt->sizeDelta = {6000, 6000};
  rt->SetAnchoredPosition({1000, 0});
  image->AddComponent<Image>()->sprite = sprite;
  for (int i = 0; i < 3; ++i) app.Frame(1 / 60.0f);
  SDL_Surface* frame = app.Capture();
  ASSERT_NE(frame, nullptr);
  auto at = [&](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
    return Rgb{p[0], p[1], p[2]};
  };
  Rgb left = at(320, 200), right = at(960, 200);
  SDL_FreeSurface(frame);
  EXPECT_TRUE(std::abs(left.r - 0x6D) < 12 && std::abs(left.g - 0x4C) < 12) << "the border";
  EXPECT_TRUE(std::abs(right.r - 0xF9) < 12 && std::abs(right.g - 0xC7) < 12) << "the middle";
  EXPECT_LE(app.drawer().textures().textureBytes() - before, size_t{2} * 1280 * 720 * 4);
}

}  // namespace
}  // namespace pt
