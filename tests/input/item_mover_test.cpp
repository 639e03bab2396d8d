/*
 * Plays the pick, carry and release of props through scripted touches in rooms built in code, then
 * reads the outcome from DragState, PlayLocks and the prop itself. Props are added first, and one
 * room.Frame() sets them up before the first touch. Press, MoveTo and Release each feed the input
 * and step one frame, so their effect can be checked on the next line. A release takes effect only
 * after a 0.05 s wait, so the tests run the room on before they expect the prop to be let go.
 */
#include "game_test.h"
#include "platform/physics/physics.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

using ItemMoverTest = RoomTest;

// In the order lists the first number goes to the prop's own renderer and each further one to a
// child, so {2, 9} is a prop of order 2 with a child of order 9.
struct PickCase {
  const char* what;
  std::vector<int> ordersA, ordersB;  // A is created first
  bool lockA = false;
  bool hideChildOfA = false;  // A's second renderer has alpha 0
  const char* picked;
};

TEST_F(GameTest, PickTakesTheHighestTappingPriorityFreePropFirstHitOnATie) {
  const PickCase cases[] = {
      {"higher order wins", {3}, {5}, false, false, "B"},
      {"the earlier collider wins a tie", {4}, {4}, false, false, "A"},
      {"a locked prop is passed over", {9}, {1}, true, false, "B"},
      {"an invisible renderer does not raise the priority", {2, 9}, {5}, false, true, "B"},
      {"a visible child renderer does", {2, 9}, {5}, false, false, "A"},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The carried prop is static state and every case ends with one in hand, so the reset has to
    // come before the next world is built.
    GameStatics::ResetAll();
    World w;
    RoomBuilder room(w);
    SceneObject* a = room.Prop({.name = "A", .at = {0, 0}, .orders = c.ordersA});
    room.Prop({.name = "B", .at = {0.2f, 0}, .orders = c.ordersB});
    RoomBuilder::Of(a).isAllowToDrag = !c.lockA;
    // Child 0 holds the second order. With it hidden, A counts as 2 and loses to B's 5; visible, A
    // counts as 9 and wins.
    if (c.hideChildOfA)
      a->transform().GetChild(0)->sceneObject().GetComponent<SpriteRenderer>()->color.a = 0;
    room.Frame();
    // Both boxes are one unit wide, A from -0.5 to 0.5 and B from -0.3 to 0.7, so x = 0.1 hits
    // both and only the priority decides.
    room.Press({0.1f, 0});
    ASSERT_TRUE(DragState::Carried());
    EXPECT_EQ(DragState::Carried()->name, c.picked);
  }
}

TEST_F(GameTest, APropNestedOnAnotherNeverRaisesItsPriority) {
  RoomBuilder room(world);
  SceneObject* tray = room.Prop({.name = "Tray", .at = {0, 0}, .size = {3, 1}, .orders = {2}});
  room.Prop({.name = "Cup", .at = {-1, 0}, .orders = {8}, .parent = &tray->transform()});
  SceneObject* spoon = room.Prop({.name = "Spoon", .at = {0.5f, 0}, .orders = {5}});
  room.Frame();
  EXPECT_EQ(RoomBuilder::Of(tray).GetHighestSortingOrderTapping(), 2);
  room.Press({0.5f, 0});
  EXPECT_EQ(DragState::Carried(), spoon);
}

TEST_F(ItemMoverTest, PickLiftsThePropOntoTheDragLayerAndTakesBothLocks) {
  SceneObject* shelf = world.CreateObject("Shelf");
  shelf->transform().SetPosition({1, 1, 0});
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {2, 1}, .orders = {4, 6}, .parent = &shelf->transform()});
  RoomBuilder::Of(cup).ChildOfPAO = true;
  room.Frame();
  cup->transform().SetLocalScale({2, 3, 1});  // will be put back to the recorded scale

  room.Press({2.2f, 1.1f});
  ASSERT_EQ(DragState::Carried(), cup);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_EQ(cup->transform().parent(), nullptr);
  EXPECT_EQ(cup->transform().localScale(), (Vec3{1, 1, 1}));
  // This is the world position: relative to the shelf at {1, 1} the cup stood at {1, 0}.
  EXPECT_EQ(DragState::PreviousPosition(), (Vec3{2, 1, 0}));
  EXPECT_FALSE(RoomBuilder::Of(cup).ChildOfPAO);
  for (auto* r : cup->GetComponentsInChildren<SpriteRenderer>(true)) {
    EXPECT_EQ(r->sortingLayerName, "Drag_Layer");
  }
  EXPECT_EQ(RoomBuilder::OrderOf(cup), 4) << "orders are not touched by the pick";

  // The prop keeps its offset to the finger while it is carried.
  room.MoveTo({3.2f, 1.1f});
  // The finger took hold 0.2 right of and 0.1 above the cup's centre, so at {3.2, 1.1} the centre
  // belongs at {3, 1}.
  EXPECT_NEAR(cup->transform().position().x, 3, 1e-3f);
  EXPECT_NEAR(cup->transform().position().y, 1, 1e-3f);
}

