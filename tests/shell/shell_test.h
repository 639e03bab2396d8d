// ShellTest: the fixture of the shell's tests. It runs the game's own scenes from assets/
// (the menus' wiring is part of what is tested), steps time at 1/60 s and offers the
// player's actions by name: click a button at a path, press and release the back key.
//   Load("MainMenu");  Click("/Canvas/Play");  Run(1);  EXPECT_EQ(Scene(), "Loading");
#pragma once

#include <string>

#include "../input/game_test.h"
#include "play/game_manager.h"
#include "platform/assets/asset_cache.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "platform/rate/rate_prompt.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/ui/button.h"

namespace pt::testing {

class ShellTest : public GameTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ShellTest() { world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets"); }

  /// Loads a scene of the build list and runs its first frame.
  void Load(const std::string& name) {
    ASSERT_TRUE(world.Get<SceneManager>().LoadSceneNow(name)) << name;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  /// Runs frames until the scene changes to `name` or `limit` seconds pass; the seconds
  /// it took (a frame's worth of rounding), or -1.
  float RunUntilScene(const std::string& name, float limit) {
    for (int i = 1; i <= static_cast<int>(limit * 60); ++i) {
      world.Step(kFrame);
      if (Scene() == name) return i * kFrame;
    }
    return -1;
  }
  std::string Scene() { return world.Get<SceneManager>().activeScene().name; }

  /// The object at an absolute path ("/Canvas/Play"), active or not.
  SceneObject* Find(const std::string& path) {
    return world.Find(path.starts_with('/') ? path.substr(1) : path);
  }
  SceneObject* At(const std::string& path) {
    SceneObject* o = Find(path);
    EXPECT_NE(o, nullptr) << "no active object at " << path;
    return o;
  }
  template <class T>
  T* Get(const std::string& path) {
    SceneObject* o = At(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
  /// Clicks the button at `path` (as a tap on it would) and runs one frame.
  void Click(const std::string& path) {
    Button* b = Get<Button>(path);
    ASSERT_NE(b, nullptr) << path;
    b->Click();
    Frames(1);
  }
  bool Shown(const std::string& path) {
    SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  void BackDown() {
    world.Get<Input>().FeedBackKeyDown();
    Frames(1);
  }
  void BackUp() {
    world.Get<Input>().FeedBackKeyUp();
    Frames(1);
  }
  void Back() {
    BackDown();
    BackUp();
  }

  Preferences& prefs() { return world.Get<Preferences>(); }
  RecordingDevice& device() { return *world.Get<Device>().recording(); }
  bool& ForUI() { return GameManager::Instance().ForUI; }
};

}  // namespace pt::testing
