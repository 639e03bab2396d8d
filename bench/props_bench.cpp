// The containers' and tap props' costly steps: a locker's lock and unlock passes over 40
// items on nested areas, one drag frame of a hinge handle (the drag and its IK solve), and
// one Kitchen frame with every container open and the mixer running (game and platform,
// no drawing).
#include <benchmark/benchmark.h>

#include "bench_rooms.h"

#include "../tests/input/room_builder.h"
#include "play/drag_state.h"
#include "platform/assets/asset_cache.h"
#include "platform/physics/ik_chain.h"
#include "platform/scenes/scene_loader.h"
#include "props/fridge_locker.h"
#include "props/hinge_machines_objects.h"
#include "props/locker_object.h"
#include "props/state_changer_object.h"
#include "play/game_statics.h"

namespace pt {
namespace {

using testing::RoomBuilder;

// Four shelves of five points; each point holds a tray whose own area holds a cup: 20
// trays and 20 cups, 40 items in all, the cups one level deeper.
LockerObject* LockerWith40Items(RoomBuilder& room) {
  std::vector<Collider*> shelves;
  for (int s = 0; s < 4; ++s) {
    std::vector<Vec2> points;
    for (int k = 0; k < 5; ++k) points.push_back({-2 + 1.0f * k, 0});
    PlacingObjectData* shelf = room.Area({.name = "Shelf" + std::to_string(s),
                                          .at = {0, -3.0f + 1.5f * s},
                                          .size = {6, 1},
                                          .points = points});
    for (int k = 0; k < 5; ++k) {
      Transform* point = shelf->transform().GetChild(k);
      Vec3 at = point->position();
      SceneObject* tray =
          room.Prop({.name = "Tray", .at = {at.x, at.y}, .size = {0.8f, 0.3f}, .parent = point});
      PlacingObjectData* top = room.Area({.name = "Top",
                                          .at = {at.x, at.y + 0.2f},
                                          .size = {0.8f, 0.3f},
                                          .parent = &tray->transform()});
      room.Prop({.name = "Cup",
                 .at = {at.x, at.y + 0.2f},
                 .size = {0.3f, 0.3f},
                 .parent = &top->transform()});
    }
    shelves.push_back(RoomBuilder::ColliderOf(shelf));
  }
  SceneObject* o = room.world.CreateObject("Cabinet");
  o->SetActive(false);
  AddBoxCollider2D(*o, {.size = {6, 6}});
  auto* locker = o->AddComponent<LockerObject>();
  for (Collider* c : shelves) locker->arrayOfAreaUnderConsidration.emplace_back(c);
  locker->isToHideAlsoWhenClosed = true;
  o->SetActive(true);
  room.Frame();
  return locker;
}

void BM_LockerLockPass40Nested(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  RoomBuilder room(world);
  LockerObject* locker = LockerWith40Items(room);
  const MethodInfo* unlock = locker->Type().FindMethod("UnlockObjects");
  for (auto _ : state) {
    state.PauseTiming();
    unlock->invoke(*locker, {});
    state.ResumeTiming();
    locker->LockObjects();
  }
  GameStatics::ResetAll();
}
BENCHMARK(BM_LockerLockPass40Nested);

void BM_LockerUnlockPass40Nested(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  RoomBuilder room(world);
  LockerObject* locker = LockerWith40Items(room);
  const MethodInfo* unlock = locker->Type().FindMethod("UnlockObjects");
  for (auto _ : state) {
    state.PauseTiming();
    locker->LockObjects();
    state.ResumeTiming();
    unlock->invoke(*locker, {});
  }
  int freed = 0;
  for (auto* item : world.FindObjectsOfType<Interactable>()) freed += item->isAllowToDrag ? 1 : 0;
  if (freed != 40) state.SkipWithError("the unlock pass did not reach every item");
  GameStatics::ResetAll();
}
BENCHMARK(BM_LockerUnlockPass40Nested);

// A three-bone arm; each frame the finger moves and the handle's drag moves the chain's
// target, which the chain then solves for.
void BM_HingeDragFrame(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  RoomBuilder room(world);
  SceneObject* base = world.CreateObject("Base");
  Transform* parent = &base->transform();
  std::vector<Ref<Transform>> bones;
  for (int i = 0; i < 3; ++i) {
    SceneObject* bone = world.CreateObject("Bone" + std::to_string(i), parent);
    if (i > 0) bone->transform().SetLocalPosition({0, 1, 0});
    bone->transform().SetLocalEulerAngles({0, 0, i == 0 ? -20.0f : 35.0f});
    bones.emplace_back(&bone->transform());
    parent = &bone->transform();
  }
  SceneObject* head = world.CreateObject("Head", parent);
  head->SetActive(false);
  head->transform().SetLocalPosition({0, 1, 0});
  AddBoxCollider2D(*head, {.size = {0.8f, 0.8f}});
  SceneObject* target = world.CreateObject("Target");
  target->transform().SetPosition(head->transform().position());
  auto* hinge = head->AddComponent<HingeMachinesObjects>();
  hinge->IK_CCD = &target->transform();
  SceneObject* focus = world.CreateObject("Focus");
  focus->transform().SetPosition({2, -2, 0});
  hinge->focusPoint = &focus->transform();
  head->SetActive(true);
  auto* ik = base->AddComponent<IkChain>();
  ik->bones = bones;
  ik->effector = &head->transform();
  ik->target = &target->transform();
  room.Frame();
  hinge->SendPointer(Behaviour::PointerEvent::Down);
  Vec2 a = room.ToScreen({0.5f, 2.0f}), b = room.ToScreen({-0.8f, 1.6f});
  bool flip = false;
  for (auto _ : state) {
    Vec2 p = flip ? a : b;
    flip = !flip;
    world.Get<ScriptedInput>().move(p.x, p.y);
    hinge->SendPointer(Behaviour::PointerEvent::Drag);
    benchmark::DoNotOptimize(ik->Solve());
  }
  GameStatics::ResetAll();
}
BENCHMARK(BM_HingeDragFrame);

// One frame of the Kitchen with both cupboards, the drawer, the fridge and its freezer
// open and the mixer whirring.
void BM_KitchenFrameContainersOpen(benchmark::State& state) {
  GameStatics::ResetAll();
  World world;
  if (!bench::LoadRoom(world, "kitchen.json", state)) return;
  for (int i = 0; i < 60; ++i) world.Step(1 / 60.f);
  int lockers = 0;
  for (auto* fridge : world.FindObjectsOfType<FridgeLocker>())
    fridge->CurrentState(fridgeState::open);
  for (int i = 0; i < 30; ++i) world.Step(1 / 60.f);
  for (auto* locker : world.FindObjectsOfType<LockerObject>()) {
    locker->CurrentState(lockerState::open);
    ++lockers;
  }
  for (auto* sc : world.FindObjectsOfType<StateChangerObject>())
    if (sc->isLopping) sc->OnPointerDown();
  for (int i = 0; i < 120; ++i) world.Step(1 / 60.f);
  if (lockers < 4) state.SkipWithError("the Kitchen's containers are missing");
  for (auto _ : state) world.Step(1 / 60.f);
  GameStatics::ResetAll();
}
BENCHMARK(BM_KitchenFrameContainersOpen);

}  // namespace
}  // namespace pt
