/*
 * Keeps the list of scenes from build.json and changes the running scene, either at the world's
 * SceneLoad phase or at once. A load by index or name is looked up in the list, and Queue keeps it
 * as the single pending request, which RunPending carries out. Prepare reads and checks the whole
 * file before Switch destroys anything, so a scene with errors leaves the current one running. The
 * immediate loads use the same Prepare and Switch but bypass the queue, and are refused inside a
 * frame step.
 */
#include "platform/scenes/scene_manager.h"

#include "platform/assets/safe_file.h"

#include <fstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_cache.h"
#include "platform/core/log.h"
#include "platform/scenes/scene_json.h"
#include "platform/scenes/scene_loader.h"

namespace pt {

using nlohmann::json;

namespace {
constexpr size_t kMaxLoggedErrors = 50;  // a badly broken file should not flood the log

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}
}  // namespace

// A load waiting for the SceneLoad phase. `prepared` stays null until RunPending has read the
// file; an asynchronous request then keeps the result here, so later passes don't read it again.
struct SceneManager::Request {
  SceneInfo scene;
  std::filesystem::path file;
  std::shared_ptr<SceneLoadOperation> op;  // null for a load at the end of the frame
  std::unique_ptr<PreparedScene> prepared;
};

SceneManager::SceneManager(World& world) : world_(world) {
  world_.AddPhaseHook(Phase::SceneLoad, [this] { RunPending(); });
}

SceneManager::~SceneManager() = default;

// ---- build list ----

bool SceneManager::ReadBuildList() {
  // Rebuilds the list from scratch. A false result doesn't always mean an empty list: faults in
  // single entries or a missing required scene are logged, and the other entries stay usable.
  AssetCache& assets = world_.Get<AssetCache>();
  build_.clear();
  // Set before the file is read, so a missing or broken build.json is logged once and not read
  // again at every lookup. Only another assets root makes buildList() try again.
  buildRead_ = true;
  buildRoot_ = assets.root();
  const std::string file = "build.json";
  const std::filesystem::path path = assets.root() / file;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    LogError(file + ": missing in " + assets.root().string() +
             "; no scene can be loaded by build index or name");
    return false;
  }
  // A regular file of sane size only: a pipe or a device in its place must not hang the start.
  std::string text, why;
  if (!ReadRegularFile(path, kMaxDataFileBytes, text, why)) {
    LogError(file + ": " + why + "; no scene can be loaded by build index or name");
    return false;
  }
  json doc;
  // As scene files are: a key written twice would let the later list win unnoticed.
  if (std::string reason; !ParseStrictJson(text, doc, reason)) {
    LogError(file + ": not valid JSON: " + reason);
    return false;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    LogError(file + ": expected {\"scenes\": [{\"name\": ..., \"path\": ...}, ...]}");
    return false;
  }
  bool ok = true;
  // Records a fault and lets the loop go on, so that one start reports the faults of every entry.
  auto fail = [&](size_t i, const std::string& what) {
    LogError(file + ": scenes[" + std::to_string(i) + "]" + what);
    ok = false;
  };
  std::set<std::string, std::less<>> names;
  const json& list = doc["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    SceneInfo s;
    s.buildIndex = static_cast<int>(i);
    const json& e = list[i];
    if (!e.is_object()) {
      fail(i, ": expected {\"name\": ..., \"path\": ...}");
    } else {
      for (auto& [k, v] : e.items()) {
        if ((k == "name" || k == "path") && !v.is_string()) {
          fail(i, "." + k + ": expected a string");
        } else if (k == "name") {
          s.name = v.get<std::string>();
        } else if (k == "path") {
          s.path = v.get<std::string>();
        } else {
          fail(i, "." + k + ": unknown key (an entry has name and path)");
        }
      }
      if (s.name.empty()) fail(i, ".name: missing");
      if (!s.name.empty() && !names.insert(s.name).second)
        fail(i, ".name: " + Quoted(s.name) + " is listed twice");
      // Scene paths stay inside the assets folder, like every path in the data.
      if (s.path.empty() || !StaysInsideAssets(s.path)) {
        fail(i, ".path: expected a scene file path inside the assets folder");
        // An empty path marks the entry as damaged, and Lookup refuses it.
        s.path.clear();
      }
    }
    // Damaged entries are added too, because the position in the file is the build index. If the
    // second of three were dropped, the third would move from index 2 to 1 and loads by index
    // would open the wrong scene.
    build_.push_back(std::move(s));
  }
  for (const auto& [name, role] : RequiredScenes()) {
    if (names.count(name)) continue;
    LogError(file + ": no scene named " + Quoted(name) + " (" + role + "); loading it will fail");
    ok = false;
  }
  return ok;
}

