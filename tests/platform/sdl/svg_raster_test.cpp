#include "platform/sdl/svg_raster.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pt {
namespace {

TEST(CropSvg, NarrowsTheRootToTheArea) {
  struct Case {
    const char* svg;
    bool ok;
    const char* root;  // expected root tag when ok
  };
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100" viewBox="0 0 400 100"><rect/></svg>)",
       true,
       R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="20" viewBox="200 20 100 40" preserveAspectRatio="none">)"},
      // Size only, in px; single quotes; other attributes kept.
      {R"(<?xml version="1.0"?><svg id='a' width='400px' height='100px'><rect/></svg>)", true,
       R"(<svg id="a" width="50" height="20" viewBox="200 20 100 40" preserveAspectRatio="none">)"},
      // viewBox only, offset origin, commas.
      {R"(<svg viewBox="-100,-50,400,100"><rect/></svg>)", true,
       R"(<svg width="50" height="20" viewBox="100 -30 100 40" preserveAspectRatio="none">)"},
      // Cannot be cut: other units, no size at all, aspect of size and viewBox differ.
      {R"(<svg width="40mm" height="10mm"><rect/></svg>)", false, ""},
      {R"(<svg><rect/></svg>)", false, ""},
      {R"(<svg width="400" height="100" viewBox="0 0 100 100"><rect/></svg>)", false, ""},
      {R"(<svgx width="400" height="100"/>)", false, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    // The picture at 200 x 50 pixels; the area is its columns 100..150 and rows 10..30,
    // which are the third quarter of the picture's own units across and 2/5 down.
    ASSERT_EQ(CropSvg(c.svg, 200, 50, SDL_Rect{100, 10, 50, 20}, out), c.ok) << c.svg;
    if (!c.ok) continue;
    EXPECT_NE(out.find(c.root), std::string::npos) << "got: " << out;
    EXPECT_NE(out.find("<rect/></svg>"), std::string::npos) << "the body is untouched";
  }
}

TEST(RasteriseSvg, BandsGiveTheSamePictureAsOnePass) {
  std::ifstream in(PLAYTOWN_SOURCE_DIR "/assets/sprites/kitchen/background.svg");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  ASSERT_FALSE(text.empty());
  std::string error;
  // 2880 x 800 (0.8 of its size): big enough to be cut into bands.
  ASSERT_GT(SplitSvg(text, 2880, 800, 8).size(), 1u);
  SDL_Surface* strips = RasteriseSvg(text, 2880, 800, error);
  ASSERT_NE(strips, nullptr) << error;
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, 2880, 800);
  SDL_RWclose(rw);
  ASSERT_NE(whole, nullptr);
  ASSERT_EQ(strips->w, whole->w);
  ASSERT_EQ(strips->h, whole->h);
  ASSERT_EQ(whole->format->format, SDL_PIXELFORMAT_RGBA32);
  int differing = 0, worst = 0;
  for (int y = 0; y < whole->h; ++y) {
    const auto* a = static_cast<const Uint8*>(strips->pixels) + y * strips->pitch;
    const auto* b = static_cast<const Uint8*>(whole->pixels) + y * whole->pitch;
    for (int i = 0; i < whole->w * 4; ++i) {
      int d = std::abs(a[i] - b[i]);
      differing += d > 0;
      worst = std::max(worst, d);
    }
  }
  EXPECT_LE(worst, 8) << "no seam or shift between bands; " << differing << " bytes differ";
  EXPECT_LT(differing, whole->w * whole->h / 100);
  SDL_FreeSurface(strips);
  SDL_FreeSurface(whole);
}

TEST(RasteriseSvg, DamagedDocumentIsAnError) {
  std::string error;
  EXPECT_EQ(RasteriseSvg("not an svg at all", 2000, 1000, error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pt
