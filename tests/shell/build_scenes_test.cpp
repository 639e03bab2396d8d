// Every scene of the game's build list loads without errors, with the game's component
// types registered (a misspelt field or a broken reference in a scene file fails here).
#include <gtest/gtest.h>

#include "platform/assets/asset_cache.h"
#include "platform/core/log.h"
#include "platform/scenes/scene_manager.h"

namespace pt {
namespace {

TEST(BuildScenes, EverySceneInTheBuildListLoadsWithoutErrors) {
  World world;
  world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
  auto& scenes = world.Get<SceneManager>();
  ASSERT_TRUE(scenes.ReadBuildList());
  for (const SceneInfo& s : scenes.buildList()) {
    LogCapture log;
    EXPECT_TRUE(scenes.LoadSceneNow(s.buildIndex)) << s.name;
    for (auto& line : log.lines())
      if (line.level == LogLevel::Error) ADD_FAILURE() << s.name << ": " << line.text;
  }
}

}  // namespace
}  // namespace pt
