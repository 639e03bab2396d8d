/*
 * Drives the scene manager through a World that is stepped by hand, checking the active scene,
 * which objects survive, the errors logged and the sceneLoaded events. LoadScene and
 * LoadSceneAsync only queue a switch that a later world.Step carries out, while LoadSceneNow
 * switches inside the call, so many checks come in pairs around a step. A refused or failed load
 * has to leave the current scene as it was. The tests after the fixture's own use a bare World and
 * read a build list directly, without loading a scene.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/scenes/scene_manager.h"
#include "scene_test_types.h"

namespace pt::test {
namespace {

constexpr float kFrame = 1 / 60.f;

// The fixture build list: 0 Menu, 1 Room, 2 Broken (a file with errors), 3 Gone (no file).
struct SceneManagerTest : ::testing::Test {
  World world;
  SceneManager* scenes = nullptr;
  std::vector<std::string> loaded;  // "name index" per sceneLoaded
  void SetUp() override {
    UseFixtureAssets(world);
    scenes = &world.Get<SceneManager>();
    // Subscribed before the first load, so each fixture test starts with "Menu 0" recorded, and a
    // size of 1 later means no other scene was loaded.
    scenes->sceneLoaded.Subscribe([this](const SceneInfo& s) {
      loaded.push_back(s.name + " " + std::to_string(s.buildIndex));
    });
    ASSERT_TRUE(scenes->LoadSceneNow("Menu"));
  }
};

TEST_F(SceneManagerTest, BuildListGivesIndicesAndNames) {
  const auto& list = scenes->buildList();
  // Broken and Gone count too: a bad or absent scene file does not remove its entry from the list.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].name, "Room");
  EXPECT_EQ(list[1].path, "scenes/room.json");
  EXPECT_EQ(scenes->BuildIndexOf("Broken"), 2);
  EXPECT_EQ(scenes->BuildIndexOf("Nowhere"), -1);
  EXPECT_EQ(scenes->activeScene().name, "Menu");
  EXPECT_EQ(scenes->activeScene().buildIndex, 0);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu 0"}));
}

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheEndOfTheFrameAndKeepsKeptObjects) {
  // A Ref turns false once its object is destroyed, so it can be tested after the switch, when a
  // raw pointer would dangle.
  Ref<SceneObject> menu = world.Find("Menu");
  SceneObject* keeper = world.CreateObject("Keeper");
  world.KeepAcrossLoads(keeper);
  Ref<SceneObject> kept = keeper;

  ASSERT_TRUE(scenes->LoadScene(1));
  EXPECT_TRUE(menu) << "nothing changes before the end of the frame";
  EXPECT_EQ(scenes->activeScene().name, "Menu");
  world.Step(kFrame);
  EXPECT_FALSE(menu);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(world.Find("Room/Table/TrayB/Cup"));
  EXPECT_EQ(scenes->activeScene().name, "Room");
  EXPECT_EQ(scenes->activeScene().buildIndex, 1);
  EXPECT_EQ(loaded.back(), "Room 1");

  // The keeper was marked once and must outlive this second switch too, while Room, which was not
  // marked, goes.
  ASSERT_TRUE(scenes->LoadScene("Menu"));
  world.Step(kFrame);
  EXPECT_FALSE(world.Find("Room"));
  EXPECT_TRUE(world.Find("Menu/PlayButton"));
  EXPECT_TRUE(kept);
  EXPECT_EQ(world.roots().size(), 2u);  // the keeper and the menu
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu 0", "Room 1", "Menu 0"}));
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndTheGameStays) {
  Ref<SceneObject> menu = world.Find("Menu");
  LogCapture log;
  EXPECT_FALSE(scenes->LoadScene(9));
  EXPECT_TRUE(
      log.ContainsError("LoadScene: no scene with build index 9 (build.json lists 4); "
                        "staying in \"Menu\""));
  EXPECT_FALSE(scenes->LoadScene(-1));
  EXPECT_FALSE(scenes->LoadScene("Kichen"));
  EXPECT_TRUE(
      log.ContainsError("LoadScene: no scene named \"Kichen\" in build.json (Menu, Room, "
                        "Broken, Gone)"));
  // Even for an unknown name the caller gets an operation, already done and failed, so code that
  // polls it ends without waiting for a frame.
  auto op = scenes->LoadSceneAsync("Kichen");
  ASSERT_TRUE(op);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  // Two steps, because an async load may take two frames to switch; a request queued by mistake
  // would show by then.
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_TRUE(menu);
  EXPECT_EQ(scenes->activeScene().name, "Menu");
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(SceneManagerTest, SceneWithErrorsIsLoggedAndTheGameStays) {
  Ref<SceneObject> menu = world.Find("Menu");
  LogCapture log;
  ASSERT_TRUE(scenes->LoadScene("Broken"));  // known, so accepted; checked at the end of the frame
  world.Step(kFrame);
  EXPECT_TRUE(
      log.ContainsError("scenes/bad/many_errors.json: /Room/Tray: TestTray.capacity: "
                        "expected a whole number, got 2.5"));
  EXPECT_TRUE(log.ContainsError("scene \"Broken\" not loaded: 4 errors; staying in \"Menu\""));
  auto op = scenes->LoadSceneAsync("Gone");
  world.Step(kFrame);
  EXPECT_TRUE(log.ContainsError("scenes/gone.json: cannot read the file"));
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_TRUE(menu);
  EXPECT_TRUE(world.Find("Menu/PlayButton"));
  // A single root shows that neither failed load left partly built objects beside the menu.
  EXPECT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(scenes->activeScene().name, "Menu");
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  Ref<SceneObject> menu = world.Find("Menu");
  auto op = scenes->LoadSceneAsync(1);
  EXPECT_EQ(op->progress, 0.f);
  EXPECT_FALSE(op->isDone);
  op->allowSceneActivation = false;
  // Five steps are more than the two an allowed load needs, so it is the flag that holds the
  // operation at 0.9, not slow loading.
  for (int i = 0; i < 5; ++i) world.Step(kFrame);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(menu) << "held at 0.9 while activation is not allowed";

  op->allowSceneActivation = true;
  world.Step(kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(op->progress, 1.f);
  EXPECT_FALSE(menu);
  EXPECT_EQ(scenes->activeScene().name, "Room");

  // Allowed from the start, it switches within two frames.
  auto back = scenes->LoadSceneAsync("Menu");
  world.Step(kFrame);
  EXPECT_FALSE(back->isDone);
  world.Step(kFrame);
  EXPECT_TRUE(back->isDone);
  EXPECT_EQ(scenes->activeScene().name, "Menu");
}

TEST_F(SceneManagerTest, ANewerLoadReplacesAPendingOne) {
  auto op = scenes->LoadSceneAsync("Room");
  // Held back so that the Room load is still pending when the next request arrives.
  op->allowSceneActivation = false;
  world.Step(kFrame);
  // Accepting this request ends the older operation at once, as done and failed, before any step
  // runs.
  ASSERT_TRUE(scenes->LoadScene(0));
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  Ref<SceneObject> oldMenu = world.Find("Menu");
  world.Step(kFrame);
  EXPECT_FALSE(oldMenu) << "the menu was loaded afresh";
  EXPECT_TRUE(world.Find("Menu"));
  EXPECT_FALSE(world.Find("Room"));
  // One more step gives the dropped Room load a chance to appear; the record must still hold just
  // the two Menu loads.
  world.Step(kFrame);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Menu 0", "Menu 0"}));
}

// Loads "Room" at once from its first frame, as a careless behaviour might.
class EagerLoader : public Behaviour {
  PT_COMPONENT(EagerLoader, Behaviour)
  bool result = true;

 protected:
  // Tries until the first refusal: result then turns false and later frames return early, so the
  // error is not logged again.
  void OnFrame() override {
    if (!result) return;
    // An immediate switch here would destroy the menu, and with it this component, while its own
    // OnFrame is still running.
    result = world().Get<SceneManager>().LoadSceneNow("Room");
  }
};
// No fields are registered, as the test adds this component in code and not from a scene file.
PT_REFLECT(EagerLoader) {}

TEST_F(SceneManagerTest, AnImmediateLoadFromAFrameStepIsRefusedAndNamesTheDeferredCall) {
  auto* loader = world.Find("Menu")->AddComponent<EagerLoader>();
  LogCapture log;
  world.Step(kFrame);
  EXPECT_FALSE(loader->result);
  EXPECT_EQ(scenes->activeScene().name, "Menu");
  EXPECT_TRUE(log.ContainsError("LoadSceneNow: refused inside a frame step"));
  EXPECT_TRUE(log.ContainsError("use LoadScene, which switches at the end of the frame"));
  // This load replaces the menu that holds the loader, so loader->result has to be read before it.
  EXPECT_TRUE(scenes->LoadSceneNow("Room")) << "between frames it is allowed";
}

TEST_F(SceneManagerTest, LoadByFilePathIsOutsideTheBuildList) {
  std::vector<std::string> errors;
  ASSERT_TRUE(scenes->LoadSceneFileNow(FixtureAssets() + "/scenes/room.json", &errors));
  // The name comes from the file, "room", not from the list's "Room", and the index is -1 although
  // the same file is entry 1 there.
  EXPECT_EQ(scenes->activeScene().name, "room");
  EXPECT_EQ(scenes->activeScene().path, "scenes/room.json");
  EXPECT_EQ(scenes->activeScene().buildIndex, -1);
  {
    LogCapture log;
    EXPECT_FALSE(
        scenes->LoadSceneFileNow(FixtureAssets() + "/scenes/bad/wrong_type.json", &errors));
  }
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(world.Find("Room/Table"));
}

// The game's own build list keeps its fixed slots. (That its scenes load is checked with
// the game's types registered, in tests/shell/build_scenes_test.cpp.)
TEST(GameBuildList, HasTheFixedSlots) {
  World world;
  world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
  auto& scenes = world.Get<SceneManager>();
  ASSERT_TRUE(scenes.ReadBuildList());
  const auto& list = scenes.buildList();
  // At least four, so scenes can be appended; the checks below pin slots 0, 1 and 3, while
  // "Loading" may have any index.
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(list[0].name, "MainMenu");
  EXPECT_EQ(list[1].name, "Selection");
  EXPECT_EQ(list[3].name, "Kitchen");
  EXPECT_EQ(list[3].path, "scenes/kitchen.json");
  EXPECT_GE(scenes.BuildIndexOf("Loading"), 0);
}

// A damaged entry is named by its index and field; the entry stays in the list (so later
// indices keep their meaning) but cannot be loaded, and the game stays where it is.
TEST(BuildList, DamagedEntriesAreLoggedAndCannotBeLoaded) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("playtown_build_list_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before it is read. Entry 3 repeats the name of entry 0, which counts as a duplicate although
  // entry 0 is itself damaged.
  std::ofstream(dir / "build.json") << R"({"scenes": [
      {"name": "Up", "path": "../outside.json"},
      {"name": "Root", "path": "/etc/scene.json"},
      {"name": "Empty", "path": ""},
      {"name": "Up", "path": "scenes/twice.json"},
      {"path": "scenes/nameless.json"},
      {"name": "Odd", "path": "scenes/odd.json", "mode": "additive"}]})";
  World world;
  world.Get<AssetCache>().SetRoot(dir);
  auto& scenes = world.Get<SceneManager>();
  LogCapture log;
  EXPECT_FALSE(scenes.ReadBuildList());
  for (const char* line :
       {"build.json: scenes[0].path: expected a scene file path inside",
        "build.json: scenes[1].path: expected a scene file path inside",
        "build.json: scenes[2].path: expected a scene file path inside",
        "build.json: scenes[3].name: \"Up\" is listed twice", "build.json: scenes[4].name: missing",
        "build.json: scenes[5].mode: unknown key"})
    EXPECT_TRUE(log.ContainsError(line)) << line;
  ASSERT_EQ(scenes.buildList().size(), 6u);
  // Index 0 is within the list, so this is refused for the damage and not as an unknown index.
  EXPECT_FALSE(scenes.LoadScene(0));
  EXPECT_TRUE(log.ContainsError("LoadScene: build.json entry 0 is damaged"));
  EXPECT_FALSE(scenes.LoadScene("Root"));
  fs::remove_all(dir);
}

TEST(BuildList, APipeInItsPlaceIsRefusedWithoutWaiting) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("playtown_build_pipe_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Opening a pipe for reading normally blocks until a writer opens it, and here none does, so a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo((dir / "build.json").c_str(), 0600), 0);
  World world;
  world.Get<AssetCache>().SetRoot(dir);
  LogCapture log;
  EXPECT_FALSE(world.Get<SceneManager>().ReadBuildList());
  EXPECT_TRUE(log.ContainsError("build.json: ")) << "one error line naming the file";
  // With nothing readable there are no entries at all, unlike damaged entries, which keep their
  // slots.
  EXPECT_TRUE(world.Get<SceneManager>().buildList().empty());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pt::test
