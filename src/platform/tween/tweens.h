// Tweens: values that move towards a target over time, stepped in the world's tweens
// phase. Transforms move (world, local, one axis), rotate and scale; floats and colours
// go through a setter bound to a target object. A tween reads its start value at its first
// step, eases (OutQuad by default), may loop, and completes once.
//   world.Get<Tweens>().Move(cup.transform(), point, 0.25f).OnComplete([] { ... });
// A destroyed target (or one waiting for its end-of-frame destruction) ends its tweens
// quietly at their next step. OnEnd runs however a tween ends (completed, killed, target
// gone): a tween that holds a lock releases it there, so the lock cannot outlive it. A Transform
// and its SceneObject are one target for Kill, Pause, Play and IsTweening. A tween made during a
// frame counts time from the next frame, so it ends with a wait of the same length started with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/world.h"
#include "platform/tween/ease.h"

namespace pt {

class Tweens;
class Transform;

enum class LoopType {
  Restart,  ///< every loop starts again from the start value
  Yoyo,     ///< every second loop runs backwards, from the end value to the start value
};

/// How a tween ended, for its OnEnd hook.
enum class TweenEnd {
  Completed,   ///< reached its end, or was killed with completion (after OnComplete)
  Killed,      ///< killed without completion (Kill, KillAll)
  TargetGone,  ///< its target was destroyed or is being destroyed
};

enum class RotateMode {
  /// The shortest way to the target rotation; never more than half a turn.
  Fast,
  /// Turns through the literal difference of the Euler angles: 0 to 720 is two full turns.
  FastBeyond360,
};

/// One tween, owned by the Tweens service; reach it through a TweenRef.
class Tween final : public Object {
  friend class Tweens;
  friend class TweenRef;

 public:
  /// What a tween changes.
  enum class Kind : uint8_t {
    Move,
    LocalMove,
    MoveX,
    MoveY,
    LocalMoveX,
    LocalMoveY,
    Rotate,
    LocalRotate,
    Scale,
    Float,
    Colour,
  };

 private:
  enum class TargetKind : uint8_t { SceneObject, Component, Other };

  Tweens* owner_ = nullptr;
  Ref<Object> target_;
  const Object* key_ = nullptr;  // identity for Kill/Pause: a transform counts as its object
  Kind kind_ = Kind::Move;
  TargetKind targetKind_ = TargetKind::Other;
  Ease ease_ = kDefaultEase;
  LoopType loopType_ = LoopType::Restart;
  RotateMode rotateMode_ = RotateMode::Fast;
  bool speedBased_ = false;
  bool unscaled_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool ended_ = false;
  int loops_ = 1;  // -1: endless
  int createdFrame_ = 0;
  float duration_ = 0;  // seconds, or units (degrees) per second while speed-based
  float delay_ = 0;
  double elapsed_ = 0;  // seconds since creation, delay included

  Vec3 fromV_{}, toV_{};
  Quat fromQ_{}, toQ_{};
  Color fromC_{}, toC_{};
  float fromF_ = 0, toF_ = 0;
  std::function<void(float)> floatSetter_;
  std::function<void(Color)> colourSetter_;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
  std::function<void(TweenEnd)> onEnd_;
};

/// What a tween does, given whole to Tweens::Make; the named makers (Move, Scale, ...) fill
/// one in. Fields not used by `kind` are ignored.
struct TweenDef {
  Tween::Kind kind = Tween::Kind::Move;
  Object* target = nullptr;  ///< a Transform for transform tweens; required
  float duration = 0;        ///< seconds (a speed with SetSpeedBased); negative counts as 0
  Vec3 toV{};                ///< moves and scales; Euler degrees for rotations
  float fromF = 0, toF = 0;  ///< one-axis moves (toF) and float tweens
  Color fromC{}, toC{};      ///< colour tweens
  RotateMode rotateMode = RotateMode::Fast;
  std::function<void(float)> floatSetter;
  std::function<void(Color)> colourSetter;
};

/// Handle to a tween. It turns inert (every call does nothing, IsActive is false) once the
/// tween has ended, been killed or completed. The setters are meant for the moment the
/// tween is made, before its first step; each returns the handle for chaining.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(Tween* tween) : tween_(tween) {}

