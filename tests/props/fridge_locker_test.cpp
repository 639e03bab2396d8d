/*
 * Checks a fridge that locks and frees its contents as one: a shelf, an egg dispenser and a
 * freezer behind an inner door. MakeFridge builds the picture version with everything inside,
 * while the tests of the turning version put together a smaller one themselves. A tap or a call to
 * CurrentState changes the state at once, but the contents come free only later, so the tests run
 * the clock between the change and the check. Closing has to undo all of it immediately, including
 * an inner door left open, a dispenser still under the finger and an unlock still pending.
 */
#include "container_room.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

bool Draggable(SceneObject* o) {
  return RoomBuilder::Of(o).isAllowToDrag;
}

// An image-mode fridge at (0, 0): two closed doors (left and right halves), two open doors
// swung out to the sides; inside a shelf, an egg dispenser with two eggs, and a freezer
// compartment whose door is an angle-mode locker over its own shelf.
struct Fridge {
  FridgeLocker* fridge = nullptr;
  LockerObject* door = nullptr;
  Shelf shelf, freezer;
  ObjectGenerator* dispenser = nullptr;
  SceneObject* egg0 = nullptr;
  SceneObject* egg1 = nullptr;
};

// With doorFirst the inner door is created before the fridge, otherwise after the fridge is
// already active. Either way it is assigned to the fridge last, before the caller runs the first
// frame, so a caller must not expect the fridge to know its door while it is being activated.
Fridge MakeFridge(ContainerRoom& r, bool doorFirst) {
  Fridge f;
  f.shelf = r.MakeShelf({0, -1}, "Shelf");
  f.freezer = r.MakeShelf({0, 2}, "Freezer");
  auto makeDoor = [&] { f.door = r.AngleLocker({f.freezer.collider()}, {0, 2}); };
  if (doorFirst) makeDoor();

  SceneObject* pump = r.world.CreateObject("EggDispenser");
  // Kept inactive until the eggs are listed, so the dispenser becomes active with its stock and
  // its hide-at-start flag set.
  pump->SetActive(false);
  pump->transform().SetPosition({0, 0.5f, 0});
  pump->AddComponent<SpriteRenderer>()->sprite = RoomBuilder::BoxSprite({1, 0.6f});
  pump->AddComponent<PolygonCollider2D>()->SetPoints(
      {{-0.5f, -0.3f}, {0.5f, -0.3f}, {0.5f, 0.3f}, {-0.5f, 0.3f}});
  f.dispenser = pump->AddComponent<ObjectGenerator>();
  f.egg0 = r.Prop({.name = "Egg0",
                   .at = {0, 0.5f},
                   .size = {0.3f, 0.3f},
                   .parent = &pump->transform(),
                   .areas = {f.shelf.collider()}});
  f.egg1 = r.Prop({.name = "Egg1",
                   .at = {0, 0.5f},
                   .size = {0.3f, 0.3f},
                   .parent = &pump->transform(),
                   .areas = {f.shelf.collider()}});
  // The order matters to the tests: Egg0 is handed out first, which moves currentIndexToActive
  // from 0 to 1.
  f.dispenser->arrayOfObjectsHolding = {Ref<SceneObject>(f.egg0), Ref<SceneObject>(f.egg1)};
  f.dispenser->isObjectToHideAutoAtStart = true;
  pump->SetActive(true);

  SceneObject* o = r.world.CreateObject("Fridge");
  o->SetActive(false);
  f.fridge = o->AddComponent<FridgeLocker>();
  f.fridge->isAngleBased = false;
  // The closed halves cover x -2 to 0 and 0 to 2, the open doors x -3.5 to -2.5 and 2.5 to 3.5. A
  // tap at {1, -2} therefore meets only the closed right door, and one at {3, 0} only the open
  // right door.
  f.fridge->CloseStateImage = {
      Ref<SceneObject>(r.Picture(o, "ClosedLeft", {-1, 0}, {2, 6}, false)),
      Ref<SceneObject>(r.Picture(o, "ClosedRight", {1, 0}, {2, 6}, false))};
  f.fridge->OpenStateImage = {Ref<SceneObject>(r.Picture(o, "OpenLeft", {-3, 0}, {1, 6}, false)),
                              Ref<SceneObject>(r.Picture(o, "OpenRight", {3, 0}, {1, 6}, false))};
  for (Ref<SceneObject>& img : f.fridge->CloseStateImage)
    img->GetComponent<SpriteRenderer>()->sortingOrder = 10;
  // The dispenser is reached through its collider in this list. The freezer shelf is left out on
  // purpose of the set-up: its items belong to the inner door, which keeps them locked even while
  // the fridge is open.
  f.fridge->arrayOfAreaUnderConsidration = {Ref<Collider>(f.shelf.collider()),
                                            Ref<Collider>(pump->GetComponent<Collider>())};
  f.fridge->openingSound = AudioClip::Make("fridge_open", 0.3f);
  f.fridge->closingSound = AudioClip::Make("fridge_shut", 0.3f);
  o->SetActive(true);
  if (!doorFirst) makeDoor();
  f.fridge->Door = f.door;
  return f;
}

