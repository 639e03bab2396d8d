#include <gtest/gtest.h>

#include "platform/physics/ik_chain.h"

namespace pt {
namespace {

// A two-bone arm along +x from the origin: shoulder, elbow at 1, hand at 2; the elbow is
// bent a little so that the solver does not start from a straight line.
struct Arm : ::testing::Test {
  World world;
  SceneObject* shoulder = world.CreateObject("Shoulder");
  SceneObject* elbow = world.CreateObject("Elbow", &shoulder->transform());
  SceneObject* hand = world.CreateObject("Hand", &elbow->transform());
  SceneObject* handle = world.CreateObject("Handle");
  IkChain* ik = shoulder->AddComponent<IkChain>();

  void SetUp() override {
    elbow->transform().SetLocalPosition({1, 0, 0});
    elbow->transform().SetLocalEulerAngles({0, 0, 20});
    hand->transform().SetLocalPosition({1, 0, 0});
    ik->bones = {&shoulder->transform(), &elbow->transform()};
    ik->effector = &hand->transform();
    ik->target = &handle->transform();
  }
  Vec2 HandPos() const { return hand->transform().position().xy(); }
};

TEST_F(Arm, ReachesAReachableTargetAndFollowsItWhenMoved) {
  for (Vec3 goal : {Vec3{0.5f, 1.2f, 0}, Vec3{-1.1f, -0.4f, 0}, Vec3{1.5f, 0.6f, 0}}) {
    SCOPED_TRACE(testing::Message() << goal.x << ", " << goal.y);
    handle->transform().SetPosition(goal);
    world.Step(1 / 60.f);  // solved in the late phase
    EXPECT_LE(Vec2::Distance(HandPos(), goal.xy()), ik->tolerance);
    // The bones keep their lengths: only rotations changed.
    EXPECT_NEAR(Vec2::Distance(elbow->transform().position().xy(), {0, 0}), 1, 1e-4f);
    EXPECT_NEAR(Vec2::Distance(HandPos(), elbow->transform().position().xy()), 1, 1e-4f);
  }
}

TEST_F(Arm, ChainAtRestIsLeftAloneUntilItsTargetOrItsPlaceMoves) {
  Transform& e = elbow->transform();
  for (Vec3 goal : {Vec3{0.5f, 1.2f, 0}, Vec3{-3, 4, 0}}) {  // reachable, then out of reach
    SCOPED_TRACE(testing::Message() << goal.x << ", " << goal.y);
    handle->transform().SetPosition(goal);
    for (int i = 0; i < 30; ++i) world.Step(1 / 60.f);  // settled, even stretched out
    Quat rest = e.localRotation();
    uint32_t changes = e.localChangeCount();
    for (int i = 0; i < 5; ++i) world.Step(1 / 60.f);
    EXPECT_EQ(e.localChangeCount(), changes);
    EXPECT_EQ(e.localRotation(), rest);
  }
  // The shoulder carried elsewhere: the arm reaches again for the same target.
  handle->transform().SetPosition({1.2f, 1.2f, 0});
  world.Step(1 / 60.f);
  shoulder->transform().SetPosition({0.5f, 0, 0});
  world.Step(1 / 60.f);
  EXPECT_LE(Vec2::Distance(HandPos(), {1.2f, 1.2f}), ik->tolerance);
  // At rest again, a chain given another effector (nothing moved) solves for it: the elbow
  // cannot reach, so the shoulder turns it straight towards the target.
  for (int i = 0; i < 5; ++i) world.Step(1 / 60.f);
  uint32_t shoulderChanges = shoulder->transform().localChangeCount();
  ik->effector = &elbow->transform();
  world.Step(1 / 60.f);
  EXPECT_NE(shoulder->transform().localChangeCount(), shoulderChanges);
  Vec2 toElbow = elbow->transform().position().xy() - Vec2{0.5f, 0};
  Vec2 toTarget = Vec2{1.2f, 1.2f} - Vec2{0.5f, 0};
  EXPECT_NEAR(Vec2::Cross(toElbow, toTarget), 0, 1e-3f);
}

TEST_F(Arm, PointsStraightAtAnUnreachableTarget) {
  handle->transform().SetPosition({-3, 4, 0});  // 5 away, the arm is 2 long
  ik->iterations = 30;
  EXPECT_FALSE(ik->Solve());
  Vec2 dir = Vec2{-3, 4}.Normalized();
  EXPECT_NEAR(Vec2::Distance(elbow->transform().position().xy(), dir), 0, 0.01f);
  EXPECT_NEAR(Vec2::Distance(HandPos(), dir * 2), 0, 0.01f);
}

TEST_F(Arm, DisabledChainOrUnsetTargetLeavesTheArmAlone) {
  handle->transform().SetPosition({0, 1.5f, 0});
  Vec2 before = HandPos();
  ik->SetEnabled(false);
  world.Step(1 / 60.f);
  EXPECT_EQ(HandPos(), before);
  ik->SetEnabled(true);
  ik->target = nullptr;
  world.Step(1 / 60.f);
  EXPECT_EQ(HandPos(), before);
}

}  // namespace
}  // namespace pt
