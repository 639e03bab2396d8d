/*
 * Exercises 2D collider shapes, overlap and ray queries, and trigger-stay callbacks against a live
 * World. The tests build objects, edit transforms, fields or activity, and then query at once:
 * queries must reflect such edits without a frame in between, whereas freeing destroyed objects
 * and calling trigger listeners happen inside world.Step. Results are mostly compared as name
 * lists in order, so creation order, or distance and then creation order for rays, is part of what
 * is checked. The last test replays random edits and compares the queries with a linear scan over
 * the same colliders.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>

#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_loader.h"
#include "scene_test_types.h"

namespace pt {
namespace {

// Keeps the order of the input, so comparing the result with a list checks the order of the hits
// as well as which ones were found.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->sceneObject().name);
  return out;
}
std::vector<std::string> Names(const std::vector<RaycastHit>& hs) {
  std::vector<std::string> out;
  for (const RaycastHit& h : hs) out.push_back(h.collider->sceneObject().name);
  return out;
}
using V = std::vector<std::string>;

// The world must stay declared before physics: members are initialised in declaration order, and
// the reference is fetched from that world. GoogleTest builds a new fixture for each test, so no
// colliders leak from one test into the next.
struct PhysicsTest : ::testing::Test {
  World world;
  Physics& physics = world.Get<Physics>();

  SceneObject* Obj(const char* name, Vec3 pos = {}, Transform* parent = nullptr) {
    SceneObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(pos);
    return o;
  }
  // Returns the collider rather than its object, because callers mostly toggle or query the
  // collider; the object is still reachable through sceneObject(). The object is created without a
  // parent.
  BoxCollider2D* Box(const char* name, Vec3 pos, Vec2 size = {1, 1}) {
    return AddBoxCollider2D(*Obj(name, pos), {.size = size});
  }
};

// ---- world shapes ----

enum class ShapeKind { Box, Circle, Polygon };
// Position, euler angles in degrees and scale go on the object, while offset goes on the collider
// and is therefore scaled and turned along with the shape.
struct BoundsCase {
  const char* name;
  ShapeKind kind;
  Vec3 pos, euler, scale;
  Vec2 offset;
  Vec2 min, max;  // expected world bounds
};

class ColliderBounds : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

// The shapes have fixed local sizes: a 2 by 1 box, a circle of radius 1 and a right triangle with
// legs 2 and 1. The expected bounds in the table depend on these numbers, so changing one means
// recomputing the cases of that kind.
TEST_P(ColliderBounds, FollowTheFullTransformProjectedOnXY) {
  const BoundsCase& c = GetParam();
  SceneObject* o = Obj("O", c.pos);
  o->transform().SetLocalEulerAngles(c.euler);
  o->transform().SetLocalScale(c.scale);
  Collider* col = nullptr;
  switch (c.kind) {
    case ShapeKind::Box:
      col = AddBoxCollider2D(*o, {.size = {2, 1}, .offset = c.offset});
      break;
    case ShapeKind::Circle:
      col = AddCircleCollider2D(*o, {.radius = 1, .offset = c.offset});
      break;
    case ShapeKind::Polygon:
      col = AddPolygonCollider2D(*o, {.points = {{0, 0}, {2, 0}, {0, 1}}, .offset = c.offset});
      break;
  }
  Bounds b = col->bounds();
  EXPECT_NEAR(b.min().x, c.min.x, 1e-4f);
  EXPECT_NEAR(b.min().y, c.min.y, 1e-4f);
  EXPECT_NEAR(b.max().x, c.max.x, 1e-4f);
  EXPECT_NEAR(b.max().y, c.max.y, 1e-4f);
}

// A 2 by 1 box turned 45 degrees about z has a half extent of (1 + 0.5) / sqrt(2), about 1.06, on
// both axes.
const float kS2 = std::sqrt(2.0f);
// Scaled box: half size (1, 0.5) becomes (2, 1.5) and offset 1 becomes 2, giving x from 0 to 4.
// Circle: the radius takes the larger scale, 2, but the offset takes its own axis, so the centre
// is 1 + 0.5 * 0.5 = 1.25 and x runs from -0.75 to 3.25. Mirrored polygon: x from 0 to 2 is
// negated and moved by 1, giving -1 to 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBounds,
    ::testing::Values(
        BoundsCase{"box", ShapeKind::Box, {3, 1, 0}, {}, {1, 1, 1}, {}, {2, 0.5f}, {4, 1.5f}},
        BoundsCase{"box_offset_scaled",
                   ShapeKind::Box,
                   {0, 0, 5},
                   {},
                   {2, 3, 1},
                   {1, 0},
                   {0, -1.5f},
                   {4, 1.5f}},
        BoundsCase{"box_turned_60_about_y_is_half_as_wide",
                   ShapeKind::Box,
                   {},
                   {0, 60, 0},
                   {1, 1, 1},
                   {},
                   {-0.5f, -0.5f},
                   {0.5f, 0.5f}},
        BoundsCase{"box_turned_90_about_y_is_flat",
                   ShapeKind::Box,
                   {},
                   {0, 90, 0},
                   {1, 1, 1},
                   {},
                   {0, -0.5f},
                   {0, 0.5f}},
        BoundsCase{"box_turned_45_about_z",
                   ShapeKind::Box,
                   {},
                   {0, 0, 45},
                   {1, 1, 1},
                   {},
                   {-1.5f / kS2, -1.5f / kS2},
                   {1.5f / kS2, 1.5f / kS2}},
        BoundsCase{"circle_takes_the_larger_axis_scale",
                   ShapeKind::Circle,
                   {1, 1, 0},
                   {},
                   {0.5f, 2, 1},
                   {0.5f, 0},
                   {-0.75f, -1},
                   {3.25f, 3}},
        BoundsCase{"circle_turned_about_y_keeps_its_radius",
                   ShapeKind::Circle,
                   {},
                   {0, 60, 0},
                   {1, 1, 1},
                   {},
                   {-1, -1},
                   {1, 1}},
        BoundsCase{"polygon_mirrored",
                   ShapeKind::Polygon,
                   {1, 0, 0},
                   {},
                   {-1, 1, 1},
                   {},
                   {-1, 0},
                   {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Queries run between the edits on purpose: each one gives the physics a chance to keep a world
// shape that the next edit must then make stale.
TEST_F(PhysicsTest, WorldShapeFollowsMovesOfTheObjectItsParentAndItsFields) {
  SceneObject* parent = Obj("Parent");
  SceneObject* child = Obj("Child", {}, &parent->transform());
  auto* box = AddBoxCollider2D(*child);
  EXPECT_EQ(Names(physics.OverlapPointAll({0, 0})), V{"Child"});

  parent->transform().SetPosition({10, 0, 0});
  EXPECT_TRUE(physics.OverlapPointAll({0, 0}).empty());
  EXPECT_EQ(Names(physics.OverlapPointAll({10, 0})), V{"Child"});

  child->transform().SetLocalPosition({0, 5, 0});
  EXPECT_EQ(Names(physics.OverlapPointAll({10, 5})), V{"Child"});

  // The child is at (10, 5), so a width of 4 covers x from 8 to 12 and takes in 11.9.
  box->SetSize({4, 1});
  EXPECT_EQ(Names(physics.OverlapPointAll({11.9f, 5})), V{"Child"});
  // The offset moves the centre to x = 7, so the box now covers 5 to 9: 11.9 falls out and 6.5 is
  // in.
  box->SetOffset({-3, 0});
  EXPECT_TRUE(physics.OverlapPointAll({11.9f, 5}).empty());
  EXPECT_EQ(Names(physics.OverlapPointAll({6.5f, 5})), V{"Child"});

  child->transform().SetParent(nullptr);  // keeps its world place
  // If the child still followed its former parent, this move would carry the box 10 units left and
  // the point at 6.5 would miss it.
  parent->transform().SetPosition({0, 0, 0});
  EXPECT_EQ(Names(physics.OverlapPointAll({6.5f, 5})), V{"Child"});
}

TEST_F(PhysicsTest, ACopyKeepsTheShapeFieldsOfItsOriginal) {
  SceneObject* tray = Obj("Tray", {0, 0, 0});
  AddCircleCollider2D(*tray, {.radius = 2, .isTrigger = true});
  SceneObject* copy = world.Instantiate(*tray);
  copy->name = "Copy";
  // The copy is moved away so that the query can tell the two apart: radius 2 around x = 10
  // reaches 12, while the original ends at x = 2. A query circle of radius 0 acts as a point.
  copy->transform().SetPosition({10, 0, 0});
  auto* c = copy->GetComponent<CircleCollider2D>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->radius(), 2);
  EXPECT_TRUE(c->isTrigger);
  EXPECT_EQ(Names(physics.OverlapCircleAll({11.9f, 0}, 0)), V{"Copy"});
}

TEST_F(PhysicsTest, FieldsFromASceneFileShapeTheCollidersOnceActive) {
  test::UseFixtureAssets(world);
  // The process id keeps test processes running side by side from overwriting each other's scene
  // file.
  std::string path = ::testing::TempDir() + "physics_scene_" + std::to_string(getpid()) + ".json";
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before PrepareScene reads it.
  std::ofstream(path) << R"({"objects": [
    {"name": "Tray", "transform": {"localPosition": [3, 0]}, "components": [
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true}]},
    {"name": "Hidden", "active": false, "components": [
      {"type": "CircleCollider2D", "radius": 2}]},
    {"name": "Lid", "transform": {"localPosition": [-3, 0]}, "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]], "enabled": false}]}
  ]})";
  std::vector<std::string> errors;
  auto scene = PrepareScene(world.Get<AssetCache>(), path, errors);
  // The message indexes errors only when it has an entry, since a failed load need not have filled
  // it.
  ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
  InstantiateScene(world, *scene);

  // Tray's centre is 3 + 0.5 = 3.5 and its half width 1, so its right edge lies at 4.5, between
  // the two probed points.
  EXPECT_EQ(Names(physics.OverlapPointAll({4.45f, 0})), V{"Tray"});
  EXPECT_TRUE(physics.OverlapPointAll({4.55f, 0}).empty());
  EXPECT_TRUE(physics.OverlapPoint({4.45f, 0})->isTrigger);
  // This point is within Hidden's radius of 2 and the next one is inside Lid's triangle, so both
  // are empty only because one object is inactive and the other collider disabled.
  EXPECT_TRUE(physics.OverlapPointAll({-1.5f, 0}).empty());
  EXPECT_TRUE(physics.OverlapPointAll({-2.8f, 0.1f}).empty());

  world.Find("Lid")->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(Names(physics.OverlapPointAll({-2.8f, 0.1f})), V{"Lid"});
  // Hidden is the second object in the file and so the second root; reordering the objects in the
  // JSON would break this index.
  world.roots()[1]->SetActive(true);
  EXPECT_EQ(Names(physics.OverlapPointAll({-1.5f, 0})), V{"Hidden"});
}

// ---- overlap queries ----

TEST_F(PhysicsTest, OverlapCircleOfAYTurnedBoxUsesItsNarrowedWidth) {
  SceneObject* door = Obj("Door");
  AddBoxCollider2D(*door, {.size = {2, 2}});
  EXPECT_EQ(Names(physics.OverlapCircleAll({0.8f, 0}, 0.2f)), V{"Door"});
  door->transform().SetLocalEulerAngles({0, 60, 0});  // now 1 unit wide
  // The half width is now cos(60) * 1 = 0.5, while the circle reaches left only to 0.8 - 0.2 =
  // 0.6. Before the turn the same circle lay across the edge at x = 1.
  EXPECT_TRUE(physics.OverlapCircleAll({0.8f, 0}, 0.2f).empty());
  EXPECT_EQ(Names(physics.OverlapCircleAll({0.65f, 0}, 0.2f)), V{"Door"});
  EXPECT_EQ(Names(physics.OverlapCircleAll({0.7f, 0}, 0.2f)), V{"Door"}) << "touching counts";
}

TEST_F(PhysicsTest, OverlapCircleAgainstEachShapeAndTheCornersOfABox) {
  Box("Box", {0, 0, 0}, {2, 2});  // corner at (1, 1)
  AddCircleCollider2D(*Obj("Ball", {5, 0, 0}), {.radius = 1});
  // The circle's bounds reach the box's corner area, but the disc itself does not.
  EXPECT_TRUE(physics.OverlapCircleAll({1.5f, 1.5f}, 0.6f).empty());
  // The circle's centre is sqrt(0.5), about 0.707, from the corner, so radius 0.6 misses and 0.75
  // hits.
  EXPECT_EQ(Names(physics.OverlapCircleAll({1.5f, 1.5f}, 0.75f)), V{"Box"});
  // Two circles overlap when their centres are no further apart than the sum of the radii, here
  // 1.5: a distance of 1.6 misses and 1.4 hits.
  EXPECT_TRUE(physics.OverlapCircleAll({5, 1.6f}, 0.5f).empty());
  EXPECT_EQ(Names(physics.OverlapCircleAll({5, 1.4f}, 0.5f)), V{"Ball"});
  EXPECT_EQ(Names(physics.OverlapCircleAll({2.5f, 0}, 2)), (V{"Box", "Ball"}));
}

TEST_F(PhysicsTest, ConcavePolygonIsExact) {
  // An L: the notch at the top right is outside.
  AddPolygonCollider2D(*Obj("L"), {.points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}});
  // InNotch covers 1.4 to 1.8 on both axes and stays 0.4 clear of the L's inner edge at x = 1, so
  // treating the L as its convex hull would wrongly report a contact. OnArm covers y from 0.7 to
  // 1.1 and crosses the arm's top edge at y = 1.
  Box("InNotch", {1.6f, 1.6f}, {0.4f, 0.4f});
  Box("OnArm", {1.6f, 0.9f}, {0.4f, 0.4f});
  EXPECT_EQ(Names(physics.OverlapPointAll({0.5f, 1.5f})), V{"L"});
  EXPECT_EQ(Names(physics.OverlapPointAll({1.5f, 1.5f})), V{"InNotch"});
  EXPECT_EQ(Names(physics.OverlapCircleAll({1.5f, 1.5f}, 0.1f)), V{"InNotch"});
  Collider* l = physics.OverlapPoint({0.5f, 0.5f});
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(Names(physics.OverlapCollider(*l)), V{"OnArm"});
  // A ray into the notch from the right meets the inner edge at x = 1.
  auto hits = physics.RaycastAll({3, 1.5f}, {-1, 0}, 10, LayerMask::Of({0}));
  ASSERT_EQ(Names(hits), (V{"InNotch", "L"}));
  // The ray starts at x = 3 and meets the inner edge at x = 1, hence 2. InNotch comes first at 3 -
  // 1.8 = 1.2, and OnArm ends at y = 1.1, below the ray. The normal points back towards the ray's
  // origin.
  EXPECT_NEAR(hits[1].distance, 2, 1e-5f);
  EXPECT_NEAR(hits[1].normal.x, 1, 1e-5f);
}

TEST_F(PhysicsTest, OverlapColliderFindsOthersNotItself) {
  auto* a = Box("A", {0, 0, 0}, {2, 2});
  // B starts at x = 1, exactly where A ends, so a shared edge counts as overlap.
  Box("TouchingB", {2, 0, 0}, {2, 2});
  Box("FarC", {5, 0, 0});
  // D lies wholly within A, so no outlines cross; a test of edges alone would miss it.
  AddCircleCollider2D(*Obj("InsideD", {0.2f, 0, 0}), {.radius = 0.1f});
  // E passes right through A with no corner of either shape inside the other, so a test of corners
  // alone would miss it.
  AddPolygonCollider2D(*Obj("CrossingE", {0, 0, 0}),
                       {.points = {{-3, -0.1f}, {3, -0.1f}, {3, 0.1f}, {-3, 0.1f}}});
  EXPECT_EQ(Names(physics.OverlapCollider(*a)), (V{"TouchingB", "InsideD", "CrossingE"}));
}

TEST_F(PhysicsTest, LayerMaskSelectsLayers) {
  const int props = LayerFromName("InteractableObject"), ground = LayerFromName("Ground");
  // The layer is set after the collider exists, so the queries must use the object's current layer
  // and not one noted at creation. Wall keeps the default, layer 0.
  Box("Cup", {}, {1, 1})->sceneObject().layer = props;
  Box("Floor", {}, {1, 1})->sceneObject().layer = ground;
  Box("Wall", {}, {1, 1});
  EXPECT_EQ(Names(physics.OverlapCircleAll({}, 0.1f)), (V{"Cup", "Floor", "Wall"}));
  EXPECT_EQ(Names(physics.OverlapCircleAll({}, 0.1f, LayerMask::Of({props}))), V{"Cup"});
  EXPECT_EQ(Names(physics.RaycastAll({0, 5}, {0, -1}, 10, LayerMask::Of({ground, 0}))),
            (V{"Floor", "Wall"}));
  // LayerMask{0} is a mask with no layer in it and finds nothing, unlike LayerMask::Of({0}), which
  // selects layer 0.
  EXPECT_TRUE(physics.OverlapPointAll({}, LayerMask{0}).empty());
}

TEST_F(PhysicsTest, DisabledInactiveAndDyingCollidersAreNeverFound) {
  auto* disabled = Box("Disabled", {});
  auto* inactive = Box("Inactive", {});
  SceneObject* parent = Obj("Parent");
  auto* underInactive = AddBoxCollider2D(*Obj("UnderInactive", {}, &parent->transform()));
  auto* dying = Box("Dying", {});
  AddBoxCollider2D(*Obj("UnderDying", {}, &dying->transform()));
  auto* freed = Box("Freed", {});
  Box("Alive", {});
  // Seven, because Parent has no collider of its own.
  EXPECT_EQ(physics.OverlapPointAll({}).size(), 7u);

  disabled->SetEnabled(false);
  inactive->sceneObject().SetActive(false);
  parent->SetActive(false);
  // Destroying an object also takes its children out of the queries, here UnderDying; the next
  // line destroys just a component and leaves its object.
  world.Destroy(&dying->sceneObject());
  world.Destroy(freed);
  const V alive{"Alive"};
  EXPECT_EQ(Names(physics.OverlapPointAll({})), alive) << "destroy is deferred, yet not found";
  EXPECT_EQ(Names(physics.OverlapCircleAll({}, 1)), alive);
  EXPECT_EQ(Names(physics.RaycastAll({-5, 0}, {1, 0})), alive);
  // A collider that cannot be found itself may still be the one asked about: its shape is used
  // although its parent is inactive.
  EXPECT_EQ(Names(physics.OverlapCollider(*underInactive)), alive);

  size_t before = physics.colliderCount();
  world.Step(1 / 60.f);  // frees the destroyed ones
  // Dying, UnderDying and Freed go. The disabled and inactive colliders stay counted, since they
  // can come back.
  EXPECT_EQ(physics.colliderCount(), before - 3);
  disabled->SetEnabled(true);
  inactive->sceneObject().SetActive(true);
  // UnderInactive is still missing because its parent was not switched on again.
  EXPECT_EQ(Names(physics.OverlapPointAll({})), (V{"Disabled", "Inactive", "Alive"}));
}

TEST_F(PhysicsTest, ResultsComeInCreationOrderNotSceneOrder) {
  SceneObject* shelf = Obj("Shelf", {});
  Box("First", {0, 0, 0});
  AddBoxCollider2D(*Obj("SecondUnderShelf", {}, &shelf->transform()));
  auto* third = AddBoxCollider2D(*Obj("Third", {}));
  // Scene order would put SecondUnderShelf first; the shelf gets its collider last.
  AddBoxCollider2D(*shelf);
  // Moves Third to the front of the scene order; a result order taken from the hierarchy would
  // change with it.
  third->transform().SetSiblingIndex(0);
  const V order{"First", "SecondUnderShelf", "Third", "Shelf"};
  EXPECT_EQ(Names(physics.OverlapCircleAll({}, 0.1f)), order);
  EXPECT_EQ(Names(physics.OverlapPointAll({})), order);
  EXPECT_EQ(physics.OverlapPoint({})->sceneObject().name, "First");
  // The boxes share the same top edge at y = 0.5, so the distances tie at 5 - 0.5 and creation
  // order decides.
  EXPECT_EQ(Names(physics.RaycastAll({0, 5}, {0, -1})), order) << "all at distance 4.5";
  EXPECT_LT(third->creationIndex(), shelf->GetComponent<Collider>()->creationIndex());
}

// The bounds are scanned in blocks of 64 entries and their flags read eight at a time: hits
// in the middle of a word, at block edges and in a short last block must all be found.
TEST_F(PhysicsTest, QueriesOverManyCollidersFindEveryHitAcrossScanBlocks) {
  // 150 entries make two full blocks of 64 and a last one of 22. The unit boxes stand one unit
  // apart, so neighbours share an edge.
  std::vector<BoxCollider2D*> row;
  for (int i = 0; i < 150; ++i)
    row.push_back(Box(("B" + std::to_string(i)).c_str(), {static_cast<float>(i), 0, 0}, {1, 1}));
  // Turns a name such as "B63" back into 63, so that failures show positions in the row.
  auto indices = [&](const std::vector<Collider*>& found) {
    std::vector<int> out;
    for (Collider* c : found) out.push_back(std::stoi(c->sceneObject().name.substr(1)));
    return out;
  };
  // 63 and 64, and 127 and 128, lie on either side of block edges, 5 and 71 inside a word, and 149
  // is the last entry. The circle's radius of 0.1 stays clear of the neighbours' edges 0.5 away.
  for (int at : {0, 5, 63, 64, 71, 127, 128, 149})
    EXPECT_EQ(indices(physics.OverlapCircleAll({static_cast<float>(at), 0.3f}, 0.1f)),
              std::vector<int>{at});
  EXPECT_EQ(indices(physics.OverlapCircleAll({63.5f, 0}, 0.1f)), (std::vector<int>{63, 64}));
  EXPECT_EQ(indices(physics.OverlapCollider(*row[148])), (std::vector<int>{147, 149}));
  // Starts with an unrelated entry to show that this overload replaces what the vector held
  // instead of appending to it.
  std::vector<Collider*> reused{row[0]};
  physics.OverlapCollider(*row[64], reused);
  EXPECT_EQ(indices(reused), (std::vector<int>{63, 65}));
  // The last box begins 153.5 units from the origin of the ray, so the default length must reach
  // at least that far.
  EXPECT_EQ(physics.RaycastAll({-5, 0}, {1, 0}).size(), 150u);
}

// ---- ray casts ----

TEST_F(PhysicsTest, RayHitsAreSortedByDistanceWithPointsAndNormals) {
  Box("Far", {0, -6, 0}, {4, 1});
  AddCircleCollider2D(*Obj("Ball", {0.5f, -2, 0}), {.radius = 1});
  Box("Near", {0, -1, 0}, {1, 0.5f});
  Box("Aside", {3, -1, 0});
  // The direction has length 3, yet the distances below are in world units, so it has to be
  // normalised before use.
  auto hits = physics.RaycastAll({0, 0}, {0, -3});  // any direction length
  ASSERT_EQ(Names(hits), (V{"Near", "Ball", "Far"}));
  EXPECT_NEAR(hits[0].distance, 0.75f, 1e-5f);
  EXPECT_NEAR(hits[0].point.y, -0.75f, 1e-5f);
  EXPECT_NEAR(hits[0].normal.y, 1, 1e-5f);
  // The ray passes 0.5 left of the centre, so the edge lies sqrt(1 - 0.25) above it, at y of about
  // -1.134. The normal's x is (0 - 0.5) / 1.
  float ballY = -2 + std::sqrt(0.75f);  // the circle's upper edge at x = 0
  EXPECT_NEAR(hits[1].distance, -ballY, 1e-5f);
  EXPECT_NEAR(hits[1].normal.x, -0.5f, 1e-5f);
  EXPECT_NEAR(hits[2].distance, 5.5f, 1e-5f);

  // Far begins at 5.5, just past this limit.
  EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, -1}, 5.4f)), (V{"Near", "Ball"}));
  // A zero direction cannot be normalised; the answer is no hits rather than NaN distances.
  EXPECT_TRUE(physics.RaycastAll({0, 0}, {0, 0}).empty());
  EXPECT_TRUE(physics.RaycastAll({0, 0}, {0, 1}).empty()) << "nothing behind the origin";
}

TEST_F(PhysicsTest, RayStartingInsideHitsAtDistanceZero) {
  Box("Room", {0, 0, 0}, {10, 10});
  Box("Table", {0, -2, 0}, {2, 1});
  AddCircleCollider2D(*Obj("Ball", {0, 0, 0}), {.radius = 0.5f});
  auto hits = physics.RaycastAll({0.1f, 0}, {0, -1});
  // Room and Ball both contain the start, so they tie at 0 and keep creation order; Table's top is
  // 1.5 below.
  ASSERT_EQ(Names(hits), (V{"Room", "Ball", "Table"}));
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[1].distance, 0);
  EXPECT_EQ(hits[0].point, (Vec2{0.1f, 0}));
  // With no surface crossed, the hit reports the origin as its point and the reversed ray
  // direction as its normal.
  EXPECT_EQ(hits[0].normal, (Vec2{0, 1}));
}

TEST_F(PhysicsTest, RayAlongAFlatBoxAndThroughAYTurnedOne) {
  SceneObject* edgeOn = Obj("EdgeOn", {0, -3, 0});
  edgeOn->transform().SetLocalEulerAngles({0, 90, 0});  // a vertical segment at x = 0
  AddBoxCollider2D(*edgeOn, {.size = {2, 2}});
  SceneObject* door = Obj("Door", {3, 0, 0});
  door->transform().SetLocalEulerAngles({0, 60, 0});
  AddBoxCollider2D(*door, {.size = {2, 2}});
  auto down = physics.RaycastAll({0, 0}, {0, -1});
  ASSERT_EQ(Names(down), V{"EdgeOn"});
  // The flattened box still spans y from -4 to -2, and a ray running along it must enter at its
  // upper end instead of being dropped as parallel.
  EXPECT_NEAR(down[0].distance, 2, 1e-5f);
  auto right = physics.RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(Names(right), V{"Door"});
  // The 60 degree turn halves the door's half width to 0.5, so its near side is at 3 - 0.5.
  EXPECT_NEAR(right[0].distance, 2.5f, 1e-5f);
}

// ---- trigger stay ----

class StayProbe : public Behaviour {
  PT_COMPONENT(StayProbe, Behaviour)
  std::vector<std::string> got;

 protected:
  // Appends one name per visitor and step and never clears, so tests either clear the list or
  // count its running total.
  void OnTriggerStay(Collider& other) override { got.push_back(other.sceneObject().name); }
};
PT_REFLECT(StayProbe) {}

// The paper is a 4 by 4 trigger at the origin, reaching 2 units each way, and carries the probe.
// Visitors are placed relative to those edges.
struct TriggerStayTest : PhysicsTest {
  SceneObject* paper = Obj("Paper");
  StayProbe* probe = nullptr;
  void SetUp() override {
    AddBoxCollider2D(*paper, {.size = {4, 4}, .isTrigger = true});
    probe = paper->AddComponent<StayProbe>();
  }
  // The tests pass 0.02 s, which is one fixed step, so n frames mean n rounds of callbacks as long
  // as time is not paused.
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
};

// The suite is named apart from the TriggerStayTest fixture because GoogleTest does not allow TEST
// and TEST_F in one suite.
TEST(TriggerStay, OneCallPerFixedStepWithTimeCarriedAcrossFrames) {
  struct Case {
    int frames;
    float dt;
    int steps;
  };
  // With a step of 0.02 s, two frames of 0.025 run one step each and carry 0.005, then 0.01,
  // forward. Three frames of 1/60 run 0, 1 and 1. A frame of 1 s would need 50 steps, so the cap
  // decides there.
  for (Case c : {Case{2, 0.025f, 2}, Case{3, 1 / 60.f, 2}, Case{1, 0.01f, 0}, Case{1, 0.1f, 5},
                 Case{5, 0.004f, 1}, Case{1, 1.0f, Physics::kMaxStepsPerFrame}}) {
    SCOPED_TRACE(testing::Message() << c.frames << " x " << c.dt << " s");
    // A new world per case starts with no carried time and a step count of zero.
    World world;
    SceneObject* paper = world.CreateObject("Paper");
    AddBoxCollider2D(*paper, {.size = {4, 4}, .isTrigger = true});
    auto* probe = paper->AddComponent<StayProbe>();
    AddBoxCollider2D(*world.CreateObject("Pencil"));
    for (int i = 0; i < c.frames; ++i) world.Step(c.dt);
    EXPECT_EQ(world.Get<Physics>().stepCount(), c.steps);
    // There is a single visitor, so the number of calls equals the number of steps.
    EXPECT_EQ(probe->got.size(), static_cast<size_t>(c.steps));
  }
}

TEST_F(TriggerStayTest, ReportsEachLiveOverlappingColliderInCreationOrder) {
  Box("Pencil", {1, 0, 0});
  Box("Outside", {9, 0, 0});
  auto* eraser = AddCircleCollider2D(*Obj("Eraser", {-1, 0, 0}));
  // A trigger is reported to another trigger too; being solid is not required of a visitor.
  Box("OtherTrigger", {0, 1, 0})->isTrigger = true;
  AddBoxCollider2D(*paper, {.size = {1, 1}});  // the paper's own second collider is no visitor
  Frames(1, 0.02f);
  EXPECT_EQ(probe->got, (V{"Pencil", "Eraser", "OtherTrigger"}));

  probe->got.clear();
  eraser->SetEnabled(false);
  Frames(1, 0.02f);
  EXPECT_EQ(probe->got, (V{"Pencil", "OtherTrigger"}));

  probe->got.clear();
  world.time().timeScale = 0;  // paused: no steps
  Frames(3, 0.02f);
  EXPECT_TRUE(probe->got.empty());

  world.time().timeScale = 1;
  probe->SetEnabled(false);
  Frames(1, 0.02f);
  EXPECT_TRUE(probe->got.empty()) << "a disabled behaviour hears nothing";
  probe->SetEnabled(true);
  // GetComponent yields the first box, the 4 by 4 one; the second was never a trigger.
  // OtherTrigger still overlaps the paper, so this also shows that the probe needs a trigger on
  // its own object.
  paper->GetComponent<BoxCollider2D>()->isTrigger = false;
  Frames(1, 0.02f);
  EXPECT_TRUE(probe->got.empty()) << "no longer a trigger";
}

// A listener by inheritance, and a behaviour that does not listen.
class StayProbeKind : public StayProbe {
  // Overrides nothing itself, so it listens solely through the inherited OnTriggerStay.
  PT_COMPONENT(StayProbeKind, StayProbe)
};
PT_REFLECT(StayProbeKind) {}
class NoStay : public Behaviour {
  PT_COMPONENT(NoStay, Behaviour)
};
PT_REFLECT(NoStay) {}

// Adds a second listener to its own object at its first contact.
class StayAdder : public StayProbe {
  PT_COMPONENT(StayAdder, StayProbe)
  StayProbe* added = nullptr;

 protected:
  void OnTriggerStay(Collider& other) override {
    StayProbe::OnTriggerStay(other);
    // The check on added limits this to one new listener; without it each contact would add
    // another. It runs while the step is still delivering contacts, which is the case under test.
    if (!added) added = sceneObject().AddComponent<StayProbe>();
  }
};
PT_REFLECT(StayAdder) {}

// The flag belongs to the type, not to an instance, so it can be checked without creating a
// component.
TEST(TriggerStay, ListenersAreTheBehavioursOverridingIt) {
  EXPECT_TRUE(StayProbe::StaticType().listensToTriggerStay);
  EXPECT_TRUE(StayProbeKind::StaticType().listensToTriggerStay) << "through its base";
  EXPECT_FALSE(NoStay::StaticType().listensToTriggerStay);
  EXPECT_FALSE(Behaviour::StaticType().listensToTriggerStay);
  EXPECT_FALSE(BoxCollider2D::StaticType().listensToTriggerStay);
}

TEST_F(TriggerStayTest, ListenersAddedEnabledOrActivatedLaterAreHeardFromTheNextStep) {
  // The card lies beside the paper and shares the pencil with it.
  Box("Pencil", {1.8f, 0, 0});
  // The pencil covers x from 1.3 to 2.3, the paper ends at 2 and the card starts at 2.1. Both
  // triggers touch the pencil but not each other, so neither shows up as a visitor of the other.
  SceneObject* card = Obj("Card", {2.6f, 0, 0});
  AddBoxCollider2D(*card, {.size = {1, 1}, .isTrigger = true});
  card->AddComponent<NoStay>();
  Frames(1, 0.02f);
  EXPECT_EQ(probe->got, V{"Pencil"});

  // A listener joins an object that had none, another is switched off and on again.
  auto* late = card->AddComponent<StayProbeKind>();
  probe->SetEnabled(false);
  Frames(1, 0.02f);
  EXPECT_EQ(late->got, V{"Pencil"});
  EXPECT_EQ(probe->got, V{"Pencil"}) << "disabled: nothing new";
  probe->SetEnabled(true);
  card->SetActive(false);
  Frames(1, 0.02f);
  EXPECT_EQ(probe->got, (V{"Pencil", "Pencil"})) << "the card is gone, the pencil stays";
  EXPECT_EQ(late->got.size(), 1u) << "an inactive object hears nothing";
  card->SetActive(true);
  Frames(1, 0.02f);
  EXPECT_EQ(late->got.size(), 2u);

  // A Ref turns empty once its component is freed, where the raw pointer late would dangle.
  Ref<StayProbeKind> gone = late;
  world.Destroy(late);
  Frames(2, 0.02f);
  EXPECT_FALSE(gone) << "destroyed with the frame";
  // One call from the first frame, one after the probe was enabled again, one when the card
  // returned, and two from the last two frames.
  EXPECT_EQ(probe->got.size(), 5u) << "the other listeners go on";
}

// The listeners are not gathered again when only activity changed: a listener switched off,
// then something switched off and on elsewhere, then the listener switched on again is heard.
TEST_F(TriggerStayTest, AListenerSwitchedOnAfterAChangeOfActivityIsHeard) {
  Box("Pencil", {1, 0, 0});
  SceneObject* lamp = Obj("Lamp", {9, 0, 0});
  Frames(1, 0.02f);
  EXPECT_EQ(probe->got, V{"Pencil"});
  probe->SetEnabled(false);
  // A step has to run while the probe is off, so that the listeners are used in that state before
  // the lamp changes activity.
  Frames(1, 0.02f);
  lamp->SetActive(false);
  Frames(1, 0.02f);
  lamp->SetActive(true);
  Frames(1, 0.02f);
  EXPECT_EQ(probe->got, V{"Pencil"}) << "switched off";
  probe->SetEnabled(true);
  Frames(1, 0.02f);
  EXPECT_EQ(probe->got, (V{"Pencil", "Pencil"}));
  paper->SetActive(false);
  Frames(1, 0.02f);
  paper->SetActive(true);
  Frames(1, 0.02f);
  // The frame with the paper inactive adds nothing; the third entry comes from the frame after it
  // returned.
  EXPECT_EQ(probe->got, (V{"Pencil", "Pencil", "Pencil"})) << "its own object off and on";
}

TEST_F(TriggerStayTest, AListenerAddedDuringAStepHearsOnlyTheContactsAfterIt) {
  Box("Pencil", {1, 0, 0});
  Box("Eraser", {-1, 0, 0});
  auto* adder = paper->AddComponent<StayAdder>();
  Frames(1, 0.02f);
  // The probe and the adder hear each visitor once; the listener the adder made at the
  // pencil hears the eraser only.
  EXPECT_EQ(probe->got, (V{"Pencil", "Eraser"}));
  EXPECT_EQ(adder->got, (V{"Pencil", "Eraser"}));
  ASSERT_NE(adder->added, nullptr);
  EXPECT_EQ(adder->added->got, V{"Eraser"});
  Frames(1, 0.02f);
  // From the second step on the new listener hears both visitors, so its list is the one late
  // entry followed by a full round.
  EXPECT_EQ(adder->added->got, (V{"Eraser", "Pencil", "Eraser"}));
  EXPECT_EQ(probe->got.size(), 4u);
}

}  // namespace
}  // namespace pt

namespace pt {
namespace {

// The queries against the plain answer: every collider in creation order, tested one by one
// with its current world shape, over a random room where colliders move, change shape, are
// switched on and off, their objects (or the groups above them) deactivate, and some come
// and go. Several changes at a time, so that what the index keeps between queries counts.
TEST(PhysicsIndexTest, QueriesMatchAPlainScanOverRandomChanges) {
  World world;
  Physics& physics = world.Get<Physics>();
  // The fixed seed repeats the same engine sequence on each run, so a failing round can be
  // reproduced.
  std::mt19937 rng(7);
  auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  // The distribution includes its upper bound, hence n - 1; n must not be 0, or the subtraction
  // would wrap.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<SceneObject*> groups;
  for (int g = 0; g < 6; ++g) {
    groups.push_back(world.CreateObject("Group" + std::to_string(g)));
    groups.back()->transform().SetPosition({uniform(-5, 5), uniform(-5, 5), 0});
  }
  // Entries are never removed: a Ref to a freed collider just becomes empty. That keeps the list
  // in creation order and the names taken from its size unique.
  std::vector<Ref<Collider>> made;  // creation order
  auto add = [&] {
    SceneObject* o = world.CreateObject("C" + std::to_string(made.size()),
                                        &groups[pick(groups.size())]->transform());
    o->transform().SetPosition({uniform(-10, 10), uniform(-10, 10), 0});
    if (pick(3) == 0)
      made.emplace_back(AddCircleCollider2D(*o, {.radius = uniform(0.1f, 1.5f)}));
    else
      made.emplace_back(AddBoxCollider2D(*o, {.size = {uniform(0.1f, 3), uniform(0.1f, 3)}}));
  };
  for (int i = 0; i < 150; ++i) add();
  // Rebuilt for each round, as activity may have changed; IsQueryable also leaves out colliders
  // that exist but are disabled or inactive.
  auto live = [&] {
    std::vector<Collider*> out;
    for (auto& r : made)
      if (Collider* c = r.get(); c && c->IsQueryable()) out.push_back(c);
    return out;
  };
  // Draws again when it meets a freed collider, so it needs at least one that still exists. The
  // result may be disabled or inactive, which lets later edits switch it on again.
  auto any = [&]() -> Collider* {
    for (;;)
      if (Collider* c = made[pick(made.size())].get()) return c;
  };
  for (int round = 0; round < 300; ++round) {
    for (int k = 0, n = static_cast<int>(pick(4)) + 1; k < n; ++k) {
      // Mostly changes of what exists; now and then one goes or comes (a full pass).
      size_t op = pick(40);
      // Draws 0 to 37 are spread over cases 0 to 6, for example 37 % 7 = 2. Draw 38 becomes case
      // 7, which destroys, and 39 becomes 8, which adds, so each of those has a 1 in 40 chance.
      switch (op < 38 ? op % 7 : op - 31) {
        case 0:
          any()->transform().SetPosition({uniform(-10, 10), uniform(-10, 10), 0});
          break;
        case 1: {
          // Moving a group shifts the world shapes of the colliders below it although none of
          // their own transforms is touched.
          Transform& g = groups[pick(groups.size())]->transform();
          g.SetPosition(g.position() + Vec3{uniform(-1, 1), uniform(-1, 1), 0});
          break;
        }
        case 2: {
          Collider* c = any();
          c->SetEnabled(!c->enabled());
          break;
        }
        case 3: {
          SceneObject& o = any()->sceneObject();
          o.SetActive(!o.activeSelf());
          break;
        }
        case 4: {
          SceneObject* g = groups[pick(groups.size())];
          g->SetActive(!g->activeSelf());
          break;
        }
        case 5:
          // The cast gives null for a circle, and the change is then skipped.
          if (auto* box = dynamic_cast<BoxCollider2D*>(any()))
            box->SetSize({uniform(0.1f, 3), uniform(0.1f, 3)});
          break;
        case 6:
          any()->transform().SetParent(&groups[pick(groups.size())]->transform());
          break;
        case 7:
          world.Destroy(&any()->sceneObject());
          break;
        default:
          add();
          break;
      }
    }
    // Stepping only every tenth round leaves destroyed objects waiting for several rounds, during
    // which the queries must already pass over them.
    if (round % 10 == 9) world.Step(1 / 60.f);  // the destroyed ones go
    Vec2 p{uniform(-12, 12), uniform(-12, 12)};
    float r = uniform(0, 2);
    std::vector<Collider*> atPoint, inCircle, touching;
    std::vector<RaycastHit> hits;
    // The probe may itself be disabled or inactive; OverlapCollider has to answer for it all the
    // same.
    Collider* probe = any();
    for (Collider* c : live()) {
      const WorldShape& s = c->worldShape();
      if (ContainsPoint(s, p)) atPoint.push_back(c);
      if (OverlapsCircle(s, p, r)) inCircle.push_back(c);
      if (c != probe && Overlaps(probe->worldShape(), s)) touching.push_back(c);
      ShapeRayHit h;
      if (Raycast(s, p, {0, -1}, 8, h)) hits.push_back({c, h.point, h.distance, h.normal});
    }
    // The sort must be stable: hits at equal distance, such as several at 0 when the ray starts
    // inside them, have to stay in creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
      return a.distance < b.distance;
    });
    SCOPED_TRACE("round " + std::to_string(round));
    // Compares pointers in order, so a missing, extra, repeated or misplaced collider fails.
    ASSERT_EQ(physics.OverlapPointAll(p), atPoint);
    ASSERT_EQ(physics.OverlapPoint(p), atPoint.empty() ? nullptr : atPoint.front());
    ASSERT_EQ(physics.OverlapCircleAll(p, r), inCircle);
    ASSERT_EQ(physics.OverlapCollider(*probe), touching);
    std::vector<RaycastHit> got = physics.RaycastAll(p, {0, -1}, 8);
    // Stops the test on a size mismatch, since the loop below indexes both lists together.
    ASSERT_EQ(got.size(), hits.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].collider, hits[i].collider);
      // Exact equality is intended: narrowing down the candidates may save work but must not
      // change the computed distance.
      EXPECT_EQ(got[i].distance, hits[i].distance);
    }
  }
}

}  // namespace
}  // namespace pt
