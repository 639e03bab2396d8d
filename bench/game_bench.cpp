// The drag road's costly steps: a drop that re-sorts a cluster of 50 overlapping props on
// the floor, a pick over a room of 500 props, and one whole frame of the Kitchen scene
// (game and platform, no drawing), and the same for every play room.
#include <benchmark/benchmark.h>

#include "bench_rooms.h"

#include "../tests/input/room_builder.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_loader.h"
#include "play/drag_state.h"
#include "play/game_statics.h"
#include "play/play_locks.h"

namespace pt {
namespace {

using testing::RoomBuilder;

// 50 props in a row, each overlapping its neighbours, standing on one floor strip; the one
// in the middle is let go where it stands, so the drop finds the ground and re-sorts all.
void BM_DropWithWorldResort50(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  RoomBuilder room(world, {.backgroundWidth = 60});
  room.Ground(-3, 2, 60);
  std::vector<SceneObject*> props;
  for (int i = 0; i < 50; ++i)
    props.push_back(room.Prop({.name = "P" + std::to_string(i),
                               .at = {-12.5f + 0.5f * i, -2.5f - 0.01f * (i % 7)},
                               .orders = {0, 1},
                               .onGround = true}));
  room.Frame();
  Interactable& dropped = RoomBuilder::Of(props[25]);
  for (auto _ : state) {
    dropped.InteractedWith();
    benchmark::DoNotOptimize(dropped.GetHighestSortingOrder());
  }
  if (dropped.GetLowesetSortingOrder() == 0 && RoomBuilder::OrderOf(props[0]) == 0)
    state.SkipWithError("the re-sort did not reach the cluster");
  GameStatics::ResetAll();
}
BENCHMARK(BM_DropWithWorldResort50);

// 500 props spread over a 40 x 8 unit room; the press lands on two overlapping props.
void BM_PickOver500Props(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  RoomBuilder room(world);
  for (int i = 0; i < 500; ++i)
    room.Prop({.name = "P" + std::to_string(i),
               .at = {-19.5f + 0.08f * i, -4 + (i * 37 % 80) / 10.0f},
               .size = {0.6f, 0.6f},
               .orders = {i % 9, i % 9 + 1}});
  room.Frame();
  Camera* cam = Camera::Main(world);
  Vec3 at = cam->WorldToScreenPoint({0.3f, 0.5f, 0});
  world.Get<ScriptedInput>().move(at.x, at.y);  // the pick reads the pointer for its offset
  room.Frame();
  for (auto _ : state) {
    room.mover->OnTouchBegin(at);
    if (!DragState::Carried()) {
      state.SkipWithError("nothing under the press");
      break;
    }
    DragState::Drop();
    PlayLocks::GiveBackAll(*room.mover);
  }
  GameStatics::ResetAll();
}
BENCHMARK(BM_PickOver500Props);

// One frame of a room, loaded from its scene file, with nothing touched.
void RoomFrames(benchmark::State& state, const std::string& file) {
  GameStatics::ResetAll();
  World world;
  if (!bench::LoadRoom(world, file, state)) return;
  for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);  // past the set-up settles
  for (auto _ : state) world.Step(1 / 60.f);
  GameStatics::ResetAll();
}
void BM_KitchenFrame(benchmark::State& state) {
  RoomFrames(state, "kitchen.json");
}
BENCHMARK(BM_KitchenFrame);

// The same for every play room and an exact number of frames, for counting instructions
// (bench/frame_instructions.sh): two counts, and the difference is frames alone.
//   BM_RoomFrameCount/kitchen/200, BM_RoomFrameCount/kitchen/1200, ...
[[maybe_unused]] const bool g_roomFrameCounts = [] {
  for (const char* room : {"kitchen", "bathroom", "police_station", "police_yard", "hotel_lobby",
                           "hotel_rooms", "hotel_roof", "bedroom", "playroom", "cafe"})
    for (int frames : {200, 1200})
      benchmark::RegisterBenchmark(
          ("BM_RoomFrameCount/" + std::string(room) + "/" + std::to_string(frames)).c_str(),
          [file = std::string(room) + ".json"](benchmark::State& s) { RoomFrames(s, file); })
          ->Iterations(frames);
  return true;
}();

}  // namespace
}  // namespace pt
