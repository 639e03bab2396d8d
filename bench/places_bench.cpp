// The places with doors: one frame of each scene (game and platform, no drawing), and an
// elevator ride from the lobby to the next storey, whose longest frame is reported (the
// switch through the loading screen must not stall a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "platform/assets/asset_cache.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scenes/scene_manager.h"
#include "play/game_statics.h"

namespace pt {
namespace {

constexpr float kFrame = 1 / 60.f;

bool LoadPlace(World& world, const char* name) {
  world.Get<Screen>().SetSize(1280, 720);
  world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
  return world.Get<SceneManager>().LoadSceneNow(name);
}

void BM_PlaceFrame(benchmark::State& state, const char* scene) {
  GameStatics::ResetAll();
  World world;
  if (!LoadPlace(world, scene)) {
    state.SkipWithError("the scene did not load");
    return;
  }
  for (int i = 0; i < 180; ++i) world.Step(kFrame);  // past the splash and the elevator's guard
  for (auto _ : state) world.Step(kFrame);
  GameStatics::ResetAll();
}
BENCHMARK_CAPTURE(BM_PlaceFrame, PoliceStation, "PoliceStation");
BENCHMARK_CAPTURE(BM_PlaceFrame, PoliceYard, "PoliceYard");
BENCHMARK_CAPTURE(BM_PlaceFrame, HotelLobby, "HotelLobby");
BENCHMARK_CAPTURE(BM_PlaceFrame, HotelRooms, "HotelRooms");
BENCHMARK_CAPTURE(BM_PlaceFrame, HotelRoof, "HotelRoof");

// A press on the lobby's up button, then every frame until the guest rooms' elevator has
// let go: the time is the whole ride; "longest_frame_ms" the worst single frame of it.
void BM_ElevatorRide(benchmark::State& state) {
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameStatics::ResetAll();
    {
      World world;
      if (!LoadPlace(world, "HotelLobby")) {
        state.SkipWithError("the lobby did not load");
        return;
      }
      for (int i = 0; i < 150; ++i) world.Step(kFrame);
      Vec3 up = Camera::Main(world)->WorldToScreenPoint({2.2f, 0.5f, 0});
      world.Get<ScriptedInput>().press(up.x, up.y);
      world.Step(kFrame);
      world.Get<ScriptedInput>().release();
      state.ResumeTiming();
      // 2.6 s of ride, 5 s of loading screen, 2 s of guard upstairs.
      for (int i = 0; i < 620; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        world.Step(kFrame);
        std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - t0;
        longest = std::max(longest, d.count());
      }
      state.PauseTiming();
      if (world.Get<SceneManager>().activeScene().name != "HotelRooms")
        state.SkipWithError("the ride did not arrive");
    }
    GameStatics::ResetAll();
    state.ResumeTiming();
  }
  state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_ElevatorRide)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pt
