// The world's draw list over a room of 500 props, each a body with two child renderers
// (1,500 sprite renderers in all), nested three deep under a room object. "Steady" rebuilds
// the list with nothing changed; "Resorted" shifts one prop's sorting orders first (as a
// pick does); "AfterTreeChange" deactivates and reactivates a prop first, so the renderers are
// re-collected. "Bounds" computes every renderer's world bounds after one prop moved.
#include <benchmark/benchmark.h>

#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace pt {
namespace {

struct Room {
  World world;
  std::vector<SpriteRenderer*> renderers;
  std::vector<SceneObject*> props;

  explicit Room(int count) {
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 80;
    sprite->height = 60;
    Random& r = world.random();
    SceneObject* room = world.CreateObject("Room");
    SceneObject* shelf = world.CreateObject("Shelf", &room->transform());
    for (int i = 0; i < count; ++i) {
      SceneObject* prop = world.CreateObject("Prop", &shelf->transform());
      prop->transform().SetPosition({r.Range(-20.0f, 20.0f), r.Range(-5.0f, 5.0f), 0});
      props.push_back(prop);
      for (SceneObject* o : {prop, world.CreateObject("Face", &prop->transform()),
                             world.CreateObject("Hands", &prop->transform())}) {
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        sr->sortingOrder = r.Range(0, 100);
        renderers.push_back(sr);
      }
    }
  }
};

void BM_DrawListSteady(benchmark::State& state) {
  Room room(500);
  for (auto _ : state) benchmark::DoNotOptimize(BuildDrawList(room.world).size());
}
BENCHMARK(BM_DrawListSteady);

void BM_DrawListResorted(benchmark::State& state) {
  Room room(500);
  int i = 0;
  for (auto _ : state) {
    room.renderers[static_cast<size_t>(i % 1500)]->sortingOrder = i % 100;
    ++i;
    benchmark::DoNotOptimize(BuildDrawList(room.world).size());
  }
}
BENCHMARK(BM_DrawListResorted);

void BM_DrawListAfterTreeChange(benchmark::State& state) {
  Room room(500);
  int i = 0;
  for (auto _ : state) {
    SceneObject* p = room.props[static_cast<size_t>(i++ % 500)];
    p->SetActive(false);  // a tree change: the renderers are collected again
    p->SetActive(true);
    benchmark::DoNotOptimize(BuildDrawList(room.world).size());
  }
}
BENCHMARK(BM_DrawListAfterTreeChange);

void BM_SpriteBoundsAll(benchmark::State& state) {
  Room room(500);
  float x = 0;
  for (auto _ : state) {
    room.props[0]->transform().SetPosition({x += 0.01f, 0, 0});
    float sum = 0;
    for (SpriteRenderer* r : room.renderers) sum += r->bounds().extents.x;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SpriteBoundsAll);

}  // namespace
}  // namespace pt
