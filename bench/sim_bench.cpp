// 60 simulated seconds of the simulator's fixture scene (probes, an animator, a tween, a UI
// canvas), the whole run as playtown-sim does it: load, then 3,600 frames.
#include <benchmark/benchmark.h>

#include <sstream>

#include "platform/scene/world.h"
#include "platform/sim/script.h"
#include "platform/sim/sim_runner.h"

namespace {

void BM_SimSixtySeconds(benchmark::State& state) {
  std::vector<pt::ScriptCommand> script;
  std::string error;
  pt::ParseScript("load Probe\npress -3 0\nmove 0 1\nrelease\nwait 60\n", "bench.sim", script,
                  error);
  for (auto _ : state) {
    pt::World world;
    std::ostringstream out;
    pt::SimRunner runner(world, {.assets = PLAYTOWN_SOURCE_DIR "/tests/fixtures/sim"}, out);
    benchmark::DoNotOptimize(runner.Run(script, "bench.sim"));
  }
}
BENCHMARK(BM_SimSixtySeconds)->Unit(benchmark::kMillisecond);

}  // namespace
