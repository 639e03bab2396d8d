/*
 * The tests place sprites built in memory under various transforms and compare the renderer's
 * boxes, draw size and corners with values worked out by hand. No image file is read: MakeSprite
 * fills in just the pixel size and pivot, and the renderer turns these into units at 100 pixels
 * per unit. The last test covers the sorting layer functions, which need no world.
 */
#include <gtest/gtest.h>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

std::shared_ptr<Sprite> MakeSprite(int w, int h, Vec2 pivot = {0.5f, 0.5f}) {
  auto s = std::make_shared<Sprite>();
  s->width = w;
  s->height = h;
  s->pivot = pivot;
  return s;
}

struct BoundsCase {
  const char* name;
  Vec3 euler;
  Vec3 scale;
  Vec2 pivot;
  bool flipX;
  Vec3 center, extents;  // expected, sprite 200 x 100 px at (1, 2, 0)
};

class SpriteBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

// Position and scale sit on the parent and rotation on the child, so the box is right only if the
// whole chain of transforms is applied.
TEST_P(SpriteBoundsTest, BoxAroundTheQuadUnderTheFullTransform) {
  const BoundsCase& c = GetParam();
  World world;
  SceneObject* parent = world.CreateObject("Parent");
  parent->transform().SetPosition({1, 2, 0});
  parent->transform().SetLocalScale(c.scale);
  SceneObject* obj = world.CreateObject("Cup", &parent->transform());
  obj->transform().SetLocalEulerAngles(c.euler);
  auto* r = obj->AddComponent<SpriteRenderer>();
  r->sprite = MakeSprite(200, 100, c.pivot);
  r->flipX = c.flipX;
  Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, c.center.x, 1e-4f);
  EXPECT_NEAR(b.center.y, c.center.y, 1e-4f);
  EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4f);
  EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4f);
  // The box stays flat even when the quad turns about y and its corners leave the plane.
  EXPECT_EQ(b.extents.z, 0);
}

// The 200 x 100 px sprite is 2 x 1 units. For parent_scaled_mirrored, pivot (0, 0) puts the quad
// at x 0..2 and y 0..1; scale (-2, 0.5) makes that -4..0 and 0..0.5, and the parent's (1, 2) moves
// the centre to (-1, 2.25). At 45 degrees both extents are (1 + 0.5) x 0.7071 = 1.06066.
INSTANTIATE_TEST_SUITE_P(
    Transforms, SpriteBoundsTest,
    ::testing::Values(
        BoundsCase{"plain", {}, {1, 1, 1}, {0.5f, 0.5f}, false, {1, 2, 0}, {1, 0.5f, 0}},
        BoundsCase{
            "quarter_turn", {0, 0, 90}, {1, 1, 1}, {0.5f, 0.5f}, false, {1, 2, 0}, {0.5f, 1, 0}},
        BoundsCase{"turn_45",
                   {0, 0, 45},
                   {1, 1, 1},
                   {0.5f, 0.5f},
                   false,
                   {1, 2, 0},
                   {1.06066f, 1.06066f, 0}},
        BoundsCase{"parent_scaled_mirrored",
                   {},
                   {-2, 0.5f, 1},
                   {0, 0},
                   false,
                   {-1, 2.25f, 0},
                   {2, 0.25f, 0}},
        BoundsCase{"pivot_bottom_left", {}, {1, 1, 1}, {0, 0}, false, {2, 2.5f, 0}, {1, 0.5f, 0}},
        BoundsCase{
            "flipped_about_the_origin", {}, {1, 1, 1}, {0, 0}, true, {0, 2.5f, 0}, {1, 0.5f, 0}},
        BoundsCase{"turned_60_about_y",
                   {0, 60, 0},
                   {1, 1, 1},
                   {0.5f, 0.5f},
                   false,
                   {1, 2, 0},
                   {0.5f, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteRenderer, SlicedDrawsAtItsSizeAndFallsBackToTheSprite) {
  World world;
  auto* r = world.CreateObject("Panel")->AddComponent<SpriteRenderer>();
  EXPECT_EQ(r->bounds().extents, (Vec3{}));  // no sprite: nothing drawn
  r->sprite = MakeSprite(100, 100);
  r->size = {3, 1};
  EXPECT_EQ(r->drawSize(), (Vec2{1, 1}));  // simple mode ignores size
  r->drawMode = SpriteDrawMode::Sliced;
  EXPECT_EQ(r->drawSize(), (Vec2{3, 1}));
  EXPECT_NEAR(r->bounds().extents.x, 1.5f, 1e-5f);
  // A size with a zero side cannot be drawn, so the sprite's own 1 x 1 units are used.
  r->size = {0, 1};
  EXPECT_EQ(r->drawSize(), (Vec2{1, 1}));
}

TEST(SpriteRenderer, FlipsSwapTheTextureCorners) {
  World world;
  auto* r = world.CreateObject("Cup")->AddComponent<SpriteRenderer>();
  // Pivot 0.25 puts the unflipped quad at x -0.5..1.5 and y 0..1. Flipping mirrors about the
  // pivot, giving x -1.5..0.5 and y -1..0.
  r->sprite = MakeSprite(200, 100, {0.25f, 0});
  r->flipX = r->flipY = true;
  Vec3 c[4];
  r->LocalCorners(c);
  EXPECT_EQ(c[0], (Vec3{0.5f, 0, 0}));    // texture bottom-left, mirrored on both axes
  EXPECT_EQ(c[2], (Vec3{-1.5f, -1, 0}));  // texture top-right
  Bounds local = r->localBounds();
  EXPECT_EQ(local.center, (Vec3{-0.5f, -0.5f, 0}));
  EXPECT_EQ(local.extents, (Vec3{1, 0.5f, 0}));
}

TEST(SortingLayers, RankBackToFrontAndUnknownNamesAsDefault) {
  EXPECT_EQ(SortingLayerRank("Default"), 0);
  EXPECT_EQ(SortingLayerRank("Character_Layer"), 1);
  EXPECT_EQ(SortingLayerRank("Drag_Layer"), 2);
  // Names are case sensitive. Rank 0 alone does not tell an unknown name from "Default";
  // IsSortingLayer does.
  EXPECT_EQ(SortingLayerRank("drag_layer"), 0);
  EXPECT_FALSE(IsSortingLayer("Foreground"));
}

}  // namespace
}  // namespace pt