class FridgeTest : public ContainerTest {
 protected:
  void SetUp() override {
    f = MakeFridge(room, /*doorFirst=*/true);
    room.Frame();
  }
  // Taps the closed right door, then waits the 0.1 s after which the shelf's items, the dispenser
  // and the inner door become usable.
  void OpenFridge() {
    room.Tap({1, -2});
    room.Run(0.1f);
  }
  Fridge f;
};

TEST_F(ContainerTest, AFridgeStartsShutWithItsInnerDoorShutFrozenAndSilentInEitherOrder) {
  for (bool doorFirst : {true, false}) {
    SCOPED_TRACE(doorFirst ? "door set up first" : "fridge set up first");
    GameStatics::ResetAll();
    World w;
    ContainerRoom r(w);
    Fridge f = MakeFridge(r, doorFirst);
    // Long enough for a delayed unlock or a turn of the inner door to finish, so a late sound or a
    // late release would show up in the checks below.
    r.Run(1.5f);
    EXPECT_EQ(f.fridge->currentState, fridgeState::close);
    EXPECT_EQ(f.door->currentState, lockerState::close);
    EXPECT_FALSE(f.door->enabled());
    EXPECT_FALSE(f.dispenser->enabled());
    EXPECT_FALSE(f.dispenser->GetComponent<Collider>()->enabled());
    EXPECT_FALSE(Draggable(f.shelf.cup0));
    EXPECT_FALSE(Draggable(f.freezer.cup0));
    EXPECT_FALSE(f.egg0->activeSelf()) << "the stock starts hidden";
    EXPECT_FALSE(Draggable(f.egg0));
    EXPECT_TRUE(r.sounds().Plays().empty()) << "no door sound as the scene opens";
  }
}

TEST_F(FridgeTest, AnyClosedDoorOpensTheFridgeWhileTheInnerDoorStaysShut) {
  for (Vec2 at : {Vec2{-1, -2}, Vec2{1, -2}}) {
    SCOPED_TRACE(at.x);
    // The first pass leaves the fridge open, so the second needs this close before it can try the
    // other door.
    f.fridge->CurrentState(fridgeState::close);
    room.Run(0.2f);
    room.Tap(at);
    EXPECT_EQ(f.fridge->currentState, fridgeState::open);
    EXPECT_FALSE(f.door->enabled()) << "tappable only once the fridge's items are free";
    room.Run(0.1f);
    EXPECT_TRUE(f.door->enabled());
    EXPECT_EQ(f.door->currentState, lockerState::close);
    EXPECT_TRUE(Draggable(f.shelf.cup0));
    // The freezer's items wait for their own door, which is still shut.
    EXPECT_FALSE(Draggable(f.freezer.cup0));
    EXPECT_FALSE(f.fridge->CloseStateImage[0]->activeSelf());
    EXPECT_TRUE(f.fridge->OpenStateImage[1]->activeSelf());
  }
}

TEST_F(FridgeTest, ClosingShutsAndFreezesAnOpenInnerDoorAndTheDoorsTapCloseSounds) {
  OpenFridge();
  room.Tap({0, 3});  // the freezer door
  room.Run(1.1f);
  ASSERT_EQ(f.door->currentState, lockerState::open);
  EXPECT_TRUE(Draggable(f.freezer.cup0));
  room.Tap({0, 3});
  EXPECT_EQ(room.Played(room.shut), 1u) << "the door's first close by a tap sounds";
  room.Run(1.1f);
  // Opens the inner door once more, so that the fridge's close below has an open door to shut.
  room.Tap({0, 3});
  room.Run(1.1f);
  ASSERT_EQ(f.door->currentState, lockerState::open);

  room.Tap({3, 0});  // the open right door shuts the fridge
  EXPECT_EQ(f.fridge->currentState, fridgeState::close);
  EXPECT_EQ(f.door->currentState, lockerState::close);
  EXPECT_FALSE(Draggable(f.freezer.cup0));
  EXPECT_FALSE(f.door->enabled());
  // Lets the inner door's closing turn end, so that a turn still running is not what swallows the
  // next tap.
  room.Run(1.1f);
  room.Tap({0, 3});
  EXPECT_EQ(f.door->currentState, lockerState::close) << "frozen while the fridge is shut";
}

TEST_F(FridgeTest, TheDispenserInsideWorksOnlyWhileTheFridgeIsOpen) {
  room.Ground(-4);
  room.Tap({0, 0.5f});
  EXPECT_FALSE(f.egg0->activeSelf());
  EXPECT_EQ(f.dispenser->currentIndexToActive, 0);

  OpenFridge();
  room.Tap({0, 0.5f});
  room.Run(1);
  EXPECT_TRUE(f.egg0->activeSelf());
  EXPECT_TRUE(Draggable(f.egg0));
  EXPECT_EQ(f.dispenser->currentIndexToActive, 1);
  // A dispensed egg leaves the dispenser's hierarchy, so shutting the dispenser no longer hides or
  // locks it as stock.
  EXPECT_NE(f.egg0->transform().parent(), &f.dispenser->transform());

  f.fridge->CurrentState(fridgeState::close);
  room.Tap({0, 0.5f});
  // The index stays at 1, so Egg1 was not handed out.
  EXPECT_EQ(f.dispenser->currentIndexToActive, 1);
}

