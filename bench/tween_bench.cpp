// One frame of 200 running tweens: moves, rotations and scales on 200 objects, all endless
// back-and-forth loops so that every step does the full work.
#include <benchmark/benchmark.h>

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace pt {
namespace {

// Spreads the tweens evenly over four kinds by index, so 200 objects get 50 of each.
// BM_TweenFrame200 relies on one endless tween per object, because a tween that ended would make
// later frames cheaper.
void StartTweens(World& world, const std::vector<SceneObject*>& objects) {
  Tweens& tweens = world.Get<Tweens>();
  for (size_t i = 0; i < objects.size(); ++i) {
    Transform& t = objects[i]->transform();
    float f = static_cast<float>(i);
    TweenRef r;
    switch (i % 4) {
      case 0:
        // The target shifts with the index: object 0 moves to x 0 and object 196 to x 1.96.
        r = tweens.Move(t, {f * 0.01f, 2, 0}, 0.8f);
        break;
      case 1:
        r = tweens.LocalRotate(t, {0, 0, 90}, 1.0f);
        break;
      case 2:
        r = tweens.Scale(t, 1.1f, 0.5f).SetEase(Ease::Linear);
        break;
      default:
        r = tweens.MoveX(t, -14, 2).SetSpeedBased().SetEase(Ease::OutBounce);
        break;
    }
    r.SetLoops(-1, LoopType::Yoyo);
  }
}

void BM_TweenFrame200(benchmark::State& state) {
  World world;
  std::vector<SceneObject*> objects;
  SceneObject* room = world.CreateObject("Room");
  for (int i = 0; i < 200; ++i)
    objects.push_back(world.CreateObject("Prop" + std::to_string(i), &room->transform()));
  StartTweens(world, objects);
  // One untimed step, so that anything only the first frame does stays out of the measurement.
  world.Step(1 / 60.f);
  for (auto _ : state) world.Step(1 / 60.f);
  // Read after the loop, so the report shows how many tweens were still running at the end.
  state.counters["tweens"] = world.Get<Tweens>().ActiveCount();
}
BENCHMARK(BM_TweenFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pt
