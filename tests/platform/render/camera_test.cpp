/*
 * Checks an orthographic camera's conversion between screen pixels and world points in both
 * directions, and which camera is picked as the main one. The expected corners are computed from
 * the screen size, the camera's position and its orthographicSize, which is half the height of the
 * view in world units. The screen size is set on the world before any conversion, because the
 * aspect ratio comes from it.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

// Pixel comparisons pass a wider tolerance: with 720 pixels over 10 units, one unit is 72 pixels,
// and rounding errors grow by the same factor.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct ViewCase {
  const char* name;
  int width, height;
  Vec3 cameraPos;
  float size;
};

class CameraViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(CameraViewTest, ScreenCornersMapToTheViewAndBack) {
  const ViewCase& c = GetParam();
  World world;
  world.Get<Screen>().SetSize(c.width, c.height);
  SceneObject* obj = world.CreateObject("Camera");
  obj->transform().SetPosition(c.cameraPos);
  auto* cam = obj->AddComponent<Camera>();
  cam->orthographicSize = c.size;
  float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  // For 1280 x 720 and size 5 this is 5 * 1280 / 720, about 8.89, so the view is 17.8 units wide
  // and 10 high.
  float halfW = c.size * w / h;
  Vec3 p = c.cameraPos;

  // The origin is the bottom left; the height is kept, the width follows the aspect.
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {p.x - halfW, p.y - c.size, p.z + 10});
  // Screen z is the distance in front of the camera: 0 stays on the camera's own plane, while 10
  // from a camera at z = -10 lands on world z = 0.
  ExpectNear(cam->ScreenToWorldPoint({w, h, 0}), {p.x + halfW, p.y + c.size, p.z});
  ExpectNear(cam->ScreenToWorldPoint({w / 2, h / 2, 0}), p);
  // The last point lies outside the screen, which shows that conversions are not clamped to its
  // edges.
  for (Vec3 s : {Vec3{0, 0, 0}, Vec3{w * 0.25f, h * 0.9f, 10}, Vec3{w + 50, -20, 3}})
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 0.05f);
  for (Vec3 q : {Vec3{1.5f, -2, 0}, Vec3{p.x, p.y, 0}})
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(q)), q);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CameraViewTest,
    ::testing::Values(ViewCase{"landscape_16_9", 1280, 720, {0, 0, -10}, 5},
                      ViewCase{"phone_20_9_moved", 2400, 1080, {7.5f, -1, -10}, 5},
                      ViewCase{"tablet_4_3", 1024, 768, {-3, 2, -10}, 5},
                      ViewCase{"portrait_small_size", 720, 1280, {0.25f, 0, -10}, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, RotationAboutZTurnsTheView) {
  World world;
  world.Get<Screen>().SetSize(1000, 1000);
  SceneObject* obj = world.CreateObject("Camera");
  // On a square screen with the default size, the right edge is 5 units to the camera's right, and
  // a quarter turn makes that direction world +y.
  obj->transform().SetLocalEulerAngles({0, 0, 90});
  auto* cam = obj->AddComponent<Camera>();
  // The right edge of the screen is world "up" when the view is turned a quarter left.
  ExpectNear(cam->ScreenToWorldPoint({1000, 500, 0}), {0, 5, 0});
  ExpectNear(cam->WorldToScreenPoint({0, 5, 0}), {1000, 500, 0}, 0.05f);
}

TEST(Camera, MainPrefersTheActiveTaggedCamera) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  auto* first = world.CreateObject("First")->AddComponent<Camera>();
  SceneObject* holder = world.CreateObject("Holder");
  // Placed under a holder so that the test can switch it off through its parent, while its own
  // component stays enabled.
  SceneObject* tagged = world.CreateObject("Main", &holder->transform());
  tagged->tag = "MainCamera";
  auto* main = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(world), main);
  main->SetEnabled(false);
  // Without a usable tagged camera, an untagged one serves as the main camera.
  EXPECT_EQ(Camera::Main(world), first);
  main->SetEnabled(true);
  holder->SetActive(false);
  EXPECT_EQ(Camera::Main(world), first);
  first->sceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace pt
