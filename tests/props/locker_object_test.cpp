/*
 * Checks a locker that guards the items on its areas, either as a door that turns (angle mode) or
 * as pictures that swap (image mode). Most tests build a shelf and a locker, run one frame for the
 * set-up, then tap or call CurrentState and look at the drag flags, the area's collider, the locks
 * and the sounds. Closing locks the items at once, while opening frees them late: at the end of
 * the turn, which 1.1 s covers, or after 0.1 s with pictures. Tests that loop over cases give each
 * its own world and reset the statics, since flags and locks outlive a world.
 */
#include "container_room.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

using LockerTest = ContainerTest;

bool Draggable(SceneObject* o) {
  return RoomBuilder::Of(o).isAllowToDrag;
}

TEST_F(LockerTest, EveryLockerStartsClosedLockedAndSilent) {
  struct Case {
    const char* what;
    bool angle;
  } cases[] = {{"angle mode", true}, {"image mode", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameStatics::ResetAll();
    World w;
    ContainerRoom r(w);
    Shelf shelf = r.MakeShelf({-3, 0});
    LockerObject* l =
        c.angle ? r.AngleLocker({shelf.collider()}) : r.ImageLocker({shelf.collider()});
    r.Frame();
    EXPECT_EQ(l->currentState, lockerState::close);
    EXPECT_TRUE(l->isfirst);
    EXPECT_FALSE(Draggable(shelf.cup0));
    EXPECT_FALSE(Draggable(shelf.cup1));
    EXPECT_FALSE(shelf.collider()->enabled());
    // The silence is checked only after a whole turn could have passed, so a sound played at its
    // end would be caught too.
    r.Run(1.5f);
    EXPECT_TRUE(r.sounds().Plays().empty()) << "the first close is silent";
    EXPECT_FALSE(l->stop);
  }
}

TEST_F(LockerTest, AngleModeFreesItemsWhenTheTurnEndsAndSwallowsTapsMeanwhile) {
  Shelf shelf = room.MakeShelf({-3, 0});
  LockerObject* l = room.AngleLocker({shelf.collider()});
  room.Frame();

  // Press and release are separate here because the locks have to be read while the finger is
  // still down.
  room.Press({-3, 1});
  EXPECT_EQ(l->currentState, lockerState::open);
  EXPECT_TRUE(l->stop);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  // Unlike image mode, which takes the drag lock together with the camera lock for as long as the
  // finger is down.
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag)) << "angle mode leaves the drag lock alone";
  EXPECT_EQ(room.Played(room.open), 1u);
  room.Release();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));

  room.Run(0.5f);
  EXPECT_FALSE(Draggable(shelf.cup0)) << "still turning";
  room.Press({-3, 1});  // swallowed, but it still holds the camera
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_EQ(l->currentState, lockerState::open);
  room.Release();

  // Brings the time since the opening press to 1.1 s. The swallowed press in between must not have
  // restarted or reversed the turn.
  room.Run(0.6f);
  EXPECT_FALSE(l->stop);
  EXPECT_TRUE(Draggable(shelf.cup0));
  EXPECT_TRUE(shelf.collider()->enabled());
  EXPECT_NEAR(l->transform().localEulerAngles().y, 80, 0.1f);

  // Tap-close: locked at once, the closing sound plays (it is not the first close).
  room.Press({-3, 1});
  EXPECT_EQ(l->currentState, lockerState::close);
  EXPECT_FALSE(Draggable(shelf.cup0));
  EXPECT_FALSE(shelf.collider()->enabled());
  EXPECT_EQ(room.Played(room.shut), 1u);
  room.Release();
  room.Run(1.1f);
  EXPECT_NEAR(l->transform().localEulerAngles().y, 0, 0.1f);
}