// The expected scale is 0.4 at height 0 and above, grows by 0.3 for each unit downwards and stops
// at 1 from -2 on; at y = -1 that gives 0.4 + 0.3 = 0.7.
TEST_F(ItemMoverTest, DepthScaleFollowsTheHeightAndTheDragStaysInsideThePlayfield) {
  SceneObject* cup = room.Prop({.name = "Cup", .at = {0, 0}});
  room.Frame();
  room.Press({0, 0});
  struct Case {
    float y, scale, endY;
  } cases[] = {
      {0, 0.4f, 0}, {-1, 0.7f, -1}, {-2, 1, -2}, {1, 0.4f, 1},
      {-3, 1, -3},  {7, 0.4f, 5},   {-9, 1, -5}};  // the background is 10 high: y stays in [-5, 5]
  // One drag runs through all the cases without a release, so the scale must follow from the
  // current height and not build up from the case before. The cup was pressed at its centre, so
  // finger and prop share the same coordinates.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    room.MoveTo({4, c.y});
    EXPECT_NEAR(cup->transform().position().y, c.endY, 1e-3f);
    EXPECT_NEAR(cup->transform().position().x, 4, 1e-3f) << "x is not limited";
    Vec3 s = cup->transform().localScale();
    EXPECT_NEAR(s.x, c.scale, 1e-4f);
    EXPECT_EQ(s.x, s.y);
    EXPECT_EQ(s.y, s.z);
  }
}

TEST_F(ItemMoverTest, ReleaseDropsAfterFiftyMillisecondsAndKeepsTheDragLockUntilRest) {
  room.Ground(-3);
  SceneObject* cup = room.Prop({.name = "Cup", .at = {0, 0}});
  SceneObject* other = room.Prop({.name = "Other", .at = {3, 0}});
  room.Frame();
  room.Press({0, 0});
  room.MoveTo({1, 0});
  room.Release();
  EXPECT_EQ(DragState::Carried(), cup) << "still carried during the release wait";
  room.Press({3, 0});  // a press in the wait is ignored
  EXPECT_EQ(DragState::Carried(), cup);
  room.Release();

  // The three touches since the first release stepped one frame each, and this adds three more,
  // which takes the clock past the 0.05 s wait but not to the end of the fall.
  room.Run(0.05f);
  EXPECT_FALSE(DragState::Carried());
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "the fall is under way";
  room.Press({3, 0});
  EXPECT_FALSE(DragState::Carried()) << "the drag lock holds during the fall";
  room.Release();

  room.Run(0.5f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  // The cup comes to rest at the strip's own height, -3.
  EXPECT_NEAR(cup->transform().position().y, -3, 1e-3f);
  EXPECT_EQ(RoomBuilder::LayerOf(cup), "Default");
  room.Press({3, 0});
  EXPECT_EQ(DragState::Carried(), other);
}

TEST_F(ItemMoverTest, AReleaseGivesBackOnlyThePicksOwnHolds) {
  room.Frame();
  room.Press({3, 3});  // nothing there
  // Taken while the finger is already down, so the release that follows finds a camera hold that
  // its own press did not take.
  PlayLocks::Take(PlayLock::Camera, OtherHolder());
  room.Release();
  room.Run(0.05f);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera)) << "another's hold outlives the release";
  PlayLocks::GiveBack(PlayLock::Camera, OtherHolder());
  // Free as soon as the other holder lets go, which shows that the empty press left no hold
  // behind.
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(ItemMoverTest, AQuickPressAfterAnEmptyReleaseKeepsItsPropUntilItsOwnRelease) {
  SceneObject* cup = room.Prop({.name = "Cup", .at = {0, 0}});
  room.Frame();
  room.Press({3, 3});  // on the wall
  room.Release();
  room.Press({0, 0});  // within the 0.05 s of that release
  ASSERT_EQ(DragState::Carried(), cup);
  room.MoveTo({1, -1});
  // Six frames, 0.1 s, outlast the 0.05 s wait of the first release, so a drop left over from it
  // would show here.
  room.Run(0.1f);
  EXPECT_EQ(DragState::Carried(), cup) << "the earlier release must not drop it";
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera)) << "nor unlock the camera under it";
  room.Release();
  room.Run(0.05f);
  EXPECT_FALSE(DragState::Carried());
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(ItemMoverTest, NothingIsPickedWhileAPanelOrARideIsInFrontOrTheLockIsSet) {
  room.Prop({.name = "Cup", .at = {0, 0}});
  room.Frame();
  for (int flag = 0; flag < 3; ++flag) {
    SCOPED_TRACE(flag);
    // Just one obstacle is set in each round: the panel in round 0, the ride in round 1, another
    // holder's drag lock in round 2.
    GameManager::Instance().ForUI = flag == 0;
    GameManager::Instance().ForMiniGame = flag == 1;
    if (flag == 2)
      PlayLocks::Take(PlayLock::Drag, OtherHolder());
    else
      PlayLocks::GiveBack(PlayLock::Drag, OtherHolder());
    room.Press({0, 0});
    EXPECT_FALSE(DragState::Carried());
    room.Release();
    // Lets the release wait run out, so the next round's press is judged by its own flag and not
    // turned away by a pending release.
    room.Run(0.1f);
  }
}

