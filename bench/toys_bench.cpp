// The toys' costs: one frame of the Playroom with every toy running (game and platform,
// no drawing), and one frame of a room whose paper is being drawn on.
#include <benchmark/benchmark.h>

#include "../tests/input/room_builder.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_loader.h"
#include "props/switcher_object.h"
#include "play/game_statics.h"
#include "toys/clock_rotation.h"
#include "toys/for_paper_collision.h"
#include "toys/keyboard_game.h"

namespace pt {
namespace {

using testing::RoomBuilder;

void Tap(World& world, Vec3 worldPoint) {
  Vec3 s = Camera::Main(world)->WorldToScreenPoint(worldPoint);
  world.Get<ScriptedInput>().press(s.x, s.y);
  world.Step(1 / 60.f);
  world.Get<ScriptedInput>().release();
  world.Step(1 / 60.f);
}

// The Playroom from its scene file: the wall clock ticking, the radio playing, Leo rocking
// on the horse, the pencil drawing on the paper, the keyboard moving a key all the time,
// besides what always runs (clouds, mobile, stars, timer).
void BM_PlayroomFrameEveryToyRunning(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  world.Get<Screen>().SetSize(1280, 720);
  AssetCache& cache = world.Get<AssetCache>();
  cache.SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
  std::vector<std::string> errors;
  auto scene = PrepareScene(
      cache, std::string(PLAYTOWN_SOURCE_DIR) + "/assets/scenes/playroom.json", errors);
  if (!scene) {
    state.SkipWithError(errors.empty() ? "playroom.json did not load" : errors.front().c_str());
    return;
  }
  InstantiateScene(world, *scene);
  for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);  // the splash lifts, things settle

  Tap(world, {-7.6f, 2.7f, 0});  // the wall clock
  world.Find("Room/Shelf/Radio")->GetComponent<SwitcherObject>()->CustomCallFromOthers();
  SceneObject* leo = world.Find("Leo");
  SceneObject* seat = world.Find("Room/Horse/Saddle/Seat");
  SceneObject* pencil = world.Find("Pencil");
  SceneObject* picture = world.Find("Room/DrawingTable/Paper/Picture");
  if (!leo || !seat || !pencil || !picture) {
    state.SkipWithError("a toy of the Playroom is missing");
    return;
  }
  leo->transform().SetParent(&seat->transform(), false);
  pencil->transform().SetPosition(picture->transform().position());
  auto* clock = world.Find("Room/WallClock")->GetComponent<ClockRotation>();
  auto* keyboard = world.Find("Room/Keyboard")->GetComponent<keyboardGame>();
  Vec3 keys = Camera::Main(world)->WorldToScreenPoint({-11.5f, -0.8f, 0});
  ScriptedInput& input = world.Get<ScriptedInput>();

  int frame = 0;
  int moves = 0;
  for (auto _ : state) {
    // A tap on the keyboard every 20 frames keeps a key on the move (each takes 0.3 s).
    if (frame % 20 == 0) input.press(keys.x, keys.y);
    if (frame % 20 == 1) input.release();
    world.Step(1 / 60.f);
    if (frame % 20 == 0 && keyboard->Tapped) ++moves;
    ++frame;
  }
  if (!clock->isTapped || moves == 0) state.SkipWithError("the clock or the keyboard did not run");
  state.counters["keyMoves"] = moves;
  GameStatics::ResetAll();
}
BENCHMARK(BM_PlayroomFrameEveryToyRunning);

// A small room with the drawing paper and a pencil held on it: every physics step of the
// frame reports the pencil inside the paper's trigger and the picture's alpha rises.
void BM_PaperFrameWhileDrawing(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  RoomBuilder room(world);
  SceneObject* paper = world.CreateObject("Paper");
  paper->SetActive(false);
  auto* renderer = paper->AddComponent<SpriteRenderer>();
  AddBoxCollider2D(*paper, {.size = {2, 1.4f}, .isTrigger = true});
  auto* drawing = paper->AddComponent<ForPaperCollision>();
  for (int i = 0; i < 4; ++i)
    drawing->myChangingImages.push_back(RoomBuilder::BoxSprite({2, 1.4f}));
  paper->SetActive(true);
  SceneObject* pencil = room.Prop({.name = "Pencil", .at = {0, 0}, .size = {1.4f, 0.5f}});
  pencil->tag = "Pencile";
  room.Frame();
  int frames = 0;
  for (auto _ : state) {
    if (++frames % 200 == 0) renderer->color.a = 0;  // a fresh sheet, so drawing never stops
    world.Step(1 / 60.f);
  }
  if (renderer->color.a <= 0) state.SkipWithError("the pencil drew nothing");
  GameStatics::ResetAll();
}
BENCHMARK(BM_PaperFrameWhileDrawing);

}  // namespace
}  // namespace pt
