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
  joints_.clear();
  for (const Ref<Transform>& b : bones)
    if (b) joints_.push_back(b.get());
  const Transform* tip = effector ? effector.get() : (joints_.empty() ? nullptr : joints_.back());
  if (!tip) return false;
  return SolveCcd(joints_, *tip, target->position().xy(), iterations, tolerance);
}

void IkChain::Gather(std::vector<Seen>& out) const {
  out.clear();
  // World matrices are read first: a change count only moves again once the matrix has been
  // worked out since the last change.
  auto add = [&](const Transform* t) {
    if (!t) return;
    t->WorldMatrix();
    out.push_back({t, t->changeCount()});
  };
  for (const Ref<Transform>& b : bones) add(b.get());
  add(effector.get());
  add(target.get());
}

bool IkChain::Unmoved() const {
  // Each was worked out when seen, so its first change since has moved its count: the
  // matrices need not be read to tell.
  size_t i = 0;
  auto same = [&](const Transform* t) {
    if (!t) return true;
    if (i == seen_.size() || seen_[i].transform != t || seen_[i].changeCount != t->changeCount())
      return false;
    ++i;
    return true;
  };
  for (const Ref<Transform>& b : bones)
    if (!same(b.get())) return false;
  return same(effector.get()) && same(target.get()) && i == seen_.size();
}

void IkChain::SolveIfMoved() {
  if (atRest_ && iterations == seenIterations_ && tolerance == seenTolerance_ && Unmoved()) return;
  thread_local std::vector<Seen> now;
  Gather(now);
  bool arrived = Solve();
  Gather(seen_);
  bool moved = now.size() != seen_.size();
  for (size_t i = 0; !moved && i < now.size(); ++i)
    moved = now[i].changeCount != seen_[i].changeCount;
  // At rest, the next solve from the same place would start arrived, or do again what moved
  // nothing.
  atRest_ = arrived || !moved;
  seenIterations_ = iterations;
  seenTolerance_ = tolerance;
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
      if (c->isActiveAndEnabled() && !c->IsDestroying()) c->SolveIfMoved();
  });
}

}  // namespace pt
