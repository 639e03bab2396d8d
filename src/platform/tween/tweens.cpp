/*
 * Runs tweens: the factory methods fill a TweenDef, Make turns it into a Tween held in tweens_,
 * and Step, hooked to the world's Tweens phase, advances the list by the frame's time. StepOne
 * waits out the delay, has Begin read the start values, then lets Apply write the eased mix to the
 * target until Finish or End marks the tween ended. Ended tweens stay in the list until Sweep,
 * which does nothing while busy_ is above zero, so callbacks may start and kill tweens during a
 * pass. TweenRef handles act on a tween only while it has not ended.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace pt {
namespace {

// Float sums of frame times fall a hair short of the exact duration (15 x 1/60 < 0.25).
constexpr double kTimeEpsilon = 1e-6;

// Lands exactly on `b` at the end, where a + (b - a) * 1 may miss it by a rounding step.
float Mix(float a, float b, float s) {
  return s == 1.0f ? b : a + (b - a) * s;
}
Vec3 Mix(Vec3 a, Vec3 b, float s) {
  return {Mix(a.x, b.x, s), Mix(a.y, b.y, s), Mix(a.z, b.z, s)};
}
Color Mix(Color a, Color b, float s) {
  return {Mix(a.r, b.r, s), Mix(a.g, b.g, s), Mix(a.b, b.b, s), Mix(a.a, b.a, s)};
}

// A transform and its scene object share one key, so killing by either finds the same tweens;
// another component keeps its own key. The key is compared as an address and not followed.
const Object* KeyOf(const Object& o) {
  if (auto* t = dynamic_cast<const Transform*>(&o)) return &t->sceneObject();
  return &o;
}

}  // namespace

// ---- handle ----

Tween* TweenRef::live() const {
  // Also null for a tween that has ended but still waits for Sweep, which turns the setters below
  // into no-ops from that moment.
  Tween* t = tween_.get();
  return t && !t->ended_ ? t : nullptr;
}

// The ease is read at each step, so a change on a running tween shows at the next one and may make
// the value jump.
TweenRef& TweenRef::SetEase(Ease ease) {
  if (Tween* t = live()) t->ease_ = ease;
  return *this;
}
TweenRef& TweenRef::SetLoops(int count, LoopType type) {
  if (Tween* t = live()) {
    // Any negative count means endless and is stored as -1; 0 is raised to 1.
    t->loops_ = count < 0 ? -1 : std::max(count, 1);
    t->loopType_ = type;
  }
  return *this;
}
TweenRef& TweenRef::SetSpeedBased(bool on) {
  // Refused once started, because Begin has by then used the flag to turn a speed into a duration.
  if (Tween* t = live(); t && !t->started_) t->speedBased_ = on;
  return *this;
}
TweenRef& TweenRef::SetDelay(float seconds) {
  // Refused once started, since play time is elapsed time less the delay and a new delay would
  // shift a running tween. Negative delays become 0.
  if (Tween* t = live(); t && !t->started_) t->delay_ = std::max(seconds, 0.0f);
  return *this;
}
TweenRef& TweenRef::SetUpdate(bool unscaledTime) {
  // May be switched midway: time already counted stays, and later frames add the other delta.
  if (Tween* t = live()) t->unscaled_ = unscaledTime;
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
  if (Tween* t = live()) t->onComplete_ = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
  if (Tween* t = live()) t->onUpdate_ = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnEnd(std::function<void(TweenEnd)> fn) {
  // Unlike OnComplete, this hook is also called for a tween that is killed or loses its target;
  // the argument says which. Setting it again replaces the earlier function.
  if (Tween* t = live()) t->onEnd_ = std::move(fn);
  return *this;
}
bool TweenRef::IsActive() const {
  return live() != nullptr;
}
bool TweenRef::IsPlaying() const {
  Tween* t = live();
  return t && !t->paused_;
}
void TweenRef::Pause() {
  if (Tween* t = live()) t->paused_ = true;
}
void TweenRef::Play() {
  if (Tween* t = live()) t->paused_ = false;
}
void TweenRef::Kill(bool complete) {
  // Even with `complete` false the OnEnd hook runs. The tween may be deleted by the time this
  // returns.
  if (Tween* t = live()) t->owner_->KillOne(*t, complete);
}

// ---- service ----

Tweens::Tweens(World& world) : world_(world) {
  world_.AddPhaseHook(Phase::Tweens, [this] { Step(); });
}

Tweens::~Tweens() = default;

TweenRef Tweens::Make(TweenDef def) {
  // Builds with asserts stop here; without them the caller gets an empty handle, on which the
  // setters do nothing.
  assert(def.target && "a tween needs a target");
  if (!def.target) return TweenRef();
  auto t = std::make_unique<Tween>();
  t->owner_ = this;
  t->kind_ = def.kind;
  // The reference tells whether the target still exists; the key serves to match tweens by target.
  t->target_ = Ref<Object>(def.target);
  t->key_ = KeyOf(*def.target);
  // Recorded while the real type can be asked for, so that TargetGone can pick the matching
  // static_cast later.
  if (dynamic_cast<SceneObject*>(def.target)) {
    t->targetKind_ = Tween::TargetKind::SceneObject;
  } else if (dynamic_cast<Component*>(def.target)) {
    t->targetKind_ = Tween::TargetKind::Component;
  }
  // A negative duration becomes 0, and a tween of no length with a set loop count finishes on its
  // first step after the delay.
  t->duration_ = std::max(def.duration, 0.0f);
  t->toV_ = def.toV;
  if (def.kind == Tween::Kind::Rotate || def.kind == Tween::Kind::LocalRotate)
    t->toQ_ = Quat::Euler(def.toV);
  t->rotateMode_ = def.rotateMode;
  t->fromF_ = def.fromF;
  t->toF_ = def.toF;
  t->fromC_ = def.fromC;
  t->toC_ = def.toC;
  t->floatSetter_ = std::move(def.floatSetter);
  t->colourSetter_ = std::move(def.colourSetter);
  // A tween made during a frame starts counting with the next frame's time, as a wait
  // started at the same moment would.
  t->createdFrame_ = world_.time().frameCount;
  // Taken before the move below, which leaves t empty. The list holds pointers, so a Tween keeps
  // its address when the list grows in the middle of a pass.
  TweenRef ref(t.get());
  tweens_.push_back(std::move(t));
  return ref;
}

using K = Tween::Kind;

// No start value is passed here or in the other transform tweens: Begin reads it from the
// transform when the delay is over.
TweenRef Tweens::Move(Transform& t, Vec3 to, float duration) {
  return Make({.kind = K::Move, .target = &t, .duration = duration, .toV = to});
}
TweenRef Tweens::LocalMove(Transform& t, Vec3 to, float duration) {
  return Make({.kind = K::LocalMove, .target = &t, .duration = duration, .toV = to});
}
TweenRef Tweens::MoveX(Transform& t, float to, float duration) {
  return Make({.kind = K::MoveX, .target = &t, .duration = duration, .toF = to});
}
TweenRef Tweens::MoveY(Transform& t, float to, float duration) {
  return Make({.kind = K::MoveY, .target = &t, .duration = duration, .toF = to});
}
TweenRef Tweens::LocalMoveX(Transform& t, float to, float duration) {
  return Make({.kind = K::LocalMoveX, .target = &t, .duration = duration, .toF = to});
}
TweenRef Tweens::LocalMoveY(Transform& t, float to, float duration) {
  return Make({.kind = K::LocalMoveY, .target = &t, .duration = duration, .toF = to});
}
TweenRef Tweens::Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
  return Make(
      {.kind = K::Rotate, .target = &t, .duration = duration, .toV = toEuler, .rotateMode = mode});
}
TweenRef Tweens::LocalRotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode) {
  return Make({.kind = K::LocalRotate,
               .target = &t,
               .duration = duration,
               .toV = toEuler,
               .rotateMode = mode});
}
TweenRef Tweens::Scale(Transform& t, Vec3 to, float duration) {
  return Make({.kind = K::Scale, .target = &t, .duration = duration, .toV = to});
}
// The caller gives the start value and the setter; the target serves as the key and as the
// lifetime, so the setter is no longer called once the target is gone.
TweenRef Tweens::Float(Object& target, float from, float to, float duration,
                       std::function<void(float)> setter) {
  return Make({.kind = K::Float,
               .target = &target,
               .duration = duration,
               .fromF = from,
               .toF = to,
               .floatSetter = std::move(setter)});
}
TweenRef Tweens::Colour(Object& target, Color from, Color to, float duration,
                        std::function<void(Color)> setter) {
  return Make({.kind = K::Colour,
               .target = &target,
               .duration = duration,
               .fromC = from,
               .toC = to,
               .colourSetter = std::move(setter)});
}

// Relies on targetKind_ matching the object Make was given, since the casts are unchecked.
bool Tweens::TargetGone(const Tween& t) const {
  Object* o = t.target_.get();
  if (!o) return true;
  // Destroy is deferred to the end of the frame; a dying target is already gone for us.
  switch (t.targetKind_) {
    case Tween::TargetKind::SceneObject:
      return static_cast<SceneObject*>(o)->IsDestroying();
    case Tween::TargetKind::Component:
      return static_cast<Component*>(o)->IsDestroying();
    case Tween::TargetKind::Other:
      return false;
  }
  return false;
}

// Null for Float and Colour, whose target can be any object. The cast holds for the other kinds
// because their factory methods take a Transform. Callers check TargetGone first.
Transform* Tweens::TransformOf(const Tween& t) {
  bool value = t.kind_ == Tween::Kind::Float || t.kind_ == Tween::Kind::Colour;
  return value ? nullptr : static_cast<Transform*>(t.target_.get());
}

// Captures the start values at the moment play begins, not when the tween was made, so a delayed
// tween leaves from wherever its target is by then. It also measures the distance that a
// speed-based duration needs.
void Tweens::Begin(Tween& t) {
  t.started_ = true;
  float distance = 0;
  Transform* tr = TransformOf(t);
  switch (t.kind_) {
    case Tween::Kind::Move:
      t.fromV_ = tr->position();
      distance = (t.toV_ - t.fromV_).Length();
      break;
    case Tween::Kind::LocalMove:
      t.fromV_ = tr->localPosition();
      distance = (t.toV_ - t.fromV_).Length();
      break;
    case Tween::Kind::MoveX:
      t.fromF_ = tr->position().x;
      break;
    case Tween::Kind::MoveY:
      t.fromF_ = tr->position().y;
      break;
    case Tween::Kind::LocalMoveX:
      t.fromF_ = tr->localPosition().x;
      break;
    case Tween::Kind::LocalMoveY:
      t.fromF_ = tr->localPosition().y;
      break;
    case Tween::Kind::Rotate:
    case Tween::Kind::LocalRotate: {
      bool world = t.kind_ == Tween::Kind::Rotate;
      // Fast works on quaternions. Otherwise the Euler angles themselves are mixed, which keeps
      // full turns: from 0 to 720 degrees the distance is 720, and the halfway point is 360.
      if (t.rotateMode_ == RotateMode::Fast) {
        t.fromQ_ = world ? tr->rotation() : tr->localRotation();
        distance = Quat::Angle(t.fromQ_, t.toQ_);
      } else {
        t.fromV_ = world ? tr->eulerAngles() : tr->localEulerAngles();
        distance = (t.toV_ - t.fromV_).Length();
      }
      break;
    }
    case Tween::Kind::Scale:
      t.fromV_ = tr->localScale();
      distance = (t.toV_ - t.fromV_).Length();
      break;
    case Tween::Kind::Float:
      break;
    case Tween::Kind::Colour: {
      Color d{t.toC_.r - t.fromC_.r, t.toC_.g - t.fromC_.g, t.toC_.b - t.fromC_.b,
              t.toC_.a - t.fromC_.a};
      distance = std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
      break;
    }
  }
  // Relies on the four single-axis kinds standing together in the enum, from MoveX to LocalMoveY.
  if (t.kind_ >= Tween::Kind::MoveX && t.kind_ <= Tween::Kind::LocalMoveY) {
    distance = std::fabs(t.toF_ - t.fromF_);
  } else if (t.kind_ == Tween::Kind::Float) {
    distance = std::fabs(t.toF_ - t.fromF_);
  }
  // Until now duration_ held a speed: a distance of 10 at speed 4 becomes 2.5 seconds. A speed of
  // 0 gives a duration of 0 instead of a division by zero.
  if (t.speedBased_) t.duration_ = t.duration_ > 0 ? distance / t.duration_ : 0;
}

// Needs Begin to have run, as it mixes from the captured start values. The share may leave the
// range 0 to 1 with back and elastic eases.
void Tweens::Apply(Tween& t, float share) {
  Transform* tr = TransformOf(t);
  switch (t.kind_) {
    case Tween::Kind::Move:
      tr->SetPosition(Mix(t.fromV_, t.toV_, share));
      break;
    case Tween::Kind::LocalMove:
      tr->SetLocalPosition(Mix(t.fromV_, t.toV_, share));
      break;
    case Tween::Kind::MoveX:
    case Tween::Kind::MoveY: {
      // The other axes are read anew so that tweens of different axes can run together.
      Vec3 p = tr->position();
      (t.kind_ == Tween::Kind::MoveX ? p.x : p.y) = Mix(t.fromF_, t.toF_, share);
      tr->SetPosition(p);
      break;
    }
    case Tween::Kind::LocalMoveX:
    case Tween::Kind::LocalMoveY: {
      Vec3 p = tr->localPosition();
      (t.kind_ == Tween::Kind::LocalMoveX ? p.x : p.y) = Mix(t.fromF_, t.toF_, share);
      tr->SetLocalPosition(p);
      break;
    }
    case Tween::Kind::Rotate:
    case Tween::Kind::LocalRotate: {
      Quat q;
      if (t.rotateMode_ == RotateMode::Fast) {
        // The ends use the stored rotations themselves, so no rounding from Slerp remains when the
        // tween stops.
        q = share == 1.0f   ? t.toQ_
            : share == 0.0f ? t.fromQ_
                            : Quat::Slerp(t.fromQ_, t.toQ_, share);
      } else {
        q = Quat::Euler(Mix(t.fromV_, t.toV_, share));
      }
      if (t.kind_ == Tween::Kind::Rotate) {
        tr->SetRotation(q);
      } else {
        tr->SetLocalRotation(q);
      }
      break;
    }
    case Tween::Kind::Scale:
      tr->SetLocalScale(Mix(t.fromV_, t.toV_, share));
      break;
    case Tween::Kind::Float:
      if (t.floatSetter_) t.floatSetter_(Mix(t.fromF_, t.toF_, share));
      break;
    case Tween::Kind::Colour:
      if (t.colourSetter_) t.colourSetter_(Mix(t.fromC_, t.toC_, share));
      break;
  }
}

void Tweens::Finish(Tween& t) {
  // Marked first: the callbacks below may kill or complete this tween again.
  t.ended_ = true;
  float end = 1;
  // An even number of yoyo loops ends where it began: 2 loops go there and back (share 0), 3 end
  // at the target (share 1). An endless tween that is completed by hand goes to the target.
  if (t.loops_ > 0 && t.loopType_ == LoopType::Yoyo && t.loops_ % 2 == 0) end = 0;
  // Goes around Evaluate, so the last value is exact for any ease. The callbacks then follow in a
  // fixed order: update, complete, end.
  Apply(t, end);
  if (t.onUpdate_) t.onUpdate_();
  if (t.onComplete_) t.onComplete_();
  End(t, TweenEnd::Completed);
}

void Tweens::End(Tween& t, TweenEnd how) {
  t.ended_ = true;
  // Taken out first, so that a hook that starts or ends tweens cannot run it twice.
  auto hook = std::move(t.onEnd_);
  // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
  t.onEnd_ = nullptr;
  if (hook) hook(how);
}

// The target is checked before the pause, so a paused tween still ends when its target goes. Time
// spent paused is not added to elapsed_.
void Tweens::StepOne(Tween& t) {
  if (t.ended_) return;
  if (TargetGone(t)) {
    End(t, TweenEnd::TargetGone);
    return;
  }
  if (t.paused_) return;
  const Time& time = world_.time();
  // In the frame it was made a tween adds no time, but without a delay it still begins and applies
  // its start value.
  if (t.createdFrame_ != time.frameCount)
    t.elapsed_ += t.unscaled_ ? time.unscaledDeltaTime : time.deltaTime;
  if (!t.started_) {
    if (t.elapsed_ + kTimeEpsilon < t.delay_) return;
    Begin(t);
  }
  // The epsilon above lets play begin a hair early, which would make this slightly negative.
  double played = std::max(t.elapsed_ - t.delay_, 0.0);
  double d = t.duration_;
  // With a duration of 0 the right side is 0, so the tween finishes at once, whatever its loop
  // count.
  if (t.loops_ > 0 && played + kTimeEpsilon >= d * t.loops_) {
    Finish(t);
    return;
  }
  double pos = 0;
  long loop = 0;
  if (d > 0) {
    // With d = 0.5 and 1.2 s played, loop is 2 and pos is 0.4. The epsilon can move on to the next
    // loop a hair early, leaving a tiny negative remainder, hence the clamp.
    loop = static_cast<long>(std::floor((played + kTimeEpsilon) / d));
    pos = std::clamp((played - static_cast<double>(loop) * d) / d, 0.0, 1.0);
  } else {
    pos = 1;  // an endless tween of no length sits at its end
  }
  // Odd loops run the time backwards before easing, so the way back retraces the same curve: 1.7 s
  // played is loop 3, and pos 0.4 becomes 0.6.
  if (t.loopType_ == LoopType::Yoyo && loop % 2 == 1) pos = 1 - pos;
  Apply(t, Evaluate(t.ease_, static_cast<float>(pos)));
  // The setter called by Apply may have killed this tween, in which case no update is reported.
  if (t.onUpdate_ && !t.ended_) t.onUpdate_();
}

void Tweens::Step() {
  // Holds back Sweep, so that a kill inside a callback cannot erase entries and shift the indexes.
  // The size is read anew on each round.
  ++busy_;
  // Tweens made by callbacks during this pass get their first step in it too.
  for (size_t i = 0; i < tweens_.size(); ++i) StepOne(*tweens_[i]);
  --busy_;
  Sweep();
}

// busy_ keeps `t` alive while its callbacks run, even if they kill other tweens. After the Sweep
// of an outermost call `t` is deleted and must not be touched.
void Tweens::KillOne(Tween& t, bool complete) {
  if (t.ended_) return;
  ++busy_;
  if (complete && !TargetGone(t)) {
    // Finish may send a yoyo tween back to its start, which has not been read before Begin.
    if (!t.started_) Begin(t);
    Finish(t);
  } else {
    End(t, TargetGone(t) ? TweenEnd::TargetGone : TweenEnd::Killed);
  }
  --busy_;
  Sweep();
}

int Tweens::Kill(const Object& target, bool complete) {
  const Object* key = KeyOf(target);
  int n = 0;
  ++busy_;
  // Only the tweens that exist now; completions may start new ones for the same target.
  for (size_t i = 0, end = tweens_.size(); i < end; ++i) {
    Tween& t = *tweens_[i];
    // The key alone is not enough: a new object may have been given the address of a deleted one,
    // so tweens whose own target is gone are passed over.
    if (t.ended_ || t.key_ != key || !t.target_) continue;
    KillOne(t, complete);
    ++n;
  }
  --busy_;
  Sweep();
  return n;
}

// As in Kill, the end is fixed beforehand, so tweens started by completion callbacks survive.
int Tweens::KillAll(bool complete) {
  int n = 0;
  ++busy_;
  for (size_t i = 0, end = tweens_.size(); i < end; ++i) {
    Tween& t = *tweens_[i];
    if (t.ended_) continue;
    KillOne(t, complete);
    ++n;
  }
  --busy_;
  Sweep();
  return n;
}

// Runs no callbacks, so the list cannot change under the loop and busy_ is not needed. Returns the
// number of matching tweens, including those already paused.
int Tweens::Pause(const Object& target) {
  const Object* key = KeyOf(target);
  int n = 0;
  for (auto& t : tweens_) {
    if (t->ended_ || t->key_ != key || !t->target_) continue;
    t->paused_ = true;
    ++n;
  }
  return n;
}

// Resumes from the time reached, since elapsed_ stood still during the pause.
int Tweens::Play(const Object& target) {
  const Object* key = KeyOf(target);
  int n = 0;
  for (auto& t : tweens_) {
    if (t->ended_ || t->key_ != key || !t->target_) continue;
    t->paused_ = false;
    ++n;
  }
  return n;
}

// Paused tweens and those still in their delay count too.
bool Tweens::IsTweening(const Object& target) const {
  const Object* key = KeyOf(target);
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& t) {
    return !t->ended_ && t->key_ == key && !TargetGone(*t);
  });
}

// Stricter than IsTweening: the tween must be past its delay and not paused. The comparison of
// kinds needs the position kinds to come first in the enum, with LocalMoveY as the last of them.
bool Tweens::IsMoving(const Transform& t) const {
  const Object* key = KeyOf(t);
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const std::unique_ptr<Tween>& tw) {
    bool move = tw->kind_ <= Tween::Kind::LocalMoveY;
    return move && tw->started_ && !tw->paused_ && !tw->ended_ && tw->key_ == key &&
           !TargetGone(*tw);
  });
}

// Leaves out ended tweens that Sweep has not removed yet, and those whose target is gone but which
// have not been stepped since.
int Tweens::ActiveCount() const {
  return static_cast<int>(std::count_if(
      tweens_.begin(), tweens_.end(),
      [&](const std::unique_ptr<Tween>& t) { return !t->ended_ && !TargetGone(*t); }));
}

void Tweens::Sweep() {
  // Passes and kills nest, for instance a Kill inside a callback of Step; the erasing is left to
  // the outermost one, when no loop or reference into the list is in use.
  if (busy_ > 0) return;
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return t->ended_; });
}

}  // namespace pt
