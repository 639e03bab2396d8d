/*
 * Checks a prop tied to an anchor by a thread: how the line follows it, where it comes to rest
 * when let go, and how the thread is sorted behind a pressed object. The fixture builds the room
 * and runs one frame; the tests then move, press and release through the room, let time run, and
 * read back positions, flags and line settings. PlayLocks and DragState are static state shared
 * with the play code, so a move that ends, or is cut short, has to leave the drag lock as the next
 * touch needs it.
 */
#include "character_room.h"
#include "platform/tween/tweens.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// Counts by tag. The tests expect 0 while the balloon is switched off, so a hidden thread must
// drop out of this search.
int ActiveThreads(World& w) {
  return static_cast<int>(w.FindObjectsWithTag("Thread").size());
}

// A floor strip at y -3, a balloon at (2, 1) tied to an anchor at (2, -2) by a thread of
// three points, a hook with one snap point at (-4, 1) and a point-less shelf at (6, 1).
class AttacherTest : public CharacterTest {
 protected:
  // The two areas come before the balloon because it is given their colliders. The closing frame
  // runs before a test reads threadUsing.
  AttacherTest() {
    room.Ground(-3);
    hook = room.Area({.name = "Hook", .at = {-4, 1}, .points = {{0, 0}}});
    shelf = room.Area({.name = "Shelf", .at = {6, 1}});
    tmpl = room.ThreadTemplate(3);
    balloon = room.Attacher("Balloon", {2, 1}, {2, -2}, tmpl,
                            {RoomBuilder::ColliderOf(hook), RoomBuilder::ColliderOf(shelf)});
    room.Frame();
  }
  AttacherObjects& Balloon() { return *balloon->GetComponent<AttacherObjects>(); }
  // Follows threadUsing without a check, so it may be called only once the balloon has its thread.
  LineRenderer* Line() { return Balloon().threadUsing->GetComponent<LineRenderer>(); }

  PlacingObjectData* hook = nullptr;
  PlacingObjectData* shelf = nullptr;
  SceneObject* tmpl = nullptr;
  SceneObject* balloon = nullptr;
};

TEST_F(AttacherTest, TheThreadRunsFromTheAnchorToTheProp) {
  ASSERT_TRUE(Balloon().threadUsing);
  EXPECT_EQ(Line()->positionCount(), 3);
  EXPECT_EQ(Line()->GetPosition(0), (Vec3{2, -2, 0}));
  EXPECT_FLOAT_EQ(Line()->startWidth, 0.05f);
  EXPECT_FLOAT_EQ(Line()->endColor.r, 1);
  balloon->transform().SetPosition({5, 2, 0});
  room.Frame();
  // Index 2 is the last of the three points. The balloon is at y 2 and the end is expected at 1.6,
  // so the knot sits 0.4 below the balloon's position.
  Vec3 end = Line()->GetPosition(2);
  EXPECT_NEAR(end.x, 5, 1e-4f);
  EXPECT_NEAR(end.y, 1.6f, 1e-4f) << "the knot under the balloon";
}

TEST_F(AttacherTest, LetGoItTakesAPlaceOrSlidesHomeAndNeverFalls) {
  struct Case {
    const char* what;
    Vec2 to;
    Vec2 rest;
    bool lockedAfterRelease;  // just after the drop, 0.1 s in
    bool placed;
  };
  const Case cases[] = {
      {"over the floor it slides home", {-1, -3}, {2, 1}, true, false},
      {"on a snap point", {-3.9f, 1}, {-4, 1}, true, true},
      {"on an area without points it stays", {6.1f, 1}, {6.1f, 1}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one balloon, so each starts by undoing the last: off any parent it was
    // given, back at (2, 1), with half a second to settle before the press.
    balloon->transform().SetParent(nullptr, true);
    balloon->transform().SetPosition({2, 1, 0});
    room.Run(0.5f);
    room.Press({2, 1});
    ASSERT_EQ(DragState::Carried(), balloon);
    room.MoveTo(c.to);
    room.Release();
    // At 0.1 s a slide or a snap is still under way and holds the lock, while the area without
    // points needs no move and has freed it. The further 0.3 s lets the moves finish.
    room.Run(0.1f);
    EXPECT_EQ(PlayLocks::Held(PlayLock::Drag), c.lockedAfterRelease);
    room.Run(0.3f);
    EXPECT_NEAR(balloon->transform().position().x, c.rest.x, 1e-4f);
    EXPECT_NEAR(balloon->transform().position().y, c.rest.y, 1e-4f);
    EXPECT_EQ(Balloon().ChildOfPAO, c.placed);
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag)) << "a room without containers can be played on";
  }
}

