// A touch end elsewhere must never free a lock that another part still holds: a locker in
// the room gives back only what it took, so a snapping prop and a pick in its release wait
// keep theirs.
#include "container_room.h"
#include "play/drag_state.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// A cupboard on the left, a shelf with one free point on the right, a cup to carry there
// and a loose prop on the floor.
class LockCollisionTest : public ContainerTest {
 protected:
  void SetUp() override {
    room.Ground(-3);
    shelf = room.Area({.name = "Shelf", .at = {4, 1}, .points = {{0, 0}}});
    room.AngleLocker({});
    cup = room.Prop({.name = "Cup", .at = {1, -2.5f}, .areas = {RoomBuilder::ColliderOf(shelf)}});
    loose = room.Prop({.name = "Loose", .at = {7, -2.5f}});
    room.Frame();
  }
  // Carries the cup over the shelf and lets go: its snap starts 0.05 s later.
  void DropCupOnShelf() {
    room.Press({1, -2.5f});
    room.MoveTo({4, 1});
    room.Release();
  }
  PlacingObjectData* shelf = nullptr;
  SceneObject* cup = nullptr;
  SceneObject* loose = nullptr;
};

TEST_F(LockCollisionTest, ATapElsewhereDuringASnapLeavesTheSnapItsHold) {
  DropCupOnShelf();
  room.Run(0.1f);  // snapping (0.25 s)
  ASSERT_TRUE(world.Get<Tweens>().IsTweening(cup->transform()));
  room.Tap({8, 4});  // the bare wall: the cupboard hears the touch end
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "the snap still holds the drag lock";

  Vec2 at = cup->transform().position().xy();
  room.Press(at);
  EXPECT_EQ(DragState::Carried(), nullptr) << "the snapping cup is not picked";
  room.Release();
  room.Run(0.5f);
  EXPECT_EQ(cup->transform().parent(), shelf->arrayOfPoints[0].get()) << "it reached its point";
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  room.Press({7, -2.5f});
  EXPECT_EQ(DragState::Carried(), loose) << "once it rests, the next free prop is picked";
}

TEST_F(LockCollisionTest, TheTouchEndThatStartsTheReleaseWaitLeavesThePickItsHold) {
  room.Press({1, -2.5f});
  room.MoveTo({1, 0});
  room.Release();  // the cupboard hears this touch end too
  ASSERT_EQ(DragState::Carried(), cup) << "inside the 0.05 s release wait";
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  room.Press({7, -2.5f});
  EXPECT_NE(DragState::Carried(), loose) << "no second pick during the wait";
  room.Release();
  room.Run(1);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

}  // namespace
}  // namespace pt::testing
