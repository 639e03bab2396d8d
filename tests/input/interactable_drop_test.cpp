/*
 * Drops props on areas, on ground strips and into empty air, and checks where each ends up:
 * parent, position, sorting order, layer and whether the Drag lock is free again. MakeTray builds
 * the usual target, a table with an area of three points. A test lays out the room, runs it once
 * so the props are set up, and then drags. The time passed to Drag decides what the checks see: a
 * short one catches a move still under way, a longer one its end.
 */
#include "game_test.h"
#include "platform/tween/tweens.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

using DropTest = RoomTest;

// A tray with three snap points at x = -1, 0, 1 (world), its furniture drawn at order 7.
struct Tray {
  SceneObject* table;
  PlacingObjectData* area;
  // i is 0 to 2, from left to right. The Transform stays owned by the scene, and a prop that has
  // snapped is a child of it.
  Transform* point(int i) const { return area->arrayOfPoints[static_cast<size_t>(i)].get(); }
};
Tray MakeTray(RoomBuilder& room, Vec2 at = {0, 0}) {
  SceneObject* table = room.world.CreateObject("Table");
  // The table is moved before the area is built under it; moving it afterwards would carry the
  // points away from the world positions the tests count on.
  table->transform().SetPosition({at.x, at.y, 0});
  auto* r = table->AddComponent<SpriteRenderer>();
  r->sprite = RoomBuilder::BoxSprite({3, 1});
  r->sortingOrder = 7;
  // The area takes its order from the table's renderer through `reference`: drawn at 7, the table
  // puts a placed prop at 8.
  PlacingObjectData* area = room.Area({.name = "Tray",
                                       .at = at,
                                       .size = {3, 0.6f},
                                       .points = {{-1, 0}, {0, 0}, {1, 0}},
                                       .parent = &table->transform(),
                                       .reference = r});
  return {table, area};
}

TEST_F(DropTest, ADropOnAnAreaSnapsToTheNearestFreePointAndUnlocksWhenTheMoveEnds) {
  Tray tray = MakeTray(room);
  Collider* area = RoomBuilder::ColliderOf(tray.area);
  // Both props list the tray's collider in `areas`; a prop snaps to an area it lists. The two
  // orders, 0 and 1, show that the spacing survives the placement: they become 8 and 9.
  SceneObject* cup = room.Prop({.name = "Cup", .at = {4, 2}, .orders = {0, 1}, .areas = {area}});
  SceneObject* mug = room.Prop({.name = "Mug", .at = {-4, 2}, .areas = {area}});
  room.Frame();

  // x 0.8 is 0.2 from point 2 and 0.8 from point 1, so point 2 wins.
  room.Drag({4, 2}, {0.8f, 0.1f}, 0.1f);
  EXPECT_EQ(cup->transform().parent(), tray.point(2));
  EXPECT_TRUE(RoomBuilder::Of(cup).ChildOfPAO);
  EXPECT_EQ(RoomBuilder::Of(cup).lastInteractedWithObject.get(), &tray.area->sceneObject());
  EXPECT_EQ(cup->transform().localScale(), (Vec3{1, 1, 1})) << "the recorded scale is back";
  EXPECT_EQ(RoomBuilder::OrderOf(cup), 8) << "one above the furniture";
  EXPECT_EQ(
      cup->transform().GetChild(0)->sceneObject().GetComponent<SpriteRenderer>()->sortingOrder, 9);
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "locked until the move onto the point ends";
  // The lock has to outlast the first 0.1 seconds and be gone by 0.35, when the cup has reached
  // the point.
  room.Run(0.25f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_NEAR(cup->transform().position().x, 1, 1e-3f);
  EXPECT_NEAR(cup->transform().position().y, 0, 1e-3f);

  // The next prop dropped at the same place takes the nearest free point, not the taken one.
  room.Drag({-4, 2}, {0.8f, 0.1f}, 0.5f);
  // With point 2 taken, point 1 is 0.8 away and point 0 is 1.8 away.
  EXPECT_EQ(mug->transform().parent(), tray.point(1));
}

TEST_F(DropTest, ADropInTheAirAboveAnAreaIsFoundByTheRayAndMovedOntoThePoint) {
  // The ground lies below the tray as the wrong answer: a cup that missed the area would end at y
  // -4.
  room.Ground(-4);
  Tray tray = MakeTray(room, {0, -2});
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {RoomBuilder::ColliderOf(tray.area)}});
  room.Frame();
  // The tray's area spans y -2.3 to -1.7, so the cup is let go 2.7 above its top and does not
  // overlap it. In x it is 0.1 from point 0.
  room.Drag({4, 2}, {-0.9f, 1}, 0.4f);
  EXPECT_EQ(cup->transform().parent(), tray.point(0));
  EXPECT_NEAR(cup->transform().localPosition().x, 0, 1e-3f);
  EXPECT_NEAR(cup->transform().localPosition().y, 0, 1e-3f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(DropTest, ItsOwnPointWinsThenTheNearestFreeOneAndATakenPointIsNeverChosen) {
  Tray tray = MakeTray(room);
  Collider* area = RoomBuilder::ColliderOf(tray.area);
  // Cup starts on point 2 but nearer point 1; it settles at set-up and keeps its own point.
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {0.2f, 0}, .parent = tray.point(2), .areas = {area}});
  // Nothing is dragged in this test: the flag set before the first frame makes the prop look for
  // its place during set-up.
  RoomBuilder::Of(cup).isCheckingForGround = true;
  RoomBuilder::Of(cup).ChildOfPAO = true;
  // Jug starts under another object, right over point 0, which holds the plate: it must
  // not be put on the taken point.
  SceneObject* plate = room.Prop({.name = "Plate", .at = {-1, 0}, .parent = tray.point(0)});
  RoomBuilder::Of(plate).ChildOfPAO = true;
  SceneObject* holder = world.CreateObject("Holder");
  SceneObject* jug =
      room.Prop({.name = "Jug", .at = {-1, 0}, .parent = &holder->transform(), .areas = {area}});
  RoomBuilder::Of(jug).isCheckingForGround = true;
  room.Run(0.5f);
  EXPECT_EQ(cup->transform().parent(), tray.point(2));
  // Point 0 is nearest but holds the plate, and point 2 holds the cup, so the free point 1 is
  // left, one unit away.
  EXPECT_EQ(jug->transform().parent(), tray.point(1));
  EXPECT_EQ(plate->transform().parent(), tray.point(0));
  // The plate alone; a second child would mean the jug was put on the taken point.
  EXPECT_EQ(tray.point(0)->childCount(), 1);
}

