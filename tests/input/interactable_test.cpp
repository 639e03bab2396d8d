/*
 * Follows props beyond a plain drop: sent home, deleted on reset, given back their recorded state,
 * shifted in order, and copied during play. Build makes a nested case, with cups on the points of
 * an area that is a child of a tray, itself a prop on a table, so moving the tray moves them all.
 * Resets start either from a drag that ends over nothing or from a direct ResetMe call. Setup
 * values are written before the first frame, which records them as the state to return to.
 */
#include "game_test.h"
#include "platform/tween/tweens.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// A tray prop on a table with two snap points, each holding a cup that lists the tray.
struct TrayWithCups {
  SceneObject* table;
  SceneObject* tray;
  // A child of the tray, so its points and the cups on them travel with it.
  PlacingObjectData* area;
  SceneObject* cups[2];
};
// Parents come before children, because each piece is attached to the one built before it. The
// points end up at x -3.8 and -2.2, y 0.3.
TrayWithCups Build(RoomBuilder& room) {
  TrayWithCups t{};
  t.table = room.world.CreateObject("Table");
  t.table->transform().SetPosition({-3, 0, 0});
  t.tray = room.Prop({.name = "Tray",
                      .at = {-3, 0},
                      .size = {3, 0.5f},
                      .orders = {4},
                      .parent = &t.table->transform()});
  t.area = room.Area({.name = "TrayArea",
                      .at = {-3, 0.3f},
                      .size = {3, 0.6f},
                      .points = {{-0.8f, 0}, {0.8f, 0}},
                      .parent = &t.tray->transform(),
                      .reference = t.tray->GetComponent<SpriteRenderer>()});
  for (int i = 0; i < 2; ++i) {
    Transform* point = t.area->arrayOfPoints[static_cast<size_t>(i)].get();
    // The cup is built at the point's world position, so as its child it starts with no offset.
    Vec3 p = point->position();
    t.cups[i] = room.Prop({.name = "Cup" + std::to_string(i),
                           .at = {p.x, p.y},
                           .orders = {5},
                           .parent = point,
                           .areas = {RoomBuilder::ColliderOf(t.area)}});
    // Marks the cup as placed, which a parent alone does not do; re-sorts then leave it alone.
    RoomBuilder::Of(t.cups[i]).ChildOfPAO = true;
  }
  return t;
}

using ResetTest = RoomTest;

