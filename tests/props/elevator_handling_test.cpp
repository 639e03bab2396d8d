/*
 * Drives an elevator cabin with simulated touches and a simulated clock, and checks its doors, its
 * floor buttons and a ride to another storey. The fixture builds one cabin with a shelf and two
 * buttons; the ride test builds worlds of its own and resets the statics for each case. Results
 * are read back from the lift, from the GameManager flags and PlayLocks shared by the whole game,
 * and from the sounds played. Taps are ignored for the first two seconds of a storey, so the tests
 * that use the doors run that time first.
 */
#include "props/elevator_handling.h"
#include "container_room.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_manager.h"
#include "shell/loading.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// A cabin (2 x 3 box at the origin) with a shelf inside, and up and down buttons beside it.
class ElevatorTest : public ContainerTest {
 protected:
  void SetUp() override {
    world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
    shelf = room.MakeShelf({0, -1});
    SceneObject* cabin = world.CreateObject("Elevator");
    // The cabin stays inactive until its fields are filled, so the lift becomes active with its
    // areas, buttons, clips and sounds already in place.
    cabin->SetActive(false);
    AddBoxCollider2D(*cabin, {.size = {2, 3}, .isTrigger = true});
    animator = RoomBuilder::Animated(cabin, {"Idle", "LiftOpen", "LiftClose"});
    lift = cabin->AddComponent<ElevatorHandling>();
    lift->arrayOfAreaUnderConsidration = {shelf.collider()};
    lift->UpButton = Button("Up", {3, 1});
    lift->DownButton = Button("Down", {3, -1});
    lift->clipsOnOpen = RoomBuilder::Clip("LiftOpen");
    lift->clipsOnClose = RoomBuilder::Clip("LiftClose");
    lift->openingSound = ding;
    lift->ElevatorDoor = door;
    cabin->SetActive(true);
    room.Frame();
  }
  // Returns the collider because that is what the lift's button fields hold. With a side of 0.8,
  // the button at {3, 1} covers x 2.6 to 3.4, clear of the cabin, whose box ends at x = 1.
  Collider* Button(const char* name, Vec2 at) {
    SceneObject* b = world.CreateObject(name);
    b->transform().SetPosition({at.x, at.y, 0});
    return AddBoxCollider2D(*b, {.size = {0.8f, 0.8f}, .isTrigger = true});
  }
  bool Draggable(SceneObject* o) { return RoomBuilder::Of(o).isAllowToDrag; }

  std::shared_ptr<AudioClip> ding = AudioClip::Make("ding", 0.2f);
  std::shared_ptr<AudioClip> door = AudioClip::Make("slide", 0.3f);
  Shelf shelf;
  Animator* animator = nullptr;
  ElevatorHandling* lift = nullptr;
};

TEST_F(ElevatorTest, AStoreyStartsWithItsDoorsOpeningAndTheElevatorGuardedForTwoSeconds) {
  EXPECT_EQ(animator->state, "LiftOpen");
  EXPECT_EQ(lift->currentState, LiftStatus::open);
  EXPECT_FALSE(GameManager::Instance().ForLift);
  // A freeze left by the ride that brought us here.
  GameManager::Instance().ForMiniGame = true;
  GameManager::Instance().ForUI = true;
  // Both locks are taken under the ride's own holder, the one whose holds must be gone once the
  // guard ends.
  PlayLocks::Take(PlayLock::Drag, ElevatorHandling::RideHolder());
  PlayLocks::Take(PlayLock::Camera, ElevatorHandling::RideHolder());
  room.Tap({0, 0});
  EXPECT_EQ(lift->currentState, LiftStatus::open) << "no tap before the guard ends";

  room.Run(2);
  GameManager& game = GameManager::Instance();
  EXPECT_TRUE(game.ForLift);
  EXPECT_FALSE(game.ForMiniGame);
  EXPECT_FALSE(game.ForUI);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_TRUE(Draggable(shelf.cup0));
}

TEST_F(ElevatorTest, FloorButtonsPulseBetweenTheirScaleAndOnePointOne) {
  Transform& up = lift->UpButton->transform();
  room.Run(0.5f);
  EXPECT_NEAR(up.localScale().x, 1.1f, 1e-3f);
  room.Run(0.5f);
  EXPECT_NEAR(up.localScale().x, 1.0f, 1e-3f);
  // A quarter second is half of one 0.5 s leg, so the scale is 1.0 + 0.1 / 2 = 1.05.
  room.Run(0.25f);
  EXPECT_NEAR(lift->DownButton->transform().localScale().x, 1.05f, 1e-3f) << "linear";
}