TEST_F(LockerTest, ImageModeSwapsPicturesTakesBothLocksAndFreesAfterATenthOfASecond) {
  Shelf shelf = room.MakeShelf({3, -3});
  LockerObject* l = room.ImageLocker({shelf.collider()});
  SceneObject* closed = l->CloseStateImage.get();
  SceneObject* opened = l->OpenStateImage[0].get();
  room.Frame();
  EXPECT_TRUE(closed->activeSelf());
  EXPECT_FALSE(opened->activeSelf());

  room.Press({3, 0});
  EXPECT_EQ(l->currentState, lockerState::open);
  EXPECT_FALSE(closed->activeSelf());
  EXPECT_TRUE(opened->activeSelf());
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  // The state is already open, but the items wait for the 0.1 s delay, so the touch that opens the
  // locker cannot pick one up as well.
  EXPECT_FALSE(Draggable(shelf.cup0));
  room.Release();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  room.Run(0.1f);
  EXPECT_TRUE(Draggable(shelf.cup0));
  EXPECT_TRUE(Draggable(shelf.cup1));

  // The closed picture's bounds no longer count: the open picture closes it.
  room.Tap({3, 0});
  EXPECT_EQ(l->currentState, lockerState::open);
  room.Tap({3, -1.5f});
  EXPECT_EQ(l->currentState, lockerState::close);
  EXPECT_TRUE(closed->activeSelf());
  EXPECT_FALSE(opened->activeSelf());
  EXPECT_FALSE(Draggable(shelf.cup0));
  // The tap that missed both shown pictures added no sound: one open and one close are all that
  // count.
  EXPECT_EQ(room.Played(room.open), 1u);
  EXPECT_EQ(room.Played(room.shut), 1u);
}

TEST_F(LockerTest, ACloseRightAfterAnImageOpenStaysLocked) {
  Shelf shelf = room.MakeShelf({3, -3});
  LockerObject* l = room.ImageLocker({shelf.collider()});
  room.Frame();
  l->CurrentState(lockerState::open);
  // Follows the open without a frame between them, while the open's unlock is still waiting for
  // its 0.1 s. Waiting 0.5 s afterwards proves that it never fires.
  l->CurrentState(lockerState::close);
  room.Run(0.5f);
  EXPECT_FALSE(Draggable(shelf.cup0)) << "the pending unlock of the open was dropped";
  EXPECT_FALSE(shelf.collider()->enabled());
}

TEST_F(LockerTest, ClosingWhileTheOpeningTurnRunsKeepsTheItemsLocked) {
  Shelf shelf = room.MakeShelf({-3, -3});
  LockerObject* l = room.AngleLocker({shelf.collider()});
  room.Frame();
  room.Tap({-3, 1});
  room.Run(0.3f);
  // Closes through CurrentState because a tap would be swallowed while the door turns.
  l->CurrentState(lockerState::close);
  // Longer than the opening turn would have needed. Had its ending survived the close, the cup
  // would be free by now; and stop must be false again, or the locker would ignore later taps.
  room.Run(1.5f);
  EXPECT_FALSE(Draggable(shelf.cup0));
  EXPECT_FALSE(l->stop);
  EXPECT_NEAR(l->transform().localEulerAngles().y, 0, 0.1f);
}

TEST_F(LockerTest, ColliderBasedPicturesTakeTapsOnlyWhileTheirColliderIsOn) {
  Shelf shelf = room.MakeShelf({3, -3});
  LockerObject* l = room.ImageLocker({shelf.collider()}, {3, 0}, /*colliders=*/true);
  room.Frame();
  // Only the collider goes off and the picture stays visible, which shows that in this set-up the
  // collider decides whether a tap counts.
  l->CloseStateImage->GetComponent<Collider>()->SetEnabled(false);
  room.Tap({3, 0});
  EXPECT_EQ(l->currentState, lockerState::close);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  l->CloseStateImage->GetComponent<Collider>()->SetEnabled(true);
  room.Tap({3, 0});
  EXPECT_EQ(l->currentState, lockerState::open);
}

