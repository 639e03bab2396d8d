/*
 * Checks components that react to what lies on an area or in the player's hand: colliders that go
 * off while a seat is taken, areas that collect their own points, and animations, sounds and
 * particles that follow a prop. Some tests put objects under a parent directly and run a frame,
 * after which the component must have noticed the change. Others go through a full drag, so that
 * the pick, the release wait and the placing take part as well.
 */
#include "game_test.h"
#include "input/checking_child.h"
#include "input/locking_other_placing_area.h"

namespace pt::testing {
namespace {

TEST_F(RoomTest, ASeatThatHoldsSomethingSwitchesTheOtherAreaOffUntilItIsEmpty) {
  PlacingObjectData* other = room.Area({.name = "Other", .at = {4, 0}, .points = {{0, 0}}});
  auto* otherBox = other->GetComponent<BoxCollider2D>();
  SceneObject* seatA = world.CreateObject("SeatA");
  // Both seats steer the same collider, so in a frame where they disagree the one that acts last
  // decides.
  seatA->AddComponent<LockingOtherPlacingArea>()->POD = otherBox;
  SceneObject* seatB = world.CreateObject("SeatB");
  seatB->AddComponent<CheckingChild>()->objectToTurnOff = otherBox;
  room.Frame();
  SceneObject* cup = world.CreateObject("Cup", &seatA->transform());
  room.Frame();
  EXPECT_FALSE(otherBox->enabled());
  cup->transform().SetParent(&seatB->transform());
  room.Frame();  // A sees it empty and switches on; B sees a child and switches off
  EXPECT_FALSE(otherBox->enabled());
  cup->transform().SetParent(nullptr);
  room.Frame();
  EXPECT_TRUE(otherBox->enabled());
}

TEST_F(RoomTest, AnAutoAreaTakesItsChildrenAsPointsAndWithoutChildrenTakesThePropItself) {
  SceneObject* rack = world.CreateObject("Rack");
  // Inactive while it is set up, because the area collects its points when it is enabled and
  // isAutoGet must be set by then.
  rack->SetActive(false);
  AddBoxCollider2D(*rack, {.size = {2, 1}, .isTrigger = true});
  auto* area = rack->AddComponent<PlacingObjectData>();
  area->isAutoGet = true;
  area->arrayOfPoints.emplace_back(&room.camera->transform());  // replaced when enabled
  rack->SetActive(true);
  EXPECT_TRUE(area->arrayOfPoints.empty());
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {rack->GetComponent<Collider>()}});
  room.Frame();
  room.Drag({4, 2}, {0.2f, 0}, 0.1f);
  // With an empty list there is no point to snap to, so the rack itself becomes the cup's parent.
  EXPECT_EQ(cup->transform().parent(), &rack->transform());

  // The list is built again on enabling, so the area goes off and on around the new child. The cup
  // dropped before is a child of the rack by now and counts as a point too.
  area->SetEnabled(false);
  world.CreateObject("Hook", &rack->transform());
  area->SetEnabled(true);
  ASSERT_EQ(area->arrayOfPoints.size(), 2u) << "the cup and the hook";
}

TEST_F(RoomTest, AnAreaRecordsItsColliderAsATriggerAndRaisesPlacementsOnPoints) {
  PlacingObjectData* tray = room.Area({.name = "Tray", .at = {0, 0}, .points = {{0, 0}}});
  // Cleared before the first Frame, so the true below shows that the area turns its collider into
  // a trigger.
  tray->GetComponent<Collider>()->isTrigger = false;
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {RoomBuilder::ColliderOf(tray)}});
  room.Frame();
  EXPECT_EQ(tray->myCollider2D.get(), tray->GetComponent<Collider>());
  EXPECT_TRUE(tray->myCollider2D->isTrigger);
  std::vector<Transform*> placed;
  tray->OnObjectPlaced.Subscribe([&](Transform* p) { placed.push_back(p); });
  room.Drag({4, 2}, {0.1f, 0}, 0.1f);
  EXPECT_TRUE(placed.empty()) << "raised when the move ends";
  room.Run(0.3f);
  // The event passes the point that took the cup, not the cup.
  EXPECT_EQ(placed, (std::vector<Transform*>{tray->arrayOfPoints[0].get()}));
  (void)cup;
}

}  // namespace
}  // namespace pt::testing

#include "input/interactable_event_handler.h"
#include "input/placing_object_data_event_handler.h"
#include "platform/render/particle_system.h"

