#include "platform/sdl/geometry_buffer.h"

#include <gtest/gtest.h>

#include "platform/sdl/sdl_app.h"
#include "platform/sdl/texture_cache.h"
#include "sdl_test_env.h"

namespace pt {
namespace {

TEST(ViewTransform, MapsWorldAndScreenPointsToTargetPixels) {
  // Camera at (1, 0) with half-height 5 over a 1280x720 view: 72 pixels per unit.
  ViewTransform v = ViewTransform::ForCamera({1, 0, -10}, 5, {0, 0, 1280, 720});
  EXPECT_FLOAT_EQ(v.pixelsPerUnit, 72.0f);
  SDL_FPoint c = v.Map({1, 0, 3});
  EXPECT_FLOAT_EQ(c.x, 640);
  EXPECT_FLOAT_EQ(c.y, 360);
  SDL_FPoint top = v.Map({0, 5, 0});  // the top edge, one unit left of centre
  EXPECT_FLOAT_EQ(top.x, 640 - 72);
  EXPECT_FLOAT_EQ(top.y, 0);
  // Screen pixels have their origin at the bottom left of the view, which may be offset
  // inside the target by bars.
  ViewTransform barred = ViewTransform::ForCamera({0, 0, -10}, 5, {100, 20, 800, 600});
  SDL_FPoint s = barred.MapScreen({0, 0});
  EXPECT_FLOAT_EQ(s.x, 100);
  EXPECT_FLOAT_EQ(s.y, 620);
}

TEST(FitViewport, KeepsTheViewBetweenFourThirdsAndTwentyOneNinths) {
  struct Case {
    int w, h;
    Viewport want;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},     // 16:9
      {1024, 768, {0, 0, 1024, 768}},     // 4:3 exactly
      {2520, 1080, {0, 0, 2520, 1080}},   // 21:9 exactly
      {4000, 1000, {833, 0, 2333, 1000}}, // 4:1: bars at the sides
      {800, 800, {0, 100, 800, 600}},     // square: bars above and below
      {720, 1280, {0, 370, 720, 540}},    // portrait
  };
  for (const Case& c : cases) {
    Viewport v = FitViewport(c.w, c.h);
    EXPECT_EQ(v.x, c.want.x) << c.w << "x" << c.h;
    EXPECT_EQ(v.y, c.want.y) << c.w << "x" << c.h;
    EXPECT_EQ(v.w, c.want.w) << c.w << "x" << c.h;
    EXPECT_EQ(v.h, c.want.h) << c.w << "x" << c.h;
  }
}

TEST(GeometryBuffer, HashChangesWithWhatIsDrawnOnly) {
  std::array<SDL_FPoint, 4> q{{{0, 10}, {10, 10}, {10, 0}, {0, 0}}};
  GeometryBuffer a, b;
  a.AddQuad(nullptr, q, {}, Color(1, 0, 0));
  b.AddQuad(nullptr, q, {}, Color(1, 0, 0));
  EXPECT_EQ(a.Hash(), b.Hash());
  b.Clear();
  b.AddQuad(nullptr, q, {}, Color(1, 0, 0, 0.5f));
  EXPECT_NE(a.Hash(), b.Hash());
  // Fully transparent pieces are not drawn at all.
  GeometryBuffer c;
  c.AddQuad(nullptr, q, {}, Color(1, 1, 1, 0));
  EXPECT_TRUE(c.empty());
}

TEST(GeometryBuffer, PiecesWithOneTextureShareADrawCall) {
  std::array<SDL_FPoint, 4> q{{{0, 10}, {10, 10}, {10, 0}, {0, 0}}};
  GeometryBuffer g;
  auto* t1 = reinterpret_cast<SDL_Texture*>(0x10);
  auto* t2 = reinterpret_cast<SDL_Texture*>(0x20);
  g.AddQuad(t1, q, {}, Color{});
  g.AddQuad(t1, q, {}, Color{});
  g.AddQuad(t2, q, {}, Color{});
  g.AddQuad(t1, q, {}, Color{});  // draw order is kept: a new call after t2
  EXPECT_EQ(g.drawCalls(), 3u);
  EXPECT_EQ(g.vertexCount(), 16u);
}

using GeometryDrawing = test::OffscreenRenderer;

TEST_F(GeometryDrawing, QuadsAndStripsLandWhereTheirPointsSay) {
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderClear(renderer_);
  GeometryBuffer g;
  // A diamond (a square turned 45 degrees) centred at (80, 80), 40 px from centre to tip.
  g.AddQuad(nullptr, {{{80, 120}, {120, 80}, {80, 40}, {40, 80}}}, {}, Color(1, 0, 0));
  // A strip from (200, 40) to (200, 200), 20 px wide, blue at the top, green at the bottom.
  g.AddStrip({{190, 40}, {190, 200}}, {{210, 40}, {210, 200}},
             {Color(0, 0, 1), Color(0, 1, 0)});
  ASSERT_TRUE(g.Draw(renderer_)) << SDL_GetError();
  SDL_Color in = PixelAt(80, 80), tip = PixelAt(80, 45), corner = PixelAt(45, 45);
  EXPECT_EQ(in.r, 255);
  EXPECT_EQ(in.g, 0);
  EXPECT_EQ(tip.g, 0) << "the diamond reaches its top tip";
  EXPECT_EQ(corner.g, 255) << "the corner of its bounding box stays empty";
  SDL_Color top = PixelAt(200, 42), bottom = PixelAt(200, 198), beside = PixelAt(215, 120);
  EXPECT_GT(top.b, 200);
  EXPECT_LT(top.g, 60);
  EXPECT_GT(bottom.g, 200);
  EXPECT_LT(bottom.b, 60);
  EXPECT_EQ(beside.r, 255) << "nothing drawn beyond the strip's width";
}

TEST_F(GeometryDrawing, TexturedQuadsKeepTheirOrientationWhenMirrored) {
  // The image: red top-left, blue top-right, green bottom half.
  TextureCache cache(renderer_);
  SDL_Texture* t =
      cache.Get(PLAYTOWN_SOURCE_DIR "/tests/fixtures/sdl/two_halves.svg", {100, 50}, 1).texture;
  ASSERT_NE(t, nullptr);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderClear(renderer_);
  GeometryBuffer g;
  // Upright at (10..110, 10..60); mirrored left-right at (150..250); upside down at y 100..150.
  g.AddQuad(t, {{{10, 60}, {110, 60}, {110, 10}, {10, 10}}}, {}, Color{});
  g.AddQuad(t, {{{250, 60}, {150, 60}, {150, 10}, {250, 10}}}, {}, Color{});
  g.AddQuad(t, {{{10, 100}, {110, 100}, {110, 150}, {10, 150}}}, {}, Color{});
  ASSERT_TRUE(g.Draw(renderer_)) << SDL_GetError();
  auto is = [&](int x, int y, int r, int gr, int b) {
    SDL_Color c = PixelAt(x, y);
    return std::abs(c.r - r) < 30 && std::abs(c.g - gr) < 30 && std::abs(c.b - b) < 30;
  };
  EXPECT_TRUE(is(30, 20, 255, 0, 0));
  EXPECT_TRUE(is(90, 20, 0, 0, 255));
  EXPECT_TRUE(is(60, 50, 0, 255, 0));
  EXPECT_TRUE(is(170, 20, 0, 0, 255)) << "mirrored: blue on the left";
  EXPECT_TRUE(is(230, 20, 255, 0, 0));
  EXPECT_TRUE(is(200, 50, 0, 255, 0));
  EXPECT_TRUE(is(30, 140, 255, 0, 0)) << "upside down: red at the bottom left";
  EXPECT_TRUE(is(60, 110, 0, 255, 0));
}

}  // namespace
}  // namespace pt
