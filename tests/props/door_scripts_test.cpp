/*
 * Tests a door that swaps between a shut and an open picture on each tap and shows a button to
 * another scene while open. SetUp builds the door shut, and each test starts by tapping it.
 * Clicking the button starts a two-second wait, after which the named scene becomes active.
 */
#include "props/door_scripts.h"
#include "container_room.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/button.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// A door at the origin: a shut picture and an open one (2 x 3 each) and a button to the
// Kitchen.
class DoorTest : public ContainerTest {
 protected:
  void SetUp() override {
    // Needed by the last test, which loads the Kitchen scene by name.
    world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
    SceneObject* o = world.CreateObject("Door");
    // Kept inactive until the pictures, button and sounds are set, so the door's start-up code can
    // use them.
    o->SetActive(false);
    door = o->AddComponent<DoorScripts>();
    // Both pictures share one place and size, so the same tap point works whichever is showing.
    // They are made without colliders.
    door->closeDoor = room.Picture(o, "Shut", {0, 0}, {2, 3}, false);
    door->openDoor = room.Picture(o, "Open", {0, 0}, {2, 3}, false);
    door->nextButton = world.CreateObject("Next")->AddComponent<Button>();
    door->nextSceneName = "Kitchen";
    door->openingSound = room.open;
    door->closingSound = room.shut;
    o->SetActive(true);
    room.Frame();
  }
  bool ButtonShown() { return door->nextButton->sceneObject().activeSelf(); }
  DoorScripts* door = nullptr;
};

TEST_F(DoorTest, TapsOpenAndShutTheDoorAndItsButton) {
  EXPECT_TRUE(door->closeDoor->activeSelf());
  EXPECT_FALSE(door->openDoor->activeSelf());
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(room.Played(room.shut), 0u) << "the door starts shut without its sound";

  room.Tap({0, 0.5f});
  EXPECT_TRUE(door->openDoor->activeSelf());
  EXPECT_TRUE(ButtonShown());
  EXPECT_EQ(room.Played(room.open), 1u);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera)) << "a door takes no locks";

  room.Tap({0, 0.5f});
  EXPECT_TRUE(door->closeDoor->activeSelf());
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(room.Played(room.shut), 1u);

  // The door is shut here, so a tap that got through would open it and hide the shut picture.
  GameManager::Instance().ForUI = true;
  room.Tap({0, 0.5f});
  EXPECT_TRUE(door->closeDoor->activeSelf()) << "not while a panel is up";
}

TEST_F(DoorTest, TheButtonLeadsToTheNamedSceneOnceTwoSecondsAfterTheFirstClick) {
  room.Tap({0, 0.5f});
  door->nextButton->onClick.Raise();
  room.Run(1);
  door->nextButton->onClick.Raise();  // ignored
  EXPECT_TRUE(door->stop);
  // 1 + 0.95 = 1.95 s after the first click the scene is unchanged, and 0.2 s later, at 2.15 s, it
  // is the Kitchen. If the second click restarted the wait, the change would come only at 3 s.
  room.Run(0.95f);
  EXPECT_NE(world.Get<SceneManager>().activeScene().name, "Kitchen");
  room.Run(0.2f);
  EXPECT_EQ(world.Get<SceneManager>().activeScene().name, "Kitchen");
}

}  // namespace
}  // namespace pt::testing
