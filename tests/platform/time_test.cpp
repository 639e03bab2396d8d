/*
 * Checks the ranges and repeatability of Random, and how World::Step advances the scaled and
 * unscaled clocks.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace pt {
namespace {

TEST(Random, IntsStayInTheHalfOpenRangeAndReachBothEnds) {
  Random r(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLow |= v == -2;
    // 2 is the highest possible value, as the upper bound 3 is left out.
    sawHigh |= v == 2;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(r.Range(5, 5), 5) << "an empty range gives its start";
  EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(Random, FloatsStayInTheClosedRangeAndTheSameSeedRepeats) {
  Random a(7), b(7), c(8);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float x = a.Range(0.5f, 1.5f);
    ASSERT_GE(x, 0.5f);
    ASSERT_LE(x, 1.5f);
    EXPECT_EQ(x, b.Range(0.5f, 1.5f));
    // c draws in every round, even once a difference is found, so all three generators stay at the
    // same position.
    differs |= x != c.Range(0.5f, 1.5f);
  }
  EXPECT_TRUE(differs);
}

TEST(Time, ScaledAndUnscaledDeltasAndFrameCount) {
  World world;
  world.Step(0.1f);
  world.time().timeScale = 0.5f;
  world.Step(0.1f);
  world.time().timeScale = 0;
  world.Step(0.1f);
  const Time& t = world.time();
  EXPECT_EQ(t.frameCount, 3);
  EXPECT_FLOAT_EQ(t.deltaTime, 0);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.1f);
  // The scaled steps add up to 0.1 + 0.05 + 0 = 0.15, while the unscaled clock gets 0.1 from each
  // of the three.
  EXPECT_NEAR(t.time, 0.15, 1e-6);
  EXPECT_NEAR(t.unscaledTime, 0.3, 1e-6);
}

}  // namespace
}  // namespace pt
