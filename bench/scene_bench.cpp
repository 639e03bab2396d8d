// Scene loading: a generated room of 500 objects built from templates (38 shelves, each a
// template holding three prop templates with overrides; every prop has a sprite renderer
// and a behaviour with references to its children and to its shelf).
//   Load500Cold:   read, check and build in a new world (cold asset cache), with the first
//                  activation (OnCreate, OnEnable of every behaviour).
//   Switch500:     the same scene loaded again over itself through the scene manager, as a
//                  scene change does (the previous 500 objects are destroyed first).
//   LoadFlat/N:    read, check and build a room of N props side by side, each with a sprite
//                  renderer and a behaviour that refers to its room and its neighbour; objects per
//                  second
//                  ("items_per_second") must stay flat as N grows (loading is linear).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/assets/asset_cache.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scenes/scene_loader.h"
#include "platform/scenes/scene_manager.h"

namespace pt {
namespace {

class BenchProp : public Behaviour {
  PT_COMPONENT(BenchProp, Behaviour)
  float weight = 1;
  int priority = 0;
  std::string label;
  Color tint;
  Ref<SceneObject> shelf;
  std::vector<Ref<Transform>> points;
  int created = 0;

 protected:
  void OnCreate() override { created += points.empty() ? 0 : 1; }
};
PT_REFLECT(BenchProp) {
  t.Field("weight", &BenchProp::weight);
  t.Field("priority", &BenchProp::priority);
  t.Field("label", &BenchProp::label);
  t.Field("tint", &BenchProp::tint);
  t.Field("shelf", &BenchProp::shelf);
  t.Field("points", &BenchProp::points);
}

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// 1 room + 38 shelves x (1 + 3 props x 4 objects) + 5 loose objects = 500 objects.
fs::path MakeAssets() {
  fs::path root = fs::temp_directory_path() / ("playtown_scene_bench_" + std::to_string(getpid()));
  Write(
      root / "sprites/prop.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64"/></svg>)");
  Write(root / "templates/prop.json", R"({
    "name": "Prop", "layer": "InteractableObject",
    "components": [
      {"type": "SpriteRenderer", "sprite": "sprites/prop.svg", "sortingOrder": 3},
      {"type": "BenchProp", "weight": 2, "priority": 1, "label": "prop", "tint": "#FFCC00",
       "shelf": "..", "points": ["P1", "P2", "Shadow"]}
    ],
    "children": [
      {"name": "P1", "transform": {"localPosition": [-0.2, 0.1]}},
      {"name": "P2", "transform": {"localPosition": [0.2, 0.1]}},
      {"name": "Shadow", "transform": {"localPosition": [0, -0.3]},
       "components": [{"type": "SpriteRenderer", "sprite": "sprites/prop.svg", "sortingOrder": 1}]}
    ]})");
  Write(root / "templates/shelf.json", R"({
    "name": "Shelf",
    "children": [
      {"template": "templates/prop.json", "name": "A", "transform": {"localPosition": [-1, 0]}},
      {"template": "templates/prop.json", "name": "B", "transform": {"localPosition": [0, 0]},
       "overrides": {".": {"components": {"BenchProp": {"weight": 3, "label": "middle"}}}}},
      {"template": "templates/prop.json", "name": "C", "transform": {"localPosition": [1, 0]},
       "overrides": {".": {"components": {"SpriteRenderer": {"sortingOrder": 4}}},
                     "Shadow": {"active": false}}}
    ]})");
  std::string objects;
  for (int i = 0; i < 38; ++i) {
    objects += R"({"template": "templates/shelf.json", "name": "Shelf)" + std::to_string(i) +
               R"(", "transform": {"localPosition": [)" + std::to_string(i % 8 * 3) + ", " +
               std::to_string(i / 8 * 2) +
               R"(]}, "overrides": {"B": {"components": {"BenchProp": {"priority": )" +
               std::to_string(i) + "}}}}},\n";
  }
  for (int i = 0; i < 5; ++i)
    objects +=
        R"({"name": "Ground)" + std::to_string(i) + R"(", "tag": "Ground"})" + (i < 4 ? ",\n" : "");
  Write(root / "scenes/room500.json",
        R"({"objects": [{"name": "Room", "children": [)" + objects + "]}]}");
  return root;
}