namespace pt::testing {
namespace {

TEST_F(RoomTest, AnInstrumentOnTheStandMakesTheCharacterPlayIt) {
  SceneObject* player = world.CreateObject("Player");
  Animator* anim =
      RoomBuilder::Animated(player, {"Wave", "Ideal Position", "PlayGuitar", "PlayBaja"});
  SceneObject* stand = world.CreateObject("Stand");
  SceneObject* slot = world.CreateObject("Slot", &stand->transform());
  stand->AddComponent<PlacingObjectDataEventHandler>()->character = player;
  room.Frame();
  EXPECT_EQ(anim->currentStateName(), "Wave") << "nothing was taken away yet";
  // The steps share one scene, so their order counts. The drum has no effect on the waving, a
  // guitar or baja starts its own state, and an empty stand after one of them gives the ideal
  // position.
  struct Step {
    const char* onStand;  // nullptr: empty
    const char* state;
  } steps[] = {{"Drum", "Wave"},
               {"Guitar", "PlayGuitar"},
               {nullptr, "Ideal Position"},
               {"Baja", "PlayBaja"},
               {nullptr, "Ideal Position"}};
  SceneObject* held = nullptr;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.onStand ? s.onStand : "empty");
    // The old instrument goes in a frame of its own, so the stand is seen empty before the next
    // one is put on it.
    if (held) world.Destroy(held);
    room.Frame();
    held = s.onStand ? world.CreateObject(s.onStand, &slot->transform()) : nullptr;
    room.Frame();
    EXPECT_EQ(anim->currentStateName(), s.state);
  }
}

TEST_F(RoomTest, AHandAreaPlaysItsClipOnTheOwnerAndSendsItBackWhenEmptied) {
  SceneObject* kid = room.Prop({.name = "Kid", .at = {-4, 0}, .size = {1, 2}});
  Animator* anim = RoomBuilder::Animated(kid, {"Stand", "Hold"});
  PlacingObjectData* hand =
      room.Area({.name = "Hand", .at = {-3, 0}, .size = {0.6f, 0.6f}, .points = {{0, 0}}});
  hand->UseAnimattorOfParent = true;
  // The hand is not a child of the kid here, so this field is what ties it to the kid's animator.
  hand->MyParent = anim;
  hand->clipToPlay = RoomBuilder::Clip("Hold");
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {4, 2}, .areas = {RoomBuilder::ColliderOf(hand)}});
  room.Frame();
  room.Drag({4, 2}, {-3, 0.1f});
  EXPECT_EQ(anim->currentStateName(), "Hold");
  EXPECT_FALSE(hand->ForOnceTimeCalling);
  // While the hand holds something the kid's own animation change is barred, since picking the kid
  // up would otherwise send its animator back to the first clip and end the hold.
  EXPECT_FALSE(RoomBuilder::Of(kid).isAllowToChangeAnimation);

  // Capturing starts after the placing, so the single message counted below belongs to the
  // removal. The hand stays empty for further frames, and these must not repeat it.
  LogCapture log;
  room.Drag({-3, 0}, {4, 2});  // taken away: it flies home
  EXPECT_EQ(cup->transform().parent(), nullptr);
  EXPECT_EQ(anim->currentStateName(), "Stand");
  EXPECT_TRUE(hand->ForOnceTimeCalling);
  EXPECT_TRUE(RoomBuilder::Of(kid).isAllowToChangeAnimation);
  EXPECT_EQ(log.Count("Calling From Placing Area"), 1);
}

TEST_F(RoomTest, AMillTiltsWhileCarriedAndComesBackUprightEvenAfterAQuickRelease) {
  SceneObject* mill = room.Prop({.name = "Mill", .at = {0, 0}});
  // A starting angle other than zero shows that the mill goes back to its own angle of 10 and not
  // to 0.
  mill->transform().SetEulerAngles({0, 0, 10});
  auto* fx = mill->AddComponent<InteractableEventHandler>();
  fx->rotationAngle = 40;
  fx->soundToPlay = AudioClip::Make("grind", 1);
  SceneObject* grains = world.CreateObject("Grains", &mill->transform());
  fx->grainPS = grains->AddComponent<ParticleSystem>();
  room.Frame();
  room.Press({0, 0});
  // Longer than the 0.5 s tilt, so the full 40 degrees are reached.
  room.Run(0.6f);
  EXPECT_NEAR(mill->transform().eulerAngles().z, 40, 0.01f);
  EXPECT_TRUE(fx->grainPS->isPlaying());
  // The grinding runs on the sound manager's loop source, not on a source of the mill.
  EXPECT_TRUE(room.soundManager->loopSource->isPlaying());
  EXPECT_EQ(room.soundManager->loopSource->clip->name, "grind");
  room.Release();
  room.Run(1);
  EXPECT_NEAR(mill->transform().eulerAngles().z, 10, 0.01f);
  EXPECT_FALSE(room.soundManager->loopSource->isPlaying());
  EXPECT_FALSE(fx->grainPS->isPlaying());

  room.Press({0, 0});
  room.Run(0.1f);  // the 0.5 s tilt is still under way
  room.Release();
  // The release came 0.1 s into the tilt. The way back must still end at 10, not at the angle
  // reached by then, and the unfinished tilt must not pull the mill on to 40.
  room.Run(1);
  EXPECT_NEAR(mill->transform().eulerAngles().z, 10, 0.01f);
}

}  // namespace
}  // namespace pt::testing
