/*
 * Checks the quick overlap tests for boxes against the slower general outline tests, first box
 * against box, then box against circle. Each quick test returns an optional verdict, and an empty
 * one means the pair is left to the general test. The tables state for each pair both the true
 * answer and whether the quick test should commit itself, so a change that makes it guess, or give
 * up too often, shows up. A random sweep then looks for disagreements the box pair table does not
 * foresee.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/world_shape.h"
#include "platform/time/time.h"

namespace pt {
namespace {

// A box shape as a box collider makes it: corners in order around the outline.
WorldShape BoxAt(Vec2 c, Vec2 size, float degrees = 0) {
  // Positive degrees turn the box counterclockwise about its own centre c. At 90 degrees the
  // corner offset (0.5, 0) lands at (0, 0.5) from the centre.
  float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
  auto corner = [&](float x, float y) {
    return Vec2{c.x + x * cs - y * sn, c.y + x * sn + y * cs};
  };
  // A size of zero along an axis makes corners coincide, which is how the tables get flat boxes
  // and single points.
  Vec2 h = size * 0.5f;
  return WorldShape::Box(corner(-h.x, -h.y), corner(h.x, -h.y), corner(h.x, h.y),
                         corner(-h.x, h.y));
}

// ---- box against box ----

struct BoxPair {
  // Doubles as the test's name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  WorldShape a, b;
  bool overlap;  // the general outline test's verdict
  bool decided;  // the quick test gives one (else it is left to the general test)
  // GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
  // the raw bytes of the struct.
  friend void PrintTo(const BoxPair& c, std::ostream* os) { *os << c.name; }
};

class BoxesOverlap : public ::testing::TestWithParam<BoxPair> {};

TEST_P(BoxesOverlap, QuickVerdictMatchesTheGeneralOutlineTest) {
  const BoxPair& c = GetParam();
  // Every check runs with the arguments swapped as well, because overlap is symmetric while an
  // implementation that treats its first box specially need not be.
  EXPECT_EQ(OutlinesOverlap(c.a, c.b), c.overlap);
  EXPECT_EQ(OutlinesOverlap(c.b, c.a), c.overlap);
  EXPECT_EQ(Overlaps(c.a, c.b), c.overlap);
  EXPECT_EQ(Overlaps(c.b, c.a), c.overlap);
  for (auto quick : {QuickBoxesOverlap(c.a, c.b), QuickBoxesOverlap(c.b, c.a)}) {
    // An unexpected verdict fails here even when it is right, since decided pins down which pairs
    // the quick test leaves open. The ASSERT also ends the test before the other order is tried.
    ASSERT_EQ(quick.has_value(), c.decided);
    if (quick) {
      EXPECT_EQ(*quick, c.overlap);
    }
  }
}

// Along the diagonal the gap is 0.8e-5 * 1.414, about 1.13e-5. So one axis off by kD still counts
// as touching, while both axes off by kD count as apart, and the quick test must decline both.
const float kD = 0.8e-5f;  // under the touching tolerance along each axis, over it diagonally
// In the turned cross, each bar reaches 2 from the centre but is only 0.25 to either side, so each
// one's corners lie well outside the other and a corner-inside check alone would miss the overlap.
// The turned corner case puts a half diagonal of 0.7071 right of x = 0.5, so the corner just meets
// the edge and the quick test gives no verdict.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxesOverlap,
    ::testing::Values(
        BoxPair{"Overlapping", BoxAt({0, 0}, {1, 1}), BoxAt({0.5f, 0.2f}, {1, 1}), true, true},
        BoxPair{"SharingAnEdge", BoxAt({0, 0}, {1, 1}), BoxAt({1, 0.3f}, {1, 1}), true, true},
        BoxPair{"SharingACorner", BoxAt({0, 0}, {1, 1}), BoxAt({1, 1}, {1, 1}), true, true},
        BoxPair{"Apart", BoxAt({0, 0}, {1, 1}), BoxAt({1.5f, 0}, {1, 1}), false, true},
        BoxPair{"WithinTheTolerance", BoxAt({0, 0}, {1, 1}), BoxAt({1 + kD, 0}, {1, 1}), true,
                false},
        BoxPair{"DiagonallyBeyondTheTolerance", BoxAt({0, 0}, {1, 1}),
                BoxAt({1 + kD, 1 + kD}, {1, 1}), false, false},
        BoxPair{"ClearlyBeyondTheTolerance", BoxAt({0, 0}, {1, 1}), BoxAt({1.0001f, 0}, {1, 1}),
                false, true},
        BoxPair{"Nested", BoxAt({0, 0}, {4, 4}), BoxAt({0.5f, -0.5f}, {1, 1}), true, true},
        BoxPair{"NestedTurned", BoxAt({0, 0}, {4, 4}), BoxAt({0.5f, -0.5f}, {1, 1}, 30), true,
                true},
        BoxPair{"TurnedOverlapping", BoxAt({0, 0}, {1, 1}, 30), BoxAt({0.6f, 0.4f}, {1, 1}, 75),
                true, true},
        BoxPair{"TurnedCrossWithNoCornerInside", BoxAt({0, 0}, {4, 0.5f}, 30),
                BoxAt({0, 0}, {4, 0.5f}, 120), true, true},
        BoxPair{"TurnedApartWithMeetingBounds", BoxAt({0, 0}, {1, 1}),
                BoxAt({1.6f, 1.6f}, {1, 1}, 45), false, true},
        BoxPair{"TurnedCornerTouchingAnEdge", BoxAt({0, 0}, {1, 1}),
                BoxAt({0.5f + std::sqrt(0.5f), 0}, {1, 1}, 45), true, false},
        BoxPair{"PointInABox", BoxAt({0.2f, 0.2f}, {0, 0}), BoxAt({0, 0}, {1, 1}), true, true},
        BoxPair{"FlatBoxCrossingABox", BoxAt({0, 0}, {3, 0}), BoxAt({0, 0}, {1, 1}), true, true},
        BoxPair{"FlatBoxesInLineApart", BoxAt({0, 0}, {1, 0}), BoxAt({2, 0}, {1, 0}), false, true},
        BoxPair{"TurnedFlatBoxCrossingATurnedBox", BoxAt({0, 0}, {3, 0}, 30),
                BoxAt({0, 0}, {1, 1}, 10), true, false},
        BoxPair{"TurnedFlatBoxApart", BoxAt({0, 3}, {3, 0}, 30), BoxAt({0, 0}, {1, 1}, 10), false,
                true}),
    [](const auto& info) { return std::string(info.param.name); });

// Box pairs of every kind placed at random around each other, many of them touching or
// nearly: wherever the quick test gives a verdict it is the general test's.
TEST(BoxesOverlapSweep, QuickVerdictsAgreeWithTheGeneralTest) {
  Random r(7);
  // Zero is listed twice so that unturned boxes come up more often than any other listed angle.
  const float angles[] = {0, 0, 90, 45, 30};
  int tried = 0, decided = 0;
  for (int i = 0; i < 4000; ++i) {
    // The draws inside braces run left to right, unlike function arguments, so the sequence is
    // well defined. Adding or moving a draw changes every pair after it.
    Vec2 sa{r.Range(0.0f, 2.0f), r.Range(0.0f, 2.0f)}, sb{r.Range(0.0f, 2.0f), r.Range(0.0f, 2.0f)};
    float turnA = i % 3 ? angles[i % 5] : r.Range(0.0f, 360.0f);
    // Dividing i by 5 first makes this index move once per five pairs, so the two boxes go through
    // different combinations of angles instead of always sharing one.
    float turnB = i % 4 ? angles[(i / 5) % 5] : r.Range(0.0f, 360.0f);
    Vec2 at{r.Range(-2.0f, 2.0f), r.Range(-2.0f, 2.0f)};
    // A quarter of the unturned pairs are set edge to edge.
    if (i % 4 == 1 && turnA == 0 && turnB == 0) at.x = (sa.x + sb.x) * 0.5f;
    // With widths 1 and 2 the edge-to-edge offset is 1.5, which puts both facing edges at x = 0.5.
    // The y offset stays random, so such boxes may still miss each other vertically.
    WorldShape a = BoxAt({0, 0}, sa, turnA), b = BoxAt(at, sb, turnB);
    ++tried;
    std::optional<bool> quick = QuickBoxesOverlap(a, b);
    // Undecided pairs are skipped, not compared, so a quick test that always declined would get
    // through the loop. The count after it rules that out.
    if (!quick) continue;
    ++decided;
    ASSERT_EQ(*quick, OutlinesOverlap(a, b)) << "pair " << i;
  }
  // With 4000 pairs tried, at least 3601 must be decided.
  EXPECT_GT(decided, tried * 9 / 10) << "the quick test should decide nearly every pair";
}

// ---- box against circle ----

struct BoxCircle {
  const char* name;
  WorldShape box;
  Vec2 center;
  float radius;
  bool overlap;
  bool decided;
  friend void PrintTo(const BoxCircle& c, std::ostream* os) { *os << c.name; }
};

class BoxOverlapsCircle : public ::testing::TestWithParam<BoxCircle> {};

TEST_P(BoxOverlapsCircle, QuickVerdictMatchesTheGeneralOutlineTest) {
  const BoxCircle& c = GetParam();
  // In the edge cases the centre is 0.3 from the edge at x = 0.5, so radius 0.31 reaches it and
  // 0.29 does not.
  EXPECT_EQ(OutlineOverlapsCircle(c.box, c.center, c.radius), c.overlap);
  EXPECT_EQ(OverlapsCircle(c.box, c.center, c.radius), c.overlap);
  // A circle of radius zero is a point, so ContainsPoint must agree, including for the point
  // 0.5e-5 outside the edge, which still counts as inside.
  if (c.radius == 0) {
    EXPECT_EQ(ContainsPoint(c.box, c.center), c.overlap);
  }
  // The box turned by 45 degrees has a side 0.5 from the origin facing the disc, whose centre is
  // 0.566 away. The gap of 0.066 is under the radius 0.1, so they overlap, yet the quick test must
  // decline.
  std::optional<bool> quick = QuickBoxOverlapsCircle(c.box, c.center, c.radius);
  ASSERT_EQ(quick.has_value(), c.decided);
  if (quick) {
    EXPECT_EQ(*quick, c.overlap);
  }
}

// The corner of the unit box at the origin is (0.5, 0.5); a disc centred at (1.1, 1.1) is
// 0.8485 from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxOverlapsCircle,
    ::testing::Values(
        BoxCircle{"CentreInside", BoxAt({0, 0}, {1, 1}), {0.2f, -0.1f}, 0.1f, true, true},
        BoxCircle{"PointOnTheEdge", BoxAt({0, 0}, {1, 1}), {0.5f, 0.1f}, 0, true, true},
        BoxCircle{
            "PointJustOutside", BoxAt({0, 0}, {1, 1}), {0.5f + 0.5e-5f, 0.1f}, 0, true, false},
        BoxCircle{"PointOutside", BoxAt({0, 0}, {1, 1}), {0.6f, 0.1f}, 0, false, true},
        BoxCircle{"ReachingAnEdge", BoxAt({0, 0}, {1, 1}), {0.8f, 0}, 0.31f, true, true},
        BoxCircle{"ShortOfAnEdge", BoxAt({0, 0}, {1, 1}), {0.8f, 0}, 0.29f, false, true},
        BoxCircle{"ReachingTheCorner", BoxAt({0, 0}, {1, 1}), {1.1f, 1.1f}, 0.85f, true, true},
        BoxCircle{"ShortOfTheCornerThoughBoundsMeet",
                  BoxAt({0, 0}, {1, 1}),
                  {1.1f, 1.1f},
                  0.84f,
                  false,
                  true},
        BoxCircle{"TurnedBoxIsLeftToTheGeneralTest",
                  BoxAt({0, 0}, {1, 1}, 45),
                  {0.4f, 0.4f},
                  0.1f,
                  true,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pt
