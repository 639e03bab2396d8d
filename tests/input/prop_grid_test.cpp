// The prop grid against a plain scan of every prop collider: over random moves (some far
// out of the area the cells cover), changes of parent, resizes between prop-sized, large and
// wall-sized boxes, props added on the way and props out of reach of the cells, each query of a
// walk must hand out exactly the colliders not yet taken whose bounds meet its box, once each, and
// the upward query exactly those that reach straight above its point.
#include <map>
#include <random>
#include <set>

#include "game_test.h"
#include "input/prop_grid.h"

namespace pt::testing {
namespace {

class PropGridTest : public RoomTest {
 protected:
  std::mt19937 random{11};
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); }

  Vec2 RandomSize() {
    switch (Pick(10)) {
      case 0:
        return {Uniform(1.2f, 6), Uniform(1.2f, 4)};  // furniture
      case 1:
        return {Uniform(600, 900), 1};  // a wall: too many cells
      default:
        return {Uniform(0.05f, 1), Uniform(0.05f, 1)};
    }
  }
  Vec2 RandomPlace() {
    switch (Pick(16)) {
      case 0:
        return {Uniform(-60, 60), Uniform(-30, 30)};  // the cells' area grows
      case 1:
        return {Uniform(-3e4f, 3e4f), Uniform(-300, 300)};  // beyond any area
      default:
        return {Uniform(-12, 12), Uniform(-5, 5)};
    }
  }
  void AddProp() {
    SceneObject* o = room.Prop(
        {.name = "P" + std::to_string(props.size()), .at = RandomPlace(), .size = RandomSize()});
    props.push_back(o->GetComponent<BoxCollider2D>());
  }
  // Bounds meeting the box: `slack` widens the box (the grid may widen bounds a little).
  static bool Meets(const Collider& c, Vec2 min, Vec2 max, float slack) {
    const WorldShape& s = c.worldShape();
    return s.max.x >= min.x - slack && s.min.x <= max.x + slack && s.max.y >= min.y - slack &&
           s.min.y <= max.y + slack;
  }
  static bool Above(const Collider& c, Vec2 p, float slack) {
    const WorldShape& s = c.worldShape();
    return s.min.x <= p.x + slack && s.max.x >= p.x - slack && s.max.y >= p.y - slack;
  }
  void Shuffle() {
    for (BoxCollider2D* c : props) {
      if (Pick(3) != 0) continue;
      if (Pick(4) == 0) c->SetSize(RandomSize());
      // Hung under another prop or back at the top, moving or keeping its place: the grid
      // is not built again for that, it follows the moves.
      if (Pick(6) == 0)
        c->transform().SetParent(Pick(3) == 0 ? nullptr : &props[Pick(props.size())]->transform(),
                                 Pick(2) == 0);
      Vec2 at = Pick(5) == 0
                    ? RandomPlace()
                    : c->transform().position().xy() + Vec2{Uniform(-1, 1), Uniform(-1, 1)};
      c->transform().SetPosition({at.x, at.y, 0});
    }
  }

  std::vector<BoxCollider2D*> props;
};

TEST_F(PropGridTest, QueriesHandOutWhatAPlainScanFinds) {
  for (int i = 0; i < 150; ++i) AddProp();
  room.Run(0.1f);
  PropGrid& grid = world.Get<PropGrid>();
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    if (round % 10 == 9)
      for (int i = 0; i < 10; ++i) AddProp();
    Shuffle();
    grid.Sync();
    const uint32_t walk = grid.BeginWalk();
    std::set<const Collider*> taken;
    for (int q = 0; q < 30; ++q) {
      Vec2 at = RandomPlace(), half{Uniform(0, 1.5f), Uniform(0, 1.5f)};
      Vec2 min = at - half, max = at + half;
      const std::set<const Collider*> before = taken;
      std::map<const Collider*, int> offered;
      grid.ForEachNew(min, max, walk, [&](Collider& c, uint32_t object) {
        ++offered[&c];
        EXPECT_EQ(grid.ObjectNumber(c.sceneObject()), static_cast<int>(object));
        bool take = Pick(2) == 0;
        if (take) taken.insert(&c);
        return take;
      });
      for (BoxCollider2D* c : props) {
        auto it = offered.find(c);
        int times = it == offered.end() ? 0 : it->second;
        // Taken before: never again; meeting the box: once; near it: at most once.
        int expected = before.count(c) ? 0 : Meets(*c, min, max, 0) ? 1 : -1;
        if (expected < 0)
          EXPECT_TRUE(times == 0 || (times == 1 && Meets(*c, min, max, 1e-3f)))
              << c->sceneObject().name << " handed out " << times << " times";
        else
          EXPECT_EQ(times, expected) << c->sceneObject().name;
      }
    }
    for (int q = 0; q < 10; ++q) {
      Vec2 p = RandomPlace();
      std::map<const Collider*, int> offered;
      grid.ForEachAbove(p, [&](Collider& c, uint32_t) { ++offered[&c]; });
      for (BoxCollider2D* c : props) {
        int times = offered.count(c) ? offered[c] : 0;
        if (Above(*c, p, 0))
          EXPECT_EQ(times, 1) << c->sceneObject().name << " above " << p.x << ", " << p.y;
        else
          EXPECT_TRUE(times == 0 || (times == 1 && Above(*c, p, 1e-3f))) << c->sceneObject().name;
      }
    }
  }
}

}  // namespace
}  // namespace pt::testing