TEST_F(DropTest, AnAreaWithoutPointsTakesThePropAsItsChildWhereItWasLetGo) {
  PlacingObjectData* plate =
      room.Area({.name = "Plate", .at = {0, 0}, .size = {2, 0.5f}, .order = 12});
  SceneObject* apple =
      room.Prop({.name = "Apple", .at = {4, 0}, .areas = {RoomBuilder::ColliderOf(plate)}});
  room.Frame();
  room.Drag({4, 0}, {0.5f, 0.1f}, 0.1f);
  EXPECT_EQ(apple->transform().parent(), &plate->transform());
  EXPECT_TRUE(RoomBuilder::Of(apple).ChildOfPAO);
  EXPECT_NEAR(apple->transform().position().x, 0.5f, 1e-3f);
  // The area's own order is used as it stands, 12, where an area with a reference adds one to the
  // furniture's.
  EXPECT_EQ(RoomBuilder::OrderOf(apple), 12);
  EXPECT_EQ(RoomBuilder::LayerOf(apple), "Default");
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(DropTest, AFullAreaOrOneThePropDoesNotListIsPassedOverAndThePropFalls) {
  room.Ground(-3);
  Tray tray = MakeTray(room);
  // One filler on each point, at x -1, 0 and 1, leaves the tray no free place.
  for (int i = 0; i < 3; ++i) {
    SceneObject* c = room.Prop(
        {.name = "Full" + std::to_string(i), .at = {-1.0f + i, 0}, .parent = tray.point(i)});
    RoomBuilder::Of(c).ChildOfPAO = true;
  }
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {5, 2}, .areas = {RoomBuilder::ColliderOf(tray.area)}});
  // The pot lists no area, so the tray is no target for it even though it is let go over it.
  SceneObject* pot = room.Prop({.name = "Pot", .at = {7, 2}});
  room.Frame();
  room.Drag({5, 2}, {0.5f, 0.2f});
  EXPECT_EQ(cup->transform().parent(), &room.floor->transform());
  // Falling ends at the height of the strip's transform, not at the top edge of its collider.
  EXPECT_NEAR(cup->transform().position().y, -3, 1e-3f);
  room.Drag({7, 2}, {-0.5f, 0.2f});
  EXPECT_EQ(pot->transform().parent(), &room.floor->transform());
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(DropTest, LetGoOnTheGroundItStaysThereAndJoinsTheFloor) {
  room.Ground(-3, 2);  // spans y -4 .. -2
  SceneObject* cup = room.Prop({.name = "Cup", .at = {4, 2}});
  room.Frame();
  room.Drag({4, 2}, {1, -2.5f}, 0.1f);
  EXPECT_EQ(cup->transform().parent(), &room.floor->transform());
  // Let go inside the strip, the cup keeps its height of -2.5 and is not pulled to the strip's
  // transform at -3.
  EXPECT_NEAR(cup->transform().position().y, -2.5f, 1e-3f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
}

TEST_F(DropTest, InTheAirItFallsToTheStripWhoseTransformIsNearest) {
  // The upper strip's collider is met first by the ray, but its transform is 3 below the
  // drop point while the lower strip's is 2 below.
  SceneObject* upper = room.Ground(-3);
  // The offset separates what the ray meets from what the distance is measured to: the collider
  // rises to y -0.5 while the transform stays at -3.
  upper->GetComponent<Collider>()->SetOffset({0, 2.5f});  // collider at y -0.5
  room.Ground(-2);                                        // transform at y -2
  SceneObject* cup = room.Prop({.name = "Cup", .at = {4, 2}});
  room.Frame();
  // Judged by transforms, y -2 is one unit nearer to the drop height than y -3, so the lower
  // collider wins although the other is met first.
  room.Drag({4, 2}, {1, 0.5f}, 0.7f);
  // The drop point is y 0.5 (prop centre); the upper strip's collider spans y -0.75 .. -0.25.
  EXPECT_NEAR(cup->transform().position().y, -2, 1e-3f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(DropTest, WithNothingBelowItFliesHome) {
  SceneObject* shelf = world.CreateObject("Shelf");
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .orders = {3}, .parent = &shelf->transform()});
  room.Frame();
  // There is no ground strip, and the cup lists no area, so neither search finds a target. Going
  // home must bring back the shelf as parent as well as the position, order and layer.
  room.Drag({4, 2}, {-2, 0}, 0.1f);
  EXPECT_EQ(cup->transform().parent(), &shelf->transform());
  EXPECT_EQ(cup->transform().position(), (Vec3{4, 2, 0}));
  EXPECT_EQ(cup->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(RoomBuilder::OrderOf(cup), 3);
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(DropTest, WithoutTheDownwardLookItGoesToTheGroundBelowEvenFromTheGround) {
  room.Ground(-3, 2);  // spans y -4 .. -2
  Tray tray = MakeTray(room, {0, -1});
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {RoomBuilder::ColliderOf(tray.area)}});
  RoomBuilder::Of(cup).isCheckDownwards = false;
  room.Frame();
  // With the downward look on, a cup let go inside the strip would stay at -2.2. Switched off, it
  // still moves to the transform at -3.
  room.Drag({4, 2}, {0, -2.2f}, 0.7f);  // on the ground strip
  EXPECT_NEAR(cup->transform().position().y, -3, 1e-3f) << "moved down onto the strip's transform";
  // The drag starts where the first one left the cup. Point 1 lies straight below the drop, so
  // with the look switched on it would be the one to catch it.
  room.Drag({0, -3}, {0, 1}, 0.7f);  // above the tray: the tray is not looked for
  EXPECT_NEAR(cup->transform().position().y, -3, 1e-3f);
  EXPECT_EQ(tray.point(1)->childCount(), 0);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(DropTest, ASettleWithNoGroundBelowEndsAtHomeWithTheLockCleared) {
  SceneObject* cup = room.Prop({.name = "Cup", .at = {4, 2}});
  RoomBuilder::Of(cup).isCheckDownwards = false;
  room.Frame();
  room.Drag({4, 2}, {-3, 1}, 0.7f);
  EXPECT_EQ(cup->transform().position(), (Vec3{4, 2, 0}));
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  // A tween still running would go on moving the cup after the lock is free and another drag may
  // start.
  EXPECT_FALSE(world.Get<Tweens>().IsTweening(cup->transform()));
}

TEST_F(DropTest, AResettingAreaTakesThePropShrinksItAndSendsItHome) {
  PlacingObjectData* bin = room.Area({.name = "Bin", .at = {0, 0}, .points = {{0, 0}}});
  bin->isTouchedObjectReset = true;
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {RoomBuilder::ColliderOf(bin)}});
  room.Frame();
  // 0.15 seconds stops the clock halfway: the cup is already the bin's child but still shrinking.
  // The next 0.3 seconds take it home at full size.
  room.Drag({4, 2}, {0, 0}, 0.15f);
  EXPECT_EQ(cup->transform().parent(), bin->arrayOfPoints[0].get());
  EXPECT_LT(cup->transform().localScale().x, 1);
  room.Run(0.3f);
  EXPECT_EQ(cup->transform().parent(), nullptr);
  EXPECT_EQ(cup->transform().position(), (Vec3{4, 2, 0}));
  EXPECT_EQ(cup->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(DropTest, ADisabledAreaIsNotUsedButCountsAsGroundWhenTagged) {
  PlacingObjectData* bench =
      room.Area({.name = "Bench", .at = {0, -2}, .size = {4, 2}, .points = {{0, 0}}});
  // The tag is what makes the bench count as ground once its area is disabled; its collider spans
  // y -3 to -1, and the drop at -1.5 is inside it.
  bench->sceneObject().tag = "Ground";
  bench->SetEnabled(false);
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {RoomBuilder::ColliderOf(bench)}});
  room.Frame();
  room.Drag({4, 2}, {0.5f, -1.5f}, 0.1f);
  EXPECT_EQ(bench->arrayOfPoints[0]->childCount(), 0);
  // A prop on the ground joins the ground object's parent, not the object itself. In the other
  // tests that parent is the floor; here there is none.
  EXPECT_EQ(cup->transform().parent(), nullptr) << "the bench's parent is the scene root";
  EXPECT_NEAR(cup->transform().position().y, -1.5f, 1e-3f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

}  // namespace
}  // namespace pt::testing

