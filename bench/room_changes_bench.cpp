// Resident memory over a session of room changes on the desktop program (offscreen, the
// software renderer): the play rooms are loaded in turn, 200 changes in all, each drawn for
// 60 frames (a second of play). The counters give the resident set after 20 changes (every room
// seen twice) and after 200, in MiB, and their ratio: once every room has been seen, memory stays
// flat.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/scenes/scene_manager.h"
#include "platform/sdl/sdl_app.h"

namespace pt {
namespace {

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

void BM_RoomChangesResident(benchmark::State& state) {
  const char* rooms[] = {"Kitchen",    "Bathroom",  "PoliceStation", "PoliceYard", "HotelLobby",
                         "HotelRooms", "HotelRoof", "Bedroom",       "Playroom",   "Cafe"};
  for (auto _ : state) {
    LaunchOptions o;
    o.offscreen = true;
    o.noAds = true;
    o.mute = true;
    SdlApp app(o);
    std::string error;
    if (!app.Init(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    double at20 = 0, at200 = 0;
    for (int change = 1; change <= 200; ++change) {
      app.world().Get<SceneManager>().LoadScene(rooms[change % 10]);
      for (int f = 0; f < 60; ++f) app.Frame(1 / 60.0f);
      if (app.world().Get<SceneManager>().activeScene().name != rooms[change % 10]) {
        state.SkipWithError(("did not reach " + std::string(rooms[change % 10])).c_str());
        return;
      }
      if (change == 20) at20 = ResidentMiB();
    }
    at200 = ResidentMiB();
    state.counters["rss_after_20_MiB"] = at20;
    state.counters["rss_after_200_MiB"] = at200;
    state.counters["ratio"] = at20 > 0 ? at200 / at20 : 0;
  }
}
BENCHMARK(BM_RoomChangesResident)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pt