// Name and role pairs shared by all managers. The list is created at the first call, so static
// initialisers in other source files can register scenes before main.
std::vector<std::pair<std::string, std::string>>& SceneManager::RequiredScenes() {
  static std::vector<std::pair<std::string, std::string>> required;
  return required;
}

// The first role given for a name is kept. A name added after build.json was read is checked only
// when the file is next read.
void SceneManager::RequireScene(std::string name, std::string role) {
  for (auto& [n, r] : RequiredScenes())
    if (n == name) return;
  RequiredScenes().emplace_back(std::move(name), std::move(role));
}

// Reads the file at first use and again when the assets root has changed. A new read replaces the
// entries, so references and SceneInfo pointers into the list don't survive it.
const std::vector<SceneInfo>& SceneManager::buildList() {
  if (!buildRead_ || buildRoot_ != world_.Get<AssetCache>().root()) ReadBuildList();
  return build_;
}

// Index of the first entry with this name, or -1. When a name is listed twice, the later entry can
// be reached by index only.
int SceneManager::BuildIndexOf(std::string_view name) {
  for (auto& s : buildList())
    if (s.name == name) return s.buildIndex;
  return -1;
}

// Finds an entry that can be loaded, or logs why not under the caller's name and returns nullptr.
// The pointer leads into build_, so copy the entry if it must outlast a new read of the list.
const SceneInfo* SceneManager::Lookup(int buildIndex, const char* caller) {
  const auto& list = buildList();
  if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= list.size()) {
    LogError(std::string(caller) + ": no scene with build index " + std::to_string(buildIndex) +
             " (build.json lists " + std::to_string(list.size()) + "); staying in " +
             Quoted(active_.name));
    return nullptr;
  }
  const SceneInfo& s = list[static_cast<size_t>(buildIndex)];
  if (s.path.empty()) {
    LogError(std::string(caller) + ": build.json entry " + std::to_string(buildIndex) +
             " is damaged; staying in " + Quoted(active_.name));
    return nullptr;
  }
  return &s;
}

const SceneInfo* SceneManager::Lookup(std::string_view name, const char* caller) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    std::string known;
    // build_ is used directly here because BuildIndexOf has just brought it up to date.
    for (auto& s : build_) known += (known.empty() ? "" : ", ") + s.name;
    LogError(std::string(caller) + ": no scene named " + Quoted(name) + " in build.json (" + known +
             "); staying in " + Quoted(active_.name));
    return nullptr;
  }
  return Lookup(index, caller);
}

std::filesystem::path SceneManager::FileOf(const SceneInfo& scene) {
  return world_.Get<AssetCache>().root() / scene.path;
}

// Describes a scene opened by file, outside the build list: "rooms/kitchen.json" gets the name
// "kitchen". Switch later replaces the path with the one used in messages.
SceneInfo SceneManager::ForFile(const std::filesystem::path& file) {
  SceneInfo s;
  s.name = file.stem().string();
  s.path = file.generic_string();
  return s;
}

// ---- requests ----

void SceneManager::Queue(const SceneInfo& scene, std::filesystem::path file,
                         std::shared_ptr<SceneLoadOperation> op) {
  // Only one request can wait. A replaced request without an operation has nobody to tell and is
  // dropped silently.
  if (pending_ && pending_->op) {
    // The newer load wins; the older one's caller sees it end.
    pending_->op->failed = true;
    pending_->op->isDone = true;
  }
  pending_ = std::make_unique<Request>();
  pending_->scene = scene;
  pending_->file = std::move(file);
  pending_->op = std::move(op);
}