TEST_F(ElevatorTest, ACabinTapTogglesTheDoorsAndLocksTheItemsInsideWhileShut) {
  room.Run(2);
  // The point y = 1 lies inside the cabin, which reaches up to 1.5, but well above the shelf at y
  // = -1.
  room.Tap({0, 1});
  EXPECT_EQ(lift->currentState, LiftStatus::close);
  EXPECT_EQ(animator->state, "LiftClose");
  EXPECT_FALSE(Draggable(shelf.cup0));
  EXPECT_FALSE(shelf.collider()->enabled());
  // A count of one also shows that the opening at the start of the storey played no door sound.
  EXPECT_EQ(room.Played(door), 1u);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera)) << "the release unlocks the camera";

  room.Run(1);
  room.Tap({0, 1});
  EXPECT_EQ(lift->currentState, LiftStatus::close) << "ignored within 1.25 s";
  // Brings the time since the closing tap to 1.3 s, just past the 1.25 s limit.
  room.Run(0.3f);
  room.Tap({0, 1});
  EXPECT_EQ(lift->currentState, LiftStatus::open);
  EXPECT_FALSE(Draggable(shelf.cup0)) << "freed 0.1 s after the doors start opening";
  room.Run(0.1f);
  EXPECT_TRUE(Draggable(shelf.cup0));
  EXPECT_TRUE(shelf.collider()->enabled());
  EXPECT_EQ(room.Played(door), 2u);
}

TEST_F(ElevatorTest, ARideFreezesTheGameAndGoesThroughTheLoadingScreenToTheNextStorey) {
  struct Case {
    const char* name;
    Vec2 button;
    int level;
    bool doorsOpen;
  };
  for (const Case c :
       {Case{"up, doors open", {3, 1}, 6, true}, Case{"down, doors shut", {3, -1}, 4, false}}) {
    SCOPED_TRACE(c.name);
    GameStatics::ResetAll();
    World w;
    w.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
    ContainerRoom r(w);
    Shelf s = r.MakeShelf({0, -1});
    SceneObject* cabin = w.CreateObject("Elevator");
    cabin->SetActive(false);
    AddBoxCollider2D(*cabin, {.size = {2, 3}, .isTrigger = true});
    auto* l = cabin->AddComponent<ElevatorHandling>();
    l->arrayOfAreaUnderConsidration = {s.collider()};
    SceneObject* b = w.CreateObject("Button");
    b->transform().SetPosition({c.button.x, c.button.y, 0});
    // The rides start from level 5, so a target above 5 picks the up button and a lower one the
    // down button; the other field stays unset.
    Ref<Collider> button = AddBoxCollider2D(*b, {.size = {0.8f, 0.8f}, .isTrigger = true});
    (c.level > 5 ? l->UpButton : l->DownButton) = button;
    l->openingSound = ding;
    l->ElevatorDoor = door;
    cabin->SetActive(true);
    GameManager::Instance().SelectedLevel = 5;
    r.Run(2);
    if (!c.doorsOpen) {
      r.Tap({0, 1});
      // Waits out the 1.25 s in which the cabin ignores input after its doors were toggled.
      r.Run(1.5f);
    }
    // The tap that shut the doors has already played this sound, so only the difference counts:
    // one more if the ride has to shut open doors, none if they are shut.
    size_t doorsBefore = r.Played(door);

    r.Press(c.button);
    GameManager& game = GameManager::Instance();
    EXPECT_TRUE(game.ForMiniGame);
    EXPECT_TRUE(game.ForUI);
    EXPECT_FALSE(game.ForLift);
    // The level changes at the press, long before the loading screen comes up.
    EXPECT_EQ(game.SelectedLevel, c.level);
    EXPECT_EQ(l->currentState, LiftStatus::close);
    EXPECT_FALSE(RoomBuilder::Of(s.cup0).isAllowToDrag);
    EXPECT_EQ(r.Played(ding), 1u);
    EXPECT_EQ(r.Played(door) - doorsBefore, c.doorsOpen ? 1u : 0u);
    r.Release();
    EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera)) << "the release leaves a ride's locks alone";
    EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
    r.Press({-5, -2.5f});  // nothing in the scene reacts during the ride
    EXPECT_FALSE(DragState::Carried());
    r.Release();

    r.Run(2.5f);
    EXPECT_EQ(w.Get<SceneManager>().activeScene().name, "") << "not before 2.6 s";
    // Together with the 2.5 s above this makes 2.7 s, just past the 2.6 s mark.
    r.Run(0.2f);
    EXPECT_EQ(Loading::SceneToLoad, c.level);
    EXPECT_TRUE(Loading::ByRide) << "the ride tells the loading screen";
    EXPECT_EQ(w.Get<SceneManager>().activeScene().name, "Loading");
    EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "kept across the load for the next elevator";
    EXPECT_TRUE(game.ForMiniGame);
  }
}

}  // namespace
}  // namespace pt::testing
