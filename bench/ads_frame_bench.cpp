// Frames while ads load and show, on the desktop program drawing offscreen with the software
// renderer: the consent answer starts both demo networks (banners, interstitial, rewarded
// and app-open loads, the secondary network), then an interstitial is shown and closed. The
// counters give the longest and the median frame of that stretch; "NoAds" is the same run
// with the quiet paths (every load fails), for comparison. No ad work may hold up a frame:
// loads are answered on later frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/ads/demo_ad_network.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/button.h"

namespace pt {
namespace {

void Click(SdlApp& app, const char* path) {
  if (SceneObject* o = app.world().Find(path))
    if (auto* b = o->GetComponent<Button>()) b->Click();
}

void AdsLoadAndShow(benchmark::State& state, bool noAds) {
  std::vector<double> frames;
  for (auto _ : state) {
    LaunchOptions o;
    o.offscreen = true;
    o.noAds = noAds;
    o.scene = PLAYTOWN_SOURCE_DIR "/tests/fixtures/ads/scenes/ads_menu.json";
    SdlApp app(o);
    std::string error;
    if (!app.Init(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    app.Frame(0);
    auto run = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        auto t0 = std::chrono::steady_clock::now();
        app.Frame(1 / 60.0f);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
      }
    };
    for (int i = 0; i < 60; ++i) app.Frame(1 / 60.0f);  // start-up and the dialog, not measured
    Click(app, DemoAdNames::kAllow);
    run(2);  // both networks start, every format loads, the banners appear
    Click(app, "Canvas/Interstitial");
    run(DemoAdTimings::kCloseAfter + 0.5f);
    Click(app, DemoAdNames::kClose);
    run(1);  // the interstitial closes and the next one loads
  }
  std::sort(frames.begin(), frames.end());
  state.counters["longest_frame_ms"] = frames.empty() ? 0 : frames.back();
  state.counters["median_frame_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
  state.counters["frames"] = static_cast<double>(frames.size());
}

void BM_AdsLoadAndShow(benchmark::State& state) {
  AdsLoadAndShow(state, false);
}
void BM_AdsLoadAndShowNoAds(benchmark::State& state) {
  AdsLoadAndShow(state, true);
}
BENCHMARK(BM_AdsLoadAndShow)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdsLoadAndShowNoAds)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pt
