// One frame of 200 animators, each playing a looping clip that moves its object, turns and
// scales a child and fades the child's sprite renderer.
#include <benchmark/benchmark.h>

#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

// Times world steps in which many animators are given the same controller. Each curve has keys at
// 0, 0.5 and 1 and ends on its starting value, so the loop wraps at the clip's length of 1 without
// a jump: the arm's angle goes -10, 10, -10. Objects and controllers are set up before the timed
// loop.
AnimationCurve Curve(std::string path, CurveProperty p, int channel, float a, float b) {
  AnimationCurve c;
  c.path = std::move(path);
  c.property = p;
  c.channel = channel;
  c.keys = {{0, a}, {0.5f, b}, {1, a}};
  return c;
}

std::shared_ptr<AnimatorController> RockingController() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "rock";
  clip->length = 1;
  clip->loop = true;
  clip->curves.push_back(Curve("", CurveProperty::LocalPosition, 1, 0, 0.2f));
  clip->curves.push_back(Curve("Arm", CurveProperty::LocalEulerAngles, 2, -10, 10));
  clip->curves.push_back(Curve("Arm", CurveProperty::LocalScale, 0, 1, 1.1f));
  clip->curves.push_back(Curve("Arm", CurveProperty::LocalScale, 1, 1, 0.9f));
  AnimationCurve fade = Curve("Arm", CurveProperty::Field, 3, 1, 0.5f);
  // A Field curve also needs its component type and field; channel 3 of the colour is alpha, going
  // 1, 0.5, 1.
  fade.component = &SpriteRenderer::StaticType();
  fade.field = fade.component->FindField("color");
  clip->curves.push_back(fade);
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->states.push_back({"Rock", clip, 1});
  return ctrl;
}

void BM_AnimatorFrame200(benchmark::State& state) {
  World world;
  auto ctrl = RockingController();
  for (int i = 0; i < 200; ++i) {
    SceneObject* o = world.CreateObject("Horse" + std::to_string(i));
    // The child's name has to match the "Arm" path in the curves.
    SceneObject* arm = world.CreateObject("Arm", &o->transform());
    arm->AddComponent<SpriteRenderer>();
    o->AddComponent<Animator>()->controller = ctrl;
  }
  // One step runs untimed, so first-step work stays out of the figures.
  world.Step(1 / 60.f);
  for (auto _ : state) world.Step(1 / 60.f);
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_AnimatorFrame200);

}  // namespace
}  // namespace pt
