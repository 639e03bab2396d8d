// Animator: plays the states of an AnimatorController on its object. Each frame, in the
// world's late phase (after behaviours, routines and tweens, so a clip has the last word
// on what it animates), an enabled animator advances its state by the scaled frame time,
// writes the clip's pose, calls the events it passed on the behaviours of its object, and
// takes the first transition that holds. A disabled animator holds its pose and its place
// in the clip; disabling it (or its object) keeps the state for when it runs again.
//   auto* anim = horse->AddComponent<Animator>();  anim->controller = ctrl;
//   anim->SetBool("playMe", true);   anim->Play("Rock");   anim->Play(anim->clips()[0]->name);
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/ref.h"
#include "platform/event/event.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace pt {

class Animator : public Behaviour {
  PT_COMPONENT(Animator, Behaviour)

  /// The states it plays; set before the object starts, or later (which starts over in
  /// the default state with the default parameters).
  std::shared_ptr<AnimatorController> controller;
  /// Multiplies the frame time (and each state's own speed); 0 or more.
  float speed = 1;
  /// Name of the current state; written by the animator. A value given before it first
  /// runs (in a scene file, say) picks the state it starts in instead of the default.
  std::string state;

  /// Switches to the state `name` (or the state whose clip is called `name`) from its
  /// start. Already in that state, it keeps playing where it is. An unknown name is an
  /// error line and changes nothing.
  void Play(std::string_view name);
  /// Switches to (or restarts) the state `name` at `normalizedTime` (0 = start, 1 = end).
  void Play(std::string_view name, float normalizedTime);
  void SetBool(std::string_view name, bool value);
  /// The parameter's value; false (and an error line, once) when there is none.
  bool GetBool(std::string_view name);

  /// The clips of the controller's states, in state order (first = the default state's).
  std::vector<std::shared_ptr<AnimationClip>> clips() const;
  const std::string& currentStateName() const {
    Sync();
    return state;
  }
  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  /// The current state's clip, or null.
  std::shared_ptr<AnimationClip> currentClip() const;
  /// Seconds into the current state (not wrapped).
  double stateTime() const {
    Sync();
    return time_;
  }
  /// stateTime / clip length: 0 at the start, 1 at the end of the first pass, 2.5 in the
  /// middle of a looping clip's third pass.
  float normalizedTime() const;

  /// Advances by `dt` seconds and applies; the frame loop calls it (late phase).
  void Tick(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Bind();
  /// Binds a controller set since the last call; the queries see the state it starts in.
  void Sync() const { const_cast<Animator*>(this)->Bind(); }
  void Enter(int index, double time);
  void Apply();
  /// The current state's clip without copying its pointer; null when there is none.
  const AnimationClip* PeekClip() const;
  void FireEvents(double from, double to, bool includeFrom);
  bool TakeTransition(double from);
  void Report(const std::string& message);

  std::shared_ptr<AnimatorController> bound_;
  std::vector<bool> params_;
  int index_ = -1;
  double time_ = 0;
  bool boundOnce_ = false;
  bool fresh_ = true;        // entered and not yet advanced: events at the entry time fire
  unsigned generation_ = 0;  // bumped by every state change
  std::set<std::string> reported_;
  // The curves' targets of the current clip, found by path once and again only when the
  // clip or the tree changes (finding them by name every frame was most of a frame).
  void BindTargets(const AnimationClip& clip, uint64_t version);
  const AnimationClip* targetsOf_ = nullptr;
  uint64_t targetsVersion_ = 0;
  std::vector<Ref<Transform>> targets_;
  // Per curve of the current clip: the value it gave last (transform curves), its value when
  // all its keys agree, and where it writes.
  struct CurveState {
    float last = 0;
    bool seen = false;
    bool constant = false;
    float value = 0;
    size_t key = 0;            // where the last evaluation found its keys
    int pose = -1;             // index in poses_ (transform curves)
    Ref<Component> component;  // Enabled and Field curves
  };
  std::vector<CurveState> curves_;
  // One per transform the clip moves: this frame's values (those of constant curves set
  // once), the channels the clip writes, and whether they are written.
  struct Pose {
    Ref<Transform> target;
    Vec3 value[3]{};
    unsigned mask[3]{0, 0, 0};
    bool changed[3]{true, true, true};
    bool written = false;
    uint32_t seenLocalChange = 0;
  };
  std::vector<Pose> poses_;
  std::vector<uint32_t> running_;  // the curves looked at each frame, in clip order
};

/// Runs the enabled animators of a world in its late phase, in the order they were
/// enabled. Animators register themselves; nothing else needs it.
class AnimatorSystem : public Service {
 public:
  explicit AnimatorSystem(World& world);
  void Add(Animator& a);
  void Remove(Animator& a);
  /// Raised whenever an animator enters a state (its first, a Play that switches or
  /// restarts, a transition), so that a clip played again is seen as well.
  Event<Animator&> stateStarted;

 private:
  World& world_;
  std::vector<Ref<Animator>> animators_;
  bool ticking_ = false;
};

}  // namespace pt