TEST_F(FridgeTest, AFridgeThatShutsWhileItsDispenserIsPressedLeavesNoLockHeld) {
  room.Ground(-4);
  OpenFridge();
  room.Press({0, 0.5f});  // the dispenser hands an egg to the finger
  ASSERT_TRUE(PlayLocks::Held(PlayLock::Camera));
  // The dispenser goes off between press and release, so it has to give up its camera hold without
  // a touch end.
  f.fridge->CurrentState(fridgeState::close);  // its dispenser is disabled mid-press
  EXPECT_FALSE(f.dispenser->enabled());
  room.Release();  // the dispenser never hears it
  room.Run(1.5f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::StaleHolds().empty());
}

TEST_F(FridgeTest, ACloseRightAfterAnOpenKeepsEverythingShut) {
  f.fridge->CurrentState(fridgeState::open);
  // The open has queued an unlock for 0.1 s later. The close must cancel it, or the contents would
  // come free in a shut fridge; the 0.5 s below is well past that moment.
  f.fridge->CurrentState(fridgeState::close);
  room.Run(0.5f);
  EXPECT_FALSE(Draggable(f.shelf.cup0));
  EXPECT_FALSE(f.door->enabled());
  EXPECT_FALSE(f.dispenser->enabled());
}

TEST_F(ContainerTest, AnAngleModeFridgeTurnsAndFreesItsItemsAtTheEnd) {
  Shelf shelf = room.MakeShelf({0, -1});
  LockerObject* door = room.AngleLocker({}, {0, 2});
  SceneObject* o = room.world.CreateObject("Fridge");
  o->SetActive(false);
  AddBoxCollider2D(*o, {.size = {3, 6}});
  auto* fridge = o->AddComponent<FridgeLocker>();
  // isAngleBased is left at its default here, so the fridge turns by this angle instead of
  // swapping pictures.
  fridge->rotationAngleY = 100;
  fridge->arrayOfAreaUnderConsidration = {Ref<Collider>(shelf.collider())};
  fridge->Door = door;
  o->SetActive(true);
  room.Frame();
  room.Tap({1, -2});
  EXPECT_TRUE(fridge->stop);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  room.Run(0.5f);
  EXPECT_FALSE(Draggable(shelf.cup0));
  // Adds up to 1.1 s since the tap, by which time the turn is over; at 0.5 s the items were still
  // locked.
  room.Run(0.6f);
  EXPECT_TRUE(Draggable(shelf.cup0));
  EXPECT_TRUE(door->enabled());
  EXPECT_FALSE(fridge->stop);
}

}  // namespace
}  // namespace pt::testing

namespace pt::testing {
namespace {

TEST_F(ContainerTest, AnInnerDoorShutByItsFridgeBeforeItsOwnSetUpKeepsItsClosedAngle) {
  // The fridge comes first in the scene, so its set-up closes the door before the door has
  // set itself up: the door must still close to the angle it was placed at.
  SceneObject* o = room.world.CreateObject("Fridge");
  o->SetActive(false);
  AddBoxCollider2D(*o, {.size = {3, 6}});
  auto* fridge = o->AddComponent<FridgeLocker>();
  o->SetActive(true);
  LockerObject* door = room.AngleLocker({}, {0, 2});
  // Placed at 30 degrees before the first frame. If the fridge's early close used an angle the
  // door had not yet recorded, the door would end up somewhere other than 30.
  door->transform().SetLocalEulerAngles({0, 30, 0});
  fridge->Door = door;
  room.Run(1.5f);
  EXPECT_NEAR(door->defaultRotationY, 30, 0.1f);
  EXPECT_NEAR(door->transform().eulerAngles().y, 30, 0.1f);
}

TEST_F(ContainerTest, AFridgeWithoutAnInnerDoorSaysSoAndStillOpens) {
  // Capturing starts before the fridge exists, so an error logged during its set-up is caught as
  // well.
  LogCapture log;
  SceneObject* o = room.world.CreateObject("Fridge");
  o->SetActive(false);
  AddBoxCollider2D(*o, {.size = {3, 6}});
  auto* fridge = o->AddComponent<FridgeLocker>();
  o->SetActive(true);
  room.Run(1.1f);
  EXPECT_TRUE(log.ContainsError("FridgeLocker on Fridge: Door is not set"));
  room.Tap({0, 0});
  EXPECT_EQ(fridge->currentState, fridgeState::open);
}

}  // namespace
}  // namespace pt::testing
