// Scene objects: the "being destroyed" state, which follows an object wherever it is moved
// between Destroy and the end of the frame.
#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace pt {
namespace {

TEST(SceneObjectDestroying, FollowsTheObjectAndEverythingPutUnderIt) {
  World world;
  SceneObject* room = world.CreateObject("Room");
  SceneObject* shelf = world.CreateObject("Shelf", &room->transform());
  SceneObject* cup = world.CreateObject("Cup", &shelf->transform());
  SceneObject* floor = world.CreateObject("Floor");
  SceneObject* plate = world.CreateObject("Plate", &floor->transform());
  Component* cupTransform = &cup->transform();

  world.Destroy(shelf);
  EXPECT_FALSE(room->IsDestroying()) << "the object above is not destroyed";
  EXPECT_TRUE(shelf->IsDestroying());
  EXPECT_TRUE(cup->IsDestroying()) << "below a destroyed object";
  EXPECT_TRUE(cupTransform->IsDestroying()) << "a component of such an object";

  // Taken out before the frame ends, the cup is no longer going; what is put under the
  // shelf (moved or made there) is, with everything under it.
  cup->transform().SetParent(&floor->transform());
  EXPECT_FALSE(cup->IsDestroying());
  plate->transform().SetParent(&shelf->transform());
  SceneObject* crumb = world.CreateObject("Crumb", &plate->transform());
  EXPECT_TRUE(plate->IsDestroying());
  EXPECT_TRUE(crumb->IsDestroying());
  EXPECT_FALSE(floor->IsDestroying());

  Ref<SceneObject> keptCup = cup, gonePlate = plate;
  world.Step(1 / 60.f);
  EXPECT_TRUE(keptCup) << "moved out in time";
  EXPECT_FALSE(gonePlate) << "moved under the destroyed shelf";
  EXPECT_FALSE(keptCup->IsDestroying());
}

}  // namespace
}  // namespace pt
