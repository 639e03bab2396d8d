#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace pt {

PT_REFLECT(Animator) {
  t.Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("state", &Animator::state);
}

// ---- state ----

void Animator::Bind() {
  // Pointers are compared, so editing a controller that is already bound does not rebind it. Null
  // against null also returns here, so a call made before a controller is assigned does not use up
  // the first bind.
  if (controller == bound_) return;
  // A preset `state` counts on the first bind alone; after a swap it still holds a name from the
  // old controller, so state 0 is used.
  bool first = !boundOnce_;
  boundOnce_ = true;
  bound_ = controller;
  index_ = -1;
  time_ = 0;
  fresh_ = true;
  // Needed here as well as in Enter: a controller without states returns below, and a tick in
  // progress must still notice the change.
  ++generation_;
  params_.clear();
  if (!bound_ || bound_->states.empty()) {
    state.clear();
    return;
  }
  // params_ runs parallel to the controller's parameters; transition conditions index it directly.
  for (auto& p : bound_->parameters) params_.push_back(p.defaultValue);
  int start = 0;
  if (first && !state.empty()) {
    start = bound_->FindState(state);
    if (start < 0) {
      Report("Animator on " + sceneObject().Path() + ": no state \"" + state +
             "\" to start in; starting in \"" + bound_->states[0].name + "\"");
      start = 0;
    }
  }
  // Last, because Enter raises stateStarted and a handler may query or drive this animator, which
  // needs the parameters in place.
  Enter(start, 0);
}

// `index` must be valid in bound_->states. The fields are set before the event is raised so that
// handlers see the new state, and fresh_ lets the next tick fire events lying exactly at `time`.
void Animator::Enter(int index, double time) {
  index_ = index;
  time_ = time;
  fresh_ = true;
  ++generation_;
  state = bound_->states[static_cast<size_t>(index)].name;
  world().Get<AnimatorSystem>().stateStarted.Raise(*this);
}

void Animator::Play(std::string_view name) {
  // Binding first makes the lookup use a controller assigned just before this call; the index
  // would otherwise belong to the old one.
  Bind();
  if (!bound_) {
    Report("Animator on " + sceneObject().Path() + ": Play(\"" + std::string(name) +
           "\") without a controller");
    return;
  }
  int i = bound_->FindState(name);
  if (i < 0) {
    Report("Animator on " + sceneObject().Path() + ": no state \"" + std::string(name) + "\"");
    return;
  }
  // Asking for the current state leaves clock and generation alone, so calling this each frame
  // does not hold the clip at its start.
  if (i != index_) Enter(i, 0);
}

void Animator::Play(std::string_view name, float normalizedTime) {
  Bind();
  int i = bound_ ? bound_->FindState(name) : -1;
  if (i < 0) {
    Report("Animator on " + sceneObject().Path() + ": no state \"" + std::string(name) + "\"");
    return;
  }
  const auto& clip = bound_->states[static_cast<size_t>(i)].clip;
  // With a 2 second clip, 0.5 enters at 1.0 and 2.5 at 5.0, which is the third pass when looping.
  // Negative input becomes 0, and a state without a clip enters at 0.
  double length = clip ? clip->length : 0;
  Enter(i, std::max(0.0, static_cast<double>(normalizedTime) * length));
}

void Animator::SetBool(std::string_view name, bool value) {
  Bind();
  int p = bound_ ? bound_->FindParameter(name) : -1;
  if (p < 0) {
    Report("Animator on " + sceneObject().Path() + ": no bool parameter \"" + std::string(name) +
           "\"");
    return;
  }
  // The value stays until set again or a new controller is bound; taking a transition does not
  // reset it. Set from an event method, it already counts in the same tick's transition test.
  params_[static_cast<size_t>(p)] = value;
}

bool Animator::GetBool(std::string_view name) {
  Bind();
  int p = bound_ ? bound_->FindParameter(name) : -1;
  if (p < 0) {
    Report("Animator on " + sceneObject().Path() + ": no bool parameter \"" + std::string(name) +
           "\"");
    return false;
  }
  return params_[static_cast<size_t>(p)];
}

std::vector<std::shared_ptr<AnimationClip>> Animator::clips() const {
  // The controller's, not the bound one's: clips are asked for before the first frame.
  std::vector<std::shared_ptr<AnimationClip>> out;
  // One entry per state, null where a state has no clip, so positions match state indices.
  if (controller)
    for (auto& s : controller->states) out.push_back(s.clip);
  return out;
}

std::shared_ptr<AnimationClip> Animator::currentClip() const {
  // Although const, this may bind, enter the start state and raise stateStarted.
  Sync();
  if (!bound_ || index_ < 0) return nullptr;
  return bound_->states[static_cast<size_t>(index_)].clip;
}

