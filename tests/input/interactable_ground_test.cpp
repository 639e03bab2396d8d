/*
 * Checks how props that touch or stand above one another get their sorting orders as one group,
 * and how placed props and areas fit in. Props start with unordered numbers, a frame sets them up,
 * one of them asks for the re-sort, and Orders reads the outcome. The last test gets there through
 * a real drop instead of a direct call.
 */
#include "game_test.h"

namespace pt::testing {
namespace {

// Gives one entry for each renderer on the object and below it, in the order the search finds
// them, so a result can be compared with the `orders` the prop was built with.
std::vector<int> Orders(SceneObject* o) {
  std::vector<int> out;
  for (auto* r : o->GetComponentsInChildren<SpriteRenderer>(true)) out.push_back(r->sortingOrder);
  return out;
}

TEST_F(GameTest, APropAloneStartsAtTheScenesBaseOrderAndKeepsItsSpacing) {
  RoomBuilder room(world, {.minimumSortingOrder = 10});
  SceneObject* pot = room.Prop({.name = "Pot", .at = {0, -2}, .orders = {5, 7, 6}});
  room.Frame();
  // The lowest order, 5, moves to the base of 10 and the others shift by the same 5: 7 becomes 12
  // and 6 becomes 11.
  RoomBuilder::Of(pot).ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(Orders(pot), (std::vector<int>{10, 12, 11}));
}

TEST_F(GameTest, ARowOfTouchingPropsIsSortedTogetherHighestFirst) {
  RoomBuilder room(world, {.minimumSortingOrder = 1});
  // A touches B, B touches C, A and C are apart; only C asks for the re-sort.
  SceneObject* a = room.Prop({.name = "A", .at = {0, 0}, .orders = {40, 41}});
  SceneObject* b = room.Prop({.name = "B", .at = {0.9f, -0.3f}, .orders = {3}});
  SceneObject* c = room.Prop({.name = "C", .at = {1.8f, -0.6f}, .orders = {0, 2}});
  SceneObject* apart = room.Prop({.name = "Apart", .at = {6, -1}, .orders = {50}});
  room.Frame();
  // The group is followed from C through B to A, then numbered from the highest prop down. A takes
  // 1 and 2, B takes 3, and C starts at 4 and keeps its gap, which gives 6.
  RoomBuilder::Of(c).ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(Orders(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(Orders(b), (std::vector<int>{3}));
  EXPECT_EQ(Orders(c), (std::vector<int>{4, 6}));
  EXPECT_EQ(Orders(apart), (std::vector<int>{50}));
}

TEST_F(GameTest, PropsStraightAboveJoinButPlacedOnesAreLeftAlone) {
  RoomBuilder room(world);
  SceneObject* low = room.Prop({.name = "Low", .at = {0, -3}, .orders = {0}});
  // Six units above Low and 0.2 to the side: too far to touch, but still in its column.
  SceneObject* high = room.Prop({.name = "High", .at = {0.2f, 3}, .orders = {9}});
  SceneObject* placed = room.Prop({.name = "Placed", .at = {0, 1}, .orders = {30}});
  // Placed stands between the two, so the search upwards has to pass it and still find High.
  RoomBuilder::Of(placed).ChildOfPAO = true;
  SceneObject* beside = room.Prop({.name = "Beside", .at = {0.9f, -3}, .orders = {20}});
  RoomBuilder::Of(beside).ChildOfPAO = true;  // touching, but on a snap point
  room.Frame();
  RoomBuilder::Of(low).ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(Orders(high), (std::vector<int>{0})) << "the highest member is drawn first";
  EXPECT_EQ(Orders(low), (std::vector<int>{1}));
  EXPECT_EQ(Orders(placed), (std::vector<int>{30}));
  EXPECT_EQ(Orders(beside), (std::vector<int>{20}));
}

TEST_F(GameTest, APlacedPropThatAsksStillSortsItsFreeNeighbours) {
  RoomBuilder room(world);
  SceneObject* placed = room.Prop({.name = "Placed", .at = {0, 0}, .orders = {30}});
  RoomBuilder::Of(placed).ChildOfPAO = true;
  SceneObject* free = room.Prop({.name = "Free", .at = {0.8f, -0.5f}, .orders = {9}});
  room.Frame();
  RoomBuilder::Of(placed).ChangeMySortingOrderAccordingToWorld();
  EXPECT_EQ(Orders(placed), (std::vector<int>{30}));
  // Numbering starts at the base of 0: the placed prop that asked takes no number, and its 30 does
  // not push the other one up.
  EXPECT_EQ(Orders(free), (std::vector<int>{0}));
}

TEST_F(GameTest, AFurnitureReSortMovesWhereTheNextPlacedPropGoes) {
  RoomBuilder room(world, {.minimumSortingOrder = 5});
  SceneObject* shelf = room.Prop({.name = "Shelf", .at = {0, 0}, .size = {3, 1}, .orders = {0}});
  PlacingObjectData* area = room.Area({.name = "Top",
                                       .at = {0, 0.4f},
                                       .points = {{0, 0}},
                                       .parent = &shelf->transform(),
                                       .reference = shelf->GetComponent<SpriteRenderer>()});
  room.Frame();
  EXPECT_EQ(area->getSortingOrderToPlace(), 1);
  RoomBuilder::Of(shelf).ChangeMySortingOrderAccordingToWorld();
  // The area reads its reference at the time of the call: the shelf moved from 0 to the base of 5,
  // so the next placed prop goes to 6.
  EXPECT_EQ(area->getSortingOrderToPlace(), 6);
  area->isManualMode = true;
  // Used as it is, without the one added to a reference.
  area->sortingOrderOfPlacingObject = 42;
  EXPECT_EQ(area->getSortingOrderToPlace(), 42) << "manual mode keeps the set order";
}

TEST_F(GameTest, ADroppedPropLandsInFrontOfWhatIsBehindIt) {
  RoomBuilder room(world);
  room.Ground(-3, 2);  // spans y -4 .. -2
  SceneObject* chair =
      room.Prop({.name = "Chair", .at = {0, -2.2f}, .orders = {0, 1}, .onGround = true});
  SceneObject* cup = room.Prop({.name = "Cup", .at = {5, 2}, .orders = {0}});
  room.Frame();
  room.Drag({5, 2}, {0.3f, -2.6f}, 0.2f);  // lower than the chair, overlapping it
  // The re-sort keeps the chair's spacing of one, so its last entry is its highest.
  EXPECT_GT(RoomBuilder::OrderOf(cup), Orders(chair).back());
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
}

}  // namespace
}  // namespace pt::testing