namespace pt::testing {
namespace {

TEST_F(DropTest, AnAreaClipThatTakesOverADeferredPlacementStillEndsOnTheAreasOrder) {
  Tray tray = MakeTray(room);
  // This flag puts off the order and layer until the move ends. The clip named by the cup replaces
  // that move, so the postponed part must still be carried out.
  tray.area->SetMeAfterPlacing = true;
  Animator* trayAnim = RoomBuilder::Animated(&tray.area->sceneObject(), {"Idle", "CupIn"});
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {RoomBuilder::ColliderOf(tray.area)}});
  RoomBuilder::Of(cup).animationToTrigger = RoomBuilder::Clip("CupIn");
  room.Frame();
  room.Drag({4, 2}, {0.1f, 0.1f}, 0.1f);
  EXPECT_EQ(trayAnim->currentStateName(), "CupIn");
  EXPECT_EQ(cup->transform().parent(), tray.point(1));
  EXPECT_EQ(cup->transform().localPosition(), (Vec3{0, 0, 0})) << "on the point at once";
  // Free after 0.1 seconds, where a plain snap still holds the lock, because the cup sits on the
  // point from the start.
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  room.Run(0.5f);
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
  EXPECT_EQ(RoomBuilder::OrderOf(cup), 8);
  EXPECT_EQ(cup->transform().localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(DropTest, ADeferredPlacementTakesTheFurnituresOrderWhenTheMoveEnds) {
  Tray tray = MakeTray(room);
  tray.area->SetMeAfterPlacing = true;
  SceneObject* cup = room.Prop(
      {.name = "Cup", .at = {4, 2}, .orders = {2}, .areas = {RoomBuilder::ColliderOf(tray.area)}});
  room.Frame();
  room.Drag({4, 2}, {0.1f, 0.1f}, 0.1f);
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Drag_Layer");
  // Changing the table in mid-move shows when its order is read: 21 means at the end, 8 would mean
  // at the drop.
  tray.table->GetComponent<SpriteRenderer>()->sortingOrder = 20;  // re-sorted meanwhile
  room.Run(0.3f);
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
  EXPECT_EQ(RoomBuilder::OrderOf(cup), 21);
}

TEST_F(DropTest, PlacingSoundsComeFromTheAreaElseFromTheProp) {
  Tray tray = MakeTray(room);
  tray.area->arrayOfObjectPlacedSounds = {AudioClip::Make("clink", 0.3f)};
  // The plate has no sounds of its own, so a drop on it falls back to the cup's.
  PlacingObjectData* plate = room.Area({.name = "Plate", .at = {5, 0}, .points = {{0, 0}}});
  SceneObject* cup =
      room.Prop({.name = "Cup",
                 .at = {4, 2},
                 .areas = {RoomBuilder::ColliderOf(tray.area), RoomBuilder::ColliderOf(plate)}});
  RoomBuilder::Of(cup).arrayOfObjectPlacedSounds = {AudioClip::Make("tock", 0.3f)};
  room.Frame();
  room.Drag({4, 2}, {0.1f, 0.1f});
  // The first drop, at x 0.1, snapped to point 1, so the cup is picked up from 0, 0.
  room.Drag({0, 0}, {5, 0.1f});
  // Exactly one of each: the tray's sound replaces the cup's on the first drop, and is not heard
  // again on the plate.
  ASSERT_EQ(room.sounds().Plays("clink").size(), 1u);
  ASSERT_EQ(room.sounds().Plays("tock").size(), 1u);
  EXPECT_TRUE(room.sounds().Plays("tock")[0].oneShot);
  (void)cup;
}

}  // namespace
}  // namespace pt::testing