TEST_F(AttacherTest, ASnapOrSlideKilledBeforeItEndsStillFreesTheDragLock) {
  for (Vec2 to : {Vec2{-1, -3}, Vec2{-3.9f, 1}}) {  // slides home; snaps on the hook
    balloon->transform().SetParent(nullptr, true);
    balloon->transform().SetPosition({2, 1, 0});
    room.Run(0.5f);
    room.Press({2, 1});
    room.MoveTo(to);
    room.Release();
    room.Run(0.1f);
    ASSERT_TRUE(PlayLocks::Held(PlayLock::Drag));
    // Killing the tween means the move never reaches its target, so the lock has to be freed on
    // the kill as well as on a normal end.
    room.world.Get<Tweens>().Kill(balloon->transform());
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  }
}

TEST_F(AttacherTest, PickingACharacterSendsItsBalloonHomeAndKeepsTheCarry) {
  SceneObject* kid = room.Character({.name = "Kid", .at = {-2, -3}, .onGround = true});
  room.Frame();
  Transform* hand = CharacterRoom::HandPointOf(kid, 1);
  // Puts the balloon in the hand directly, without a drag, so the flag a placement would leave has
  // to be set here too.
  balloon->transform().SetParent(hand, true);
  balloon->transform().SetLocalPosition({0, 0, 0});
  Balloon().ChildOfPAO = true;
  room.Press({-2, -3});
  ASSERT_EQ(DragState::Carried(), kid);
  EXPECT_EQ(balloon->transform().parent(), nullptr);
  // By now the balloon's slide home is over. Its end must not free the drag lock, because the
  // carry of the kid still needs it.
  room.Run(0.3f);
  EXPECT_NEAR(balloon->transform().position().x, 2, 1e-4f);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "the kid is still carried";
  EXPECT_FALSE(Balloon().ChildOfPAO) << "home is not a snap point";
}

TEST_F(AttacherTest, EnabledAgainItShowsItsOneThreadHiddenWhileItWasOff) {
  EXPECT_EQ(ActiveThreads(room.world), 1);
  // Kept for the comparison at the end: a count of 1 would also hold if the old thread had been
  // replaced by a new one.
  Ref<ThreadRenderer> first = Balloon().threadUsing;
  balloon->SetActive(false);
  EXPECT_EQ(ActiveThreads(room.world), 0);
  balloon->SetActive(true);
  room.Frame();
  EXPECT_EQ(ActiveThreads(room.world), 1);
  EXPECT_EQ(Balloon().threadUsing, first);
}

TEST_F(AttacherTest, ThreadsAreDrawnJustBehindAPressedHandlerAndAgainAfterItsDrop) {
  SceneObject* bed = room.world.CreateObject("Bed");
  auto* sprite = bed->AddComponent<SpriteRenderer>();
  sprite->sprite = RoomBuilder::BoxSprite({2, 1});
  sprite->sortingOrder = 40;
  AddBoxCollider2D(*bed);
  auto* handler = bed->AddComponent<ThreadHandler>();
  room.Frame();
  // The pointer events go straight to the handler, with no touch. The bed's order is 40, so the
  // thread is expected at 39, one behind it.
  handler->SendPointer(Behaviour::PointerEvent::Down);
  EXPECT_EQ(Line()->sortingLayerName, "Drag_Layer");
  EXPECT_EQ(Line()->sortingOrder, 39);
  handler->SendPointer(Behaviour::PointerEvent::Up);
  EXPECT_EQ(Line()->sortingLayerName, "Default");
  EXPECT_EQ(Line()->sortingOrder, 39);
  sprite->sortingOrder = 12;  // the drop sorted the bed
  // The order changes after the pointer went up, so the handler must read it again a little later:
  // 12 gives 11, where the value taken at the drop would leave 39.
  room.Run(0.3f);
  EXPECT_EQ(Line()->sortingOrder, 11);
}

}  // namespace
}  // namespace pt::testing
