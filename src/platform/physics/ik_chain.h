// IkChain: a cyclic-coordinate-descent inverse-kinematics chain in the XY plane. Its bones
// turn about Z, tip first, so that the effector (the chain's end) approaches a target
// transform; moving the target moves the chain. Enabled chains on active objects are solved
// every frame in the late phase, after tweens have moved their targets.
//   auto* ik = arm->AddComponent<IkChain>();
//   ik->bones = {shoulder, elbow};  ik->effector = hand;  ik->target = handle;
//   handle->SetPosition(finger);    // the next frame the arm reaches for it
#pragma once

#include <vector>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace pt {

class IkChain : public Behaviour {
  PT_COMPONENT(IkChain, Behaviour)

  /// The joints that turn, from the root to the tip. Unset entries are skipped.
  std::vector<Ref<Transform>> bones;
  /// The point that should reach the target, normally a child of the last bone. Unset: the
  /// last bone itself (which then does not turn).
  Ref<Transform> effector;
  /// What the effector reaches for; unset: the chain is left as it is.
  Ref<Transform> target;
  /// Passes over the chain per solve. Default 10.
  int iterations = 10;
  /// Distance, world units, at which the effector counts as arrived. Default 0.01.
  float tolerance = 0.01f;

  /// Solves now. True when the effector ends within `tolerance` of the target (in XY).
  bool Solve();

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  friend class IkSolver;
  /// The frame's solve: left out when it would change nothing, because the last one ended
  /// at rest (arrived, or moved nothing) and no transform it reads has moved since.
  void SolveIfMoved();

  std::vector<Transform*> joints_;  // reused by every solve
  struct Seen {
    const Transform* transform;
    uint32_t changeCount;
  };
  std::vector<Seen> seen_;  // joints, effector, target after the last solve at rest
  int seenIterations_ = 0;
  float seenTolerance_ = 0;
  bool atRest_ = false;
  /// The transforms that the solve reads, in a fixed order, with their change counts.
  void Gather(std::vector<Seen>& out) const;
  /// The transforms of Gather are those of seen_, none moved since.
  bool Unmoved() const;
};

/// One CCD solve: turns `bones` (root to tip) about world Z so that `effector` approaches
/// `target` (world XY). Stops early once within `tolerance`; true when it ends there. A
/// target out of reach leaves the chain stretched straight towards it.
bool SolveCcd(const std::vector<Transform*>& bones, const Transform& effector, Vec2 target,
              int iterations, float tolerance);

/// The world's list of chains, solved in the late phase of every frame.
class IkSolver : public Service {
 public:
  explicit IkSolver(World& world);

 private:
  friend class IkChain;
  std::vector<IkChain*> chains_;  // creation order
};

}  // namespace pt
