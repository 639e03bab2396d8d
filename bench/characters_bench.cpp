// The characters' costly steps: a character's drop that re-sorts the props around it, the
// bar's touch-moved handler while a character is dragged along ten stored ones, a frame of
// twenty threads, and one whole frame of the Bedroom (game and platform, no drawing).
#include <benchmark/benchmark.h>

#include "bench_rooms.h"

#include "../tests/characters/character_room.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_loader.h"
#include "play/game_statics.h"

namespace pt {
namespace {

using testing::CharacterRoom;

// A character standing on a floor strip among 30 props that overlap it and each other; it
// is let go where it stands, so it lands on the ground and the whole cluster is re-sorted.
void BM_CharacterDropWithResort30(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  CharacterRoom room(world, {.backgroundWidth = 60});
  room.Ground(-3, 2, 60);
  for (int i = 0; i < 30; ++i)
    room.Prop({.name = "P" + std::to_string(i),
               .at = {-7.5f + 0.5f * i, -2.5f - 0.01f * (i % 7)},
               .orders = {0, 1},
               .onGround = true});
  SceneObject* kid = room.Character({.name = "Kid", .at = {0, -2.6f}, .onGround = true});
  room.Run(1);
  CharacterManager& c = CharacterRoom::CharOf(kid);
  for (auto _ : state) {
    c.InteractedWith();
    benchmark::DoNotOptimize(c.GetHighestSortingOrder());
  }
  if (kid->transform().parent() != &room.floor->transform())
    state.SkipWithError("the character did not land on the ground");
  if (CharacterRoom::OrderOf(room.world.Find("P0")) == 0 &&
      CharacterRoom::OrderOf(room.world.Find("P29")) == 0)
    state.SkipWithError("the re-sort did not reach the cluster");
  GameStatics::ResetAll();
}
BENCHMARK(BM_CharacterDropWithResort30);

// The open bar with ten stored characters and one taken from it; each call is one touch
// moved with the finger alternately over the first and the last point, so every call
// shifts the stored characters to open the gap under it.
void BM_BarTouchMovedDraggingAlong10(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  CharacterRoom room(world);
  CharacterBarController* bar = room.Bar({.points = 11, .spacing = 1.5f, .size = {18, 1.6f}});
  for (int i = 0; i < 11; ++i) {
    Transform* stand = CharacterRoom::Stand(bar, i);
    room.Character(
        {.name = "Kid" + std::to_string(i), .at = stand->position().xy(), .parent = stand});
  }
  room.Run(1);  // the silent close of set-up
  bar->OpenPanel();
  room.Run(1);
  Vec2 last = CharacterRoom::Stand(bar, 10)->position().xy();
  Vec2 first = CharacterRoom::Stand(bar, 0)->position().xy();
  room.Press(last);
  if (!DragState::Carried()) {
    state.SkipWithError("no character taken from the bar");
    return;
  }
  Vec2 at[2] = {first, last};
  int k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Vec2 s = room.ToScreen(at[k ^= 1]);
    world.Get<ScriptedInput>().move(s.x, s.y);
    room.Frame();  // the item mover carries the character there; the bar's tweens step
    state.ResumeTiming();
    bar->OnTouchMoved();
  }
  if (!DragState::Carried() || (bar->CharacterOn(0) && bar->CharacterOn(10)))
    state.SkipWithError("no gap opened under the dragged character");
  GameStatics::ResetAll();
}
BENCHMARK(BM_BarTouchMovedDraggingAlong10);

// Twenty balloons with three-point threads, all moving: one frame steps the world, whose
// behaviours are the attachers (the thread's end follows the prop) and the threads (the
// line follows its points).
void BM_FrameOf20Threads(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  CharacterRoom room(world, {.withCameraController = false, .withSoundManager = false});
  SceneObject* tmpl = room.ThreadTemplate(3);
  std::vector<SceneObject*> balloons;
  for (int i = 0; i < 20; ++i)
    balloons.push_back(
        room.Attacher("B" + std::to_string(i), {-9.5f + i, 2}, {-9.5f + i, -3}, tmpl));
  room.Frame();
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    for (SceneObject* b : balloons) {
      Vec3 p = b->transform().position();
      b->transform().SetPosition({p.x, 2 + 0.1f * std::sin(t), 0});
    }
    world.Step(1 / 60.f);
  }
  GameStatics::ResetAll();
}
BENCHMARK(BM_FrameOf20Threads);

// One frame of the Bedroom, loaded from its scene file, with nothing touched.
void BM_BedroomFrame(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  if (!bench::LoadRoom(world, "bedroom.json", state)) return;
  for (int i = 0; i < 120; ++i)
    world.Step(1 / 60.f);  // past the set-up settles and the bar's close
  for (auto _ : state) world.Step(1 / 60.f);
  GameStatics::ResetAll();
}
BENCHMARK(BM_BedroomFrame);

}  // namespace
}  // namespace pt