TEST_F(LockerTest, TapsDuringADragAPanelOrARideChangeNothing) {
  struct Case {
    const char* what;
    bool ui, ride, carry;
  } cases[] = {
      {"panel", true, false, false}, {"ride", false, true, false}, {"carry", false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the reset, a flag or a carried item from one case would block the taps of the next
    // and hide a failure.
    GameStatics::ResetAll();
    World w;
    ContainerRoom r(w);
    Shelf shelf = r.MakeShelf({3, -3});
    SceneObject* cup = r.Prop({.name = "Loose", .at = {8, 0}});
    LockerObject* l = r.ImageLocker({shelf.collider()});
    r.Frame();
    // An elevator ride sets both of these flags. Here each is set alone, to show that either one
    // is enough to block the locker.
    GameManager::Instance().ForUI = c.ui;
    GameManager::Instance().ForMiniGame = c.ride;
    if (c.carry) DragState::Carry(*cup, {8, 0, 0});
    // Another holder has the camera before the tap. Exactly one holder afterwards means the locker
    // neither freed that hold nor left one of its own.
    PlayLocks::Take(PlayLock::Camera, OtherHolder());
    r.Tap({3, 0});
    EXPECT_EQ(l->currentState, lockerState::close);
    EXPECT_TRUE(l->CloseStateImage->activeSelf());
    // The touch end gives back only what the locker took.
    EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
    EXPECT_EQ(PlayLocks::Holders(PlayLock::Camera).size(), 1u);
  }
}

TEST_F(LockerTest, TouchEndAnywhereGivesBackOnlyTheLockersOwnHolds) {
  room.AngleLocker({});
  room.Frame();
  room.Press({-3, 0});  // on the locker
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  room.Release();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));

  PlayLocks::Take(PlayLock::Drag, OtherHolder());  // a snap elsewhere
  PlayLocks::Take(PlayLock::Camera, OtherHolder());
  // The locker hears a touch end wherever it happens. If it released the locks outright instead of
  // by holder, both would be free after this tap.
  room.Tap({8, 4});  // far from the locker
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(LockerTest, HiddenAreasShowAgainAndFreeItemsNestedInItems) {
  // A ring on a tray on the cabinet's shelf: the open must free both.
  Shelf shelf = room.MakeShelf({-3, -3});
  // TrayTop hangs under the first cup and the ring under TrayTop, so the locker has to go from
  // shelf to cup to tray to ring to reach it.
  PlacingObjectData* trayTop = room.Area({.name = "TrayTop",
                                          .at = {-3.5f, -2.8f},
                                          .size = {0.4f, 0.3f},
                                          .parent = &shelf.cup0->transform()});
  SceneObject* ring = room.Prop({.name = "Ring",
                                 .at = {-3.5f, -2.8f},
                                 .size = {0.2f, 0.2f},
                                 .parent = &trayTop->transform()});
  LockerObject* l = room.AngleLocker({shelf.collider()}, {-3, 0}, /*hide=*/true);
  room.Frame();
  // With hiding on, the whole shelf object is inactive while the locker is shut, and its items
  // with it.
  EXPECT_FALSE(shelf.area->sceneObject().activeSelf());
  EXPECT_FALSE(Draggable(ring));

  room.Tap({-3, 1});
  room.Run(1.1f);
  EXPECT_TRUE(shelf.area->sceneObject().activeSelf());
  EXPECT_TRUE(Draggable(shelf.cup0));
  EXPECT_TRUE(Draggable(ring)) << "the areas are shown before the walk";

  // The ring is locked and the shelf hidden in the same call, with no wait as there is when
  // opening.
  l->CurrentState(lockerState::close);
  EXPECT_FALSE(Draggable(ring));
  EXPECT_FALSE(shelf.area->sceneObject().activeSelf());
}

TEST_F(LockerTest, TheWalkFreesEveryItemItReachesAndPassesOverWhatItCannotUse) {
  Shelf shelf = room.MakeShelf({-3, -3});
  // A point-less area (items are its children), an area with no placing area at all, and
  // a shelf whose second point is empty.
  SceneObject* basket = &room.Area({.name = "Basket", .at = {-3, -4}})->sceneObject();
  // The apple is a direct child of the basket, since the basket has no points to hold it.
  SceneObject* apple = room.Prop({.name = "Apple", .at = {-3, -4}, .parent = &basket->transform()});
  SceneObject* plain = room.world.CreateObject("PlainBox");
  // This box has a collider but no PlacingObjectData. It offers no items to walk, yet its collider
  // is still switched off and on with the locker.
  Collider* plainBox = AddBoxCollider2D(*plain, {.size = {1, 1}, .isTrigger = true});
  shelf.cup1->transform().SetParent(nullptr, true);
  RoomBuilder::Of(shelf.cup1).isAllowToDrag = false;  // not draggable before: will be after
  shelf.cup1->transform().SetParent(shelf.point(1), true);
  // Both cups are undraggable before the locker is set up. Opening is expected to make them
  // draggable, not to bring back the value they had earlier.
  RoomBuilder::Of(shelf.cup0).isAllowToDrag = false;
  LockerObject* l =
      room.AngleLocker({shelf.collider(), basket->GetComponent<Collider>(), plainBox});
  room.Frame();
  EXPECT_FALSE(Draggable(apple));
  EXPECT_FALSE(plainBox->enabled());

  l->CurrentState(lockerState::open);
  room.Run(1.1f);
  EXPECT_TRUE(Draggable(apple));
  EXPECT_TRUE(Draggable(shelf.cup0));
  EXPECT_TRUE(Draggable(shelf.cup1));
  EXPECT_TRUE(plainBox->enabled());
  EXPECT_EQ(room.Played(room.open), 1u) << "an open through CurrentState sounds too";
}