TEST_F(ItemMoverTest, PickSwitchesOffTheAreasInsideTheCarriedProp) {
  SceneObject* tray = room.Prop({.name = "Tray", .at = {0, 0}, .size = {3, 1}});
  PlacingObjectData* area = room.Area(
      {.name = "TrayArea", .at = {0, 0.2f}, .points = {{0, 0}}, .parent = &tray->transform()});
  // An inactive area inside the tray: the pick has to cope with it as well as with the active one.
  SceneObject* hidden = world.CreateObject("Hidden", &tray->transform());
  hidden->SetActive(false);
  hidden->AddComponent<PlacingObjectData>();  // never active: no recorded collider
  room.Frame();
  room.Press({1, -0.2f});
  ASSERT_EQ(DragState::Carried(), tray);
  EXPECT_FALSE(RoomBuilder::ColliderOf(area)->enabled());
}

}  // namespace
}  // namespace pt::testing

namespace pt::testing {
namespace {

TEST_F(ItemMoverTest, PickPlaysTheTapSoundOnceAndSendsTheAnimatorToItsFirstClip) {
  SceneObject* duck = room.Prop({.name = "Duck", .at = {0, 0}});
  RoomBuilder::Of(duck).tappingSound = AudioClip::Make("quack", 0.4f);
  Animator* anim = RoomBuilder::Animated(duck, {"Idle", "Swim"});
  room.Frame();
  // Moves the animator off its default state, so that finding "Idle" after the press can only come
  // from the pick.
  anim->Play("Swim");
  room.Press({0, 0});
  auto plays = room.sounds().Plays("quack");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_FLOAT_EQ(plays[0].volume, 1);
  EXPECT_EQ(anim->currentStateName(), "Idle");

  room.Release();
  // The release wait and the drag lock must both be over before the duck can be picked a second
  // time.
  room.Run(0.5f);
  // With the flag off, the pick leaves the animator in "Swim" but still plays the sound, hence two
  // plays in total.
  RoomBuilder::Of(duck).isAllowToChangeAnimation = false;
  anim->Play("Swim");
  room.Press({0, 0});
  EXPECT_EQ(anim->currentStateName(), "Swim");
  EXPECT_EQ(room.sounds().Plays("quack").size(), 2u);
}

TEST_F(ItemMoverTest, ALoopingPropStopsItsSoundWhenPicked) {
  SceneObject* radio = room.Prop({.name = "Radio", .at = {0, 0}});
  // The loop settings are made before the first frame, because the set-up in that frame reads them
  // to prepare the audio source.
  RoomBuilder::Of(radio).isLoopType = true;
  RoomBuilder::Of(radio).arrayOfObjectPlacedSounds = {AudioClip::Make("song", 3)};
  room.Frame();
  Interactable& p = RoomBuilder::Of(radio);
  ASSERT_TRUE(p.myAudioSource);
  EXPECT_TRUE(p.myAudioSource->loop);
  EXPECT_FLOAT_EQ(p.myAudioSource->volume, 0.5f);
  // Started by hand, so that the pick has a playing sound to stop; the clip must be taken off the
  // source too.
  p.PlayLoopSound();
  EXPECT_TRUE(p.myAudioSource->isPlaying());
  room.Press({0, 0});
  EXPECT_FALSE(p.myAudioSource->isPlaying());
  EXPECT_EQ(p.myAudioSource->clip, nullptr);
}

TEST_F(ItemMoverTest, TheObjectShownOnTapIsOnlyOnWhileCarried) {
  SceneObject* pan = room.Prop({.name = "Pan", .at = {0, 0}});
  SceneObject* steam = world.CreateObject("Steam");
  steam->SetActive(false);
  RoomBuilder::Of(pan).ObjectToTurnOnTap = steam;
  room.Frame();
  room.Press({0, 0});
  EXPECT_TRUE(steam->activeSelf());
  room.Release();
  // 0.1 s covers the 0.05 s release wait, after which the steam goes off together with the carry.
  room.Run(0.1f);
  EXPECT_FALSE(steam->activeSelf());
}

}  // namespace
}  // namespace pt::testing
