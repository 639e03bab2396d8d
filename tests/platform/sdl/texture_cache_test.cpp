#include "platform/sdl/texture_cache.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "sdl_test_env.h"

namespace pt {
namespace {

using TextureCacheTest = test::OffscreenRenderer;
std::string F(const char* name) {
  return std::string(PLAYTOWN_SOURCE_DIR "/tests/fixtures/sdl/") + name;
}

TEST_F(TextureCacheTest, SvgIsRasterisedAtItsDrawnSizeInQuarterOctaveSteps) {
  TextureCache cache(renderer_);
  struct Case {
    float scale;
    int w, h;
  };
  // Steps are a factor of 2^(1/4), about 1.19, apart. 1.15 goes up to 1.189, giving 119 x 59; 0.3
  // is just above the step 0.297 and stays on it, giving 30 x 15; 1.08 is close enough above 1 to
  // use the 100 x 50 texture.
  const Case cases[] = {{1.0f, 100, 50}, {2.0f, 200, 100}, {1.15f, 119, 59},
                        {0.5f, 50, 25},  {0.3f, 30, 15},   {1.08f, 100, 50}};
  for (const Case& c : cases) {
    const auto& e = cache.Get(F("wide_box.svg"), {100, 50}, c.scale);
    ASSERT_NE(e.texture, nullptr) << c.scale;
    EXPECT_NEAR(e.width, c.w, 1) << c.scale;
    EXPECT_NEAR(e.height, c.h, 1) << c.scale;
  }
  // Scales within one step share the texture; a small overshoot of a step does too.
  SDL_Texture* t = cache.Get(F("wide_box.svg"), {100, 50}, 1.2f).texture;
  EXPECT_EQ(cache.Get(F("wide_box.svg"), {100, 50}, 1.27f).texture, t);
  EXPECT_EQ(cache.Get(F("wide_box.svg"), {100, 50}, 1.05f).texture,
            cache.Get(F("wide_box.svg"), {100, 50}, 1.0f).texture);
  // The five are the steps near 0.3, 0.5, 1, 1.19 and 2; the requests for 1.05, 1.08, 1.2 and 1.27
  // added none.
  EXPECT_EQ(cache.textureCount(), 5u);
}

TEST_F(TextureCacheTest, RasterisedPixelsHaveTheSvgColour) {
  TextureCache cache(renderer_);
  SDL_Texture* t = cache.Get(F("wide_box.svg"), {100, 50}, 1.0f).texture;
  ASSERT_NE(t, nullptr);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderClear(renderer_);
  // Drawn at its own size, so nothing is rescaled, and the pixel read at (60, 35) is the middle of
  // the box. The white clear makes a missing draw show up as a wrong colour.
  SDL_Rect dst{10, 10, 100, 50};
  SDL_RenderCopy(renderer_, t, nullptr, &dst);
  SDL_Color c = PixelAt(60, 35);
  EXPECT_EQ(c.r, 0xD6);
  EXPECT_EQ(c.g, 0x45);
  EXPECT_EQ(c.b, 0x50);
}

TEST_F(TextureCacheTest, MissingOrDamagedImageIsOneErrorLineAndNoTexture) {
  TextureCache cache(renderer_);
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    // The scale grows from 1 to 3, which shows that the error is remembered for the file and not
    // for each size asked.
    EXPECT_EQ(cache.Get(F("nowhere.svg"), {10, 10}, 1.0f + i).texture, nullptr);
    EXPECT_EQ(cache.Get(F("nowhere.png"), {10, 10}, 1.0f).texture, nullptr);
    EXPECT_EQ(cache.Get(F("damaged.svg"), {10, 10}, 1.0f).texture, nullptr);
    EXPECT_EQ(cache.Get(F("damaged.png"), {10, 10}, 1.0f).texture, nullptr);
  }
  for (const char* f : {"nowhere.svg", "nowhere.png", "damaged.svg", "damaged.png"})
    EXPECT_TRUE(log.ContainsError(F(f) + ": cannot read the image")) << f;
  EXPECT_EQ(log.lines().size(), 4u);
}

TEST_F(TextureCacheTest, OversizedPicturesAreRefusedOrRasterisedNoLargerThanATexture) {
  TextureCache cache(renderer_);
  LogCapture log;
  // 23200 px square in its header: refused before SDL_image decodes 2 GiB.
  std::string png = PLAYTOWN_SOURCE_DIR "/tests/fixtures/sprites/huge_header.png";
  EXPECT_EQ(cache.Get(png, {23200, 23200}, 1.0f).texture, nullptr);
  EXPECT_TRUE(log.ContainsError("at most 4096 x 4096 px")) << log.lines().at(0).text;
  // 65536 px square drawn at full size: the raster stops at the largest texture side.
  const auto& e = cache.Get(F("huge.svg"), {65536, 65536}, 1.0f);
  ASSERT_NE(e.texture, nullptr);
  EXPECT_LE(e.width, 4096);
  EXPECT_LE(e.height, 4096);
}

TEST_F(TextureCacheTest, UnusedTexturesAreFreed) {
  TextureCache cache(renderer_);
  cache.SetNow(0);
  cache.Get(F("wide_box.svg"), {100, 50}, 1.0f);
  cache.SetNow(15);
  cache.Get(F("wide_box.svg"), {100, 50}, 2.0f);
  // Reading the flag also clears it, so this has to come before Collect for the next check to be
  // about freeing alone.
  EXPECT_TRUE(cache.TakeChanged());
  // At time 25 with a limit of 20 seconds, the texture last used at 0 is 25 old and goes, while
  // the one used at 15 is 10 old and stays.
  cache.Collect(25, 20);
  EXPECT_EQ(cache.textureCount(), 1u);
  EXPECT_TRUE(cache.TakeChanged());
  EXPECT_FALSE(cache.TakeChanged());
}

TEST_F(TextureCacheTest, UprightSpritesGetTheirExactSizeOnceItHolds) {
  TextureCache cache(renderer_);
  const std::string box = F("wide_box.svg");
  double now = 0;
  auto frame = [&] { cache.SetNow(now += 1 / 60.0); };
  // The return type is written out because a deduced one would drop the reference, and the code
  // below takes the address of the result.
  auto get = [&](int w, int h) -> const TextureCache::Entry& {
    return cache.GetSized(box, {100, 50}, w, h, static_cast<float>(w) / 100.0f);
  };
  frame();
  // Nothing made yet: the first size is made at once.
  const auto* e = &get(137, 61);
  EXPECT_EQ(e->width, 137);
  EXPECT_EQ(e->height, 61);
  // Keep the texture itself, since e is pointed at other entries below.
  SDL_Texture* first = e->texture;
  // A new size near it: the first texture stands in until the size has held long enough.
  int frames = 0;
  // The limit of 60 only ends the loop if the size never settles. 150 / 137 is about 1.09, less
  // than a quarter octave (1.19), so the first texture may stand in.
  for (; frames < 60; ++frames) {
    frame();
    e = &get(150, 68);
    if (e->width == 150) break;
    EXPECT_EQ(e->texture, first) << "frame " << frames;
  }
  EXPECT_EQ(e->height, 68);
  EXPECT_NEAR(frames, TextureCache::kSettleSeconds * 60, 1.5);
  // A size far from every texture made (more than a quarter octave) uses a raster step
  // meanwhile, not a texture twice too small.
  frame();
  e = &get(300, 136);
  EXPECT_NE(e->width, 300);
  // The steps around scale 3 are 2.83 and 3.36, or 283 and 336 px wide, and both lie within 60 px
  // of 300.
  EXPECT_NEAR(e->width, 300, 300 * 0.2);
  // Asked with a break between, a size waits from the start again.
  for (int i = 0; i < 10; ++i) frame(), get(170, 77);
  // Two frames go by without a request, which is the break.
  frame(), frame();
  for (int i = 0; i < 10; ++i) {
    frame();
    EXPECT_NE(get(170, 77).width, 170) << "after the break, frame " << i;
  }
}

// The texture's pixels as they are, copied through a target of its size.
std::vector<Uint32> Pixels(SDL_Renderer* r, SDL_Texture* t) {
  int w = 0, h = 0;
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  SDL_Texture* target =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  std::vector<Uint32> out(static_cast<size_t>(w) * h);
  // SDL reads pixels from the current render target and not from a texture, hence the copy.
  SDL_SetRenderTarget(r, target);
  // Without blending, colour and alpha are copied unchanged; with it they would mix with whatever
  // the new target holds.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
  // The mode sticks to the texture, which belongs to the cache and will be used again, so it must
  // not stay at NONE.
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(r, nullptr);
  SDL_DestroyTexture(target);
  return out;
}

TEST_F(TextureCacheTest, GatheredPicturesAreMadeTogetherAsTheyAreOneByOne) {
  // `gathered` makes its pictures in EndGather; `direct` makes each one when the comparison loop
  // first asks for it.
  TextureCache direct(renderer_), gathered(renderer_);
  direct.SetNow(0);
  gathered.SetNow(0);
  LogCapture log;
  struct Ask {
    std::string path;
    Vec2 authored;
    int w, h;
  };
  const Ask asks[] = {
      {F("wide_box.svg"), {100, 50}, 137, 61},
      {F("disc.svg"), {40, 40}, 40, 40},
      // Big enough to be rasterised in bands of rows.
      {PLAYTOWN_SOURCE_DIR "/assets/sprites/kitchen/background.svg", {3600, 1000}, 1296, 360},
      {F("nowhere.svg"), {10, 10}, 10, 10},
  };
  auto get = [](TextureCache& c, const Ask& a) -> const TextureCache::Entry& {
    return c.GetSized(a.path, a.authored, a.w, a.h, static_cast<float>(a.w) / a.authored.x);
  };
  gathered.BeginGather();
  for (const Ask& a : asks) EXPECT_EQ(get(gathered, a).texture, nullptr) << "noted, not made";
  // A repeated request while gathering must not lead to a second texture; the count of 3 below
  // checks that.
  EXPECT_EQ(get(gathered, asks[0]).texture, nullptr);
  EXPECT_EQ(gathered.textureCount(), 0u);
  // True says that something was made. Three of the four requests give a texture, as the missing
  // file has none.
  EXPECT_TRUE(gathered.EndGather());
  EXPECT_FALSE(gathered.gathering());
  EXPECT_EQ(gathered.textureCount(), 3u) << "each picture made once";
  for (const Ask& a : asks) {
    const TextureCache::Entry& g = get(gathered, a);
    const TextureCache::Entry& d = get(direct, a);
    // For the missing file both must be null, and there is nothing more to compare.
    ASSERT_EQ(g.texture == nullptr, d.texture == nullptr) << a.path;
    if (!d.texture) continue;
    EXPECT_EQ(g.width, a.w);
    EXPECT_EQ(g.height, a.h);
    EXPECT_EQ(g.opaque, d.opaque) << a.path;
    EXPECT_EQ(Pixels(renderer_, g.texture), Pixels(renderer_, d.texture)) << a.path;
  }
  EXPECT_TRUE(get(gathered, asks[2]).opaque);
  EXPECT_EQ(log.lines().size(), 2u) << "the missing file, once for each cache";
  // Nothing new asked for: nothing to make.
  gathered.BeginGather();
  get(gathered, asks[1]);
  EXPECT_FALSE(gathered.EndGather());
}

TEST_F(TextureCacheTest, TexturesKnowWhetherTheyAreOpaque) {
  TextureCache cache(renderer_);
  cache.SetNow(0);
  EXPECT_TRUE(cache.GetSized(F("wide_box.svg"), {100, 50}, 100, 50, 1).opaque);
  EXPECT_TRUE(cache.Get(F("wide_box.svg"), {100, 50}, 0.5f).opaque);
  // The disc leaves the corners of its square clear, while the box fills its whole picture.
  EXPECT_FALSE(cache.GetSized(F("disc.svg"), {40, 40}, 40, 40, 1).opaque) << "the corners";
}

}  // namespace
}  // namespace pt
