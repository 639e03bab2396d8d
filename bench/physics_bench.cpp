// Physics queries over a room of 1,000 colliders (boxes, circles, polygons) spread over a
// 40 x 20 unit area: the pick's overlap circle (radius 0.1) and the ground search's
// downward ray cast of unlimited length. The "AfterMove" variants move one prop before
// every query, so each query first brings the cached world shapes up to date.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

// Each benchmark builds its own room of randomly placed, turned and sized colliders, then times
// one physics query per iteration. The query points are drawn beforehand and reused in a cycle, so
// making random numbers is not part of the measured time. Some runs also report the average number
// of hits, which shows how much work a query found.
struct Room {
  World world;
  // Initialised from world, so it has to stay declared after it.
  Physics& physics = world.Get<Physics>();
  std::vector<Vec2> probes;
  SceneObject* mover = nullptr;

  explicit Room(int count) {
    // Placement, shapes and probes share this generator, so adding or removing a draw shifts the
    // ones that follow.
    Random& r = world.random();
    for (int i = 0; i < count; ++i) {
      SceneObject* o = world.CreateObject("Prop");
      o->transform().SetPosition({r.Range(-20.0f, 20.0f), r.Range(-10.0f, 10.0f), 0});
      o->transform().SetLocalEulerAngles({0, 0, r.Range(0.0f, 90.0f)});
      // Layer goes by i % 2 and shape by i % 3, so each shape occurs on both layers: circle 1 is
      // on InteractableObject, circle 4 on layer 0.
      o->layer = i % 2 ? LayerFromName("InteractableObject") : 0;
      switch (i % 3) {
        case 0:
          AddBoxCollider2D(*o, {.size = {r.Range(0.2f, 1.0f), r.Range(0.2f, 1.0f)}});
          break;
        case 1:
          AddCircleCollider2D(*o, {.radius = r.Range(0.1f, 0.5f)});
          break;
        default:
          AddPolygonCollider2D(
              *o,
              {.points = {{-0.4f, -0.3f}, {0.4f, -0.3f}, {0.5f, 0.2f}, {0, 0.4f}, {-0.5f, 0.2f}}});
      }
      // Keeps the first prop, i = 0, which is a box on layer 0.
      if (!mover) mover = o;
    }
    // The count must stay 256 to fit the "& 255" in the benchmarks, which wraps query 256 back to
    // probe 0.
    for (int i = 0; i < 256; ++i)
      probes.push_back({r.Range(-20.0f, 20.0f), r.Range(-10.0f, 10.0f)});
  }
};

void BM_OverlapCircle(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)));
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto hits = room.physics.OverlapCircleAll(room.probes[i++ & 255], 0.1f);
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  // Total hits divided by iterations, read after the loop has ended.
  state.counters["hits/query"] =
      static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircle)->Arg(1000);

void BM_OverlapCircleMasked(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)));
  // Only the odd-numbered props are on this layer, 500 of the 1,000.
  LayerMask props = LayerMask::Of({LayerFromName("InteractableObject")});
  size_t i = 0;
  for (auto _ : state) {
    auto hits = room.physics.OverlapCircleAll(room.probes[i++ & 255], 0.1f, props);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapCircleMasked)->Arg(1000);

void BM_RaycastDown(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)));
  size_t i = 0, found = 0;
  for (auto _ : state) {
    auto hits = room.physics.RaycastAll(room.probes[i++ & 255], {0, -1});
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] =
      static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDown)->Arg(1000);

void BM_RaycastDiagonal(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)));
  size_t i = 0, found = 0;
  for (auto _ : state) {
    // The direction has length 1, since 0.36 + 0.64 = 1, like the straight-down ray.
    auto hits = room.physics.RaycastAll(room.probes[i++ & 255], {0.6f, -0.8f});
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits/query"] =
      static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDiagonal)->Arg(1000);

void BM_OverlapCircleAfterMove(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    Vec2 p = room.probes[i++ & 255];
    // The box is centred on the query point, and the move itself is inside the timed part.
    room.mover->transform().SetPosition({p.x, p.y, 0});
    auto hits = room.physics.OverlapCircleAll(p, 0.1f);
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_OverlapCircleAfterMove)->Arg(1000);

void BM_RaycastDownAfterMove(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)));
  size_t i = 0;
  for (auto _ : state) {
    Vec2 p = room.probes[i++ & 255];
    // The ray then starts at the centre of the box just moved.
    room.mover->transform().SetPosition({p.x, p.y, 0});
    auto hits = room.physics.RaycastAll(p, {0, -1});
    benchmark::DoNotOptimize(hits.data());
  }
}
BENCHMARK(BM_RaycastDownAfterMove)->Arg(1000);

}  // namespace
}  // namespace pt
