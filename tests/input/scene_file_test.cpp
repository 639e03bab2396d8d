/*
 * Loads a room from a JSON fixture through the asset cache and the scene loader, then plays two
 * drags in it, one onto a tray and one into the air. Load has to run first, since Drag needs the
 * scene's main camera and the test finds its objects by path.
 */
#include "game_test.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_loader.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

class SceneFileTest : public GameTest {
 protected:
  // Each loader error becomes a test failure of its own. The final step runs the set-up, so orders
  // and limits can be read once this returns.
  void Load(const char* file) {
    world.Get<Screen>().SetSize(1000, 500);
    AssetCache& cache = world.Get<AssetCache>();
    cache.SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
    std::vector<std::string> errors;
    auto scene = PrepareScene(
        cache, std::string(PLAYTOWN_SOURCE_DIR) + "/tests/fixtures/game/" + file, errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    ASSERT_TRUE(scene);
    InstantiateScene(world, *scene);
    world.Step(1 / 60.f);
  }
  void Drag(Vec2 from, Vec2 to) {
    Camera* cam = Camera::Main(world);
    auto px = [&](Vec2 p) { return cam->WorldToScreenPoint({p.x, p.y, 0}); };
    ScriptedInput& si = world.Get<ScriptedInput>();
    // Both points are turned into pixels before the press, so the target stays the same even if
    // the camera moves during the drag.
    Vec3 a = px(from), b = px(to);
    si.press(a.x, a.y);
    world.Step(1 / 60.f);
    si.move(b.x, b.y);
    world.Step(1 / 60.f);
    si.release();
    // One second, enough for the release wait and the fall.
    for (int i = 0; i < 60; ++i) world.Step(1 / 60.f);
  }
};

TEST_F(SceneFileTest, ARoomWrittenAsASceneFilePlaysTheDragFromPickToRest) {
  Load("drag_room.json");
  SceneObject* cup = world.Find("Room/Cup");
  ASSERT_NE(cup, nullptr);
  EXPECT_EQ(cup->layer, LayerFromName("InteractableObject"));
  EXPECT_EQ(RoomBuilder::OrderOf(cup), 2) << "sorted on the floor from the scene's base order";
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5);
  EXPECT_FLOAT_EQ(CameraController::instance->maximum_CameraX, 8);

  Drag({-4, -3.6f}, {2.5f, -1.2f});
  Transform* p1 =
      world.Find("Room/Table/Tray/P1") ? &world.Find("Room/Table/Tray/P1")->transform() : nullptr;
  EXPECT_EQ(cup->transform().parent(), p1);
  EXPECT_EQ(RoomBuilder::OrderOf(cup), 4) << "one above the table";
  auto* rec = world.Get<Audio>().recorder();
  // Counted between the two drags, so one pick and one landing are expected.
  EXPECT_EQ(rec->Plays("sounds/pick_pop.wav").size(), 1u);
  EXPECT_EQ(rec->Plays("sounds/land_glass.wav").size(), 1u);

  Drag({2.6f, -1.25f}, {-6, 2});  // dropped in the air: falls onto the floor strip
  EXPECT_EQ(cup->transform().parent(), &world.Find("Room/Floor")->transform());
  EXPECT_NEAR(cup->transform().position().y, -4, 1e-3f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

}  // namespace
}  // namespace pt::testing
