/*
 * Checks which renderers BuildDrawList returns, in what order, and what each item carries. The
 * fixture adds sprites to one world and reduces a newly built list to object names, so a test can
 * change the scene and compare the names again. The last test works out by hand how a line's
 * points, bounds and draw item follow its object.
 */
#include <gtest/gtest.h>

#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace pt {
namespace {

struct DrawListFixture : ::testing::Test {
  World world;
  std::shared_ptr<Sprite> sprite = [] {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = 100;
    return s;
  }();

  // Objects are created in call order, which is also their scene order among siblings and so
  // decides ties in layer and order.
  SpriteRenderer* Add(const char* name, const char* layer, int order, Transform* parent = nullptr) {
    auto* r = world.CreateObject(name, parent)->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const DrawItem& item : BuildDrawList(world))
      names.push_back(item.renderer->sceneObject().name);
    return names;
  }
};

TEST_F(DrawListFixture, OrdersByLayerThenOrderThenSceneOrder) {
  SpriteRenderer* a = Add("A", "Default", 5);
  Add("C", "Default", 5, &a->transform());  // child of A: after A in scene order
  Add("Drag", "Drag_Layer", -10);
  Add("Char", "Character_Layer", 0);
  Add("Unknown", "NoSuchLayer", 5);  // ranks as Default
  Add("Back", "Default", -1);
  Add("Disabled", "Default", 0)->SetEnabled(false);
  Add("Inactive", "Default", 0)->sceneObject().SetActive(false);
  // Like the disabled and the inactive renderer above, one without a sprite is left out of the
  // list.
  Add("NoSprite", "Default", 0)->sprite = nullptr;
  auto* line = world.CreateObject("Line")->AddComponent<LineRenderer>();
  line->points = {{0, 0, 0}, {1, 1, 0}};
  auto* fx = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
  fx->burstCount = 3;
  fx->Stop();
  fx->Play();

  // Line and Sparks keep the default layer and order 0, which puts them between Back at -1 and the
  // group at 5. Within that group scene order decides: A, its child C, then Unknown.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "Line", "Sparks", "A", "C", "Unknown",
                                               "Char", "Drag"}));
  const auto& items = BuildDrawList(world);
  EXPECT_EQ(items[1].kind, DrawKind::Line);
  EXPECT_EQ(items[2].kind, DrawKind::Particles);
  EXPECT_EQ(items[2].particles, fx);

  // Sorting changes are seen on the next build, without any change to the tree.
  a->sortingLayerName = "Drag_Layer";
  // Order -20 puts A ahead of Drag at -10 in the same layer. C stays where it was, since a child
  // does not inherit its parent's sorting.
  a->sortingOrder = -20;
  EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "Line", "Sparks", "C", "Unknown", "Char",
                                               "A", "Drag"}));
}

TEST_F(DrawListFixture, FollowsDestroyActivationAndTransforms) {
  SpriteRenderer* a = Add("A", "Default", 0);
  SpriteRenderer* b = Add("B", "Default", 1);
  EXPECT_EQ(Order(), (std::vector<std::string>{"A", "B"}));
  world.Destroy(&a->sceneObject());
  // Destroy is completed by the step, so the list is checked after it.
  world.Step(1 / 60.f);
  EXPECT_EQ(Order(), (std::vector<std::string>{"B"}));
  b->sceneObject().SetActive(false);
  EXPECT_TRUE(Order().empty());
  b->sceneObject().SetActive(true);
  b->transform().SetPosition({3, 4, 0});
  b->color = {1, 0, 0, 0.5f};
  const DrawItem& item = BuildDrawList(world).at(0);
  EXPECT_EQ(item.world.Translation(), (Vec3{3, 4, 0}));
  EXPECT_EQ(item.color, (Color{1, 0, 0, 0.5f}));
  // Despite its name, this field points to the renderer, not to the shared image.
  EXPECT_EQ(item.sprite, b);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
  World world;
  SceneObject* obj = world.CreateObject("Thread");
  obj->transform().SetPosition({10, 0, 0});
  obj->transform().SetLocalScale({2, 2, 1});
  auto* line = obj->AddComponent<LineRenderer>();
  line->points = {{0, 0, 0}, {1, 2, 0}};
  line->startWidth = 0.2f;
  line->endWidth = 0.4f;
  EXPECT_EQ(line->WorldPoint(1), (Vec3{1, 2, 0}));  // world space by default
  line->useWorldSpace = false;
  // The point is scaled first and then moved: (1, 2) becomes (2, 4), and the object's x of 10
  // makes it (12, 4).
  EXPECT_EQ(line->WorldPoint(1), (Vec3{12, 4, 0}));
  Bounds b = line->bounds();
  // The points now reach from (10, 0) to (12, 4). Half of the 0.4 end width is 0.2, giving 9.8 and
  // 4.2, so the object's scale of 2 does not widen the line.
  EXPECT_NEAR(b.min().x, 9.8f, 1e-5f);  // grown by half the wider end
  EXPECT_NEAR(b.max().y, 4.2f, 1e-5f);
  EXPECT_EQ(BuildDrawList(world).at(0).world.Translation(), (Vec3{10, 0, 0}));
}

}  // namespace
}  // namespace pt