// Announces a request before it is looked up, so listeners also hear of loads that then fail. An
// index outside the list leaves the name empty, and an unknown name gives index -1.
void SceneManager::RaiseRequest(bool byName, int buildIndex, std::string_view name, bool async) {
  SceneLoadRequest r;
  r.byName = byName;
  r.async = async;
  const auto& list = buildList();
  if (byName) {
    r.name = std::string(name);
    r.buildIndex = BuildIndexOf(name);
  } else {
    r.buildIndex = buildIndex;
    if (buildIndex >= 0 && static_cast<size_t>(buildIndex) < list.size())
      r.name = list[static_cast<size_t>(buildIndex)].name;
  }
  sceneLoadRequested.Raise(r);
}

// True means queued, not loaded: the file is read in the SceneLoad phase, and errors in it show up
// there through the log and OnSceneLoadFailed.
bool SceneManager::LoadScene(int buildIndex) {
  RaiseRequest(false, buildIndex, {}, false);
  const SceneInfo* s = Lookup(buildIndex, "LoadScene");
  if (!s) return Failed();
  Queue(*s, FileOf(*s), nullptr);
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  RaiseRequest(true, -1, name, false);
  const SceneInfo* s = Lookup(name, "LoadScene");
  if (!s) return Failed();
  Queue(*s, FileOf(*s), nullptr);
  return true;
}

// Queues without any check, so a missing file is noticed only when RunPending prepares it.
bool SceneManager::LoadSceneFile(const std::filesystem::path& file) {
  RaiseRequest(true, -1, file.generic_string(), false);
  Queue(ForFile(file), file, nullptr);
  return true;
}

// The operation returned is never null. For an unknown scene it is already done and failed, so a
// caller that waits for isDone must look at `failed` as well.
std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  RaiseRequest(false, buildIndex, {}, true);
  auto op = std::make_shared<SceneLoadOperation>();
  if (const SceneInfo* s = Lookup(buildIndex, "LoadSceneAsync")) {
    Queue(*s, FileOf(*s), op);
  } else {
    op->failed = op->isDone = true;
    Failed();
  }
  return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  RaiseRequest(true, -1, name, true);
  auto op = std::make_shared<SceneLoadOperation>();
  if (const SceneInfo* s = Lookup(name, "LoadSceneAsync")) {
    Queue(*s, FileOf(*s), op);
  } else {
    op->failed = op->isDone = true;
    Failed();
  }
  return op;
}

// Runs one step of the pending load. A synchronous request is read and switched in the same call.
// An asynchronous one takes at least two: the first reads the file and sets progress to 0.9, a
// later one switches and sets it to 1.
void SceneManager::RunPending() {
  if (!pending_) return;
  // Taken out first: behaviours activated by the switch may ask for the next scene.
  std::unique_ptr<Request> r = std::move(pending_);
  // Returns the request to the slot for the next pass. If a newer one has taken the slot in the
  // meantime, that one stays and this one ends as failed, the same rule as in Queue.
  auto putBack = [&] {
    if (pending_) {
      if (r->op) r->op->failed = r->op->isDone = true;
    } else {
      pending_ = std::move(r);
    }
  };
  if (!r->prepared) {
    r->prepared = Prepare(r->scene, r->file, nullptr);
    if (!r->prepared) {
      if (r->op) r->op->failed = r->op->isDone = true;
      Failed();
      return;
    }
    if (r->op) {
      // Asynchronous: read and checked in this frame, switched in a later one.
      r->op->progress = 0.9f;
      putBack();
      return;
    }
  }
  // Tested again on every pass, so a prepared scene waits until its owner allows activation or a
  // newer load replaces it.
  if (r->op && !r->op->allowSceneActivation) {
    putBack();
    return;
  }
  Switch(r->scene, *r->prepared);
  // Marked done only after Switch, so whoever sees isDone without `failed` finds the new objects
  // built.
  if (r->op) {
    r->op->progress = 1;
    r->op->isDone = true;
  }
}

// ---- loading ----