  /// The curve; OutQuad unless set.
  TweenRef& SetEase(Ease ease);
  /// Plays `count` times in all (1 = once, the default; -1 = endlessly, no completion).
  TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Reads the duration as a speed: units per second for moves and scales, degrees per
  /// second for rotations, value units per second for floats and colours. The time is
  /// worked out from the distance when the tween starts.
  TweenRef& SetSpeedBased(bool on = true);
  /// Seconds to wait before starting (once, not before every loop). Default 0.
  TweenRef& SetDelay(float seconds);
  /// True: steps with real time, ignoring the time scale. Default false (scaled time).
  TweenRef& SetUpdate(bool unscaledTime);
  /// Runs once, when the tween reaches its end (in the tweens phase) or is killed with
  /// completion. Never after a quiet kill or for a destroyed target; an endless loop ends
  /// only by a kill. Replaces an earlier callback.
  TweenRef& OnComplete(std::function<void()> fn);
  /// Runs after every step that set a value.
  TweenRef& OnUpdate(std::function<void()> fn);
  /// Runs exactly once when the tween ends, however it ends (see TweenEnd); after
  /// OnComplete when it completes. A paused tween has not ended. Replaces an earlier hook.
  TweenRef& OnEnd(std::function<void(TweenEnd)> fn);

  /// Not yet ended (waiting, running or paused).
  bool IsActive() const;
  bool IsPlaying() const;
  void Pause();
  void Play();
  /// Ends the tween now; with `complete`, first sets its end value and runs its completion.
  void Kill(bool complete = false);
  explicit operator bool() const { return IsActive(); }

 private:
  Tween* live() const;
  Ref<Tween> tween_;
};

class Tweens final : public Service {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // Transform tweens; `duration` in seconds (a speed with SetSpeedBased).
  TweenRef Move(Transform& t, Vec3 to, float duration);       ///< world position
  TweenRef LocalMove(Transform& t, Vec3 to, float duration);  ///< local position
  TweenRef MoveX(Transform& t, float to, float duration);     ///< world x; y, z left alone
  TweenRef MoveY(Transform& t, float to, float duration);
  TweenRef LocalMoveX(Transform& t, float to, float duration);
  TweenRef LocalMoveY(Transform& t, float to, float duration);
  /// World rotation to Euler angles in degrees.
  TweenRef Rotate(Transform& t, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
  TweenRef LocalRotate(Transform& t, Vec3 toEuler, float duration,
                       RotateMode mode = RotateMode::Fast);
  /// Local scale.
  TweenRef Scale(Transform& t, Vec3 to, float duration);
  TweenRef Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vec3{uniform, uniform, uniform}, duration);
  }

  /// A value from `from` to `to`, handed to `setter` at every step. `target` is what the
  /// value belongs to (a renderer, an object): the tween ends with it, and Kill/Pause by
  /// target reach it.
  TweenRef Float(Object& target, float from, float to, float duration,
                 std::function<void(float)> setter);
  TweenRef Colour(Object& target, Color from, Color to, float duration,
                  std::function<void(Color)> setter);

  /// Ends every tween of `target`; with `complete`, each first jumps to its end and runs
  /// its completion. Returns how many ended.
  int Kill(const Object& target, bool complete = false);
  /// Ends every tween; by default without completions (scene changes rely on that).
  int KillAll(bool complete = false);
  /// Holds or resumes every tween of `target` where it is.
  int Pause(const Object& target);
  int Play(const Object& target);
  /// True while `target` has a tween that has not ended (paused ones count).
  bool IsTweening(const Object& target) const;
  /// True while a move of `t` (world, local or one axis) runs: started, not paused, not
  /// ended.
  bool IsMoving(const Transform& t) const;
  /// Tweens that have not ended (waiting, running or paused).
  int ActiveCount() const;

  /// One step of every tween; the world calls it in its tweens phase.
  void Step();

  /// Makes the tween that `def` describes.
  TweenRef Make(TweenDef def);

 private:
  friend class TweenRef;
  void End(Tween& t, TweenEnd how);
  void StepOne(Tween& t);
  void Begin(Tween& t);
  void Apply(Tween& t, float share);
  void Finish(Tween& t);
  void KillOne(Tween& t, bool complete);
  bool TargetGone(const Tween& t) const;
  static Transform* TransformOf(const Tween& t);  // nullptr for value tweens
  void Sweep();

  World& world_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  int busy_ = 0;  // > 0 while steps or completions run: removal waits for the sweep
};

}  // namespace pt