TEST_F(LockerTest, DisablingALockerStopsItsTaps) {
  LockerObject* l = room.AngleLocker({});
  room.Frame();
  l->SetEnabled(false);
  room.Tap({-3, 1});
  EXPECT_EQ(l->currentState, lockerState::close);
  // Enabling it again must bring the taps back, so disabling may not drop them for good.
  l->SetEnabled(true);
  room.Tap({-3, 1});
  EXPECT_EQ(l->currentState, lockerState::open);
}

TEST_F(LockerTest, AnItemPutBackIntoAClosedLockerIsLocked) {
  room.Ground(-4);
  Shelf shelf = room.MakeShelf({-3, -1});
  LockerObject* l = room.AngleLocker({shelf.collider()});
  // The guard sits on the shelf's first point and follows whether that point has a child. When an
  // item comes back, it matches the item's drag flag to the state of myLocker.
  auto* guard = shelf.point(0)->sceneObject().AddComponent<ForHandlingLockerOnReset>();
  guard->myLocker = l;
  room.Frame();
  EXPECT_TRUE(guard->hasChild);

  room.Tap({-3, 1});
  room.Run(1.1f);
  // The first point lies half a unit left of the shelf's centre, at {-3.5, -1}, which is where the
  // cup is picked up.
  room.Drag({-3.5f, -1}, {6, 2});  // out onto the floor
  // One more frame lets the guard notice that its point is empty.
  room.Frame();
  EXPECT_FALSE(guard->hasChild);
  l->CurrentState(lockerState::close);
  room.Run(1.1f);

  // The cup is still draggable from its time on the floor, so only its return to the shut locker
  // can lock it.
  RoomBuilder::Of(shelf.cup0).ResetMe();
  room.Run(0.5f);
  ASSERT_EQ(shelf.cup0->transform().parent(), shelf.point(0));
  EXPECT_TRUE(guard->hasChild);
  EXPECT_FALSE(Draggable(shelf.cup0));

  // Returned while the locker is open, it is free.
  l->CurrentState(lockerState::open);
  room.Run(1.1f);
  room.Drag({-3.5f, -1}, {6, 2});
  room.Frame();
  // Cleared by hand, so that a draggable cup below must come from the guard and not from an older
  // value.
  RoomBuilder::Of(shelf.cup0).isAllowToDrag = false;
  RoomBuilder::Of(shelf.cup0).ResetMe();
  room.Run(0.5f);
  EXPECT_TRUE(Draggable(shelf.cup0));
}

}  // namespace
}  // namespace pt::testing

namespace pt::testing {
namespace {

TEST_F(ContainerTest, ALockerWhoseTurnIsKilledTakesTapsAgain) {
  LockerObject* l = room.AngleLocker({});
  // Lets the closing turn from the set-up finish, so that the tap below starts a fresh one.
  room.Run(1.1f);
  room.Tap({-3, 1});
  ASSERT_TRUE(l->stop);
  room.world.Get<Tweens>().KillAll();  // as a scene change does
  // The turn never reaches its normal end here. If stop were cleared only there, the locker would
  // swallow every later tap.
  EXPECT_FALSE(l->stop);
  room.Tap({-3, 1});
  // The first tap had already set the state to open, so this one closes the locker although the
  // door never finished turning.
  EXPECT_EQ(l->currentState, lockerState::close);
}

}  // namespace
}  // namespace pt::testing

namespace pt::testing {
namespace {

TEST_F(ContainerTest, OverlappingOpenPicturesCloseOncePerTap) {
  SceneObject* o = room.world.CreateObject("Drawer");
  o->SetActive(false);
  auto* l = o->AddComponent<LockerObject>();
  l->isAngleBased = false;
  l->CloseStateImage = room.Picture(o, "Closed", {3, 3}, {2, 1}, false);
  // OpenA covers y 0.75 to 2.25 and OpenB y 1 to 2, so the tap at y = 1.5 hits both. The closed
  // picture starts at y = 2.5, so the same tap cannot land on it once it is shown. Handling each
  // picture on its own would close the drawer twice and play the sound twice.
  l->OpenStateImage = {Ref<SceneObject>(room.Picture(o, "OpenA", {3, 1.5f}, {2, 1.5f}, false)),
                       Ref<SceneObject>(room.Picture(o, "OpenB", {3, 1.5f}, {2, 1}, false))};
  l->closingSound = room.shut;
  o->SetActive(true);
  room.Frame();
  l->CurrentState(lockerState::open);
  room.Run(0.2f);
  room.Tap({3, 1.5f});
  EXPECT_EQ(l->currentState, lockerState::close);
  EXPECT_EQ(room.Played(room.shut), 1u) << "one close, one sound";
}

}  // namespace
}  // namespace pt::testing
