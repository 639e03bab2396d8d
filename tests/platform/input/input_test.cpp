/*
 * Feeds scripted or raw touches and back-key presses into a world, runs whole steps, and checks
 * what code inside a frame would observe. A hook in the Late phase copies the input state into one
 * shared record, which the tests read after each step. Events must be queued before the step meant
 * to show them, and every step overwrites the record. Several cases queue a press and its release
 * together to show that the two edges are spread over successive frames.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

namespace pt {
namespace {

constexpr float kDt = 1 / 60.f;

// What the game sees during a frame (the end of the frame clears the one-frame state, so
// it is read from inside the frame, as game code reads it).
struct Seen {
  int count = 0;
  // Both slots are read whatever the count is; a slot past the count holds a default touch, whose
  // phase is Began, so check count first.
  Touch t0, t1;
  bool down = false, held = false, up = false, backDown = false, backUp = false;
  Vec3 mouse;
};

struct InputFixture : ::testing::Test {
  World world;
  // Both references come out of world, so world has to stay declared above them.
  Input& in = world.Get<Input>();
  ScriptedInput& si = world.Get<ScriptedInput>();
  Seen seen;

  InputFixture() {
    world.AddPhaseHook(Phase::Late, [this] {
      // Filled by position: the order must match the fields of Seen, and two swapped bools would
      // still compile.
      seen = {in.touchCount(),          in.GetTouch(0),       in.GetTouch(1),
              in.GetMouseButtonDown(0), in.GetMouseButton(0), in.GetMouseButtonUp(0),
              in.GetBackKeyDown(),      in.GetBackKeyUp(),    in.mousePosition()};
    });
  }
  const Seen& Frame() {
    world.Step(kDt);
    return seen;
  }
};

TEST_F(InputFixture, PressMoveHoldReleaseGoThroughThePhases) {
  si.press(100, 200);
  Frame();
  ASSERT_EQ(seen.count, 1);
  EXPECT_EQ(seen.t0.phase, TouchPhase::Began);
  EXPECT_EQ(seen.t0.position, (Vec2{100, 200}));
  EXPECT_TRUE(seen.down);
  EXPECT_TRUE(seen.held);
  EXPECT_EQ(seen.mouse, (Vec3{100, 200, 0}));

  Frame();
  EXPECT_EQ(seen.t0.phase, TouchPhase::Stationary);
  EXPECT_FALSE(seen.down);
  EXPECT_TRUE(seen.held);

  si.move(110, 190);
  si.move(130, 180);  // moves within one frame add up
  Frame();
  EXPECT_EQ(seen.t0.phase, TouchPhase::Moved);
  // The two moves are (10, -10) and (20, -10), so the touch went from (100, 200) to (130, 180), a
  // delta of (30, -20).
  EXPECT_EQ(seen.t0.deltaPosition, (Vec2{30, -20}));
  EXPECT_EQ(seen.mouse, (Vec3{130, 180, 0}));

  Frame();
  EXPECT_EQ(seen.t0.phase, TouchPhase::Stationary);
  EXPECT_EQ(seen.t0.deltaPosition, (Vec2{}));

  si.release();
  Frame();
  // A released touch still counts in the frame that reports its end, though the button no longer
  // reads as held; it is gone one frame later.
  ASSERT_EQ(seen.count, 1);
  EXPECT_EQ(seen.t0.phase, TouchPhase::Ended);
  EXPECT_TRUE(seen.up);
  EXPECT_FALSE(seen.held);

  Frame();
  EXPECT_EQ(seen.count, 0);
  EXPECT_FALSE(seen.up);
}

TEST_F(InputFixture, TapWithinOneFrameIsReportedOverTwoFrames) {
  si.press(10, 20);
  si.move(15, 25);
  si.release();
  Frame();
  ASSERT_EQ(seen.count, 1);
  EXPECT_EQ(seen.t0.phase, TouchPhase::Began);
  EXPECT_EQ(seen.t0.position, (Vec2{10, 20}));  // where it went down
  EXPECT_TRUE(seen.down);
  // The release is held over, so no frame shows both edges of one tap.
  EXPECT_FALSE(seen.up);

  Frame();
  ASSERT_EQ(seen.count, 1);
  EXPECT_EQ(seen.t0.phase, TouchPhase::Ended);
  EXPECT_EQ(seen.t0.position, (Vec2{15, 25}));
  // The move is held over with the release: (15, 25) minus (10, 20) gives (5, 5).
  EXPECT_EQ(seen.t0.deltaPosition, (Vec2{5, 5}));
  EXPECT_TRUE(seen.up);
  EXPECT_EQ(seen.mouse, (Vec3{15, 25, 0}));

  Frame();
  EXPECT_EQ(seen.count, 0);
  EXPECT_FALSE(seen.held);
}

TEST_F(InputFixture, TwoTapsBetweenFramesAreBothReported) {
  si.press(10, 10);
  si.release();
  si.press(50, 50);
  si.release();
  std::vector<TouchPhase> phases;
  int downs = 0, ups = 0;
  // Four frames carry the four phases; the two extra ones prove that nothing is reported twice.
  for (int i = 0; i < 6; ++i) {
    Frame();
    if (seen.count > 0) phases.push_back(seen.t0.phase);
    downs += seen.down;
    ups += seen.up;
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended,
                                             TouchPhase::Began, TouchPhase::Ended}));
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(ups, 2);
}

TEST_F(InputFixture, CancelledTouchEndsAsCanceled) {
  si.press(1, 1);
  Frame();
  si.cancel();
  Frame();
  ASSERT_EQ(seen.count, 1);
  EXPECT_EQ(seen.t0.phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(seen.count, 0);
}

TEST_F(InputFixture, MultiTouchOffReportsOnlyTheFirstFinger) {
  in.FeedTouchBegan(7, {1, 1});
  in.FeedTouchBegan(8, {2, 2});
  Frame();
  ASSERT_EQ(seen.count, 1);
  EXPECT_EQ(seen.t0.fingerId, 7);
  // The second finger stays unreported for its whole press, even after the first lifts.
  in.FeedTouchEnded(7, {1, 1});
  in.FeedTouchMoved(8, {3, 3});
  // The first frame reports the end of finger 7; the second must be empty although finger 8 is
  // still down.
  Frame();
  Frame();
  EXPECT_EQ(seen.count, 0);
  EXPECT_EQ(seen.t0.phase, TouchPhase::Began);  // out of range: a default touch
}

TEST_F(InputFixture, MultiTouchOnReportsFingersInTheOrderTheyWentDown) {
  in.multiTouchEnabled = true;
  in.FeedTouchBegan(8, {2, 2});
  in.FeedTouchBegan(7, {1, 1});
  Frame();
  ASSERT_EQ(seen.count, 2);
  // Slots follow the order of pressing, not the ids, so 8 comes before 7.
  EXPECT_EQ(seen.t0.fingerId, 8);
  EXPECT_EQ(seen.t1.fingerId, 7);
  in.FeedTouchEnded(8, {2, 2});
  in.FeedTouchMoved(7, {4, 1});
  Frame();
  EXPECT_EQ(seen.t0.phase, TouchPhase::Ended);
  EXPECT_EQ(seen.t1.phase, TouchPhase::Moved);
  Frame();
  ASSERT_EQ(seen.count, 1);
  // Finger 7 moved from slot 1 to slot 0 once 8 was gone, so a finger must be tracked by its id
  // and not by its slot.
  EXPECT_EQ(seen.t0.fingerId, 7);
  EXPECT_EQ(seen.t0.phase, TouchPhase::Stationary);
}

TEST_F(InputFixture, PressTakenByUiLastsUntilThePressEnds) {
  world.AddPhaseHook(Phase::UiPointer, [&] {
    if (in.GetMouseButtonDown(0)) in.pressTakenByUI = true;
  });
  std::vector<bool> taken;
  // Reading true in the press frame itself relies on this phase running after UiPointer.
  world.AddPhaseHook(Phase::WorldPointer, [&] { taken.push_back(in.pressTakenByUI); });
  si.press(5, 5);
  Frame();
  Frame();
  si.release();
  Frame();  // the release frame still sees the flag
  Frame();
  // The entries stand for the press, hold, release and idle frames.
  EXPECT_EQ(taken, (std::vector<bool>{true, true, true, false}));
}

TEST_F(InputFixture, BackKeyDownAndUpInOneFrameAreSeenOnConsecutiveFrames) {
  // One call queues both edges of the key.
  si.pressBack();
  Frame();
  EXPECT_TRUE(seen.backDown);
  EXPECT_FALSE(seen.backUp);
  Frame();
  EXPECT_FALSE(seen.backDown);
  EXPECT_TRUE(seen.backUp);
  Frame();
  EXPECT_FALSE(seen.backUp);
}

}  // namespace
}  // namespace pt
