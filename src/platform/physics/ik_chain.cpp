/*
 * Bends chains of bones towards their targets. Chains enter the solver's list on attach and leave
 * it on detach; each late phase the solver walks that list and calls Solve, which gathers the set
 * bones and hands them to SolveCcd.
 */
#include "platform/physics/ik_chain.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(IkChain) {
  t.Field("bones", &IkChain::bones);
  t.Field("effector", &IkChain::effector);
  t.Field("target", &IkChain::target);
  t.Field("iterations", &IkChain::iterations);
  t.Field("tolerance", &IkChain::tolerance);
}

void IkChain::OnAttach() {
  world().Get<IkSolver>().chains_.push_back(this);
}

void IkChain::OnDetach() {
  if (IkSolver* s = world().Find<IkSolver>()) std::erase(s->chains_, this);
}

bool IkChain::Solve() {
  if (!target) return false;
  std::vector<Transform*> joints;
  for (const Ref<Transform>& b : bones)
    if (b) joints.push_back(b.get());
  const Transform* tip = effector ? effector.get() : (joints.empty() ? nullptr : joints.back());
  if (!tip) return false;
  return SolveCcd(joints, *tip, target->position().xy(), iterations, tolerance);
}

bool SolveCcd(const std::vector<Transform*>& bones, const Transform& effector, Vec2 target,
              int iterations, float tolerance) {
  auto arrived = [&] { return Vec2::Distance(effector.position().xy(), target) <= tolerance; };
  for (int pass = 0; pass < iterations; ++pass) {
    if (arrived()) return true;
    for (auto it = bones.rbegin(); it != bones.rend(); ++it) {
      Transform& bone = **it;
      // Turning the effector about its own pivot cannot move it.
      if (&bone == &effector) continue;
      Vec2 pivot = bone.position().xy();
      Vec2 toTip = effector.position().xy() - pivot, toTarget = target - pivot;
      // A near-zero vector has no usable direction, so the bone is left alone for this pass.
      if (toTip.SqrLength() < 1e-12f || toTarget.SqrLength() < 1e-12f) continue;
      // Signed angle from tip to target: (1, 0) to (0, 1) has cross 1 and dot 0, giving +90
      // degrees.
      float degrees =
          std::atan2(Vec2::Cross(toTip, toTarget), Vec2::Dot(toTip, toTarget)) * kRad2Deg;
      // Under a mirrored parent a turn about Z shows the other way round on screen.
      if (const Transform* p = bone.parent()) {
        const Affine& m = p->WorldMatrix();
        if (m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] < 0) degrees = -degrees;
      }
      // The effector's position is read afresh for the next bone, so each turn builds on the ones
      // before it.
      bone.SetRotation(Quat::AngleAxis(degrees, {0, 0, 1}) * bone.rotation());
    }
  }
  // Checks the result of the last pass; with zero iterations it only reports the current pose.
  return arrived();
}

IkSolver::IkSolver(World& world) {
  world.AddPhaseHook(Phase::Late, [this] {
    // Solving moves only transforms, so the list cannot change under the walk.
    for (IkChain* c : chains_)
      if (c->isActiveAndEnabled() && !c->IsDestroying()) c->Solve();
  });
}

}  // namespace pt
