// How the drag road's costs grow with the room: the Kitchen plus N more of its own fruit,
// placed at random on its three floor strips (standing on the ground, as the Kitchen's own
// fruit do) and on its two table tops (placed there), for N from 100 to 10,000. Four costs:
//   load          the scene built and its first frame run (every prop's set-up)
//   drop          a fruit in the middle of the middle strip let go where it stands: the drop
//                 finds the ground and re-sorts the props it touches (at these sizes, the
//                 whole floor); counter "group": how many props that is
//   carried drop  the same fruit let go after it was taken off the floor and carried along
//                 its strip, by turns 6 units away and back; counter "reordered": how many
//                 renderers one such drop gives another order
//   pick          the frame in which a finger goes down on that fruit
// bench/growth.sh runs them and prints the table with the growth per decade of props.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench_rooms.h"

#include "../tests/input/growth_kitchen.h"

#include "input/interactable.h"
#include "input/item_mover.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_statics.h"
#include "play/play_locks.h"

namespace pt {
namespace {

// The growth Kitchen of the re-sort tests (tests/input/growth_kitchen.h). `onGround` false
// builds the floor fruit without their set-up sort, for the costs measured after the load.
std::unique_ptr<PreparedScene> GrowthKitchen(int extra, bool onGround, benchmark::State& state) {
  std::string error;
  auto scene = testing::GrowthKitchen(World::Current().Get<AssetCache>(), extra, onGround, error);
  if (!scene) state.SkipWithError(error.c_str());
  return scene;
}

void PrepareWorld(World& world) {
  world.Get<Screen>().SetSize(1280, 720);
  world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
}

void BM_GrowthLoad(benchmark::State& state) {
  std::optional<World> world;
  world.emplace();
  PrepareWorld(*world);
  auto scene = GrowthKitchen(static_cast<int>(state.range(0)), true, state);
  if (!scene) return;
  for (auto _ : state) {
    state.PauseTiming();
    world.reset();
    GameStatics::ResetAll();
    world.emplace();
    PrepareWorld(*world);
    state.ResumeTiming();
    InstantiateScene(*world, *scene);
    world->Step(1 / 60.f);
  }
  world.reset();
  GameStatics::ResetAll();
}

// A loaded growth Kitchen, past its set-up, with the first drop done so that the strip is in
// order; `dropped` is the fruit at the middle of the middle strip.
struct GrowthRoom {
  World world;
  SceneObject* dropped = nullptr;

  bool Build(int extra, benchmark::State& state) {
    GameStatics::ResetAll();
    PrepareWorld(world);
    auto scene = GrowthKitchen(extra, false, state);
    if (!scene) return false;
    InstantiateScene(world, *scene);
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);  // past the splash and the settles
    dropped = world.Find(testing::kGrowthDropped);
    if (!dropped) {
      state.SkipWithError("the dropped fruit is missing");
      return false;
    }
    dropped->GetComponent<Interactable>()->InteractedWith();
    return true;
  }
  ~GrowthRoom() { GameStatics::ResetAll(); }
};

void BM_GrowthDrop(benchmark::State& state) {
  GrowthRoom room;
  if (!room.Build(static_cast<int>(state.range(0)), state)) return;
  Interactable& prop = *room.dropped->GetComponent<Interactable>();
  for (auto _ : state) {
    prop.InteractedWith();
    benchmark::DoNotOptimize(prop.GetHighestSortingOrder());
  }
  // The props the re-sort orders: what a drop has to walk.
  std::vector<WorldSortMember> group;
  prop.GatherWorldSortCluster(group);
  state.counters["group"] = static_cast<double>(group.size());
}

// Every sprite renderer's sorting order, in scene order.
std::vector<int> Orders(World& world) {
  std::vector<int> out;
  for (Component* c : world.FindComponents(SpriteRenderer::StaticType(), true))
    out.push_back(static_cast<SpriteRenderer*>(c)->sortingOrder);
  return out;
}

// The drop as play has it: the fruit was picked up (taken off the floor, as the pick does)
// and carried along its strip, by turns to a place 6 units to the right and back, so that
// each drop joins the row at another place and the walk of the re-sort starts elsewhere.
void BM_GrowthCarriedDrop(benchmark::State& state) {
  GrowthRoom room;
  if (!room.Build(static_cast<int>(state.range(0)), state)) return;
  Interactable& prop = *room.dropped->GetComponent<Interactable>();
  Transform& tr = room.dropped->transform();
  const Vec3 home = tr.position();
  bool away = false;
  auto carry = [&] {
    tr.SetParent(nullptr, true);
    away = !away;
    tr.SetPosition(home + Vec3{away ? 6.0f : 0.0f, 0, 0});
  };
  for (auto _ : state) {
    state.PauseTiming();
    carry();
    state.ResumeTiming();
    prop.InteractedWith();
    benchmark::DoNotOptimize(prop.GetHighestSortingOrder());
  }
  // How many renderers one such drop gives another order: the walk from another place
  // orders the props of equal height (a strip's) differently.
  carry();
  std::vector<int> before = Orders(room.world);
  prop.InteractedWith();
  std::vector<int> after = Orders(room.world);
  size_t changed = 0;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
  state.counters["reordered"] = static_cast<double>(changed);
}

void BM_GrowthPick(benchmark::State& state) {
  GrowthRoom room;
  if (!room.Build(static_cast<int>(state.range(0)), state)) return;
  World& world = room.world;
  Transform& tr = room.dropped->transform();
  Transform* home = tr.parent();  // the floor, where every fruit under the finger stands
  Camera* cam = Camera::Main(world);
  Vec3 at = cam->WorldToScreenPoint(tr.position() + Vec3{0, 0.3f, 0});
  auto& input = world.Get<ScriptedInput>();
  input.move(at.x, at.y);
  world.Step(1 / 60.f);
  for (auto _ : state) {
    input.press(at.x, at.y);
    world.Step(1 / 60.f);
    state.PauseTiming();
    // The fruit on top under the finger: the dropped one or a neighbour on its strip.
    SceneObject* picked = DragState::Carried();
    if (!picked || &picked->transform() == home) {
      state.SkipWithError("the press picked nothing");
      break;
    }
    // Put it back as it was, without the drop that a release would start.
    DragState::Drop();
    if (ItemMover* mover = ItemMover::instance.get()) PlayLocks::GiveBackAll(*mover);
    picked->transform().SetParent(home, true);
    for (SpriteRenderer* r : picked->GetComponentsInChildren<SpriteRenderer>())
      r->sortingLayerName = "Default";
    input.release();
    for (int i = 0; i < 5; ++i) world.Step(1 / 60.f);
    state.ResumeTiming();
  }
}

void GrowthSizes(benchmark::internal::Benchmark* b) {
  for (int n : {100, 300, 1000, 3000, 10000}) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->MinTime(0.2);
}
BENCHMARK(BM_GrowthLoad)->Apply(GrowthSizes);
BENCHMARK(BM_GrowthDrop)->Apply(GrowthSizes);
BENCHMARK(BM_GrowthCarriedDrop)->Apply(GrowthSizes);
BENCHMARK(BM_GrowthPick)->Apply(GrowthSizes);

}  // namespace
}  // namespace pt
