/*
 * Sprite files are loaded from disk, through the AssetCache or directly with LoadSprite, and
 * checked for pixel size, format, placement data or the error text they produce. The fixture files
 * each show one property or one kind of damage, while the last test runs over the SVG files in the
 * assets folder itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/asset_cache.h"
#include "platform/render/sprite.h"

namespace pt {
namespace {

const std::filesystem::path kFixtures =
    std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "tests/fixtures/sprites";

struct SizeCase {
  const char* file;
  int width, height;
  SpriteFormat format;
};

class SpriteSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SpriteSizeTest, ReadsPixelSizeWithoutAGraphicsLibrary) {
  const SizeCase& c = GetParam();
  World world;
  auto& cache = world.Get<AssetCache>();
  cache.SetRoot(kFixtures);
  std::string error;
  auto sprite = cache.Load<Sprite>(c.file, &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->width, c.width);
  EXPECT_EQ(sprite->height, c.height);
  EXPECT_EQ(sprite->format, c.format);
  // The path keeps the name given to Load, while file is the location on disk.
  EXPECT_EQ(sprite->path, c.file);
  EXPECT_TRUE(std::filesystem::exists(sprite->file));
  // Without a setting of its own a sprite has 100 pixels per unit, so 64 px are 0.64 units wide.
  EXPECT_FLOAT_EQ(sprite->size().x, static_cast<float>(c.width) / 100);
}

INSTANTIATE_TEST_SUITE_P(Files, SpriteSizeTest,
                         ::testing::Values(SizeCase{"size_attrs.svg", 64, 32,
                                                    SpriteFormat::Svg},  // beats viewBox
                                           SizeCase{"viewbox_only.svg", 120, 80, SpriteFormat::Svg},
                                           SizeCase{"tiny.png", 3, 2, SpriteFormat::Png}));

struct BadCase {
  const char* file;
  const char* message;
};

class SpriteErrorTest : public ::testing::TestWithParam<BadCase> {};

// The error must name both the file and the cause. Only parts of the text are searched for, so the
// wording around them is free to change.
TEST_P(SpriteErrorTest, DamagedOrSizelessFileGivesAClearError) {
  const BadCase& c = GetParam();
  World world;
  auto& cache = world.Get<AssetCache>();
  cache.SetRoot(kFixtures);
  std::string error;
  EXPECT_FALSE(cache.Load<Sprite>(c.file, &error));
  EXPECT_NE(error.find(c.file), std::string::npos) << error;
  EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
}

// The PNG rows fail at different points: the signature, the IHDR header, a chunk longer than the
// rest of the file, and a missing IEND. The huge_header.png row fails on its stated size, 23200 px
// against a limit of 4096 per side.
INSTANTIATE_TEST_SUITE_P(
    Files, SpriteErrorTest,
    ::testing::Values(BadCase{"sizeless.svg", "neither width and height"},
                      BadCase{"bad_viewbox.svg", "viewBox \"0 0 wide 10\" is not four numbers"},
                      BadCase{"zero_size.svg", "no usable size"},
                      BadCase{"not_svg.svg", "root element is <html>"},
                      BadCase{"cut_off.svg", "cut off"}, BadCase{"truncated.png", "no IHDR"},
                      BadCase{"fake.png", "bad signature"}, BadCase{"missing.svg", "not found"},
                      BadCase{"cut_short.png", "IDAT chunk runs past the end of the file"},
                      BadCase{"no_end.png", "ends before its IEND chunk"},
                      BadCase{"huge_header.png",
                              "PNG is 23200 x 23200 px; a picture may be at most 4096 x 4096 px"}));

TEST(Sprite, PlacementAttributesSetPivotBorderAndPixelsPerUnit) {
  std::string error;
  auto s = LoadSprite(kFixtures / "placed.svg", error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->pivot, (Vec2{0.5f, 0}));
  // Four different numbers, so that two swapped sides would be noticed.
  EXPECT_EQ(s->border, (SpriteBorder{10, 20, 30, 40}));
  EXPECT_EQ(s->size(), (Vec2{4, 2}));  // 200 x 100 px at 50 px per unit
}

TEST(Sprite, EveryGameSpriteHasASize) {
  int count = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "assets/sprites")) {
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    std::string error;
    auto s = LoadSprite(e.path(), error);
    // EXPECT keeps the loop going, so one run lists every bad sprite; testing s first avoids
    // reading a null one.
    EXPECT_TRUE(s && s->width > 0 && s->height > 0) << e.path() << ": " << error;
    ++count;
  }
  // A folder without SVG files would otherwise pass unchecked.
  EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace pt
