// The browser backend's pointer translation (src/platform/web/web_input.cpp), which needs
// no browser: touches of the page become the platform's fingers as a touch screen reports
// them.
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace pt {
namespace {

// An 800 x 400 CSS page at two pixels per CSS pixel, its view 1400 x 800 between bars of
// 100 pixels at the sides (as a 21:9 limit would leave them on a wider page).
class WebInputTest : public ::testing::Test {
 protected:
  WebInputTest() : input_(world_.Get<Input>()), web_(input_) {
    web_.SetGeometry(800, 400, 1600, 800, {100, 0, 1400, 800});
    world_.AddPhaseHook(Phase::Late, [this] {
      touches_.clear();
      for (int i = 0; i < input_.touchCount(); ++i) touches_.push_back(input_.GetTouch(i));
      pointer_ = input_.mousePosition().xy();
      held_ = input_.GetMouseButton(0);
    });
  }
  void Step() { world_.Step(1 / 60.0f); }

  World world_;
  Input& input_;
  WebInput web_;
  std::vector<Touch> touches_;
  Vec2 pointer_;
  bool held_ = false;
};

TEST_F(WebInputTest, TheFirstFingerIsTouchZeroThePointerAndTheButtonInViewPixels) {
  web_.Down(7, 450, 100);  // CSS (450, 100): pixels (900, 200), view (800, 600) from bottom left
  Step();
  ASSERT_EQ(touches_.size(), 1u);
  EXPECT_EQ(touches_[0].fingerId, 0);
  EXPECT_EQ(touches_[0].phase, TouchPhase::Began);
  EXPECT_EQ(touches_[0].position, Vec2(800, 600));
  EXPECT_EQ(pointer_, Vec2(800, 600));
  EXPECT_TRUE(held_);
  web_.Move(7, 460, 100);
  Step();
  EXPECT_EQ(touches_[0].phase, TouchPhase::Moved);
  EXPECT_EQ(pointer_, Vec2(820, 600));
  web_.Up(7, 460, 100);
  Step();
  EXPECT_EQ(touches_[0].phase, TouchPhase::Ended);
  Step();
  EXPECT_TRUE(touches_.empty());
  EXPECT_FALSE(held_);
}

TEST_F(WebInputTest, FurtherFingersTakeTheLowestFreeIdsAndLeaveThePointerAlone) {
  input_.multiTouchEnabled = true;
  web_.Down(11, 100, 100);
  web_.Down(12, 200, 100);
  Step();
  ASSERT_EQ(touches_.size(), 2u);
  EXPECT_EQ(touches_[1].fingerId, 1);
  web_.Move(12, 300, 300);
  Step();
  EXPECT_EQ(pointer_, Vec2(100, 600)) << "only the first finger moves the pointer";
  // The first finger lifts: the second keeps its id, a new one takes the free 0, and the
  // pointer waits for a finger that goes down alone.
  web_.Up(11, 100, 100);
  Step();
  Step();
  web_.Down(13, 400, 200);
  Step();
  ASSERT_EQ(touches_.size(), 2u);
  EXPECT_EQ(touches_[0].fingerId, 1);
  EXPECT_EQ(touches_[1].fingerId, 0);
  EXPECT_FALSE(held_);
}

TEST_F(WebInputTest, PressesInTheBarsAreIgnoredAndADragLeavingTheViewFollowsItsEdge) {
  web_.Down(1, 20, 200);  // pixel x 40: in the left bar
  Step();
  EXPECT_TRUE(touches_.empty());
  web_.Up(1, 20, 200);  // the release of an ignored press is ignored too
  Step();
  EXPECT_TRUE(touches_.empty());
  web_.Down(2, 400, 200);
  web_.Move(2, 790, -50);
  Step();
  Step();
  ASSERT_EQ(touches_.size(), 1u);
  EXPECT_EQ(touches_[0].position, Vec2(1400, 800));
}

TEST_F(WebInputTest, ABrowserCancelEndsThePressAsCanceledAndAResetForgetsEveryFinger) {
  web_.Down(WebInput::kMouse, 400, 200);
  Step();
  web_.Up(WebInput::kMouse, 400, 200, /*canceled=*/true);
  Step();
  ASSERT_EQ(touches_.size(), 1u);
  EXPECT_EQ(touches_[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(held_);
  web_.Down(3, 400, 200);
  Step();
  web_.Reset();
  EXPECT_EQ(web_.fingersDown(), 0);
  web_.Move(3, 500, 200);
  Step();
  EXPECT_TRUE(touches_.empty());
}

}  // namespace
}  // namespace pt