std::unique_ptr<PreparedScene> SceneManager::Prepare(const SceneInfo& scene,
                                                     const std::filesystem::path& file,
                                                     std::vector<std::string>* errorsOut) {
  // Returns nullptr when the file has any error, after logging at most kMaxLoggedErrors of them:
  // with 53 errors, 50 are logged, then "... and 3 more errors". `errorsOut` gets the full list,
  // and is left untouched on success.
  std::vector<std::string> errors;
  auto prepared = PrepareScene(world_.Get<AssetCache>(), file, errors);
  if (prepared) return prepared;
  for (size_t i = 0; i < errors.size() && i < kMaxLoggedErrors; ++i) LogError(errors[i]);
  if (errors.size() > kMaxLoggedErrors)
    LogError("... and " + std::to_string(errors.size() - kMaxLoggedErrors) + " more errors");
  LogError("scene " + Quoted(scene.name) + " not loaded: " + std::to_string(errors.size()) +
           (errors.size() == 1 ? " error" : " errors") + "; staying in " + Quoted(active_.name));
  if (errorsOut) *errorsOut = std::move(errors);
  return nullptr;
}

// One event for all managers, raised after the old objects are destroyed and before the new ones
// are built.
Event<>& SceneManager::OnSceneUnloaded() {
  static Event<> unloaded;
  return unloaded;
}

// Raised when a queued load fails, at lookup or when its file is prepared. The immediate loads
// report failure by their return value alone, and a request replaced by a newer one doesn't raise
// it either.
Event<>& SceneManager::OnSceneLoadFailed() {
  static Event<> failed;
  return failed;
}

// Always false, so that a caller can raise the event and return in one statement.
bool SceneManager::Failed() {
  OnSceneLoadFailed().Raise();
  return false;
}

// Nothing can bring the old scene back after the first line, so callers pass only a scene that
// Prepare accepted. active_ changes after the build, so code that runs during it still sees the
// former scene there, while sceneLoaded listeners see the new one.
void SceneManager::Switch(const SceneInfo& scene, const PreparedScene& prepared) {
  world_.DestroySceneObjects();
  OnSceneUnloaded().Raise();
#if defined(__GLIBC__)
  // The room just freed leaves holes in the allocator's heaps (the rasterising threads have
  // heaps of their own); handing the free pages back at each change keeps a long session's
  // memory where one pass over the rooms left it.
  malloc_trim(0);
#endif
  InstantiateScene(world_, prepared);
  active_ = scene;
  // A scene without a build index came from a file path; it takes the name used in messages,
  // relative to the assets folder where possible.
  if (active_.buildIndex < 0) active_.path = prepared.file;
  sceneLoaded.Raise(active_);
}

bool SceneManager::RefusedInFrame(const char* caller) {
  if (!world_.InFrame()) return false;
  LogError(std::string(caller) +
           ": refused inside a frame step, where it would free the objects that are running; "
           "use LoadScene, which switches at the end of the frame.");
  return true;
}

// Loads before returning and raises no sceneLoadRequested. A request already queued is left alone
// and still runs at the next SceneLoad phase, replacing this scene.
bool SceneManager::LoadSceneNow(int buildIndex) {
  if (RefusedInFrame("LoadSceneNow")) return false;
  const SceneInfo* s = Lookup(buildIndex, "LoadScene");
  if (!s) return false;
  // Copied because the entry lies in build_, which may be read again while the scene is prepared
  // or switched.
  SceneInfo scene = *s;
  auto prepared = Prepare(scene, FileOf(scene), nullptr);
  if (!prepared) return false;
  Switch(scene, *prepared);
  return true;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) return Lookup(name, "LoadScene") != nullptr;  // logs the unknown name
  return LoadSceneNow(index);
}

// `errors` may be null; otherwise it receives every error in the file, including those beyond the
// log limit. A refusal inside a frame leaves it unchanged.
bool SceneManager::LoadSceneFileNow(const std::filesystem::path& file,
                                    std::vector<std::string>* errors) {
  if (RefusedInFrame("LoadSceneFileNow")) return false;
  SceneInfo scene = ForFile(file);
  auto prepared = Prepare(scene, file, errors);
  if (!prepared) return false;
  Switch(scene, *prepared);
  return true;
}

}  // namespace pt
