// PlayLocks: the play's shared locks, each held while any holder holds it. A holder is a
// behaviour, a tween (until it ends, however it ends) or a named holder that outlives
// scenes (the elevator's ride). A holder gives back only its own hold, so a tap elsewhere
// cannot free a lock that a snapping prop or a sliding bar holds; taking twice is one hold.
// A behaviour gives back all it holds when it is disabled or destroyed (one GiveBackAll in
// its OnDisable), and a destroyed holder holds nothing.
//   PlayLocks::Take(PlayLock::Drag, *this);  ...  PlayLocks::GiveBack(PlayLock::Drag, *this);
//   PlayLocks::HoldUntilEnd(PlayLock::Drag, snap, *this);
//
// The simulator prints and sets them under their owners' names ("ItemMover.stop" drag,
// "CameraController.stop" camera, "TouchController.IsStop" taps: true while held); its
// `locks` command lists every hold with its holder's path.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace pt {

class TweenRef;

enum class PlayLock {
  Drag,    ///< while held, a press picks nothing
  Camera,  ///< no pan starts, a pan in progress does not move
  Taps,    ///< the tap dispatcher ignores all input
};

/// A holder with a name of its own, for a hold that is no behaviour's: it lives as long as
/// the value that declares it (a static for one that outlives scenes).
class LockHolder : public Object {
 public:
  explicit LockHolder(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class PlayLocks {
 public:
  /// True while any live holder holds `lock`.
  static bool Held(PlayLock lock);
  /// `holder` holds `lock` (again: still one hold).
  static void Take(PlayLock lock, const Object& holder);
  /// `holder` no longer holds `lock`; others' holds stay. Nothing if it held none.
  static void GiveBack(PlayLock lock, const Object& holder);
  /// `holder` gives back every lock it holds (a behaviour's OnDisable).
  static void GiveBackAll(const Object& holder);
  /// `lock` is held until `tween` ends, however it ends (completed, killed, its target
  /// destroyed). `by` names the hold in listings. Uses the tween's end hook.
  static void HoldUntilEnd(PlayLock lock, TweenRef& tween, const Object& by);
  /// Every hold is let go, whoever holds it (the simulator's `set ... false`, a fresh run).
  static void Clear(PlayLock lock);

  /// The holders of `lock`, as scene paths ("Kitchen/Locker (LockerObject)"), names or
  /// "tween of ...", in the order they took it.
  static std::vector<std::string> Holders(PlayLock lock);
  /// True while a tween holds a lock: something is still on its way to its place.
  static bool HeldByTween();
  /// Holds whose holder is destroyed or disabled: a behaviour that did not give back what
  /// it held. Such holds do not count; this lists them so a check can name them.
  static std::vector<std::string> StaleHolds();
  /// "ItemMover.stop" and so on: the name a lock is printed and set under.
  static const char* Name(PlayLock lock);

  /// A scene is being unloaded: its holders die with it, so every hold is let go and the
  /// next scene starts playable; an elevator ride (GameManager.ForMiniGame) keeps its
  /// holds across the load it causes, and the destination's elevator gives them back.
  static void ReleaseForSceneUnload();
  /// Back to a fresh run (tests and simulator runs).
  static void ResetStatics();
};

}  // namespace pt
