/*
 * Checks how a scene's transforms combine local and world values, through reparenting, cached
 * results, Euler angles and child order. The scene tests build a small World, change transforms
 * through their setters and compare the getters with values worked out by hand; the test of random
 * moves uses a plain list model instead. Parents are changed after children have been read, so a
 * stale cache shows up as a wrong number. The Euler tests work on Quat alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// One parent to hang the cup under. The name becomes part of the test's name, so it must be unique
// and hold only letters, digits and underscores.
struct ReparentCase {
  const char* name;
  Vec3 parentPos;
  Vec3 parentEuler;
  Vec3 parentScale;
};

class ReparentTest : public ::testing::TestWithParam<ReparentCase> {};

TEST_P(ReparentTest, KeepsWorldPositionRotationAndScale) {
  World world;
  const ReparentCase& c = GetParam();
  SceneObject* parent = world.CreateObject("Parent");
  parent->transform().SetLocalPosition(c.parentPos);
  parent->transform().SetLocalEulerAngles(c.parentEuler);
  parent->transform().SetLocalScale(c.parentScale);
  SceneObject* cup = world.CreateObject("Cup");
  cup->transform().SetPosition({1.5f, -2, 0});
  cup->transform().SetLocalEulerAngles({0, 0, 30});
  cup->transform().SetLocalScale({0.5f, 0.5f, 1});

  // Without a second argument SetParent keeps the world values and works out new local ones: under
  // "moved" at (3, 4, 0) the local position has to become (-1.5, -6, 0).
  cup->transform().SetParent(&parent->transform());
  ExpectNear(cup->transform().position(), {1.5f, -2, 0});
  EXPECT_NEAR(Quat::Angle(cup->transform().rotation(), Quat::Euler(0, 0, 30)), 0, 0.05f);
  // Only turned_about_y has an X or Y angle, so it alone skips the scale check.
  if (c.parentEuler.x == 0 && c.parentEuler.y == 0)  // scale is exact without shear
    ExpectNear(cup->transform().lossyScale(), {0.5f, 0.5f, 1});

  cup->transform().SetParent(nullptr);
  ExpectNear(cup->transform().position(), {1.5f, -2, 0});
}

INSTANTIATE_TEST_SUITE_P(
    Parents, ReparentTest,
    ::testing::Values(ReparentCase{"identity", {}, {}, {1, 1, 1}},
                      ReparentCase{"moved", {3, 4, 0}, {}, {1, 1, 1}},
                      ReparentCase{"rotated", {3, 4, 0}, {0, 0, 45}, {1, 1, 1}},
                      ReparentCase{"scaled", {-1, 2, 0}, {0, 0, 0}, {2, 0.5f, 1}},
                      ReparentCase{"mirrored", {0, 0, 0}, {0, 0, 90}, {-1, 1, 1}},
                      ReparentCase{"turned_about_y", {1, 1, 0}, {0, 60, 0}, {1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Transform, ChildFollowsParentAndWorldValuesCompose) {
  World world;
  SceneObject* p = world.CreateObject("P");
  SceneObject* c = world.CreateObject("C", &p->transform());
  c->transform().SetLocalPosition({1, 0, 0});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  p->transform().SetLocalScale({2, 2, 2});
  // The local point (1, 0, 0) is scaled to (2, 0, 0) and then turned 90 degrees about Z to (0, 2,
  // 0); the parent's position is added last.
  ExpectNear(c->transform().position(), {0, 2, 0});
  p->transform().SetLocalPosition({5, 0, 0});
  ExpectNear(c->transform().position(), {5, 2, 0});  // the cached world matrix is refreshed
}

// World rotation, scale and the inverse are kept with the cached matrix: each must follow a
// change of any transform above, and a setter given the value already held moves nothing.
TEST(Transform, CachedWorldValuesFollowEveryAncestorAndHeldValuesChangeNothing) {
  World world;
  SceneObject* g = world.CreateObject("G");
  SceneObject* p = world.CreateObject("P", &g->transform());
  SceneObject* c = world.CreateObject("C", &p->transform());
  Transform& t = c->transform();
  t.SetLocalPosition({1, 0, 0});
  t.SetLocalScale({1, 3, 1});
  ExpectNear(t.lossyScale(), {1, 3, 1});
  g->transform().SetLocalEulerAngles({0, 0, 90});
  g->transform().SetLocalScale({2, 2, 2});
  p->transform().SetLocalPosition({0, 1, 0});
  EXPECT_NEAR(t.eulerAngles().z, 90, 1e-4);
  ExpectNear(t.lossyScale(), {2, 6, 2});
  // From the child up: (1, 0, 0) plus P's offset (0, 1, 0) is (1, 1, 0), G's scale makes it (2, 2,
  // 0) and its quarter turn (-2, 2, 0). With the turn taken back below, the same point is at (2,
  // 2, 0).
  ExpectNear(t.position(), {-2, 2, 0});
  ExpectNear(t.InverseTransformPoint({-2, 2, 0}), {0, 0, 0});
  g->transform().SetLocalEulerAngles({0, 0, 0});
  ExpectNear(t.InverseTransformPoint({2, 2, 0}), {0, 0, 0});  // the inverse is redone too

  t.position();  // read, so that a change would show in the counts
  uint32_t change = t.changeCount(), local = t.localChangeCount();
  // The epoch is static and so shared by all transforms: if it holds still, none of the four
  // writes below counted as a change, the one on G included.
  uint64_t epoch = Transform::changeEpoch();
  t.SetLocalPosition(t.localPosition());
  t.SetLocalRotation(t.localRotation());
  t.SetLocalScale(t.localScale());
  g->transform().SetLocalScale({2, 2, 2});
  EXPECT_EQ(t.changeCount(), change);
  EXPECT_EQ(t.localChangeCount(), local);
  EXPECT_EQ(Transform::changeEpoch(), epoch);
  // X was 1, so this write is a change in any case; the next one differs from it only in the sign
  // of zero, which == would not see.
  t.SetLocalPosition({-0.0f, 0, 0});
  t.SetLocalPosition({0.0f, 0, 0});
  EXPECT_EQ(t.localChangeCount(), local + 2) << "-0 and 0 are different values to store";
  g->transform().SetLocalPosition({1, 0, 0});
  EXPECT_NE(t.changeCount(), change);
  EXPECT_EQ(t.localChangeCount(), local + 2) << "an ancestor's move is not a local change";
}

TEST(Transform, ReparentKeepingLocalValues) {
  World world;
  SceneObject* p = world.CreateObject("P");
  p->transform().SetLocalPosition({10, 0, 0});
  SceneObject* c = world.CreateObject("C");
  c->transform().SetLocalPosition({1, 1, 0});
  // With false the local values stay as they are and the world position moves: (10, 0, 0) plus (1,
  // 1, 0) is (11, 1, 0).
  c->transform().SetParent(&p->transform(), false);
  ExpectNear(c->transform().localPosition(), {1, 1, 0});
  ExpectNear(c->transform().position(), {11, 1, 0});
}

TEST(Transform, RefusesToBecomeItsOwnDescendant) {
  World world;
  SceneObject* p = world.CreateObject("P");
  SceneObject* c = world.CreateObject("C", &p->transform());
  LogCapture log;
  p->transform().SetParent(&c->transform());
  EXPECT_EQ(p->transform().parent(), nullptr);
  EXPECT_TRUE(log.ContainsError("own descendant"));
}

TEST(Transform, EulerAnglesRoundTrip) {
  for (Vec3 e : {Vec3{0, 0, 30}, Vec3{10, 20, 30}, Vec3{0, 180, 0}, Vec3{350, 45, 270}}) {
    // The angles may come back as another triple for the same turn, so the two rotations are
    // compared, not the numbers.
    Vec3 back = Quat::Euler(e).EulerAngles();
    EXPECT_NEAR(Quat::Angle(Quat::Euler(back), Quat::Euler(e)), 0, 0.05f);
  }
}

// Asking for some axes gives those angles to the bit and zero for the rest, also at the
// quarter turns about X where the angles are read another way.
TEST(Transform, EulerAnglesOfSomeAxesAreTheBitsOfAll) {
  std::vector<Vec3> turns = {{0, 0, 0},      {0, 0, 30},   {10, 20, 30}, {0, 180, 0},
                             {350, 45, 270}, {90, 10, 20}, {270, 33, 0}, {-0.0f, 0, 12},
                             {0, -0.0f, -5}, {89.9f, 0, 1}};
  for (int i = 0; i < 60; ++i)
    turns.push_back({static_cast<float>(i * 37 % 360), static_cast<float>(i * 91 % 360),
                     static_cast<float>(i * 53 % 360)});
  // Compares bytes because == takes -0 and 0 as equal.
  auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (Vec3 e : turns) {
    Quat q = Quat::Euler(e);
    Vec3 all = q.EulerAngles();
    // The mask has bit 1 for X, 2 for Y and 4 for Z: mask 5 must return X and Z as in the full
    // read and a positive zero for Y.
    for (unsigned axes = 0; axes < 8; ++axes) {
      Vec3 some = q.EulerAngles(axes);
      EXPECT_TRUE(same(some.x, axes & 1 ? all.x : 0.0f)) << e.x << " " << e.y << " " << e.z;
      EXPECT_TRUE(same(some.y, axes & 2 ? all.y : 0.0f)) << e.x << " " << e.y << " " << e.z;
      EXPECT_TRUE(same(some.z, axes & 4 ? all.z : 0.0f)) << e.x << " " << e.y << " " << e.z;
    }
  }
}

TEST(Transform, SiblingOrderAndFind) {
  World world;
  SceneObject* room = world.CreateObject("Room");
  SceneObject* a = world.CreateObject("A", &room->transform());
  SceneObject* b = world.CreateObject("B", &room->transform());
  world.CreateObject("Tray", &b->transform());
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(room->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(world.Find("Room/B/Tray")->Path(), "Room/B/Tray");
  EXPECT_EQ(world.Find("Tray")->Path(), "Room/B/Tray");
}

// Random moves among parents, to the top and to sibling places, against a plain model of
// every child list: the order of children and of the top objects follows the model, as a
// leaving object is looked for from where it was put and its siblings may have shifted.
TEST(Transform, SiblingOrderFollowsAPlainModelOverRandomMoves) {
  World world;
  // A fixed seed repeats the same moves on a given standard library, so a failing step can be run
  // again.
  std::mt19937 random(5);
  // Gives 0 to n - 1; n must not be 0, or the upper bound wraps round.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::vector<SceneObject*> all;
  std::map<Transform*, std::vector<Transform*>> model;  // nullptr: the top objects
  auto place = [&](Transform* t, Transform* parent, int index) {
    auto& list = model[parent];
    size_t at = index < 0 || static_cast<size_t>(index) > list.size() ? list.size()
                                                                      : static_cast<size_t>(index);
    list.insert(list.begin() + static_cast<long>(at), t);
  };
  // Reads the present parent, so it has to run before SetParent changes it.
  auto take = [&](Transform* t) { std::erase(model[t->parent()], t); };
  for (int step = 0; step < 3000; ++step) {
    Transform* parent = all.empty() || pick(4) == 0 ? nullptr : &all[pick(all.size())]->transform();
    if (all.size() < 40 || pick(5) == 0) {
      SceneObject* o = world.CreateObject("O" + std::to_string(all.size()), parent);
      all.push_back(o);
      place(&o->transform(), parent, -1);
    } else if (Transform& t = all[pick(all.size())]->transform(); pick(2) == 0) {
      // Skips a move to the present parent and one that would close a loop: SetParent refuses the
      // loop, and the model would then differ from the scene.
      if (parent == t.parent() || (parent && parent->IsChildOf(t))) continue;
      take(&t);
      t.SetParent(parent);
      place(&t, parent, -1);
    } else {
      // The index runs from -1 to the list's size with t counted in. In a list of 3, once t is out
      // 2 remain, so -1, 2 and 3 all mean the end.
      int index = static_cast<int>(pick(model[t.parent()].size() + 2)) - 1;
      take(&t);
      place(&t, t.parent(), index);
      t.SetSiblingIndex(index);
    }
    if (step % 50 != 0) continue;
    std::vector<Transform*> roots;
    for (auto& r : world.roots()) roots.push_back(&r->transform());
    ASSERT_EQ(roots, model[nullptr]) << "step " << step;
    for (SceneObject* o : all) {
      // model[] makes an empty list for an object without children, which then equals its empty
      // children().
      ASSERT_EQ(o->transform().children(), model[&o->transform()]) << "step " << step;
      for (size_t i = 0; i < o->transform().children().size(); ++i)
        ASSERT_EQ(o->transform().GetChild(static_cast<int>(i))->GetSiblingIndex(),
                  static_cast<int>(i));
    }
  }
}

}  // namespace
}  // namespace pt