float Animator::normalizedTime() const {
  auto clip = currentClip();
  if (!clip) return 0;
  // A clip without length counts as finished, which also avoids dividing by zero.
  if (clip->length <= 0) return 1;
  return static_cast<float>(time_ / clip->length);
}

void Animator::Report(const std::string& message) {
  // Once per animator: a clip that loops would otherwise repeat it every pass.
  if (reported_.insert(message).second) LogError(message);
}

// ---- running ----

void Animator::Tick(float dt) {
  if (!isActiveAndEnabled()) return;
  Bind();
  if (index_ < 0) return;
  auto keep = bound_;  // an event may swap the controller
  const AnimatorState& st = keep->states[static_cast<size_t>(index_)];
  double from = time_;
  bool includeFrom = fresh_;
  fresh_ = false;
  time_ += static_cast<double>(dt) * std::max(speed, 0.0f) * st.speed;
  unsigned generation = generation_;
  Apply();
  // Most clips have no events: while the state and the controller are those of `st`, its clip
  // tells without a call.
  bool sameState = generation == generation_ && controller == bound_;
  if (!sameState || !st.clip || !st.clip->events.empty()) FireEvents(from, time_, includeFrom);
  if (generation != generation_) {
    // An event played another state: show its first pose now rather than a frame late.
    if (isActiveAndEnabled() && bound_ == keep) Apply();
    return;
  }
  if (isActiveAndEnabled() && TakeTransition(from)) Apply();
}

// The clip is looked at in place first: most have no events, and copying its pointer each
// frame cost more than the check.
const AnimationClip* Animator::PeekClip() const {
  Sync();
  if (!bound_ || index_ < 0) return nullptr;
  return bound_->states[static_cast<size_t>(index_)].clip.get();
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
  const AnimationClip* peek = PeekClip();
  if (!peek || peek->events.empty()) return;
  auto clip = currentClip();  // kept alive while the events' calls run
  unsigned generation = generation_;
  for (const AnimationEvent* e : clip->EventsBetween(from, to, includeFrom)) {
    if (generation != generation_ || !isActiveAndEnabled()) return;
    MethodArg arg;
    arg.i = e->arg == ArgKind::Float ? static_cast<int>(std::lround(e->floatValue)) : e->intValue;
    arg.f = e->arg == ArgKind::Int ? static_cast<float>(e->intValue) : e->floatValue;
    arg.s = e->stringValue;
    // Receivers are gathered first: a call may add or remove components.
    std::vector<std::pair<Ref<Behaviour>, const MethodInfo*>> receivers;
    for (auto& c : sceneObject().components()) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || b->IsDestroying()) continue;
      if (const MethodInfo* m = b->Type().FindMethod(e->function)) receivers.emplace_back(b, m);
    }
    if (receivers.empty()) {
      Report((clip->path.empty() ? clip->name : clip->path) + ": event \"" + e->function +
             "\": no behaviour on " + sceneObject().Path() + " has a method \"" + e->function +
             "\"");
      continue;
    }
    for (auto& [ref, method] : receivers)
      if (Behaviour* b = ref.get(); b && !b->IsDestroying()) method->invoke(*b, arg);
  }
}

bool Animator::TakeTransition(double from) {
  if (bound_->transitions.empty()) return false;
  // Read before any transition is entered, which runs code that may swap the controller.
  const AnimationClip* clip = PeekClip();
  auto endReached = [&] {
    double length = clip ? clip->length : 0;
    return clip && clip->loop && length > 0 ? std::floor(from / length) < std::floor(time_ / length)
                                            : time_ >= length;
  };
  auto holds = [&](const AnimatorTransition& t) {
    if (t.atEnd && !endReached()) return false;
    for (auto& c : t.conditions)
      if (params_[static_cast<size_t>(c.parameter)] != c.value) return false;
    return true;
  };
  for (auto& t : bound_->transitions)
    if (t.from == AnimatorTransition::kAnyState && t.to != index_ && holds(t)) {
      Enter(t.to, 0);
      return true;
    }
  for (auto& t : bound_->transitions)
    if (t.from == index_ && holds(t)) {
      Enter(t.to, 0);
      return true;
    }
  return false;
}

