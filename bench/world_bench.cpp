// One frame of a play scene's size: 1,000 objects (100 props of ten objects each),
// 300 box colliders (a tenth of them triggers, as placing areas are) and 200 running
// tweens on props that carry colliders, plus the pick's circle query.
#include <benchmark/benchmark.h>

#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace pt {
namespace {

void BM_WorldFrame1000(benchmark::State& state) {
  World world;
  Physics& physics = world.Get<Physics>();
  Tweens& tweens = world.Get<Tweens>();
  std::vector<SceneObject*> all;
  for (int p = 0; p < 100; ++p) {
    SceneObject* prop = world.CreateObject("Prop" + std::to_string(p));
    prop->transform().SetLocalPosition({static_cast<float>(p % 20) - 10, (p / 20) * 1.5f - 4, 0});
    all.push_back(prop);
    for (int k = 0; k < 9; ++k) {
      SceneObject* part = world.CreateObject("Part" + std::to_string(k), &prop->transform());
      part->transform().SetLocalPosition({0.1f * static_cast<float>(k), 0.05f, 0});
      all.push_back(part);
    }
  }
  int colliders = 0;
  for (size_t i = 0; i < all.size() && colliders < 300; i += 3, ++colliders) {
    auto* box = all[i]->AddComponent<BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->isTrigger = colliders % 10 == 0;
  }
  for (int i = 0; i < 200; ++i) {
    Transform& t = all[static_cast<size_t>(i) * 3]->transform();
    TweenRef r;
    switch (i % 3) {
      case 0:
        r = tweens.LocalMove(t, t.localPosition() + Vec3{0.5f, 0.5f, 0}, 0.8f);
        break;
      case 1:
        r = tweens.LocalRotate(t, {0, 0, 30}, 1.0f);
        break;
      default:
        r = tweens.Scale(t, 1.1f, 0.5f).SetEase(Ease::Linear);
        break;
    }
    r.SetLoops(-1, LoopType::Yoyo);
  }
  world.Step(1 / 60.f);
  size_t found = 0;
  for (auto _ : state) {
    world.Step(1 / 60.f);
    found += physics.OverlapCircleAll({0.3f, -1}, 0.1f).size();
  }
  benchmark::DoNotOptimize(found);
  state.counters["objects"] = static_cast<double>(all.size());
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_WorldFrame1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pt