size_t CountObjects(const World& world) {
  size_t n = 0;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    ++n;
    for (Transform* c : o.transform().children()) walk(c->sceneObject());
  };
  for (auto& r : world.roots()) walk(*r);
  return n;
}

void Load500Cold(benchmark::State& state) {
  fs::path root = MakeAssets();
  size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    world->Get<AssetCache>().SetRoot(root);
    state.ResumeTiming();
    std::vector<std::string> errors;
    auto scene = PrepareScene(world->Get<AssetCache>(), root / "scenes/room500.json", errors);
    if (!scene) {
      state.SkipWithError(errors.empty() ? "load failed" : errors[0].c_str());
      break;
    }
    InstantiateScene(*world, *scene);
    state.PauseTiming();
    objects = CountObjects(*world);
    world.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  fs::remove_all(root);
}
BENCHMARK(Load500Cold)->Unit(benchmark::kMillisecond);

void Switch500(benchmark::State& state) {
  fs::path root = MakeAssets();
  World world;
  world.Get<AssetCache>().SetRoot(root);
  auto& scenes = world.Get<SceneManager>();
  if (!scenes.LoadSceneFileNow(root / "scenes/room500.json")) {
    state.SkipWithError("load failed");
    fs::remove_all(root);
    return;
  }
  for (auto _ : state) scenes.LoadSceneFileNow(root / "scenes/room500.json");
  state.counters["objects"] = static_cast<double>(CountObjects(world));
  fs::remove_all(root);
}
BENCHMARK(Switch500)->Unit(benchmark::kMillisecond);

// A room of `n` props, each with a sprite renderer and a behaviour that refers to the room
// and to the prop before it.
fs::path MakeFlatScene(const fs::path& root, int n) {
  std::string objects;
  objects.reserve(static_cast<size_t>(n) * 220);
  for (int i = 0; i < n; ++i) {
    std::string id = std::to_string(i);
    objects +=
        R"({"name": "Prop)" + id + R"(", "transform": {"localPosition": [)" +
        std::to_string(i % 100) + ", " + std::to_string(i / 100) +
        R"(]}, "components": [{"type": "SpriteRenderer", "sprite": "sprites/prop.svg",)" +
        R"( "sortingOrder": )" + std::to_string(i % 50) +
        R"(}, {"type": "BenchProp", "weight": 2, "label": "p", "shelf": "..", "points": ["../Prop)" +
        std::to_string(i > 0 ? i - 1 : 0) + R"("]}]})" + (i + 1 < n ? ",\n" : "");
  }
  fs::path file = root / ("scenes/flat" + std::to_string(n) + ".json");
  Write(file, R"({"objects": [{"name": "Room", "children": [)" + objects + "]}]}");
  return file;
}

void LoadFlat(benchmark::State& state) {
  fs::path root = MakeAssets();
  const int n = static_cast<int>(state.range(0));
  fs::path file = MakeFlatScene(root, n);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<World>();
    world->Get<AssetCache>().SetRoot(root);
    state.ResumeTiming();
    std::vector<std::string> errors;
    auto scene = PrepareScene(world->Get<AssetCache>(), file, errors);
    if (!scene) {
      state.SkipWithError(errors.empty() ? "load failed" : errors[0].c_str());
      break;
    }
    InstantiateScene(*world, *scene);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  fs::remove_all(root);
}
BENCHMARK(LoadFlat)->Arg(5000)->Arg(20000)->Arg(80000)->Arg(160000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pt
