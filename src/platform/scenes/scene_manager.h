// SceneManager: the scene list and the changes of scene. The list is assets/build.json, in
// build order (index 0 the main menu, 1 the level selection, then "Loading" and the play
// scenes). A load is single mode: every object not kept across loads is destroyed and the
// new scene is built in its place. It happens at the end of the frame (LoadScene), over a
// few frames (LoadSceneAsync), or at once between frames (LoadSceneNow, for tests and the
// simulator). An unknown scene or a scene file with errors is logged and the game stays in
// the scene it was in.
//   auto& scenes = world.Get<SceneManager>();
//   scenes.LoadScene("Loading");                        // switches at the end of this frame
//   auto op = scenes.LoadSceneAsync(3);  op->allowSceneActivation = false;  ...  op->progress
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/event/event.h"
#include "platform/scene/world.h"

namespace pt {

class PreparedScene;

/// One scene of the build list, or the scene that is loaded.
struct SceneInfo {
  std::string name;     ///< "Kitchen"; for a file loaded by path, the file's stem
  std::string path;     ///< scene file, relative to the assets folder ("scenes/kitchen.json")
  int buildIndex = -1;  ///< position in build.json; -1 for a file loaded by path
};

/// A scene change the game asked for, as it asked: by name or by build index, at the end
/// of the frame or asynchronously. Loads are always single mode (the old scene goes).
struct SceneLoadRequest {
  std::string name;     ///< as asked, or the listed name of the index asked for
  int buildIndex = -1;  ///< as asked, or the index of the name asked for; -1 when unknown
  bool byName = false;
  bool async = false;
};

/// The progress of an asynchronous load. Shared between the manager and the caller; the
/// manager writes progress, isDone and failed.
struct SceneLoadOperation {
  float progress = 0;   ///< 0 when asked, 0.9 once the file is read and checked, 1 when switched
  bool isDone = false;  ///< the scene has been switched to, or the load failed
  bool failed =
      false;  ///< the load will not happen (an error was logged, or a newer load replaced it)
  /// While false, the load waits at progress 0.9 and the current scene stays.
  bool allowSceneActivation = true;
};

class SceneManager : public Service {
 public:
  explicit SceneManager(World& world);

  // ---- the build list ----
  /// (Re-)reads build.json in the asset cache's root. On problems logs errors naming the file
  /// and entry, and returns false; damaged entries keep their index but cannot be loaded.
  bool ReadBuildList();
  /// The scenes in build order (read on first use, and again when the asset root changes).
  const std::vector<SceneInfo>& buildList();
  /// Build index of the scene named `name`, or -1.
  int BuildIndexOf(std::string_view name);

  // ---- loading at the end of the frame ----
  /// Asks for the scene; it is read, checked and switched to at the end of this frame. A
  /// newer request in the same frame replaces it. False (and an error line) for an unknown
  /// index or name.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  /// The same for a scene file given by filesystem path (not in the build list).
  bool LoadSceneFile(const std::filesystem::path& file);

  // ---- asynchronous loading ----
  /// Reads and checks the scene at the end of this frame (progress 0.9) and switches at the
  /// end of a later frame once allowSceneActivation is true. Never null: an unknown scene
  /// gives an operation that is already done and failed.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);

  // ---- loading at once ----
  /// Loads right away. Only between frames: from a behaviour or a frame phase it is refused
  /// with an error line (objects of the running frame would be freed under it) and returns
  /// false; use LoadScene there. `errors` receives the file's errors.
  bool LoadSceneNow(int buildIndex);
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneFileNow(const std::filesystem::path& file,
                        std::vector<std::string>* errors = nullptr);

  /// The scene loaded last (empty name and index -1 before the first load).
  const SceneInfo& activeScene() const { return active_; }
  /// Raised after a scene was built and its objects activated.
  Event<const SceneInfo&> sceneLoaded;
  /// Raised by LoadScene, LoadSceneAsync and LoadSceneFile when they are called (before
  /// the scene is looked up, so an unknown scene is seen too); not by the immediate loads.
  Event<const SceneLoadRequest&> sceneLoadRequested;
  /// Raised by every manager after the objects of the old scene were destroyed and before
  /// the next scene is built: process-wide state that the old scene's objects would have
  /// cleared (a pending release step, a tween's completion) is put right here.
  static Event<>& OnSceneUnloaded();
  /// Raised by every manager when a load the game asked for (LoadScene, LoadSceneAsync,
  /// LoadSceneFile) will not happen: an unknown scene, or a file with errors. The game
  /// gives back what it locked for the change (the menu's lock), so it stays playable.
  static Event<>& OnSceneLoadFailed();

  /// A scene the game's flow loads by name: the build list is checked for it whenever it is
  /// read, so that a list without it is an error at start, not when a child presses Play.
  /// `role` says what it is for, in the error line.
  static void RequireScene(std::string name, std::string role);
  /// The scenes required so far: (name, role).
  static std::vector<std::pair<std::string, std::string>>& RequiredScenes();

  ~SceneManager() override;

 private:
  struct Request;
  /// Raises OnSceneLoadFailed; false, for the caller to return.
  static bool Failed();
  void RaiseRequest(bool byName, int buildIndex, std::string_view name, bool async);
  const SceneInfo* Lookup(int buildIndex, const char* caller);
  const SceneInfo* Lookup(std::string_view name, const char* caller);
  SceneInfo ForFile(const std::filesystem::path& file);
  bool RefusedInFrame(const char* caller);
  void Queue(const SceneInfo& scene, std::filesystem::path file,
             std::shared_ptr<SceneLoadOperation> op);
  void RunPending();
  std::unique_ptr<PreparedScene> Prepare(const SceneInfo& scene, const std::filesystem::path& file,
                                         std::vector<std::string>* errors);
  void Switch(const SceneInfo& scene, const PreparedScene& prepared);
  std::filesystem::path FileOf(const SceneInfo& scene);

  World& world_;
  std::vector<SceneInfo> build_;
  std::filesystem::path buildRoot_;
  bool buildRead_ = false;
  SceneInfo active_;
  std::unique_ptr<Request> pending_;
};

}  // namespace pt