TEST_F(ResetTest, ATrayThatFliesHomeTakesItsCupsBackOntoTheirPoints) {
  TrayWithCups t = Build(room);
  room.Frame();
  // The press at y -0.1 hits the tray, which spans y -0.25 to 0.25, and stays below its area,
  // which begins at y 0.
  room.Drag({-3, -0.1f}, {6, 3}, 0.2f);  // carried with its cups, let go over nothing
  EXPECT_EQ(t.tray->transform().parent(), &t.table->transform());
  EXPECT_EQ(t.tray->transform().position(), (Vec3{-3, 0, 0}));
  EXPECT_TRUE(RoomBuilder::ColliderOf(t.area)->enabled()) << "the tray accepts again";
  room.Run(0.5f);
  // The cups need the extra half second: they settle on their points after the tray is home.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.cups[i]->transform().parent(), t.area->arrayOfPoints[static_cast<size_t>(i)].get());
    EXPECT_TRUE(RoomBuilder::Of(t.cups[i]).ChildOfPAO);
    EXPECT_NEAR(t.cups[i]->transform().localPosition().x, 0, 1e-3f);
    EXPECT_EQ(RoomBuilder::LayerOf(t.cups[i]), "Default");
  }
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));

  // And a cup dropped on it later still snaps through the tray's area.
  room.Drag({-3.8f, 0.3f}, {-3.6f, 0.35f}, 0.5f);
  // x -3.6 is 0.2 from the cup's old point and 1.4 from the other.
  EXPECT_EQ(t.cups[0]->transform().parent(), t.area->arrayOfPoints[0].get());
  EXPECT_EQ(t.cups[0]->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ResetTest, AResetPropWhoseStartingPointIsTakenIsDroppedAgain) {
  TrayWithCups t = Build(room);
  SceneObject* jug =
      room.Prop({.name = "Jug", .at = {5, 2}, .areas = {RoomBuilder::ColliderOf(t.area)}});
  room.Frame();
  // Moved aside by hand, the cup frees point 0, but its recorded start is still there.
  t.cups[0]->transform().SetParent(nullptr);
  t.cups[0]->transform().SetPosition({7, 2, 0});
  RoomBuilder::Of(t.cups[0]).ChildOfPAO = false;
  // x -3.7 is 0.1 from point 0, which makes it the nearest free point.
  room.Drag({5, 2}, {-3.7f, 0.3f}, 0.5f);  // the jug takes cup 0's point
  ASSERT_EQ(jug->transform().parent(), t.area->arrayOfPoints[0].get());
  // Second cup leaves point 1, so cup 0 finds that one when its own is taken.
  t.cups[1]->transform().SetParent(nullptr);
  RoomBuilder::Of(t.cups[0]).ResetMe();
  room.Run(0.5f);
  // The cup went home first, found the jug there, and was dropped again from that spot onto the
  // point next to it.
  EXPECT_EQ(t.cups[0]->transform().parent(), t.area->arrayOfPoints[1].get());
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(ResetTest, ResetWithNoPlaceLeftStopsInsteadOfDroppingForever) {
  TrayWithCups t = Build(room);
  SceneObject* jug = room.Prop({.name = "Jug", .at = {5, 2}});
  room.Frame();
  // Both points are taken by someone else; nothing lies below the tray.
  t.cups[0]->transform().SetParent(nullptr);
  // Reparented directly, without a drag, so that point 0 is occupied when the cup comes back; cup
  // 1 still holds point 1.
  jug->transform().SetParent(t.area->arrayOfPoints[0].get());
  RoomBuilder::Of(t.cups[0]).ResetMe();
  room.Run(0.5f);
  // The second failed search ends the reset. The cup then shares its starting point with the jug,
  // and the lock must be free or no prop could be dragged again.
  EXPECT_EQ(t.cups[0]->transform().parent(), t.area->arrayOfPoints[0].get()) << "back at its start";
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(ResetTest, APropMarkedForDeletionDisappearsAndTheLockIsCleared) {
  SceneObject* copy = room.Prop({.name = "Copy", .at = {0, 0}});
  RoomBuilder::Of(copy).deleteOnReset = true;
  room.Frame();
  Ref<SceneObject> ref(copy);
  // Taken in the prop's own name, since ResetMe has to release the lock before the holder
  // disappears.
  PlayLocks::Take(PlayLock::Drag, RoomBuilder::Of(copy));  // as its drop holds it
  RoomBuilder::Of(copy).ResetMe();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  room.Frame();
  // The Ref turns empty once the object is gone, which is why it is tested after a frame and not
  // straight after ResetMe.
  EXPECT_FALSE(ref);
}

TEST_F(ResetTest, ResetRestoresTheRecordedLockSpriteAndCollider) {
  SceneObject* sock = room.Prop({.name = "Sock", .at = {2, 2}, .orders = {3}});
  Interactable& p = RoomBuilder::Of(sock);
  p.setMySpriteOnReset = true;
  p.isAllowToDrag = false;
  // This frame records the sprite, the order of 3 and the drag permission as false. The changes
  // below come after it, so ResetMe must undo them.
  room.Frame();
  auto* r = sock->GetComponent<SpriteRenderer>();
  auto start = r->sprite;
  r->sprite = RoomBuilder::BoxSprite({2, 2});
  p.isAllowToDrag = true;
  sock->GetComponent<Collider>()->SetEnabled(false);
  r->sortingOrder = 40;
  p.ResetMe();
  EXPECT_EQ(r->sprite, start);
  EXPECT_FALSE(p.isAllowToDrag);
  EXPECT_TRUE(sock->GetComponent<Collider>()->enabled());
  EXPECT_EQ(r->sortingOrder, 3);
}

TEST_F(RoomTest, SortingShiftsMoveTheBlockButNotTheCarriedProp) {
  SceneObject* cup = room.Prop({.name = "Cup", .at = {0, 0}, .orders = {3, 5, 4}});
  room.Frame();
  Interactable& p = RoomBuilder::Of(cup);
  EXPECT_EQ(p.GetLowesetSortingOrder(), 3);
  EXPECT_EQ(p.GetHighestSortingOrder(), 5);
  // The block moves by 7, so that its lowest order, 3, lands on 10 and its highest, 5, on 12.
  p.ChangeMySortingOrderAccordingToGround(10, "Default");
  EXPECT_EQ(p.GetLowesetSortingOrder(), 10);
  EXPECT_EQ(p.GetHighestSortingOrder(), 12);
  room.Press({0, 0});
  ASSERT_EQ(DragState::Carried(), cup);
  // Ignored while the prop is carried: otherwise the lowest order would drop to 0 and the prop
  // would leave the drag layer.
  p.ChangeMySortingOrderAccordingToPlace(0, "Default");
  EXPECT_EQ(p.GetLowesetSortingOrder(), 10);
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Drag_Layer");
}

TEST_F(RoomTest, TouchEventsReachCompanionsAtPickAndRelease) {
  SceneObject* cup = room.Prop({.name = "Cup", .at = {0, 0}});
  room.Frame();
  int downs = 0, ends = 0;
  RoomBuilder::Of(cup).OnTouchDown.Subscribe([&] { ++downs; });
  RoomBuilder::Of(cup).OnTouchEnded.Subscribe([&] { ++ends; });
  room.Press({0, 0});
  EXPECT_EQ(downs, 1);
  room.Release();
  // The end event is not raised in the release step itself but within the next 0.1 seconds, so
  // companions must not expect it at once.
  EXPECT_EQ(ends, 0);
  room.Run(0.1f);
  EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace pt::testing

namespace pt::testing {
namespace {

TEST_F(RoomTest, ACopyOfALoopingPropMadeDuringPlayKeepsOneSource) {
  SceneObject* radio = room.Prop({.name = "Radio", .at = {0, 0}});
  RoomBuilder::Of(radio).isLoopType = true;
  room.Frame();
  // Copied after the radio's first frame, when it already has its looping source. The copy's own
  // set-up must use the source it came with and not add a second.
  SceneObject* copy = world.Instantiate(*radio);
  room.Frame();
  EXPECT_EQ(copy->GetComponents<AudioSource>().size(), 1u);
  // The reference must point to the copy's source; still pointing to the radio's, the copy would
  // control the wrong object.
  EXPECT_EQ(&RoomBuilder::Of(copy).myAudioSource->sceneObject(), copy);
}

}  // namespace
}  // namespace pt::testing
