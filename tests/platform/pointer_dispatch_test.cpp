/*
 * Checks which object a pointer press goes to, and that the same object then gets the drags and
 * the release. The fixture turns world points into screen pixels through a camera, feeds them to a
 * scripted input and steps the world once after each, so callbacks have run before a test reads
 * the probes' logs. The ranking tests skip the input and ask the pointer's TopmostAt directly. The
 * random one compares its answer with a slower ranking built from the whole draw list.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace pt {
namespace {

// The log keeps order and repeats, so one comparison of the whole list catches a missing, extra or
// misplaced callback.
class PressProbe : public Behaviour {
  PT_COMPONENT(PressProbe, Behaviour)
  std::vector<std::string> got;

 protected:
  void OnPointerDown() override { got.push_back("Down"); }
  void OnPointerDrag() override { got.push_back("Drag"); }
  void OnPointerUp() override { got.push_back("Up"); }
};
PT_REFLECT(PressProbe) {}

using V = std::vector<std::string>;

// The world must stay the first member: the initializers after it take references and pointers
// into it, and members are initialized in the order they are declared.
struct PointerTest : ::testing::Test {
  World world;
  Physics& physics = world.Get<Physics>();
  ScriptedInput& input = world.Get<ScriptedInput>();
  Camera* cam = world.CreateObject("Camera")->AddComponent<Camera>();
  std::shared_ptr<Sprite> sprite = [] {
    auto s = std::make_shared<Sprite>();
    s->width = s->height = 200;  // 2 x 2 units
    return s;
  }();

  // A 2 x 2 prop at `pos` with a box collider, a probe and (unless layer is null) a sprite.
  SceneObject* Prop(const char* name, Vec2 pos, const char* layer = "Default", int order = 0) {
    SceneObject* o = world.CreateObject(name);
    o->transform().SetPosition(pos);
    if (layer) Draw(*o, layer, order);
    AddBoxCollider2D(*o, {.size = {2, 2}});
    o->AddComponent<PressProbe>();
    return o;
  }
  // Adds a new renderer on each call, so an object may carry several with different layers and
  // orders.
  SpriteRenderer* Draw(SceneObject& o, const char* layer, int order) {
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  // Reads the first probe on the object, and needs one to exist. A second probe has to be reached
  // through GetComponents.
  V& Got(SceneObject* o) { return o->GetComponent<PressProbe>()->got; }
  Vec2 Px(Vec2 worldPoint) { return cam->WorldToScreenPoint(worldPoint).xy(); }
  // The comma runs the input first and the step second; the event is seen by the world only in
  // that step.
  void Press(Vec2 w) { input.press(Px(w).x, Px(w).y), world.Step(1 / 60.f); }
  void Move(Vec2 w) { input.move(Px(w).x, Px(w).y), world.Step(1 / 60.f); }
  void Release() { input.release(), world.Step(1 / 60.f); }
  // An empty name stands for no collider at the point, so the caller needs no null check.
  std::string TopAt(Vec2 p) {
    Collider* c = physics.pointer().TopmostAt(p);
    return c ? c->sceneObject().name : "";
  }
};

TEST_F(PointerTest, PressDragAndReleaseGoToTheObjectFirstPressed) {
  SceneObject* back = Prop("Back", {0, 0}, "Default", 1);
  SceneObject* front = Prop("Front", {1, 0}, "Default", 2);
  front->AddComponent<PressProbe>()->SetEnabled(false);  // hears nothing

  // Back covers x from -1 to 1 and Front from 0 to 2, so 0.5 is inside both, while the press at
  // -0.5 further down reaches Back alone.
  Press({0.5f, 0});  // both overlap here; Front draws in front
  EXPECT_EQ(Got(front), V{"Down"});
  world.Step(1 / 60.f);  // held still: no drag
  EXPECT_EQ(Got(front), V{"Down"});
  Move({0.6f, 0});
  Move({-5, 3});  // off every collider: still the same object's drag
  Release();
  EXPECT_EQ(Got(front), (V{"Down", "Drag", "Drag", "Up"}));
  EXPECT_TRUE(Got(back).empty());
  EXPECT_TRUE(front->GetComponents<PressProbe>()[1]->got.empty());
  EXPECT_EQ(physics.pointer().pressedObject(), nullptr);

  Press({-0.5f, 0});
  Release();
  EXPECT_EQ(Got(back), (V{"Down", "Up"}));
  Press({5, 5});  // empty space
  Release();
  // The sizes are unchanged since the earlier checks, so neither the press on Back added to
  // Front's log nor the one in empty space to either.
  EXPECT_EQ(Got(front).size(), 4u);
  EXPECT_EQ(Got(back).size(), 2u);
}

TEST_F(PointerTest, SwitchingTheColliderOffMidPressStopsDragsButNotTheRelease) {
  SceneObject* gen = Prop("Generator", {0, 0});
  Press({0, 0});
  // The object stays the pressed one without its collider: the move below adds no Drag, yet the
  // release still arrives as Up.
  gen->GetComponent<Collider>()->SetEnabled(false);
  Move({0.5f, 0});
  Release();
  EXPECT_EQ(Got(gen), (V{"Down", "Up"}));
  Press({0, 0});
  Release();
  EXPECT_EQ(Got(gen), (V{"Down", "Up"})) << "a switched-off collider takes no press";
}

TEST_F(PointerTest, APressTakenByTheUiIsLeftAlone) {
  SceneObject* prop = Prop("Prop", {0, 0});
  // Press() is not used because it steps at once, and the flag has to be set after the input but
  // before the step that would dispatch it.
  input.press(Px({0, 0}).x, Px({0, 0}).y);
  world.Get<Input>().pressTakenByUI = true;  // as the UI does before the world's turn
  world.Step(1 / 60.f);
  // The whole gesture belongs to the UI, so the move and the release after the press must not
  // reach the prop either.
  Move({0.2f, 0});
  Release();
  EXPECT_TRUE(Got(prop).empty());
  Press({0, 0});  // the flag was cleared once nothing was held
  EXPECT_EQ(Got(prop), V{"Down"});
}

TEST_F(PointerTest, TopmostFollowsDrawOrder) {
  // Each pair overlaps at the origin; the second one is created later.
  struct Case {
    const char* name;
    const char* layerA;
    int orderA;
    const char* layerB;
    int orderB;
    const char* top;
  };
  // The layer is compared first, so order 0 in Character_Layer beats order 50 in Default. Within
  // one layer the higher order wins, and on a full tie the later object in the scene. An object
  // that draws nothing loses even to order -100.
  for (Case c : {Case{"layer_before_order", "Character_Layer", 0, "Default", 50, "A"},
                 Case{"drag_layer_on_top", "Character_Layer", 9, "Drag_Layer", -9, "B"},
                 Case{"order_within_a_layer", "Default", 3, "Default", 2, "A"},
                 Case{"scene_order_on_a_tie", "Default", 1, "Default", 1, "B"},
                 Case{"a_drawn_sprite_beats_none", nullptr, 0, "Default", -100, "B"},
                 Case{"neither_drawn_the_older_wins", nullptr, 0, nullptr, 0, "A"}}) {
    SCOPED_TRACE(c.name);
    // This destroys the fixture's camera along with the previous pair, so cam is given a new one
    // instead of being left pointing at a destroyed component.
    world.DestroySceneObjects();
    cam = world.CreateObject("Camera")->AddComponent<Camera>();
    Prop("A", {0, 0}, c.layerA, c.orderA);
    Prop("B", {0.5f, 0}, c.layerB, c.orderB);
    EXPECT_EQ(TopAt({0.2f, 0}), c.top);
  }
}

TEST_F(PointerTest, TopmostCountsSpritesBelowTheColliderAndSceneOrderNotCreation) {
  SceneObject* shelf = Prop("Shelf", {0, 0}, nullptr);
  SceneObject* cup = Prop("Cup", {0, 0}, "Default", 4);
  // The child has no collider of its own; its sprite counts for the shelf, whose collider is the
  // one hit.
  SceneObject* handle = world.CreateObject("Handle", &shelf->transform());
  Draw(*handle, "Default", 4);  // the shelf draws through its child, tied with the cup
  EXPECT_EQ(TopAt({0, 0}), "Cup") << "the cup is later in scene order";
  // The tie at order 4 still stands, but the cup now comes before the shelf in the scene, so the
  // shelf's child is drawn later and wins.
  cup->transform().SetSiblingIndex(0);
  EXPECT_EQ(TopAt({0, 0}), "Shelf");
  handle->GetComponent<SpriteRenderer>()->SetEnabled(false);
  EXPECT_EQ(TopAt({0, 0}), "Cup") << "a disabled renderer draws nothing";
}

// The press ranks only the objects under the pointer; it must agree with their places in the
// whole draw list, the reference below, over random piles: nested props, shared layers and
// orders (scene order decides), hidden and undrawn sprites, and props with no sprite.
Collider* TopmostByDrawList(World& world, const std::vector<Collider*>& hits) {
  if (hits.size() < 2) return hits.empty() ? nullptr : hits[0];
  // -1 marks a hit with nothing drawn. It sorts below index 0, the first item of the draw list.
  std::vector<long> rank(hits.size(), -1);
  const std::vector<DrawItem>& items = BuildDrawList(world);
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind != DrawKind::Sprite) continue;
    // Walks from the sprite up to the root, so a sprite counts for each hit object above it as
    // well as its own. As k only grows, the last value stored is the topmost sprite's place.
    for (const Transform* t = &items[k].sprite->transform(); t; t = t->parent())
      for (size_t h = 0; h < hits.size(); ++h)
        if (&hits[h]->sceneObject() == &t->sceneObject()) rank[h] = static_cast<long>(k);
  }
  size_t best = 0;
  // Two hits can be equal: both undrawn at -1, or a parent and child sharing the child's sprite as
  // their topmost. The strict comparison then keeps the one earlier in hits.
  for (size_t h = 1; h < hits.size(); ++h)
    if (rank[h] > rank[best]) best = h;
  return hits[best];
}

TEST_F(PointerTest, TopmostAgreesWithTheDrawListOverRandomPiles) {
  // A fixed seed repeats the same piles on each run with the same standard library, so the traced
  // pile number is enough to find a failure again.
  std::mt19937 random(11);
  auto roll = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const char* layers[] = {"Default", "Character_Layer", "Drag_Layer"};
  for (int pile = 0; pile < 200; ++pile) {
    SCOPED_TRACE(pile);
    SceneObject* root = world.CreateObject("Pile");
    std::vector<SceneObject*> objects{root};
    for (int i = 0; i < 8; ++i) {
      // Any object made so far may be the parent, the root included, so piles range from flat to
      // deeply nested.
      SceneObject* parent = objects[static_cast<size_t>(roll(static_cast<int>(objects.size())))];
      SceneObject* o = world.CreateObject("O" + std::to_string(i), &parent->transform());
      o->transform().SetPosition({0.1f * static_cast<float>(roll(5)), 0});
      objects.push_back(o);
      for (int r = roll(3); r > 0; --r) {
        SpriteRenderer* sr = Draw(*o, layers[roll(3)], roll(3));
        if (roll(6) == 0) sr->SetEnabled(false);
        if (roll(6) == 0) sr->sprite = nullptr;
      }
      if (roll(2) == 0) AddBoxCollider2D(*o, {.size = {2, 2}});
      if (roll(10) == 0) o->SetActive(false);
    }
    if (roll(2) == 0) root->transform().SetSiblingIndex(0);
    std::vector<Collider*> hits = physics.OverlapPointAll({0.2f, 0});
    EXPECT_EQ(physics.pointer().TopmostAt({0.2f, 0}), TopmostByDrawList(world, hits));
    world.Destroy(root);
    world.Step(1 / 60.f);
  }
}

TEST_F(PointerTest, ABoxAddedBesideASpriteStartsFittedToIt) {
  SceneObject* o = world.CreateObject("Cup");
  auto bottomPivot = std::make_shared<Sprite>();
  bottomPivot->width = 200;
  bottomPivot->height = 100;
  bottomPivot->pivot = {0.5f, 0};
  o->AddComponent<SpriteRenderer>()->sprite = bottomPivot;
  // The sprite must be assigned before the box is added, as the fit is made when the box starts.
  // 200 x 100 pixels are 2 x 1 units, and a pivot at the bottom centre puts the sprite's middle
  // half a unit above the object, hence the offset.
  auto* fitted = o->AddComponent<BoxCollider2D>();
  EXPECT_EQ(fitted->size(), (Vec2{2, 1}));
  EXPECT_EQ(fitted->offset(), (Vec2{0, 0.5f}));
  auto* plain = world.CreateObject("Bare")->AddComponent<BoxCollider2D>();
  EXPECT_EQ(plain->size(), (Vec2{1, 1}));
  EXPECT_EQ(plain->offset(), (Vec2{}));
}

}  // namespace
}  // namespace pt