namespace {
float& Channel(Vec3& v, int c) {
  return c == 0 ? v.x : c == 1 ? v.y : v.z;
}

void WriteField(Component& comp, const AnimationCurve& c, float v) {
  void* at = c.field->At(comp);
  // Only strings and assets use this. Clamping comes first because converting a negative float to
  // an unsigned type is undefined.
  auto index = static_cast<size_t>(std::max(v, 0.0f));
  switch (c.field->kind) {
    case FieldKind::Float:
      *static_cast<float*>(at) = v;
      break;
    // Rounded, since interpolation gives fractions: 2.6 becomes 3.
    case FieldKind::Int:
      *static_cast<int*>(at) = static_cast<int>(std::lround(v));
      break;
    case FieldKind::Bool:
      *static_cast<bool*>(at) = v > 0.5f;
      break;
    case FieldKind::String:
      // An index past the list leaves the field as it was.
      if (index < c.strings.size()) *static_cast<std::string*>(at) = c.strings[index];
      break;
    case FieldKind::AssetRef:
      if (index < c.assets.size()) c.field->setAsset(at, c.assets[index]);
      break;
    case FieldKind::Vec2: {
      auto& p = *static_cast<Vec2*>(at);
      (c.channel == 0 ? p.x : p.y) = v;
      break;
    }
    case FieldKind::Vec3:
      Channel(*static_cast<Vec3*>(at), c.channel) = v;
      break;
    case FieldKind::Color: {
      auto& col = *static_cast<Color*>(at);
      (c.channel == 0 ? col.r : c.channel == 1 ? col.g : c.channel == 2 ? col.b : col.a) = v;
      break;
    }
    default:
      break;  // the reader lets no other kind through
  }
}
}  // namespace

void Animator::BindTargets(const AnimationClip& clip, uint64_t version) {
  targetsOf_ = &clip;
  targetsVersion_ = version;
  targets_.clear();
  curves_.clear();
  poses_.clear();
  running_.clear();
  struct Writer {
    int pose, slot, channel;
  };
  std::vector<Writer> writers;
  for (const AnimationCurve& c : clip.curves) {
    Transform* target = c.path.empty() ? &transform() : transform().Find(c.path);
    targets_.emplace_back(target);
    CurveState cs;
    // The very same bits at every key: the curve gives that value at any time.
    cs.constant = !c.keys.empty();
    for (const Keyframe& k : c.keys)
      cs.constant =
          cs.constant && std::memcmp(&k.value, &c.keys.front().value, sizeof k.value) == 0;
    if (cs.constant) cs.value = c.keys.front().value;
    bool transformCurve = c.property == CurveProperty::LocalPosition ||
                          c.property == CurveProperty::LocalEulerAngles ||
                          c.property == CurveProperty::LocalScale;
    if (target && transformCurve) {
      auto it = std::find_if(poses_.begin(), poses_.end(),
                             [&](const Pose& p) { return p.target == target; });
      if (it == poses_.end()) it = poses_.insert(poses_.end(), Pose{target});
      cs.pose = static_cast<int>(it - poses_.begin());
      writers.push_back(
          {cs.pose, static_cast<int>(c.property) - static_cast<int>(CurveProperty::LocalPosition),
           c.channel});
    } else {
      writers.push_back({-1, 0, 0});
      if (target && (c.property == CurveProperty::Enabled || c.property == CurveProperty::Field))
        cs.component = target->sceneObject().GetComponent(*c.component);
    }
    curves_.push_back(cs);
  }
  // A constant transform curve that is the only one on its channel is not looked at each
  // frame: its value is part of its pose from the start. Every other curve runs.
  for (size_t i = 0; i < curves_.size(); ++i) {
    const Writer& w = writers[i];
    bool alone =
        w.pose >= 0 && std::count_if(writers.begin(), writers.end(), [&](const Writer& o) {
                         return o.pose == w.pose && o.slot == w.slot && o.channel == w.channel;
                       }) == 1;
    // Every transform curve with a target writes its channel each frame, so a pose's channels
    // are known now; the constant ones hold their value from here on.
    if (w.pose >= 0) poses_[static_cast<size_t>(w.pose)].mask[w.slot] |= 1u << w.channel;
    if (alone && curves_[i].constant) {
      Channel(poses_[static_cast<size_t>(w.pose)].value[w.slot], w.channel) = curves_[i].value;
    } else {
      running_.push_back(static_cast<uint32_t>(i));
    }
  }
}

