/*
 * Checks the easing curves as pure functions from time to progress. Shared end points and clamping
 * are tested on a list of curves, single values against known numbers, and the in and out forms
 * against each other. The names are turned to text and back over the same list.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/ease.h"

namespace pt {
namespace {

// Kept by hand: a new curve is covered by the end point and name tests only once it is added here.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InSine,    Ease::OutSine,     Ease::InOutSine,
    Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce, Ease::InExpo,
    Ease::OutExpo,      Ease::InOutExpo,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsTime) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(EaseName(e)));
    // A plain 2^(10t - 10) would give about 0.00098 at 0, so this tolerance demands that the
    // exponential curves hit their ends properly.
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
    // Exact equality is right here, as a clamped time is the same input as the end itself.
    EXPECT_EQ(Evaluate(e, -0.5f), Evaluate(e, 0));
    EXPECT_EQ(Evaluate(e, 1.5f), Evaluate(e, 1));
  }
}

struct Point {
  Ease ease;
  float t, expected;
};

class EasePoints : public ::testing::TestWithParam<Point> {};

TEST_P(EasePoints, MatchesKnownValue) {
  const Point& p = GetParam();
  EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

// The values follow from the formulas: InOutQuad at 0.25 is 2 x 0.0625 = 0.125, and OutBounce at
// 0.2 is 7.5625 x 0.04 = 0.3025. The back and elastic curves may leave the range 0 to 1, as
// -0.0876975 and 1.015625 show, so results must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Known, EasePoints,
    ::testing::Values(
        Point{Ease::Linear, 0.3f, 0.3f}, Point{Ease::InQuad, 0.5f, 0.25f},
        Point{Ease::OutQuad, 0.5f, 0.75f}, Point{Ease::InOutQuad, 0.25f, 0.125f},
        Point{Ease::InOutQuad, 0.75f, 0.875f}, Point{Ease::InCubic, 0.5f, 0.125f},
        Point{Ease::OutCubic, 0.5f, 0.875f}, Point{Ease::InOutCubic, 0.25f, 0.0625f},
        Point{Ease::InSine, 0.5f, 0.2928932f}, Point{Ease::OutSine, 0.5f, 0.7071068f},
        Point{Ease::InOutSine, 0.25f, 0.1464466f}, Point{Ease::InBack, 0.5f, -0.0876975f},
        Point{Ease::OutBack, 0.5f, 1.0876975f}, Point{Ease::InOutBack, 0.5f, 0.5f},
        Point{Ease::InElastic, 0.5f, -0.015625f}, Point{Ease::OutElastic, 0.5f, 1.015625f},
        Point{Ease::InOutElastic, 0.5f, 0.5f}, Point{Ease::OutBounce, 0.5f, 0.765625f},
        Point{Ease::OutBounce, 0.2f, 0.3025f}, Point{Ease::OutBounce, 0.9f, 0.988125f},
        Point{Ease::InBounce, 0.5f, 0.234375f}, Point{Ease::InOutBounce, 0.25f, 0.1171875f},
        Point{Ease::InExpo, 0.5f, 0.03125f}, Point{Ease::OutExpo, 0.5f, 0.96875f},
        Point{Ease::InOutExpo, 0.25f, 0.015625f}));

// An in curve is its out curve turned by half a turn: InQuad at 0.25 is 0.0625, and 1 - OutQuad at
// 0.75 is 1 - 0.9375, the same.
TEST(Ease, InCurvesMirrorTheirOutCurves) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
      {Ease::InSine, Ease::OutSine},       {Ease::InBack, Ease::OutBack},
      {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
      {Ease::InExpo, Ease::OutExpo},
  };
  for (auto [in, out] : pairs)
    for (float t = 0.05f; t < 1; t += 0.1f)
      EXPECT_NEAR(Evaluate(in, t), 1 - Evaluate(out, 1 - t), 1e-5f) << EaseName(in) << " " << t;
}

TEST(Ease, NamesRoundTrip) {
  for (Ease e : kAll) {
    // Starts as a valid curve, so a lookup that reports success without writing fails for every
    // other one.
    Ease back = Ease::Linear;
    ASSERT_TRUE(EaseFromName(EaseName(e), back)) << EaseName(e);
    EXPECT_EQ(back, e);
  }
  Ease unused;
  EXPECT_FALSE(EaseFromName("Wobbly", unused));
}

}  // namespace
}  // namespace pt
