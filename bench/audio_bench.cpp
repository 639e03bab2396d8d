// The peak limiter on one device buffer (1024 stereo frames, what the desktop mixer hands
// it every 23 ms): a mix well under the ceiling (the usual case, it passes unchanged) and
// one of overlaps twice as loud as full scale (the gain works on every frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/peak_limiter.h"

namespace pt {
namespace {

void LimitBuffer(benchmark::State& state, float amp) {
  constexpr size_t kFrames = 1024;
  std::vector<float> tone(2 * kFrames);
  for (size_t i = 0; i < kFrames; ++i)
    tone[2 * i] = tone[2 * i + 1] = amp * std::sin(0.05f * static_cast<float>(i));
  PeakLimiter limiter(44100);
  std::vector<float> buf;
  for (auto _ : state) {
    buf = tone;
    limiter.Process(buf.data(), kFrames, 2);
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kFrames));
}

void BM_LimiterQuietBuffer(benchmark::State& state) {
  LimitBuffer(state, 0.3f);
}
void BM_LimiterLoudBuffer(benchmark::State& state) {
  LimitBuffer(state, 2.0f);
}
BENCHMARK(BM_LimiterQuietBuffer);
BENCHMARK(BM_LimiterLoudBuffer);

}  // namespace
}  // namespace pt