void Animator::Apply() {
  // Tick, the only caller, keeps the controller and so its clips alive.
  const AnimationClip* clip = PeekClip();
  if (!clip) return;
  float t = clip->LocalTime(time_);
  // Paths and components depend on the tree alone, not on what is active.
  uint64_t version = world().treeVersion();
  if (targetsOf_ != clip || targetsVersion_ != version) BindTargets(*clip, version);
  // Transform channels are gathered per target and written once, so that the Euler
  // angles a clip leaves alone are read back only once. A target is written only when one
  // of its values changed since the last write or something else moved it meanwhile (each of
  // position, angles and scale on its own): the same values again would change nothing, at
  // the price of turning the rotation into angles and back.
  for (Pose& p : poses_) {
    bool moved = !p.written || p.target->localChangeCount() != p.seenLocalChange;
    for (bool& changed : p.changed) changed = moved;
  }
  auto source = [&] { return clip->path.empty() ? clip->name : clip->path; };
  for (uint32_t i : running_) {
    const AnimationCurve& c = clip->curves[i];
    Transform* target = targets_[i].get();
    if (!target) {
      Report(source() + ": no object \"" + c.path + "\" below " + sceneObject().Path());
      continue;
    }
    CurveState& cs = curves_[i];
    float v = cs.constant ? cs.value : c.Evaluate(t, cs.key);
    switch (c.property) {
      case CurveProperty::LocalPosition:
      case CurveProperty::LocalEulerAngles:
      case CurveProperty::LocalScale: {
        Pose& p = poses_[static_cast<size_t>(cs.pose)];
        int slot = static_cast<int>(c.property) - static_cast<int>(CurveProperty::LocalPosition);
        if (!cs.seen || std::memcmp(&cs.last, &v, sizeof v) != 0) p.changed[slot] = true;
        cs.last = v;
        cs.seen = true;
        Channel(p.value[slot], c.channel) = v;
        break;
      }
      case CurveProperty::Active: {
        bool on = v > 0.5f;
        if (target->sceneObject().activeSelf() != on) target->sceneObject().SetActive(on);
        break;
      }
      case CurveProperty::Enabled:
      case CurveProperty::Field: {
        Component* comp = cs.component.get();
        // One destroyed in this frame is still there until the frame ends, but no longer
        // found.
        if (!comp || comp->IsDestroying()) comp = target->sceneObject().GetComponent(*c.component);
        if (!comp) {
          Report(source() + ": " + c.propertyName + ": no " + c.component->name + " on " +
                 target->sceneObject().Path());
          break;
        }
        if (c.property == CurveProperty::Field) {
          WriteField(*comp, c, v);
        } else if (auto* b = dynamic_cast<Behaviour*>(comp)) {
          if (b->enabled() != (v > 0.5f)) b->SetEnabled(v > 0.5f);
        } else {
          Report(source() + ": " + c.propertyName + ": " + c.component->name +
                 " has no enabled flag");
        }
        break;
      }
    }
  }
  for (Pose& p : poses_) {
    bool write[3];
    for (int slot = 0; slot < 3; ++slot) write[slot] = p.mask[slot] && p.changed[slot];
    if (!(write[0] || write[1] || write[2])) continue;
    Transform* target = p.target.get();
    auto merge = [&](Vec3 current, int slot) {
      for (int ch = 0; ch < 3; ++ch)
        if (p.mask[slot] & (1u << ch)) Channel(current, ch) = Channel(p.value[slot], ch);
      return current;
    };
    if (write[0]) target->SetLocalPosition(merge(target->localPosition(), 0));
    // Only the angles the clip leaves alone are read back.
    if (write[1])
      target->SetLocalEulerAngles(merge(target->localRotation().EulerAngles(~p.mask[1] & 7u), 1));
    if (write[2]) target->SetLocalScale(merge(target->localScale(), 2));
    p.written = true;
    p.seenLocalChange = target->localChangeCount();
  }
}

// ---- registration with the frame loop ----

void Animator::OnEnable() {
  world().Get<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
  // Find may return null; then there is no list to leave.
  if (auto* system = world().Find<AnimatorSystem>()) system->Remove(*this);
}

AnimatorSystem::AnimatorSystem(World& world) : world_(world) {
  world.AddPhaseHook(Phase::Late, [this] {
    // Ticks may enable or disable animators: one enabled now waits for the next frame, one
    // disabled now is only marked (below) and swept after the pass, so nothing moves under it.
    ticking_ = true;
    // Indexed because Add may reallocate the vector during the pass, which would invalidate
    // iterators.
    for (size_t i = 0, n = animators_.size(); i < n; ++i)
      if (Animator* a = animators_[i].get()) a->Tick(world_.time().deltaTime);
    ticking_ = false;
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
  });
}

void AnimatorSystem::Add(Animator& a) {
  // A duplicate entry would tick the animator twice a frame.
  for (auto& r : animators_)
    if (r.get() == &a) return;
  animators_.emplace_back(&a);
}

void AnimatorSystem::Remove(Animator& a) {
  if (ticking_) {
    // Emptying the slot instead of erasing it keeps the running loop's indices valid.
    for (auto& r : animators_)
      if (r.get() == &a) r.reset();
    return;
  }
  std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.get() == &a; });
}

}  // namespace pt
