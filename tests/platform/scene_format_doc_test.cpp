// The example room in docs/scene-format.md loads as the page says, so the page stays true.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/render/sprite_renderer.h"
#include "platform/scenes/scene_loader.h"
#include "scene_test_types.h"

namespace pt::test {
namespace {

// The two prop types the example assumes.
class Tray : public Behaviour {
  PT_COMPONENT(Tray, Behaviour)
  Color tint;
  std::vector<Ref<Transform>> arrayOfPoints;
};
// The strings are the keys used in the page's JSON, so a key renamed there must be renamed here
// too.
PT_REFLECT(Tray) {
  t.Field("tint", &Tray::tint);
  t.Field("arrayOfPoints", &Tray::arrayOfPoints);
}
class Cup : public Behaviour {
  PT_COMPONENT(Cup, Behaviour)
  float volume = 1;
  Ref<Tray> tray;
  std::shared_ptr<Sprite> sprite;
};
PT_REFLECT(Cup) {
  t.Field("volume", &Cup::volume);
  t.Field("tray", &Cup::tray);
  t.Field("sprite", &Cup::sprite);
}

// The ```json block that follows the line naming `file`.
std::string ExampleBlock(const std::string& doc, const std::string& file) {
  // A missing file name or fence gives empty text, which the caller reports. The 8 is the length
  // of the opening fence with its line break.
  size_t at = doc.find("`" + file + "`:");
  if (at == std::string::npos) return {};
  size_t open = doc.find("```json\n", at);
  size_t close = doc.find("```\n", open + 8);
  if (open == std::string::npos || close == std::string::npos) return {};
  return doc.substr(open + 8, close - open - 8);
}

TEST(SceneFormatDoc, ExampleRoomLoads) {
  std::ifstream in(std::string(PLAYTOWN_SOURCE_DIR) + "/docs/scene-format.md");
  std::stringstream ss;
  ss << in.rdbuf();
  namespace fs = std::filesystem;
  // The process id keeps test runs that happen at the same time out of each other's folder.
  fs::path root = fs::path(::testing::TempDir()) / ("scene_format_doc_" + std::to_string(getpid()));
  fs::create_directories(root / "templates");
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "sprites");
  fs::copy_file(FixtureAssets() + "/sprites/cup.svg", root / "sprites/cup.svg",
                fs::copy_options::overwrite_existing);
  for (const char* file : {"assets/templates/cup.json", "assets/scenes/kitchen.json"}) {
    std::string block = ExampleBlock(ss.str(), file);
    ASSERT_FALSE(block.empty()) << "no example for " << file;
    // Dropping the 7 characters of "assets/" gives the path below the root. The unnamed stream
    // closes at the end of the statement, so the text is on disk before PrepareScene reads it.
    std::ofstream(root / std::string(file).substr(7)) << block;
  }

  World world;
  world.Get<AssetCache>().SetRoot(root);
  std::vector<std::string> errors;
  auto scene = PrepareScene(world.Get<AssetCache>(), root / "scenes/kitchen.json", errors);
  // Building needs only the prepared scene, not the files; removing them before the assertion also
  // cleans up when loading failed.
  fs::remove_all(root);
  ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
  InstantiateScene(world, *scene);
  auto* red = world.Find("Room/RedCup")->GetComponent<Cup>();
  EXPECT_EQ(red->tray.get(), world.Find("Room/Table/Tray")->GetComponent<Tray>());
  // The class default is 1, so 0.5 can only have come from the example's JSON.
  EXPECT_FLOAT_EQ(red->volume, 0.5f);
  SceneObject* blue = world.Find("Room/BlueCup");
  EXPECT_FLOAT_EQ(blue->GetComponent<Cup>()->volume, 1);
  EXPECT_EQ(blue->GetComponent<SpriteRenderer>()->color, Color(0.2f, 0.4f, 1.0f));
  // The handle must exist but be switched off, while for the steam it is enough to exist.
  EXPECT_FALSE(blue->transform().Find("Handle")->sceneObject().activeSelf());
  EXPECT_TRUE(blue->transform().Find("Steam"));
}

}  // namespace
}  // namespace pt::test
