/*
 * Drives the camera with scripted presses and moves, and checks how far the view slides, where it
 * stops and what holds it still. Pan sends screen pixels to ScriptedInput and steps the world
 * after each change, so CameraX read afterwards shows the result of that frame. Later tests put a
 * carried prop, a panel, a ride, a narrow background or a button in the way.
 */
#include "game_test.h"

namespace pt::testing {
namespace {

// The view is 20 x 10 world units on a 1000 x 500 screen: 50 pixels per unit.
struct Pan {
  World& world;
  // The step belongs to the call: without it, a press and the move after it would reach the same
  // frame. The height stays at mid-screen, so the drags are purely horizontal.
  void Press(float px) {
    world.Get<ScriptedInput>().press(px, 250);
    world.Step(1 / 60.f);
  }
  void Move(float px) {
    world.Get<ScriptedInput>().move(px, 250);
    world.Step(1 / 60.f);
  }
  void Release() {
    world.Get<ScriptedInput>().release();
    world.Step(1 / 60.f);
  }
};

float CameraX(RoomBuilder& room) {
  return room.camera->transform().position().x;
}

TEST_F(RoomTest, APanFollowsTheFingerAndStopsAtBothEdgesOfTheBackground) {
  room.Frame();
  EXPECT_FLOAT_EQ(room.cameraController->minimum_CameraX, -10);
  EXPECT_FLOAT_EQ(room.cameraController->maximum_CameraX, 10);
  Pan pan{world};
  pan.Press(500);
  pan.Move(400);  // finger 2 units left: the view moves 2 units right
  EXPECT_NEAR(CameraX(room), 2, 1e-3f);
  // 2500 pixels left of the press asks for 50 units; the edge caps the view at 10.
  pan.Move(-2000);
  EXPECT_NEAR(CameraX(room), 10, 1e-3f);
  pan.Release();
  pan.Press(100);
  // 4900 pixels right of the new press would carry the view 98 units back from 10, so it stops at
  // -10.
  pan.Move(5000);
  EXPECT_NEAR(CameraX(room), -10, 1e-3f);
  EXPECT_EQ(room.camera->transform().position().y, 0);
  EXPECT_EQ(room.camera->transform().position().z, -10);
  pan.Release();
  pan.Move(900);  // no press: no pan
  EXPECT_NEAR(CameraX(room), -10, 1e-3f);
}

TEST_F(RoomTest, TheCameraDoesNotPanWhileAPropIsCarried) {
  room.Prop({.name = "Cup", .at = {0, 0}});
  room.Frame();
  Pan pan{world};
  // Pixel 500, 250 is world 0, 0, right on the cup, so this press picks it up.
  pan.Press(500);
  ASSERT_TRUE(DragState::Carried());
  pan.Move(300);
  pan.Move(100);
  EXPECT_EQ(CameraX(room), 0);
  pan.Release();
  room.Run(0.1f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(RoomTest, APanFreezesWhileAPanelOrARideIsInFront) {
  room.Frame();
  Pan pan{world};
  pan.Press(500);
  pan.Move(450);
  EXPECT_NEAR(CameraX(room), 1, 1e-3f);
  GameManager::Instance().ForUI = true;
  // 200 pixels from the press would put the view at 4 if the pan were not frozen.
  pan.Move(300);
  EXPECT_NEAR(CameraX(room), 1, 1e-3f);
  GameManager::Instance().ForUI = false;
  GameManager::Instance().ForMiniGame = true;
  // A fresh press is needed here to test the start of a pan and not the one already frozen.
  pan.Release();
  pan.Press(500);
  pan.Move(300);
  EXPECT_NEAR(CameraX(room), 1, 1e-3f) << "no pan starts during a ride";
}

TEST_F(GameTest, ABackgroundNarrowerThanTheViewKeepsTheViewOnItsCentre) {
  RoomBuilder room(world, {.backgroundWidth = 12, .backgroundAt = {3, 0}});
  room.Frame();
  // 12 units cannot fill a view of 20, so both limits meet at the background's centre.
  EXPECT_FLOAT_EQ(room.cameraController->minimum_CameraX, 3);
  EXPECT_FLOAT_EQ(room.cameraController->maximum_CameraX, 3);
  Pan pan{world};
  pan.Press(500);
  pan.Move(100);
  EXPECT_NEAR(CameraX(room), 3, 1e-3f);
  pan.Move(900);
  EXPECT_NEAR(CameraX(room), 3, 1e-3f);
}

}  // namespace
}  // namespace pt::testing

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

TEST_F(RoomTest, APressOnTheUiReachesNoPropAndNoPanAndHoldsNothing) {
  SceneObject* canvasObject = world.CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  SceneObject* buttonObject = world.CreateObject("Settings", &canvasObject->transform());
  buttonObject->AddComponent<RectTransform>()->sizeDelta = {200,
                                                            100};  // pixels 400..600 x 200..300
  buttonObject->AddComponent<Image>();
  buttonObject->AddComponent<Button>();
  SceneObject* cup = room.Prop({.name = "Cup", .at = {0, 0}});  // right behind the button
  room.Frame();
  PlayLocks::Take(PlayLock::Camera, OtherHolder());  // as a container would leave it
  room.Press({0, 0});
  EXPECT_FALSE(DragState::Carried());
  // Given back before the move, so a camera that stands still does so because of the press and not
  // because of this lock.
  PlayLocks::GiveBack(PlayLock::Camera, OtherHolder());
  room.MoveTo({-3, 0});
  EXPECT_EQ(CameraX(room), 0) << "a press on the UI starts no pan";
  room.Release();
  room.Run(0.1f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera)) << "the press holds nothing";
  EXPECT_EQ(cup->transform().position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace pt::testing
